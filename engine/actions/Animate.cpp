// Animate: each frame's start within a loop is its accumulated delay units over the loop's
// total. update(t) turns t into a loop number and a fraction of that loop; a new loop starts
// again from the first frame; the frame shown is the last one whose start the fraction reached.
// t >= 1 is the end of the last loop and shows the last frame.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

Animate::Animate() = default;

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return createAutoreleasedWith<Animate>([&](Animate& action) { return action.initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    mAnimation = animation;
    mLoops = std::max(animation->getLoops(), 1u);
    mSplitTimes.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0.0f;
    for (std::size_t i = 0; i < animation->getFrameCount(); ++i) {
        mSplitTimes.push_back(total > 0.0f ? accumulated / total : 0.0f);
        accumulated += animation->getFrameDelayUnits(i);
    }
    return ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(mLoops));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mSprite = dynamic_cast<Sprite*>(target);
    mOriginalFrame.reset();
    if (mSprite && mAnimation->getRestoreOriginalFrame()) mOriginalFrame = mSprite->displayFrame();
    mNextFrame = 0;
    mExecutedLoops = 0;
}

void Animate::update(float t) {
    if (!mSprite || mSplitTimes.empty()) return;
    float fraction = 1.0f;
    if (t < 1.0f) {
        const float position = std::max(t, 0.0f) * static_cast<float>(mLoops);
        const auto loop = static_cast<unsigned>(std::floor(position));
        fraction = position - static_cast<float>(loop);
        if (loop > mExecutedLoops) {
            mExecutedLoops = loop;
            mNextFrame = 0;
        }
    } else if (mExecutedLoops + 1 < mLoops) {
        mExecutedLoops = mLoops - 1;
        mNextFrame = 0;
    }
    const auto reached = std::upper_bound(mSplitTimes.begin(), mSplitTimes.end(), fraction);
    const auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(reached - mSplitTimes.begin() - 1, 0));
    if (index < mNextFrame) return;
    mNextFrame = index + 1;
    mSprite->setDisplayFrame(mAnimation->getFrame(index));
}

void Animate::stop() {
    if (mSprite && mOriginalFrame) mSprite->setDisplayFrame(mOriginalFrame.get());
    mSprite = nullptr;
    mOriginalFrame.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(mAnimation.get());
}

Animate* Animate::reverse() const {
    return create(mAnimation->reversed());
}

}  // namespace engine
