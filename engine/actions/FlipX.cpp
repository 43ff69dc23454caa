/*
 * Instant actions that write a stored flip flag to the target on update, ignoring the progress
 * value.
 */
#include "engine/actions/FlipX.h"

#include "engine/sprite/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flip) {
    auto* action = new FlipX();
    action->mFlip = flip;
    action->autorelease();
    return action;
}

void FlipX::update(float) {
    // The cast gives null for a null target as well as for another node type.
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) sprite->setFlipX(mFlip);
}

FlipY* FlipY::create(bool flip) {
    auto* action = new FlipY();
    action->mFlip = flip;
    action->autorelease();
    return action;
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(mTarget)) sprite->setFlipY(mFlip);
}

}  // namespace engine
