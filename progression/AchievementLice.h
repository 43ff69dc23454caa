#pragma once

#include <string>
#include <vector>

#include "progression/AchievementLevel.h"

/// Type 8: bumpsNeeded head bumps of one run within `window` seconds of its game time. A ring
/// keeps the times of the latest bumpsNeeded bumps; from the (bumpsNeeded + 1)-th bump of a run on,
/// each bump is compared with the oldest of them. The bumpsNeeded-th bump, for which the ring holds
/// no older bump of this run, is compared with the run's first bump.
class AchievementLice : public AchievementLevel {
public:
    AchievementLice(std::string achievementId, int bumpsNeeded, int window);

    /// "OnRunStart": no bumps counted; the ring's times stay.
    void onLevelStart(engine::Ref* object) override;
    /// "OnHeadBump" during a run: records the bump's game time and completes on a burst.
    void onHeadBump(engine::Ref* object);

    int getBumps() const { return mBumps; }

private:
    int mBumpsNeeded;
    int mWindow;
    std::vector<float> mTimes;
    int mBumps = 0;
    int mIndex;
    float mFirstBumpTime = 0.0f;
};
