#pragma once

#include "pickups/Powerup.h"
#include "progression/ObjectiveNotificationCount.h"

/// A mission counting the powerups of one type used ("OnUsePowerup" with the powerup).
class ObjectiveUsePowerup : public ObjectiveNotificationCount {
public:
    explicit ObjectiveUsePowerup(PowerupType powerupType);

    /// One powerup used (the notification's object); other types and other objects are ignored.
    void onNotificationReceived(engine::Ref* object) override;

    PowerupType getPowerupType() const { return mPowerupType; }

private:
    PowerupType mPowerupType;
};
