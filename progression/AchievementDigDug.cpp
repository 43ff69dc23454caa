#include "progression/AchievementDigDug.h"

#include "pickups/Powerup.h"
#include "progression/ClampedSum.h"

AchievementDigDug::AchievementDigDug(std::string achievementId, int target)
    : AchievementLevel(AchievementType::DigDug, std::move(achievementId)), mTarget(target) {
    observe(Powerup::kUseNotification, engine::callFuncOSelector(&AchievementDigDug::onUsePowerup));
}

void AchievementDigDug::onUsePowerup(engine::Ref* object) {
    const auto* powerup = dynamic_cast<const Powerup*>(object);
    if (isComplete() || !powerup) return;
    mMagnetUsed = powerup->getPowerupType() != PowerupType::HeadStart;
}

void AchievementDigDug::onLevelStart(engine::Ref*) {
    if (isComplete()) return;
    mCount = mMagnetUsed ? clampedSum(mCount, 1) : 0;
    mMagnetUsed = false;
    if (mCount >= mTarget) onAchievementComplete();
}

void AchievementDigDug::load() {
    AchievementLevel::load();
    mCount = readCounter(kCounterKey);
}

bool AchievementDigDug::storeProgress() {
    writeCounter(kCounterKey, mCount);
    return true;
}
