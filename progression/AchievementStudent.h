#pragma once

#include <string>

#include "progression/Achievement.h"

/// Type 9: all three current missions completed in one run. A run counts only when none of them
/// was complete at its start; the test at its end comes just before the missions that complete
/// only at a run's end do so.
class AchievementStudent : public Achievement {
public:
    explicit AchievementStudent(std::string achievementId);

    /// "OnRunStartPriority": armed when three missions exist and none is complete yet.
    virtual void onLevelStart(engine::Ref* object);
    /// "OnRunEndPriority": completes when armed and all three are complete now.
    virtual void onLevelEnd(engine::Ref* object);

    bool isArmed() const { return mArmed; }

private:
    bool mArmed = false;
};
