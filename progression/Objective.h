#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {
class Node;
}

/// One mission: it watches the game's notifications or the run's distance and becomes complete,
/// for good, when its goal is met. It keeps a state text for the save store, a progress pair for
/// the mission panel and a description built from the localized texts; completing raises a
/// notice in the banner queue.
///
/// Missions are made by ObjectiveFactory for the missions manager, which owns them; the
/// notifications a mission observes are registered at its creation and all removed when it is
/// destroyed, so only the current missions listen. Frame-loop thread only; some notifications
/// arrive from inside the physics step, where a mission only counts and queues its notice.
class Objective : public engine::Ref {
public:
    /// Localized text of the description: printf format with the type.
    static constexpr const char* kDescriptionKeyFormat = "objective_description_%d";
    /// The completion notice: its size as fractions of the window, how long it stays (s).
    static constexpr float kNoticeWidthShare = 0.65f;
    static constexpr float kNoticeHeightShare = 0.1f;
    static constexpr float kNoticeDuration = 3.0f;
    static constexpr const char* kNoticeFont = "obelixpro_regular_12.fnt";
    static constexpr const char* kCheckboxFrame = "go_objective_checkbox.png";
    static constexpr const char* kCheckFrame = "go_check.png";

    ~Objective() override;

    /// The per-frame step of a run (dt in seconds), called by the missions manager; nothing here.
    virtual void update(float dt);
    /// The mission's type (0-20), set by the factory.
    virtual int getObjectiveType() const { return mObjectiveType; }
    virtual void setObjectiveType(int type) { mObjectiveType = type; }
    /// Builds the description from the localized text of the type and the mission's numbers.
    virtual void updateDescription() = 0;
    /// Restores the mission from its state text (the part after "<type>;" of the saved text).
    /// False, with the mission unchanged, for a damaged text.
    virtual bool loadState(const std::string& state) = 0;
    /// The state text to save: the complete flag and the mission's numbers.
    virtual std::string saveState() const = 0;
    /// The progress pair the mission panel shows ("count/max"); 0 and 0 for missions that show
    /// none (per-run counts, distances within a time, coin counts at a run's end).
    virtual int getMaxCount() const = 0;
    virtual int getCompleteCount() const = 0;
    virtual bool isComplete() const { return mComplete; }
    /// Marks the mission complete and shows its completion notice; nothing when it already is.
    virtual void onComplete();

    /// The description (built by updateDescription).
    const std::string& getDescription() const { return mDescription; }

    /// The completion notice for `description`: the description in upper case beside a ticked
    /// box, centred together in a node of 0.65 x 0.1 of the window (autoreleased).
    static engine::Node* createCompletionNotice(const std::string& description);

protected:
    Objective() = default;

    /// Observes `name` with `selector` of this mission until it is destroyed.
    void observe(const char* name, engine::SEL_CallFuncO selector);
    /// Sets the description from the localized text of the type filled with `values`.
    void describe(std::initializer_list<int> values);
    void setComplete(bool complete) { mComplete = complete; }

private:
    int mObjectiveType = 0;
    std::string mDescription;
    bool mComplete = false;
    bool mObserving = false;
};
