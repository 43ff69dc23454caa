#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/Selectors.h"

namespace engine {

class ActionManager;
class Node;
class Ref;

/// Runs the per-frame work of the game loop.
///
/// Each `update(dt)` runs, in this order: the action manager, the per-frame updates (lower
/// priority first, equal priorities in the order they were scheduled), then the timed
/// selectors. A timed selector with interval i is called when the time since its last call
/// (or since it was scheduled) reaches i, and gets that time as its dt; interval 0 means every
/// frame. Entries scheduled during an update run from the next frame on; entries removed during
/// an update are never called again. Targets are not retained: a target unschedules itself
/// before it dies (nodes do so in cleanup and in their destructor).
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Advances everything by `dt` seconds (scaled by the time scale).
    void update(float dt);

    /// The action manager that runs first in every update (not owned).
    void setActionManager(ActionManager* manager) { mActionManager = manager; }
    ActionManager* getActionManager() const { return mActionManager; }

    /// Calls node->update(dt) every frame. Scheduling a node that already has an update changes
    /// nothing.
    void scheduleUpdateForTarget(Node* node, int priority, bool paused);
    void unscheduleUpdateForTarget(const Node* node);
    bool isUpdateScheduled(const Node* node) const;

    /// Calls (target->*selector)(elapsed) every `interval` seconds, `repeat` more times after
    /// the first (kRepeatForever for ever), the first call after `delay` seconds when delay > 0.
    /// Scheduling an existing selector again only changes its interval.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                          bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
        scheduleSelector(selector, target, interval, kRepeatForever, 0.0f, paused);
    }
    void unscheduleSelector(SEL_SCHEDULE selector, const Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    /// Removes the target's update and all its selectors.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    /// Pauses or resumes the target's update and selectors.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Multiplies every dt (1 by default).
    void setTimeScale(float scale) { mTimeScale = scale; }
    float getTimeScale() const { return mTimeScale; }

private:
    struct UpdateEntry {
        Node* node;
        int priority;
        std::uint64_t order;
        bool paused;
        bool dead;
    };
    struct TimerEntry {
        Ref* target;
        SEL_SCHEDULE selector;
        float interval;
        float elapsed;
        float delay;
        unsigned repeat;
        unsigned timesExecuted;
        bool paused;
        bool dead;
    };

    void sweep();

    ActionManager* mActionManager = nullptr;
    std::vector<UpdateEntry> mUpdates;
    std::vector<TimerEntry> mTimers;
    std::uint64_t mNextOrder = 0;
    float mTimeScale = 1.0f;
    bool mUpdating = false;
    bool mNeedsSweep = false;
};

}  // namespace engine
