/*
 * Filters caught coins by a bit mask of types and feeds the matching ones to the inherited count,
 * either as one each or by their value.
 */
#include "progression/ObjectiveCatchCoins.h"

#include "pickups/Coin.h"
#include "pickups/CoinManager.h"

ObjectiveCatchCoins::ObjectiveCatchCoins(int coinTypes, bool useValue)
    : ObjectiveNotificationCount(kCatchCoinNotification), mCoinTypes(coinTypes), mUseValue(useValue) {}

void ObjectiveCatchCoins::onNotificationReceived(engine::Ref* object) {
    if (!isCounting()) return;
    const auto* coin = dynamic_cast<const Coin*>(object);
    // Types are single bits: with mask 6, blue (2) and red (4) pass and normal (1) does not.
    if (!coin || (coin->getCoinType() & mCoinTypes) == 0) return;
    addToCount(mUseValue ? CoinManager::getInstance()->getCoinValue(coin->getValue()) : 1);
}
