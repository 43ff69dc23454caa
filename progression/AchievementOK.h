#pragma once

#include <string>

#include "progression/AchievementLevel.h"

/// Type 7: metres fallen in one run without a head bump.
class AchievementOK : public AchievementLevel {
public:
    AchievementOK(std::string achievementId, int target);

    /// "OnRunStart": the count starts at 0 m.
    void onLevelStart(engine::Ref* object) override;
    /// "OnHeadBump": the count starts again at the run's distance.
    void onHeadBump(engine::Ref* object);
    /// While a run lives: completes when the run has fallen the target since the last bump.
    void update(float dt) override;

private:
    int mTarget;
    int mLastBump = 0;
};
