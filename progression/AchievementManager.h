#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "foundation/Singleton.h"
#include "progression/Achievement.h"

/// The achievements in creation order: it owns them, updates them every frame of a run and
/// brings them in line with the score service. A service (foundation/Singleton.h): the
/// configuration adds the ten achievements at start-up and synchronizes them; it lives for the
/// process. Frame-loop thread only.
///
/// The counting achievements keep their counters in the save store; saveProgress writes them,
/// and the run controller calls it after every game over and when a run is left from the pause
/// screen, so that no progress is lost on a restart or when the score service's achievements
/// arrive.
class AchievementManager : public Singleton<AchievementManager> {
public:
    /// Appends `achievement` (a new object; the manager takes over its one reference). Null is
    /// ignored.
    void addAchievement(Achievement* achievement);
    /// The per-frame step (dt in seconds) of every achievement, in list order. Called by the run
    /// controller every frame while the hero falls.
    void update(float dt);
    /// For every achievement in list order: reads its completion (and counter) back and reports
    /// a complete one to the score service. Called at start-up and on "OnAchievementsLoaded".
    /// Counters counted since the previous call are written first, so reading them back keeps
    /// them.
    void synchronize();
    /// Writes every counter to the save store (one synchronization); nothing before the first
    /// synchronize, when the counters have not been read yet.
    void saveProgress();

    /// The achievements in list order.
    int getAchievementCount() const { return static_cast<int>(mAchievements.size()); }
    /// The achievement at `index` (owned by the manager), or null outside the list.
    Achievement* getAchievementAtIndex(int index) const;
    /// The achievement of `type`, or null.
    Achievement* getAchievement(AchievementType type) const;

private:
    friend class Singleton<AchievementManager>;
    AchievementManager() = default;
    ~AchievementManager() = default;

    /// Stores every counter without synchronizing; true when any was stored.
    bool storeProgress();

    std::vector<engine::RefPtr<Achievement>> mAchievements;
    /// True once the achievements were read from the store (their counters are then the ones
    /// to keep).
    bool mLoaded = false;
};
