/*
 * Sets the target's position in a single update, whatever the progress value; without a target it
 * does nothing.
 */
#include "engine/actions/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->mPosition = position;
    action->autorelease();
    return action;
}

void Place::update(float) {
    if (mTarget) mTarget->setPosition(mPosition);
}

}  // namespace engine
