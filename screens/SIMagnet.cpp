/*
 * Sells coin magnets; the powerup holds the count, and without it the icon name is empty and the
 * count 0.
 */
#include "screens/SIMagnet.h"

#include <string>

#include "pickups/PowerupManager.h"

namespace {

Powerup* powerup() {
    return PowerupManager::getInstance()->getPowerup(PowerupType::Magnet);
}

std::string iconName() {
    const Powerup* p = powerup();
    return p ? p->getIconName() : std::string();
}

}  // namespace

// Build after the powerups, or the icon name is empty.
SIMagnet::SIMagnet() : StoreItem(kCost, iconName(), kDescriptionKey) {}

void SIMagnet::onBought() {
    if (Powerup* p = powerup()) p->add(1);
}

int SIMagnet::getCount() const {
    const Powerup* p = powerup();
    return p ? p->getCount() : 0;
}
