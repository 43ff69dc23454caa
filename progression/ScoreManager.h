#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "foundation/Singleton.h"

namespace engine {
class Ref;
}

/// The game's side of the platform's score service (one leaderboard, the achievements, the
/// player's sign-in), reached through the Java bridge. No score and no achievement progression is
/// lost when the service cannot take it at once: each value is first stored in the save store as
/// pending, then handed to the service, and only a value the service took moves from its pending
/// key to its sent key. Pending values survive restarts and go out with the next submission of
/// their kind or the next opening of the leaderboard or achievements view.
///
/// No state of its own: everything lives in the save store under a prefix followed by the
/// service identifier (leaderboards and achievements are named by 18-character identifiers of the
/// build). A service (foundation/Singleton.h): created on first use, lives for the process;
/// frame-loop thread only.
class ScoreManager : public Singleton<ScoreManager> {
public:
    /// Save keys: a score waiting to be submitted (integer), the best score submitted or reported
    /// by the service (integer), a progression waiting to be submitted and the last progression
    /// submitted (floats, percent). Each is followed by the identifier.
    static constexpr const char* kPendingScorePrefix = "BestScoreS_";
    static constexpr const char* kScorePrefix = "BestScore_";
    static constexpr const char* kPendingAchievementPrefix = "AchievementS_";
    static constexpr const char* kAchievementPrefix = "Achievement_";

    /// Starts the platform's score service (ScoreManager_init). Called once by the configuration
    /// at start-up, after the save store was loaded.
    void init();
    /// Whether the player is signed in to the service (false without the Java side).
    bool isLoggedIn() const;
    /// Asks the player to sign in.
    void login();

    /// Records a run's score for `leaderboardId`: kept as pending when it beats both the best
    /// submitted and the one already waiting (a lower score is dropped), then every pending score
    /// is handed to the service. Writes the save store. A null identifier does nothing.
    void submitScore(const char* leaderboardId, int score);
    /// The greater of the best score stored here (default 0) and the service's answer.
    int getScore(const char* leaderboardId) const;
    /// The best score known on this device: the greater of getScore() and a score still waiting
    /// to be handed to the service (none: 0). What the player is shown as his best, with or
    /// without the service.
    int getBestKnownScore(const char* leaderboardId) const;
    /// Records the progression (percent) of `achievementId` as pending and hands every pending
    /// progression to the service when it takes achievements now. Writes the save store. A null
    /// identifier does nothing.
    void setProgression(const char* achievementId, float percent);
    /// The service's progression (percent) of `achievementId`; 0 when it cannot answer.
    float getProgression(const char* achievementId) const;

    /// Hands every pending score to the service, in key order; a score it took moves to its sent
    /// key (which never goes down). Returns how many it took. Does not write the save store.
    int submitPendingScores();
    /// When the service takes achievements now, hands every pending progression to it, in key
    /// order; a progression it took moves to its sent key. Returns how many it took (0 while the
    /// service refuses achievements). Does not write the save store.
    int submitPendingAchievements();
    /// Both of the above; writes the save store when anything went out.
    void submitPendingData();
    /// The number of pending scores and progressions in the save store.
    int getPendingCount() const;

    /// The service's views. When the player is not signed in, only asks for sign-in; otherwise
    /// hands the pending values over first. `target` and `selector` are not used.
    void showDashboard(engine::Ref* target = nullptr, engine::SEL_CallFunc selector = nullptr);
    void showAchievements(engine::Ref* target = nullptr, engine::SEL_CallFunc selector = nullptr);
    void showLeaderboards(engine::Ref* target = nullptr, engine::SEL_CallFunc selector = nullptr);

private:
    friend class Singleton<ScoreManager>;
    ScoreManager() = default;
    ~ScoreManager() = default;

    /// True (after asking for sign-in) when the player is not signed in; otherwise hands the
    /// pending values over and answers false.
    bool needsSignInBeforeShowing();
};
