#pragma once

#include <string>

#include "progression/Achievement.h"

/// Type 5: letter modes started ("OnBlixoStarted"). Counter key "insane_count".
class AchievementInsane : public Achievement {
public:
    static constexpr const char* kCounterKey = "insane_count";

    AchievementInsane(std::string achievementId, int target);

    /// "OnBlixoStarted".
    virtual void onBlixoStarted(engine::Ref* object);
};
