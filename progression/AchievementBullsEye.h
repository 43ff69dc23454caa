#pragma once

#include <string>

#include "progression/AchievementLevel.h"

/// Type 0: a run whose score (coins score + distance score) lies between low and high, both
/// included.
class AchievementBullsEye : public AchievementLevel {
public:
    AchievementBullsEye(std::string achievementId, int low, int high);

    /// "OnRunEnd" with the run's GameStats.
    void onLevelEnd(engine::Ref* object) override;

private:
    int mLow;
    int mHigh;
};
