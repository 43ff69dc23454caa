/*
 * Counts each start notification as one step towards the target, through the counter of the base
 * class.
 */
#include "progression/AchievementInsane.h"

AchievementInsane::AchievementInsane(std::string achievementId, int target)
    : Achievement(AchievementType::Insane, std::move(achievementId), kCounterKey, target) {
    observe("OnBlixoStarted", engine::callFuncOSelector(&AchievementInsane::onBlixoStarted));
}

void AchievementInsane::onBlixoStarted(engine::Ref*) {
    addToCount(1);
}
