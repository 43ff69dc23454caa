/*
 * Recounts the bought alien parts after every purchase notification until the outfit is whole.
 */
#include "progression/AchievementOutWorld.h"

#include "pickups/CharacterManager.h"

AchievementOutWorld::AchievementOutWorld(std::string achievementId)
    : Achievement(AchievementType::OutWorld, std::move(achievementId)) {
    observe(CharacterManager::kPartBoughtNotification,
            engine::callFuncOSelector(&AchievementOutWorld::onBodyPartBought));
}

void AchievementOutWorld::onBodyPartBought(engine::Ref*) {
    checkAlienParts();
}

void AchievementOutWorld::checkAlienParts() {
    if (isComplete()) return;
    const CharacterManager* parts = CharacterManager::getInstance();
    int alien = 0;
    // The catalogue is counted rather than the notified part, so earlier purchases count and a
    // repeated notification adds nothing.
    for (int i = 0; i < parts->getPartCount(); ++i) {
        const CharacterPartInfo* part = parts->getPartInfo(i);
        if (part->bought && part->prefix == kAlienPrefix) ++alien;
    }
    // One bought part gives 1 > 1, which is false; the second gives 2 > 1 and completes.
    if (alien > kAlienPartsBefore) onAchievementComplete();
}
