/*
 * Counts consecutive runs begun with the magnet: a powerup's use sets or clears a flag, and the
 * run's start turns the flag into a step or a reset.
 */
#include "progression/AchievementDigDug.h"

#include "pickups/Powerup.h"

AchievementDigDug::AchievementDigDug(std::string achievementId, int target)
    : AchievementLevel(AchievementType::DigDug, std::move(achievementId), kCounterKey, target) {
    observe(Powerup::kUseNotification, engine::callFuncOSelector(&AchievementDigDug::onUsePowerup));
}

void AchievementDigDug::onUsePowerup(engine::Ref* object) {
    const auto* powerup = dynamic_cast<const Powerup*>(object);
    if (isComplete() || !powerup) return;
    mMagnetUsed = powerup->getPowerupType() != PowerupType::HeadStart;
}

void AchievementDigDug::onLevelStart(engine::Ref*) {
    if (isComplete()) return;
    if (mMagnetUsed)
        addToCount(1);
    else
        resetCount();
    // Cleared so that the next run needs its own use: magnet, magnet, none gives counts of 1, 2,
    // 0.
    mMagnetUsed = false;
}
