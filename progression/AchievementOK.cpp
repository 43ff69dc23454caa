/*
 * Measures, on each update, the metres fallen since the run's last head bump or its start.
 */
#include "progression/AchievementOK.h"

#include "progression/RunInfo.h"

AchievementOK::AchievementOK(std::string achievementId, int target)
    : AchievementLevel(AchievementType::OK, std::move(achievementId)), mTarget(target) {
    observe("OnHeadBump", engine::callFuncOSelector(&AchievementOK::onHeadBump));
}

void AchievementOK::onLevelStart(engine::Ref*) {
    mLastBump = 0;
}

void AchievementOK::onHeadBump(engine::Ref*) {
    if (const RunInfo* run = liveRun()) mLastBump = run->getDistance();
}

void AchievementOK::update(float) {
    const RunInfo* run = liveRun();
    if (isComplete() || !run) return;
    // With a target of 500 and a bump at 200 m this completes at 700 m; the wider type keeps the
    // subtraction from overflowing.
    if (static_cast<long long>(run->getDistance()) - mLastBump >= mTarget) onAchievementComplete();
}
