/*
 * Fills one slot per powerup type with an object the manager then owns, and looks the powerups up
 * by type number.
 */
#include "pickups/PowerupManager.h"

#include "pickups/PowerupHeadStart.h"
#include "pickups/PowerupMagnet.h"

void PowerupManager::init() {
    // A new engine object starts with one reference, which the slot takes over.
    auto keep = [this](PowerupType type, Powerup* powerup) {
        // The slot takes its own reference before release() drops the creation reference; the
        // reverse order would delete the powerup.
        mPowerups[static_cast<int>(type)] = powerup;
        powerup->release();
    };
    keep(PowerupType::HeadStart, new PowerupHeadStart(PowerupType::HeadStart, kHeadStartDistance));
    keep(PowerupType::Magnet, new PowerupMagnet());
}

Powerup* PowerupManager::getPowerup(PowerupType type) const {
    return getPowerup(static_cast<int>(type));
}

Powerup* PowerupManager::getPowerup(int type) const {
    if (type < 0 || type >= kPowerupCount) return nullptr;
    return mPowerups[type].get();
}
