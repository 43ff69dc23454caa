#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

class Animation;
class Sprite;

/// Plays an Animation on a Sprite target (other nodes are left alone), through
/// Sprite::setDisplayFrame. Its duration is one loop of the animation times its loops.
///
/// A frame is shown from the moment its start time is reached; the first frame appears at the
/// first step. A step that skips frames shows only the latest one reached, and a frame is set
/// only when it changes. At the end the last frame stays, or, with the animation's restore flag,
/// the frame the sprite showed before the action started comes back. The animation is retained
/// and read when the action is created.
class Animate : public ActionInterval {
public:
    /// An autoreleased player of `animation` (null without one).
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    /// A player of the same animation.
    Animate* clone() const override;
    /// A player of the animation with its frames reversed.
    Animate* reverse() const override;

    /// The animation played (retained by the action).
    Animation* getAnimation() const { return mAnimation.get(); }

    Animate();
    ~Animate() override;

private:
    RefPtr<Animation> mAnimation;
    /// Start of each frame within a loop, as a fraction of the loop.
    std::vector<float> mSplitTimes;
    unsigned mLoops = 1;
    std::size_t mNextFrame = 0;
    unsigned mExecutedLoops = 0;
    Sprite* mSprite = nullptr;
    RefPtr<SpriteFrame> mOriginalFrame;
};

}  // namespace engine
