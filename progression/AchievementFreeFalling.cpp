/*
 * Totals the metres of all runs, adding them at a run's end or cancellation and watching the sum
 * during the run.
 */
#include "progression/AchievementFreeFalling.h"

#include "pickups/GameStats.h"
#include "progression/ClampedSum.h"
#include "progression/RunInfo.h"

AchievementFreeFalling::AchievementFreeFalling(std::string achievementId, int target)
    : AchievementLevel(AchievementType::FreeFalling, std::move(achievementId), kCounterKey, target) {}

void AchievementFreeFalling::update(float) {
    const RunInfo* run = liveRun();
    if (isComplete() || !run) return;
    // The metres are added only once they reach the target, since adding them every frame would
    // count them repeatedly: 900 saved plus 150 now completes a target of 1000.
    if (clampedSum(getCount(), run->getDistance()) >= getTarget()) addToCount(run->getDistance());
}

void AchievementFreeFalling::onLevelEnd(engine::Ref* object) {
    const auto* stats = dynamic_cast<const GameStats*>(object);
    addToCount(stats ? stats->getDistance() : 0);
}

void AchievementFreeFalling::onLevelCanceled(engine::Ref*) {
    if (const RunInfo* run = liveRun()) addToCount(run->getDistance());
}
