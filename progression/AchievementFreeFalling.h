#pragma once

#include <string>

#include "progression/AchievementLevel.h"

/// Type 1: metres fallen over all runs. The total (the counter) grows by each run's distance when
/// it ends or is left from the pause screen, and the achievement completes during the run that
/// reaches the target. Counter key "saved_freefalling_distance".
class AchievementFreeFalling : public AchievementLevel {
public:
    static constexpr const char* kCounterKey = "saved_freefalling_distance";

    AchievementFreeFalling(std::string achievementId, int target);

    /// While a run lives: completes as soon as the total and the run's metres reach the target.
    void update(float dt) override;
    void onLevelEnd(engine::Ref* object) override;
    void onLevelCanceled(engine::Ref* object) override;
};
