/*
 * Mirrors one saved count in memory: the constructor loads it, and add() and use() change it and
 * write it back at once.
 */
#include "pickups/Powerup.h"

#include <cstdio>

#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"

Powerup::Powerup(PowerupType type) : mPowerupType(type) {
    mCount = SaveManager::getInstance()->getCountForKey(countKey(type).c_str(), 0);
}

std::string Powerup::countKey(PowerupType type) {
    // The longest int takes 11 characters, making 26 bytes with the terminator.
    char key[32];
    std::snprintf(key, sizeof key, kCountKeyFormat, static_cast<int>(type));
    return key;
}

void Powerup::storeCount() {
    SaveManager* save = SaveManager::getInstance();
    save->setIntegerForKey(countKey(mPowerupType).c_str(), mCount);
    save->synchronize();
}

void Powerup::add(int amount) {
    mCount = SaveManager::addToCount(mCount, amount);
    storeCount();
}

void Powerup::use() {
    mCount = SaveManager::addToCount(mCount, -1);
    storeCount();
    // Posted even when the count was already 0.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kUseNotification, this);
}
