/*
 * Stores the oscillation period, then leaves the inner action to ActionEase.
 */
#include "engine/actions/EaseElastic.h"

namespace engine {

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    mPeriod = period;
    return ActionEase::initWithAction(action);
}

}  // namespace engine
