#pragma once

#include <string>

#include "progression/Achievement.h"

/// The base of the achievements that follow runs: "OnRunStart", "OnRunEnd" (with the run's
/// GameStats) and "OnReturnToMainMenuFromGame" (a run left from the pause screen).
class AchievementLevel : public Achievement {
public:
    /// As Achievement's; the counter, when there is one, as Achievement's too.
    AchievementLevel(AchievementType type, std::string achievementId, const char* counterKey = nullptr, int target = 0);

    virtual void onLevelStart(engine::Ref* object);
    virtual void onLevelEnd(engine::Ref* object);
    virtual void onLevelCanceled(engine::Ref* object);
};
