/*
 * Sells head starts by passing purchases and counts on to the powerup, which is looked up anew on
 * each call.
 */
#include "screens/SIHeadStart.h"

#include <string>

#include "pickups/PowerupManager.h"

namespace {

Powerup* powerup() {
    return PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart);
}

std::string iconName() {
    const Powerup* p = powerup();
    return p ? p->getIconName() : std::string();
}

}  // namespace

// The icon name is fetched only here, at construction.
SIHeadStart::SIHeadStart() : StoreItem(kCost, iconName(), kDescriptionKey) {}

void SIHeadStart::onBought() {
    if (Powerup* p = powerup()) p->add(1);
}

int SIHeadStart::getCount() const {
    const Powerup* p = powerup();
    return p ? p->getCount() : 0;
}
