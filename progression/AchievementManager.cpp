/*
 * Owns the achievements and passes the frame, store and synchronize calls on to them in the order
 * they were added. The mLoaded flag keeps counters from being written before they have been read.
 * All counters share one synchronization of the save store.
 */
#include "progression/AchievementManager.h"

#include "foundation/SaveManager.h"

void AchievementManager::addAchievement(Achievement* achievement) {
    if (!achievement) return;
    mAchievements.emplace_back(achievement);
    // The list holds its own reference by now, so this drops the creation reference without
    // deleting the achievement.
    achievement->release();
}

void AchievementManager::update(float dt) {
    for (const engine::RefPtr<Achievement>& achievement : mAchievements) achievement->update(dt);
}

bool AchievementManager::storeProgress() {
    bool stored = false;
    // There is no early exit, because every counter must be stored, not just the first.
    for (const engine::RefPtr<Achievement>& achievement : mAchievements)
        if (achievement->storeProgress()) stored = true;
    return stored;
}

void AchievementManager::synchronize() {
    // Must come before load() below: with 10 saved and 12 counted, reading first would put the
    // counter back to 10.
    if (mLoaded && storeProgress()) SaveManager::getInstance()->synchronize();
    mLoaded = true;
    for (const engine::RefPtr<Achievement>& achievement : mAchievements) {
        achievement->load();
        achievement->synchronize();
    }
}

void AchievementManager::saveProgress() {
    // Before the first read the counters are zeros, not progress.
    if (mLoaded && storeProgress()) SaveManager::getInstance()->synchronize();
}

Achievement* AchievementManager::getAchievementAtIndex(int index) const {
    if (index < 0 || index >= getAchievementCount()) return nullptr;
    return mAchievements[static_cast<std::size_t>(index)].get();
}

Achievement* AchievementManager::getAchievement(AchievementType type) const {
    // If two achievements share a type, the one added first is returned.
    for (const engine::RefPtr<Achievement>& achievement : mAchievements)
        if (achievement->getAchievementType() == type) return achievement.get();
    return nullptr;
}
