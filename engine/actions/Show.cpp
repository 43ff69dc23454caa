/*
 * Sets a node's visible flag on or off as an instant action: both classes ignore the progress
 * value, skip a missing target and build each other as their reverse.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (mTarget) mTarget->setVisible(true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (mTarget) mTarget->setVisible(false);
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace engine
