/*
 * Compares the missions at a run's start and at its end: the start arms the achievement, and the
 * end completes it only if it was armed.
 */
#include "progression/AchievementStudent.h"

#include "progression/ObjectivesManager.h"

AchievementStudent::AchievementStudent(std::string achievementId)
    : Achievement(AchievementType::Student, std::move(achievementId)) {
    observe("OnRunStartPriority", engine::callFuncOSelector(&AchievementStudent::onLevelStart));
    observe("OnRunEndPriority", engine::callFuncOSelector(&AchievementStudent::onLevelEnd));
}

void AchievementStudent::onLevelStart(engine::Ref*) {
    if (isComplete()) return;
    const ObjectivesManager* missions = ObjectivesManager::getInstance();
    // Set anew at each start until completion, so a flag left by the previous run cannot carry
    // over.
    mArmed = true;
    for (int k = 0; k < ObjectivesManager::kObjectivesPerLevel; ++k) {
        const Objective* mission = missions->getObjectiveAtIndex(k);
        // One mission already complete is enough to disarm: finishing the other two in this run
        // does not count. A missing mission disarms too.
        if (!mission || mission->isComplete()) {
            mArmed = false;
            return;
        }
    }
}

void AchievementStudent::onLevelEnd(engine::Ref*) {
    if (isComplete() || !mArmed) return;
    const ObjectivesManager* missions = ObjectivesManager::getInstance();
    for (int k = 0; k < ObjectivesManager::kObjectivesPerLevel; ++k) {
        const Objective* mission = missions->getObjectiveAtIndex(k);
        if (!mission || !mission->isComplete()) return;
    }
    onAchievementComplete();
}
