/*
 * Builds and reads an ordered list of retained frames with their delay units. The list is filled
 * only through addSpriteFrame, which drops null frames, so a stored frame is not null at insertion
 * and index lookups return null only past the end.
 */
#include "engine/actions/Animation.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops) {
    return createAutoreleasedWith<Animation>(
        [&](Animation& animation) { return animation.initWithSpriteFrames(frames, delayPerFrame, loops); });
}

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    // Clearing first makes a repeated init replace the old frames instead of appending to them.
    mFrames.clear();
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    mDelayPerUnit = delayPerFrame;
    mLoops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame) mFrames.push_back(Frame{RefPtr<SpriteFrame>(frame), delayUnits});
}

SpriteFrame* Animation::getFrame(std::size_t index) const {
    return index < mFrames.size() ? mFrames[index].frame.get() : nullptr;
}

float Animation::getFrameDelayUnits(std::size_t index) const {
    return index < mFrames.size() ? mFrames[index].delayUnits : 0.0f;
}

float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    // Summed anew on each call, so later additions count: units 1, 2 and 1 give 4, and at 0.1
    // seconds per unit a loop lasts 0.4 seconds.
    for (const Frame& frame : mFrames) total += frame.delayUnits;
    return total;
}

Animation* Animation::reversed() const {
    Animation* animation = create();
    for (auto it = mFrames.rbegin(); it != mFrames.rend(); ++it)
        animation->addSpriteFrame(it->frame.get(), it->delayUnits);
    // The settings are copied by hand because create() starts from the defaults.
    animation->mDelayPerUnit = mDelayPerUnit;
    animation->mLoops = mLoops;
    animation->mRestoreOriginalFrame = mRestoreOriginalFrame;
    return animation;
}

}  // namespace engine
