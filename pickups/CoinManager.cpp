/*
 * Keeps wallet and run count apart: addCoins() saves and announces its change, while
 * addIngameCoins() only raises a count in memory.
 */
#include "pickups/CoinManager.h"

#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"

void CoinManager::init() {
    mCoinAmount = SaveManager::getInstance()->getCountForKey(kCoinAmountKey, 0);
}

void CoinManager::addCoins(int amount) {
    mCoinAmount = SaveManager::addToCount(mCoinAmount, amount);
    SaveManager* save = SaveManager::getInstance();
    save->setIntegerForKey(kCoinAmountKey, mCoinAmount);
    save->synchronize();
    // Posted after the update, so observers read the new amount.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("CoinCountChanged", nullptr);
}

void CoinManager::addIngameCoins(int value) {
    mIngameCoinAmount += getCoinValue(value);
}
