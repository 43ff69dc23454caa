/*
 * Inverts whatever visibility the target has when the update runs, so a second update undoes the
 * first.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

void ToggleVisibility::update(float) {
    if (mTarget) mTarget->setVisible(!mTarget->isVisible());
}

}  // namespace engine
