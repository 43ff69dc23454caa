/*
 * Subscribes run-based achievements to the three run notifications in one place.
 */
#include "progression/AchievementLevel.h"

#include "engine_ext/NotificationCenter.h"

AchievementLevel::AchievementLevel(AchievementType type, std::string achievementId, const char* counterKey, int target)
    : Achievement(type, std::move(achievementId), counterKey, target) {
    // The selectors name virtual methods, so a subclass overrides a handler without observing the
    // notification again.
    observe("OnRunStart", engine::callFuncOSelector(&AchievementLevel::onLevelStart));
    observe("OnRunEnd", engine::callFuncOSelector(&AchievementLevel::onLevelEnd));
    observe("OnReturnToMainMenuFromGame", engine::callFuncOSelector(&AchievementLevel::onLevelCanceled));
}

// Empty rather than pure virtual, so that a subclass overrides just the events it needs.
void AchievementLevel::onLevelStart(engine::Ref*) {}

void AchievementLevel::onLevelEnd(engine::Ref*) {}

void AchievementLevel::onLevelCanceled(engine::Ref*) {}
