// The target is read into a local and forgotten before the removal: cleaning the node up stops
// the sequence this action belongs to, which stops this action in turn, from inside its own
// update. The action manager keeps the node alive until its run is over.
#include "ui/ActionRemoveFromParent.h"

#include "engine/scene/Node.h"

ActionRemoveFromParent* ActionRemoveFromParent::create() {
    auto* action = new ActionRemoveFromParent();
    action->autorelease();
    return action;
}

void ActionRemoveFromParent::update(float) {
    engine::Node* target = mTarget;
    mTarget = nullptr;
    if (target) target->removeFromParentAndCleanup(true);
}

ActionRemoveFromParent* ActionRemoveFromParent::clone() const {
    return create();
}

ActionRemoveFromParent* ActionRemoveFromParent::reverse() const {
    return create();
}
