// Counting: each step covers rate x dt, where the rate is the remaining distance over the
// maximum update time, or the speed when that is larger. So the count slows down as it closes in
// on the target (an exponential approach) until the floor rate carries it the rest of the way;
// the step stops exactly at the target. A jump from 0 to 5000 starts at 5000 per second; one of
// 300 runs at the floor of 1000 per second and takes 0.3 s.
//
// The text shows the number truncated toward zero, so a count up shows a whole number only once
// it has been reached. Values beyond the range of a long long show its limit. A step too small
// to move the float any more (a floor rate of zero very close to the target) ends on the target,
// and so does every step when the maximum update time is not positive, so counting always ends.
#include "ui/NumberLabel.h"

#include <cmath>
#include <limits>

#include "foundation/StringUtils.h"

namespace {

long long truncated(float value) {
    if (std::isnan(value)) return 0;
    constexpr auto kMax = static_cast<float>(std::numeric_limits<long long>::max());
    if (value >= kMax) return std::numeric_limits<long long>::max();
    if (value <= -kMax) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

}  // namespace

NumberLabel* NumberLabel::labelWithString(const std::string& text, const std::string& fontFile) {
    return engine::createAutoreleasedWith<NumberLabel>(
        [&](NumberLabel& label) { return label.initWithString(text, fontFile); });
}

void NumberLabel::setNumber(float value, bool immediately) {
    mNumber = value;
    if (immediately || mInstantMode) {
        mShownNumber = value;
        refresh();
    }
}

bool NumberLabel::isUpdating() const {
    return truncated(mShownNumber) != truncated(mNumber);
}

void NumberLabel::refresh() {
    const long long shown = truncated(mShownNumber);
    const std::string digits =
        mUseSeparator ? StringUtils::valueWithSeparator(shown, kSeparator, kGroupSize) : StringUtils::toString(shown);
    setString(mPrefix + digits + mSuffix);
}

void NumberLabel::update(float dt) {
    if (mInstantMode) {
        if (mShownNumber != mNumber) {
            mShownNumber = mNumber;
            refresh();
        }
        return;
    }
    const float distance = std::fabs(mNumber - mShownNumber);
    if (distance < kArrivedDistance || !(dt > 0.0f)) return;
    if (!(mMaxUpdateTime > 0.0f)) {
        mShownNumber = mNumber;
        refresh();
        return;
    }
    float rate = distance / mMaxUpdateTime;
    if (rate < mSpeed) rate = mSpeed;
    const float step = rate * dt;
    const float next = mShownNumber + (mNumber > mShownNumber ? step : -step);
    // The last step, and one too small to change a float any more, end on the target.
    mShownNumber = step >= distance || next == mShownNumber ? mNumber : next;
    refresh();
}
