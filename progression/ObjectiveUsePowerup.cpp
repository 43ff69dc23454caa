/*
 * Turns powerup-use notifications into mission progress, filtering them by powerup type.
 */
#include "progression/ObjectiveUsePowerup.h"

ObjectiveUsePowerup::ObjectiveUsePowerup(PowerupType powerupType)
    : ObjectiveNotificationCount(Powerup::kUseNotification), mPowerupType(powerupType) {}

void ObjectiveUsePowerup::onNotificationReceived(engine::Ref* object) {
    const auto* powerup = dynamic_cast<const Powerup*>(object);
    // The null test comes first because the cast yields null for a null or non-Powerup object.
    if (!powerup || powerup->getPowerupType() != mPowerupType || !isCounting()) return;
    addToCount(1);
}
