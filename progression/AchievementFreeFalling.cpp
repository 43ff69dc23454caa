#include "progression/AchievementFreeFalling.h"

#include "pickups/GameStats.h"
#include "progression/ClampedSum.h"
#include "progression/RunInfo.h"

AchievementFreeFalling::AchievementFreeFalling(std::string achievementId, int target)
    : AchievementLevel(AchievementType::FreeFalling, std::move(achievementId)), mTarget(target) {}

void AchievementFreeFalling::addAndCheck(int metres) {
    mTotal = clampedSum(mTotal, metres);
    if (mTotal >= mTarget) onAchievementComplete();
}

void AchievementFreeFalling::update(float) {
    const RunInfo* run = liveRun();
    if (isComplete() || !run) return;
    if (clampedSum(mTotal, run->getDistance()) >= mTarget) addAndCheck(run->getDistance());
}

void AchievementFreeFalling::onLevelEnd(engine::Ref* object) {
    if (isComplete()) return;
    const auto* stats = dynamic_cast<const GameStats*>(object);
    addAndCheck(stats ? stats->getDistance() : 0);
}

void AchievementFreeFalling::onLevelCanceled(engine::Ref*) {
    const RunInfo* run = liveRun();
    if (isComplete() || !run) return;
    addAndCheck(run->getDistance());
}

void AchievementFreeFalling::load() {
    AchievementLevel::load();
    mTotal = readCounter(kCounterKey);
}

bool AchievementFreeFalling::storeProgress() {
    writeCounter(kCounterKey, mTotal);
    return true;
}
