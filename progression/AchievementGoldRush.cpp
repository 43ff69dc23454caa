#include "progression/AchievementGoldRush.h"

#include "progression/ClampedSum.h"

AchievementGoldRush::AchievementGoldRush(std::string achievementId, int target)
    : Achievement(AchievementType::GoldRush, std::move(achievementId)), mTarget(target) {
    observe("OnCatchCoin", engine::callFuncOSelector(&AchievementGoldRush::onCoinCatch));
}

void AchievementGoldRush::onCoinCatch(engine::Ref*) {
    if (isComplete()) return;
    mCount = clampedSum(mCount, 1);
    if (mCount >= mTarget) onAchievementComplete();
}

void AchievementGoldRush::load() {
    Achievement::load();
    mCount = readCounter(kCounterKey);
}

bool AchievementGoldRush::storeProgress() {
    writeCounter(kCounterKey, mCount);
    return true;
}
