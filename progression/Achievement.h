#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

class RunInfo;

/// The ten achievements; the number is the one in the save key "%d_complete", in the text key
/// "achievement_description_%d" and in the order of the build's achievement identifiers.
enum class AchievementType : int {
    BullsEye = 0,     ///< a run scoring within a narrow band
    FreeFalling = 1,  ///< metres fallen over all runs
    DigDug = 2,       ///< runs in a row begun with the magnet
    GoldRush = 3,     ///< coins caught over all runs
    OutWorld = 4,     ///< the alien outfit bought
    Insane = 5,       ///< letter modes started
    Leader = 6,       ///< runs ended wearing the alien outfit
    OK = 7,           ///< metres fallen in one run without a head bump
    Lice = 8,         ///< a burst of head bumps
    Student = 9,      ///< the three missions completed in one run
};

/// One achievement: it watches notifications or the run, completes once and for good, keeps its
/// completion (and some a counter) in the save store, reports completion to the score service as
/// a progression of 100 percent and announces it in the banner queue.
///
/// Created by the configuration at start-up and owned by the achievements manager for the rest
/// of the process; the notifications it observes are registered at its creation and removed when
/// it is destroyed. Frame-loop thread only; some notifications arrive from inside the physics
/// step, where an achievement only counts and queues its notice.
class Achievement : public engine::Ref {
public:
    /// Save key of the completion: printf format with the type.
    static constexpr const char* kCompleteKeyFormat = "%d_complete";
    /// Localized text of the notice: printf format with the type.
    static constexpr const char* kDescriptionKeyFormat = "achievement_description_%d";
    static constexpr const char* kNoticeFont = "obelixpro_regular_12.fnt";
    /// How long the notice stays (s).
    static constexpr float kNoticeDuration = 3.0f;
    /// The progression of a complete achievement (percent).
    static constexpr float kCompletePercent = 100.0f;

    /// An achievement of `type` known to the score service as `achievementId`, not complete.
    /// With a `counterKey`, its progress is a counter kept in the save store under that key
    /// (read by load, written by storeProgress), and it completes when the counter reaches
    /// `target`.
    Achievement(AchievementType type, std::string achievementId, const char* counterKey = nullptr, int target = 0);
    ~Achievement() override;

    /// The per-frame step of a run (dt in seconds), called by the achievements manager; nothing
    /// here.
    virtual void update(float dt);
    /// Completes the achievement: reports and saves it and queues its notice (the upper-case
    /// description). Nothing when it already is complete.
    virtual void onAchievementComplete();
    /// Reads the completion from the save store, or from the score service when the store says
    /// not complete (100 percent there counts); an achievement with a counter then reads it
    /// (default 0).
    virtual void load();
    /// Stores the completion and synchronizes the save store; an achievement with a counter then
    /// stores it and synchronizes again.
    virtual void save();
    /// Stores the counter under its key without synchronizing the save store; false (nothing
    /// stored) for an achievement without a counter.
    virtual bool storeProgress();

    /// The counter (0 for an achievement without one) and the count that completes it.
    int getCount() const { return mCount; }
    int getTarget() const { return mTarget; }
    AchievementType getAchievementType() const { return mAchievementType; }
    const std::string& getAchievementId() const { return mAchievementId; }
    bool isComplete() const { return mComplete; }
    /// Reports a complete achievement to the score service (100 percent); nothing otherwise.
    void synchronize();

    /// The notice for `description`: a bitmap-font label of the text in upper case, anchored at
    /// its centre (autoreleased; null when the font cannot be loaded).
    static engine::Node* createNotice(const std::string& description);

protected:
    /// Observes `name` with `selector` of this achievement until it is destroyed.
    void observe(const char* name, engine::SEL_CallFuncO selector);
    /// The live run, or null.
    static const RunInfo* liveRun();
    /// Adds `amount` (may be 0) to the counter, kept within the range of int (a saved counter
    /// may be anything), and completes the achievement once the counter has reached the target.
    void addToCount(int amount);
    /// Sets the counter back to 0 (a broken series).
    void resetCount() { mCount = 0; }

private:
    AchievementType mAchievementType;
    std::string mAchievementId;
    const char* mCounterKey;
    int mTarget;
    int mCount = 0;
    bool mComplete = false;
    bool mObserving = false;
};
