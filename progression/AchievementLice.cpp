/*
 * Detects a burst of head bumps in one run by keeping recent bump times in a ring and measuring
 * the time back to an older bump. A run's start resets the count and the position but not the
 * stored times, so the count decides whether the ring or the run's first bump is read.
 */
#include "progression/AchievementLice.h"

#include <algorithm>

#include "progression/RunInfo.h"

// Requiring at least one bump keeps the ring non-empty and the modulo by mBumpsNeeded valid.
AchievementLice::AchievementLice(std::string achievementId, int bumpsNeeded, int window)
    : AchievementLevel(AchievementType::Lice, std::move(achievementId)),
      mBumpsNeeded(std::max(bumpsNeeded, 1)),
      mWindow(window),
      mTimes(static_cast<std::size_t>(mBumpsNeeded), 0.0f),
      mIndex(mBumpsNeeded - 1) {
    observe("OnHeadBump", engine::callFuncOSelector(&AchievementLice::onHeadBump));
}

void AchievementLice::onLevelStart(engine::Ref*) {
    mBumps = 0;
    mIndex = mBumpsNeeded - 1;
}

void AchievementLice::onHeadBump(engine::Ref*) {
    const RunInfo* run = liveRun();
    if (isComplete() || !run) return;
    const float time = run->getGameTime();
    if (mBumps <= mBumpsNeeded) ++mBumps;  // counted up to one past the ring's size
    if (mBumps == 1) mFirstBumpTime = time;
    const int next = (mIndex + 1) % mBumpsNeeded;
    if (mBumps >= mBumpsNeeded) {
        // The ring's oldest slot holds a bump of this run only after bumpsNeeded of them.
        const float oldest = mBumps > mBumpsNeeded ? mTimes[static_cast<std::size_t>(next)] : mFirstBumpTime;
        if (time - oldest <= static_cast<float>(mWindow)) onAchievementComplete();
    }
    // Stored after the comparison, because this slot held the oldest time.
    mIndex = next;
    mTimes[static_cast<std::size_t>(mIndex)] = time;
}
