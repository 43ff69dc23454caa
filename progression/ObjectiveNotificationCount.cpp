/*
 * Counts one named notification up to a goal. Events pass the isCounting() gate and reach
 * addToCount(), the one place where the goal is checked. In per-run mode the run's start and end
 * also reset the count and open or close that gate.
 */
#include "progression/ObjectiveNotificationCount.h"

#include "progression/ObjectiveState.h"

ObjectiveNotificationCount::ObjectiveNotificationCount(const char* name) : mName(name ? name : "") {
    // The selector is virtual, so ObjectiveCatchCoins receives the event in its own override
    // through this registration.
    observe(mName.c_str(), engine::callFuncOSelector(&ObjectiveNotificationCount::onNotificationReceived));
}

void ObjectiveNotificationCount::create(int maxCount) {
    mMaxCount = maxCount;
    mCount = 0;
    setComplete(false);
}

void ObjectiveNotificationCount::onNotificationReceived(engine::Ref*) {
    if (!isCounting()) return;
    addToCount(1);
}

void ObjectiveNotificationCount::addToCount(int amount) {
    // The sum may pass the goal: 9 of 10 plus a coin worth 5 gives 14 and completes. Clamping
    // stops a huge value from wrapping to a negative count.
    mCount = addClamped(mCount, amount);
    if (mCount >= mMaxCount) onComplete();
}

void ObjectiveNotificationCount::setOnlyPerRun() {
    // A second call would register the run observers twice.
    if (mPerRun) return;
    mPerRun = true;
    observe(kRunStartNotification, engine::callFuncOSelector(&ObjectiveNotificationCount::onRunStart));
    observe(kRunEndNotification, engine::callFuncOSelector(&ObjectiveNotificationCount::onRunEnd));
}

void ObjectiveNotificationCount::onRunStart(engine::Ref*) {
    if (isComplete()) return;
    mCount = 0;
    mRunOver = false;
}

void ObjectiveNotificationCount::onRunEnd(engine::Ref*) {
    // Cleared even when complete; completion lives in its own flag and is not derived from the
    // count.
    mCount = 0;
    mRunOver = true;
}

void ObjectiveNotificationCount::updateDescription() {
    describe({mMaxCount});
}

bool ObjectiveNotificationCount::loadState(const std::string& state) {
    int complete = 0;
    int maxCount = 0;
    int count = 0;
    if (!ObjectiveState::readInts(state, complete, maxCount, count)) return false;
    // Checked before any member is written, so a rejected text leaves the mission as it was.
    if (maxCount < 1 || count < 0) return false;
    // Sets the flag directly, since onComplete() would show the notice again on loading.
    setComplete(complete != 0);
    mMaxCount = maxCount;
    mCount = count;
    return true;
}

std::string ObjectiveNotificationCount::saveState() const {
    return ObjectiveState::writeInts(isComplete() ? 1 : 0, mMaxCount, mCount);
}

int ObjectiveNotificationCount::getMaxCount() const {
    return mPerRun ? 0 : mMaxCount;
}

int ObjectiveNotificationCount::getCompleteCount() const {
    return mPerRun ? 0 : mCount;
}
