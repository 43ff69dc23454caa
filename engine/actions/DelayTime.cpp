/*
 * Creates plain waits; a wait has no direction, so cloning and reversing both build one of equal
 * duration.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAutoreleasedWith<DelayTime>([&](DelayTime& action) { return action.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const {
    return create(mDuration);
}

DelayTime* DelayTime::reverse() const {
    return create(mDuration);
}

}  // namespace engine
