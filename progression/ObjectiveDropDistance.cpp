/*
 * Counts metres as a stored number plus the live run's distance, which is read afresh rather than
 * accumulated. The run start opens the count, update() compares the sum with the target, and the
 * run end folds the final distance into the stored number. The idle flag keeps metres outside that
 * span from counting.
 */
#include "progression/ObjectiveDropDistance.h"

#include "pickups/GameStats.h"
#include "progression/ObjectiveState.h"
#include "progression/RunInfo.h"

ObjectiveDropDistance::ObjectiveDropDistance() {
    // The selectors name virtual methods, so a derived class's override receives the notification.
    observe(kRunStartNotification, engine::callFuncOSelector(&ObjectiveDropDistance::onRunStart));
    observe(kRunEndNotification, engine::callFuncOSelector(&ObjectiveDropDistance::onRunEnd));
}

int ObjectiveDropDistance::runDistance() {
    const RunInfo* run = RunInfo::getCurrent();
    return run ? run->getDistance() : 0;
}

void ObjectiveDropDistance::create(int target) {
    mTarget = target;
    mStored = 0;
    // Idle until the next run start, so a mission made in the middle of a run does not count that
    // run.
    mIdle = true;
    setComplete(false);
}

void ObjectiveDropDistance::onRunStart(engine::Ref*) {
    if (isComplete()) return;
    if (mPerRun) mStored = 0;
    mIdle = false;
}

void ObjectiveDropDistance::update(float) {
    if (isComplete() || mIdle) return;
    // With 700 stored and a target of 1000, the mission completes once the run reaches 300 m.
    const int distance = addClamped(runDistance(), mStored);
    if (distance >= mTarget) {
        mStored = distance;
        onComplete();
    }
}

void ObjectiveDropDistance::onRunEnd(engine::Ref* object) {
    if (isComplete() || mIdle) return;
    const auto* stats = dynamic_cast<const GameStats*>(object);
    mStored = addClamped(mStored, stats ? stats->getDistance() : 0);
    if (mStored >= mTarget) onComplete();
    mIdle = true;
}

void ObjectiveDropDistance::onRunAborted() {}

void ObjectiveDropDistance::updateDescription() {
    describe({mTarget});
}

bool ObjectiveDropDistance::loadState(const std::string& state) {
    int complete = 0;
    int target = 0;
    int stored = 0;
    // A negative stored number is accepted, because ObjectiveDropDistanceNoEvent saves one after
    // its count restarts.
    if (!ObjectiveState::readInts(state, complete, target, stored) || target < 1) return false;
    setComplete(complete != 0);
    mTarget = target;
    mStored = stored;
    return true;
}

std::string ObjectiveDropDistance::saveState() const {
    return ObjectiveState::writeInts(isComplete() ? 1 : 0, mTarget, mStored);
}

int ObjectiveDropDistance::getMaxCount() const {
    return mPerRun ? 0 : mTarget;
}

int ObjectiveDropDistance::getCompleteCount() const {
    if (mPerRun) return 0;
    return mIdle ? mStored : addClamped(mStored, runDistance());
}
