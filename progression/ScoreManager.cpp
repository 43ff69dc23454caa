// Values move from nowhere to pending (stored and written at once) to sent (pending key removed,
// sent key written). A pending value leaves its key only when the bridge reports that the Java
// side took it; without the Java side, or when its method throws, the value stays pending. A sent
// score never lowers the best score known here: the service may have reported a higher one since
// the pending score was stored.
//
// Scores go out whether or not the player is signed in (the service takes them either way);
// progressions only while the service says it takes achievements.
#include "progression/ScoreManager.h"

#include <algorithm>
#include <cstring>

#include "bridge/JavaBridge.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"

namespace {

std::string key(const char* prefix, const std::string& id) {
    return std::string(prefix) + id;
}

}  // namespace

void ScoreManager::init() {
    ScoreManager_init();
}

bool ScoreManager::isLoggedIn() const {
    return ScoreManager_loggedInScoreServer();
}

void ScoreManager::login() {
    ScoreManager_loginScoreServer();
}

void ScoreManager::submitScore(const char* leaderboardId, int score) {
    if (!leaderboardId) return;
    SaveManager* save = SaveManager::getInstance();
    const std::string pendingKey = key(kPendingScorePrefix, leaderboardId);
    const int best = save->getIntegerForKey(key(kScorePrefix, leaderboardId).c_str(), -1);
    const int pending = save->getIntegerForKey(pendingKey.c_str(), -1);
    if (score > best && score > pending) {
        save->setIntegerForKey(pendingKey.c_str(), score);
        save->synchronize();
    }
    if (submitPendingScores() > 0) save->synchronize();
}

int ScoreManager::getScore(const char* leaderboardId) const {
    if (!leaderboardId) return 0;
    const int stored = SaveManager::getInstance()->getIntegerForKey(key(kScorePrefix, leaderboardId).c_str(), 0);
    return std::max(stored, ScoreManager_getScore(leaderboardId));
}

int ScoreManager::getBestKnownScore(const char* leaderboardId) const {
    if (!leaderboardId) return 0;
    const int pending =
        SaveManager::getInstance()->getIntegerForKey(key(kPendingScorePrefix, leaderboardId).c_str(), 0);
    return std::max(getScore(leaderboardId), pending);
}

void ScoreManager::setProgression(const char* achievementId, float percent) {
    if (!achievementId) return;
    SaveManager* save = SaveManager::getInstance();
    save->setFloatForKey(key(kPendingAchievementPrefix, achievementId).c_str(), percent);
    save->synchronize();
    if (submitPendingAchievements() > 0) save->synchronize();
}

float ScoreManager::getProgression(const char* achievementId) const {
    return ScoreManager_getProgression(achievementId);
}

int ScoreManager::submitPendingScores() {
    SaveManager* save = SaveManager::getInstance();
    SaveManager::EntryList entries;
    save->getAllEntriesWith(kPendingScorePrefix, entries);
    const std::size_t prefixLength = std::strlen(kPendingScorePrefix);
    int taken = 0;
    for (const auto& [pendingKey, text] : entries) {
        const std::string id = pendingKey.substr(prefixLength);
        const int value = StringUtils::parse<int>(text);
        if (!ScoreManager_submitScore(id.c_str(), value)) continue;
        save->removeKey(pendingKey.c_str());
        const std::string sentKey = key(kScorePrefix, id);
        const int best = save->getIntegerForKey(sentKey.c_str(), value);
        save->setIntegerForKey(sentKey.c_str(), std::max(best, value));
        ++taken;
    }
    return taken;
}

int ScoreManager::submitPendingAchievements() {
    if (!ScoreManager_canSubmitAchievement()) return 0;
    SaveManager* save = SaveManager::getInstance();
    SaveManager::EntryList entries;
    save->getAllEntriesWith(kPendingAchievementPrefix, entries);
    const std::size_t prefixLength = std::strlen(kPendingAchievementPrefix);
    int taken = 0;
    for (const auto& [pendingKey, text] : entries) {
        const std::string id = pendingKey.substr(prefixLength);
        const float value = StringUtils::parse<float>(text);
        if (!ScoreManager_setProgression(id.c_str(), value, false)) continue;
        save->removeKey(pendingKey.c_str());
        save->setFloatForKey(key(kAchievementPrefix, id).c_str(), value);
        ++taken;
    }
    return taken;
}

void ScoreManager::submitPendingData() {
    const int taken = submitPendingScores() + submitPendingAchievements();
    if (taken > 0) SaveManager::getInstance()->synchronize();
}

int ScoreManager::getPendingCount() const {
    SaveManager::EntryList entries;
    SaveManager::getInstance()->getAllEntriesWith(kPendingScorePrefix, entries);
    SaveManager::getInstance()->getAllEntriesWith(kPendingAchievementPrefix, entries);
    return static_cast<int>(entries.size());
}

bool ScoreManager::needsSignInBeforeShowing() {
    if (!isLoggedIn()) {
        login();
        return true;
    }
    submitPendingData();
    return false;
}

void ScoreManager::showDashboard(engine::Ref*, engine::SEL_CallFunc) {
    if (!needsSignInBeforeShowing()) ScoreManager_showDashboard();
}

void ScoreManager::showAchievements(engine::Ref*, engine::SEL_CallFunc) {
    if (!needsSignInBeforeShowing()) ScoreManager_showAchievements();
}

void ScoreManager::showLeaderboards(engine::Ref*, engine::SEL_CallFunc) {
    if (!needsSignInBeforeShowing()) ScoreManager_showLeaderboards();
}
