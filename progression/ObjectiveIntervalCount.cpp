/*
 * Judges a run only by its final coin count, so nothing is tallied while the run lasts. Both ways
 * of setting the goal go through setRange(), which keeps the check, the description and the saved
 * text on the same adjusted numbers.
 */
#include "progression/ObjectiveIntervalCount.h"

#include <climits>

#include "pickups/GameStats.h"
#include "progression/ObjectiveState.h"

ObjectiveIntervalCount::ObjectiveIntervalCount() {
    observe(kRunEndNotification, engine::callFuncOSelector(&ObjectiveIntervalCount::onRunEnd));
}

void ObjectiveIntervalCount::setRange(int low, int high) {
    // A range of one odd count holds no count a run can end with.
    if (low == high && low % 2 != 0 && low < INT_MAX) {
        // An exact 7 becomes 8, while 5 to 7 stays as it is because it contains 6. INT_MAX is odd
        // and is left alone, as raising it would overflow.
        ++low;
        ++high;
    }
    mLow = low;
    mHigh = high;
}

void ObjectiveIntervalCount::create(int low, int high) {
    setRange(low, high);
    setComplete(false);
}

void ObjectiveIntervalCount::onRunEnd(engine::Ref* object) {
    if (isComplete()) return;
    const auto* stats = dynamic_cast<const GameStats*>(object);
    // Without stats there is no count to judge; treating it as 0 would meet a range that starts at
    // 0.
    if (!stats) return;
    const int coins = stats->getCoinAmount();
    if (mLow <= coins && coins <= mHigh) onComplete();
}

void ObjectiveIntervalCount::updateDescription() {
    // An exact goal supplies one number to the text pattern, a range two.
    if (mLow == mHigh)
        describe({mLow});
    else
        describe({mLow, mHigh});
}

bool ObjectiveIntervalCount::loadState(const std::string& state) {
    int complete = 0;
    int low = 0;
    int high = 0;
    if (!ObjectiveState::readInts(state, complete, low, high) || low > high) return false;
    setComplete(complete != 0);
    setRange(low, high);
    return true;
}

std::string ObjectiveIntervalCount::saveState() const {
    return ObjectiveState::writeInts(isComplete() ? 1 : 0, mLow, mHigh);
}
