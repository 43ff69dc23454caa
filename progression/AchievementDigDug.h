#pragma once

#include <string>

#include "progression/AchievementLevel.h"

/// Type 2: runs in a row begun with the magnet. The item pop-up uses the chosen powerups before
/// the run starts, the head start before the magnet, so a run begun with the magnet (alone or
/// with the head start) starts with the magnet used last. Counter key "digdug_used_count".
class AchievementDigDug : public AchievementLevel {
public:
    static constexpr const char* kCounterKey = "digdug_used_count";

    AchievementDigDug(std::string achievementId, int target);

    /// "OnUsePowerup" with the powerup: remembers whether it was the magnet.
    virtual void onUsePowerup(engine::Ref* object);
    /// "OnRunStart": a run begun with the magnet adds one to the series, any other ends it.
    void onLevelStart(engine::Ref* object) override;

private:
    bool mMagnetUsed = false;
};
