/*
 * Counts the runs that end while both the selected head and the selected legs are alien parts.
 */
#include "progression/AchievementLeader.h"

#include "pickups/CharacterManager.h"

AchievementLeader::AchievementLeader(std::string achievementId, int target)
    : AchievementLevel(AchievementType::Leader, std::move(achievementId), kCounterKey, target) {}

void AchievementLeader::onLevelEnd(engine::Ref*) {
    const CharacterManager* parts = CharacterManager::getInstance();
    const bool outfit = parts->getSelectedPartPrefix(CharacterPartType::Head) == kAlienPrefix &&
                        parts->getSelectedPartPrefix(CharacterPartType::Legs) == kAlienPrefix;
    // Adding 0 still lets a loaded counter that already meets the target complete.
    addToCount(outfit ? 1 : 0);
}
