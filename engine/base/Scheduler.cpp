// Per-frame updates and timed selectors.
//
// Both lists are plain vectors. While `update` walks them, new entries are appended and only
// the entries that existed when the walk began are visited; removals mark entries dead and the
// dead ones are swept after the walk, so callbacks may schedule and unschedule freely.
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    // Timers and updates both see scaled time, so with a scale of 0.5 an interval of 1 second
    // takes 2 real seconds.
    dt *= mTimeScale;
    // From here until the walk ends, removals only mark entries, because erasing one would shift
    // the indexes both loops rely on.
    mUpdating = true;

    if (mActionManager) mActionManager->update(dt);

    // Updates keep priority order; entries appended during the walk are not visited.
    const std::size_t updateCount = mUpdates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        const UpdateEntry& entry = mUpdates[i];
        if (entry.dead || entry.paused) continue;
        // The node is copied out first: its update may append to mUpdates and reallocate it, which
        // leaves `entry` dangling, so nothing reads `entry` after the call.
        Node* node = entry.node;
        node->update(dt);
    }

    const std::size_t timerCount = mTimers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        if (mTimers[i].dead || mTimers[i].paused) continue;
        mTimers[i].elapsed += dt;
        // The delay replaces the interval for the first call only. With delay 1.5 and interval 0.5
        // the calls fall due at 1.5, 2.0 and 2.5 seconds.
        const float due =
            mTimers[i].timesExecuted == 0 && mTimers[i].delay > 0.0f ? mTimers[i].delay : mTimers[i].interval;
        if (mTimers[i].elapsed < due) continue;
        const float elapsed = mTimers[i].elapsed;
        // Restarting from zero drops any overshoot and allows at most one call per frame. With
        // interval 0.5 and a dt of 0.3, the second frame reaches 0.6, passes 0.6 to the selector
        // and counts from 0 again.
        mTimers[i].elapsed = 0.0f;
        mTimers[i].timesExecuted++;
        // The count already includes the call about to be made, so repeat 2 gives three calls: 1 >
        // 2 and 2 > 2 are false, 3 > 2 is true.
        const bool last = mTimers[i].repeat != kRepeatForever && mTimers[i].timesExecuted > mTimers[i].repeat;
        if (last) {
            // Marked before the call, so a callback that schedules the same selector again gets a
            // fresh entry instead of only changing the interval of this finished one.
            mTimers[i].dead = true;
            mNeedsSweep = true;
        }
        Ref* target = mTimers[i].target;
        SEL_SCHEDULE selector = mTimers[i].selector;
        (target->*selector)(elapsed);  // may add entries: index-based access from here on
    }

    // Cleared before sweeping; from here removals erase at once again.
    mUpdating = false;
    if (mNeedsSweep) sweep();
}

// Must not run during a walk, since it moves entries. It leaves mUpdates sorted, which the binary
// search in scheduleUpdateForTarget depends on.
void Scheduler::sweep() {
    mUpdates.erase(std::remove_if(mUpdates.begin(), mUpdates.end(), [](const UpdateEntry& e) { return e.dead; }),
                   mUpdates.end());
    // Updates appended during a walk go to their place by priority (stable: arrival order).
    std::stable_sort(mUpdates.begin(), mUpdates.end(),
                     [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [](const TimerEntry& e) { return e.dead; }),
                  mTimers.end());
    mNeedsSweep = false;
}

// A live entry keeps its old priority and paused flag. A dead one does not count, so a node can be
// removed and scheduled again within one walk.
void Scheduler::scheduleUpdateForTarget(Node* node, int priority, bool paused) {
    for (const UpdateEntry& e : mUpdates)
        if (e.node == node && !e.dead) return;
    UpdateEntry entry{node, priority, mNextOrder++, paused, false};
    if (mUpdating) {
        // Keep the walked prefix untouched; the entry takes its place at the next sweep.
        mUpdates.push_back(entry);
        mNeedsSweep = true;
        return;
    }
    // The upper bound puts the entry behind those of equal priority: adding 0 to priorities 0, 0,
    // 5 inserts at index 2.
    auto pos = std::upper_bound(mUpdates.begin(), mUpdates.end(), entry,
                                [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    mUpdates.insert(pos, entry);
}

void Scheduler::unscheduleUpdateForTarget(const Node* node) {
    for (UpdateEntry& e : mUpdates) {
        if (e.node == node && !e.dead) {
            e.dead = true;
            mNeedsSweep = true;
        }
    }
    if (!mUpdating && mNeedsSweep) sweep();
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
    return std::any_of(mUpdates.begin(), mUpdates.end(),
                       [node](const UpdateEntry& e) { return e.node == node && !e.dead; });
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                                 bool paused) {
    // Elapsed time, delay, repeat count and paused flag of a live entry stay as they are, so a
    // shorter interval may fall due on the next update.
    for (TimerEntry& e : mTimers) {
        if (e.target == target && e.selector == selector && !e.dead) {
            e.interval = interval;
            return;
        }
    }
    // Timers have no priority, so appending is right during a walk too and needs no sweep.
    mTimers.push_back(TimerEntry{target, selector, interval, 0.0f, delay, repeat, 0, paused, false});
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, const Ref* target) {
    for (TimerEntry& e : mTimers) {
        if (e.target == target && e.selector == selector && !e.dead) {
            e.dead = true;
            mNeedsSweep = true;
        }
    }
    if (!mUpdating && mNeedsSweep) sweep();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return std::any_of(mTimers.begin(), mTimers.end(),
                       [&](const TimerEntry& e) { return e.target == target && e.selector == selector && !e.dead; });
}

// The node pointer is converted to Ref before comparing, so both sides are pointers to the same
// base type.
void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (UpdateEntry& e : mUpdates) {
        if (static_cast<const Ref*>(e.node) == target && !e.dead) {
            e.dead = true;
            mNeedsSweep = true;
        }
    }
    for (TimerEntry& e : mTimers) {
        if (e.target == target && !e.dead) {
            e.dead = true;
            mNeedsSweep = true;
        }
    }
    if (!mUpdating && mNeedsSweep) sweep();
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& e : mUpdates) e.dead = true;
    for (TimerEntry& e : mTimers) e.dead = true;
    mNeedsSweep = true;
    if (!mUpdating) sweep();
}

// Only entries present now are flagged; ones scheduled later bring their own paused argument. A
// paused timer keeps its elapsed time, so one stopped at 1.5 of 2 seconds needs 0.5 more after
// resuming.
void Scheduler::pauseTarget(const Ref* target) {
    for (UpdateEntry& e : mUpdates)
        if (static_cast<const Ref*>(e.node) == target) e.paused = true;
    for (TimerEntry& e : mTimers)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    for (UpdateEntry& e : mUpdates)
        if (static_cast<const Ref*>(e.node) == target) e.paused = false;
    for (TimerEntry& e : mTimers)
        if (e.target == target) e.paused = false;
}

// The first live entry decides, updates before timers; a target with no entries counts as not
// paused.
bool Scheduler::isTargetPaused(const Ref* target) const {
    for (const UpdateEntry& e : mUpdates)
        if (static_cast<const Ref*>(e.node) == target && !e.dead) return e.paused;
    for (const TimerEntry& e : mTimers)
        if (e.target == target && !e.dead) return e.paused;
    return false;
}

}  // namespace engine
