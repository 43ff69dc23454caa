// Distance within a time window: every frame of a run the run's distance is sampled (at most
// every 0.1 s); samples older than the window are dropped from the front, so the oldest sample
// left is the distance at most `window` seconds ago. The mission completes when the distance
// now exceeds that one by the target. The samples thus span at most the window: at most
// window / 0.1 + 1 of them.
#include "progression/ObjectiveDropDistanceTime.h"

#include <cmath>

#include "progression/ObjectiveState.h"

ObjectiveDropDistanceTime::ObjectiveDropDistanceTime() {
    setOnlyPerRun();
}

void ObjectiveDropDistanceTime::create(float window, int target) {
    ObjectiveDropDistance::create(target);
    mWindow = window;
}

void ObjectiveDropDistanceTime::onRunStart(engine::Ref*) {
    mSamples.clear();
    mElapsed = 0.0f;
}

void ObjectiveDropDistanceTime::onRunEnd(engine::Ref*) {}

void ObjectiveDropDistanceTime::update(float dt) {
    if (isComplete()) return;
    mElapsed += dt;
    const int distance = runDistance();
    while (!mSamples.empty() && mElapsed - mSamples.front().time > mWindow) mSamples.pop_front();
    if (mSamples.empty()) {
        mSamples.push_back({mElapsed, distance});
        return;
    }
    if (static_cast<long long>(distance) - mSamples.front().distance >= getTarget()) {
        onComplete();
        return;
    }
    if (mElapsed - mSamples.back().time >= kSampleInterval) mSamples.push_back({mElapsed, distance});
}

void ObjectiveDropDistanceTime::updateDescription() {
    describe({getTarget(), static_cast<int>(mWindow)});
}

bool ObjectiveDropDistanceTime::loadState(const std::string& state) {
    int complete = 0;
    int target = 0;
    float window = 0.0f;
    if (!ObjectiveState::readIntsAndFloat(state, complete, target, window)) return false;
    if (target < 1 || !(window >= kSampleInterval) || window > kMaxWindow) return false;
    create(window, target);
    setComplete(complete != 0);
    return true;
}

std::string ObjectiveDropDistanceTime::saveState() const {
    return ObjectiveState::writeIntsAndFloat(isComplete() ? 1 : 0, getTarget(), mWindow);
}
