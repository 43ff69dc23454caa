#include "progression/AchievementLeader.h"

#include "pickups/CharacterManager.h"
#include "progression/ClampedSum.h"

AchievementLeader::AchievementLeader(std::string achievementId, int target)
    : AchievementLevel(AchievementType::Leader, std::move(achievementId)), mTarget(target) {}

void AchievementLeader::onLevelEnd(engine::Ref*) {
    if (isComplete()) return;
    const CharacterManager* parts = CharacterManager::getInstance();
    if (parts->getSelectedPartPrefix(CharacterPartType::Head) == kAlienPrefix &&
        parts->getSelectedPartPrefix(CharacterPartType::Legs) == kAlienPrefix)
        mCount = clampedSum(mCount, 1);
    if (mCount >= mTarget) onAchievementComplete();
}

void AchievementLeader::load() {
    AchievementLevel::load();
    mCount = readCounter(kCounterKey);
}

bool AchievementLeader::storeProgress() {
    writeCounter(kCounterKey, mCount);
    return true;
}
