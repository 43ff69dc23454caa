#pragma once

#include <string>

#include "progression/AchievementLevel.h"

/// Type 6: runs ended wearing the whole alien outfit (head and legs both "et_"). Counter key
/// "leader_count".
class AchievementLeader : public AchievementLevel {
public:
    static constexpr const char* kCounterKey = "leader_count";
    static constexpr const char* kAlienPrefix = "et_";

    AchievementLeader(std::string achievementId, int target);

    /// "OnRunEnd": counts the run when the outfit is worn; tested at every run's end.
    void onLevelEnd(engine::Ref* object) override;
};
