// Spawn: all parts share the spawn's time line (seconds from its start). update(t) gives each
// unfinished part min(time / its duration, 1); a part that reaches 1 is finished and stopped.
// At t >= 1 every part finishes. Zero-length parts finish at the first update.
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Spawn>([&](Spawn& spawn) { return spawn.initWithActions(actions); });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    mParts.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        // A negative duration counts as zero, so the longest part, which becomes the spawn's own
        // duration, is never below zero.
        const float duration = std::max(action->getDuration(), 0.0f);
        mParts.push_back(Part{RefPtr<FiniteTimeAction>(action), duration, false});
        longest = std::max(longest, duration);
    }
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStopped = false;
    // All flags are cleared before any part starts: if a part stops the spawn while starting,
    // stop() skips parts still marked finished from an earlier run.
    for (Part& part : mParts) part.finished = false;
    for (Part& part : mParts) {
        part.action->startWithTarget(target);
        if (mStopped) return;
    }
}

void Spawn::update(float t) {
    // Taken as a separate case so that the last step ends all parts without depending on float
    // rounding, and a zero-length spawn ends at once.
    const bool atEnd = t >= 1.0f || mDuration <= 0.0f;
    const float time = t * mDuration;
    for (Part& part : mParts) {
        if (mStopped) return;
        if (part.finished) continue;
        // With parts of 1 s and 4 s, update(0.5) makes time 2: the short part gets 2 / 1, so it is
        // finished, and the long one gets 2 / 4 = 0.5.
        const float local = atEnd || part.duration <= 0.0f ? 1.0f : time / part.duration;
        if (local >= 1.0f) {
            part.action->update(1.0f);
            // The part's update may have stopped the spawn, and stop() has then already stopped
            // this part; going on would stop it twice.
            if (mStopped) return;
            part.finished = true;
            part.action->stop();
        } else {
            part.action->update(std::max(local, 0.0f));
        }
    }
}

void Spawn::stop() {
    const bool wasRunning = !mStopped;
    // Set before the parts are stopped, so a part that calls back into stop() does not start the
    // loop again, and a running start or update loop ends.
    mStopped = true;
    if (wasRunning) {
        for (Part& part : mParts) {
            if (part.finished) continue;
            part.finished = true;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : mParts) copies.push_back(part.action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Part& part : mParts) {
        FiniteTimeAction* back = part.action->reverse();
        // One part without a reverse makes the whole spawn irreversible.
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
