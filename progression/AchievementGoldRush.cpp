/*
 * Counts every caught coin from its notification and leaves the target test and the storing to the
 * base class.
 */
#include "progression/AchievementGoldRush.h"

AchievementGoldRush::AchievementGoldRush(std::string achievementId, int target)
    : Achievement(AchievementType::GoldRush, std::move(achievementId), kCounterKey, target) {
    observe("OnCatchCoin", engine::callFuncOSelector(&AchievementGoldRush::onCoinCatch));
}

void AchievementGoldRush::onCoinCatch(engine::Ref*) {
    addToCount(1);
}
