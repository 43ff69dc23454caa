#include "progression/AchievementInsane.h"

#include "progression/ClampedSum.h"

AchievementInsane::AchievementInsane(std::string achievementId, int target)
    : Achievement(AchievementType::Insane, std::move(achievementId)), mTarget(target) {
    observe("OnBlixoStarted", engine::callFuncOSelector(&AchievementInsane::onBlixoStarted));
}

void AchievementInsane::onBlixoStarted(engine::Ref*) {
    if (isComplete()) return;
    mCount = clampedSum(mCount, 1);
    if (mCount >= mTarget) onAchievementComplete();
}

void AchievementInsane::load() {
    Achievement::load();
    mCount = readCounter(kCounterKey);
}

bool AchievementInsane::storeProgress() {
    writeCounter(kCounterKey, mCount);
    return true;
}
