#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

/// A list of sprite frames with their timing, played by Animate.
///
/// Each frame is shown for its delay units times the delay per unit (seconds); one loop lasts
/// the sum of those. The animation is played `loops` times (at least once). With the restore
/// flag, the sprite gets back the frame it showed before when the animation ends. Frames are
/// retained.
class Animation : public Ref {
public:
    /// An autoreleased empty animation (no frames, delay 0, one loop).
    static Animation* create();
    /// An autoreleased animation showing each of `frames` for `delayPerFrame` seconds, `loops`
    /// times; null entries are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops = 1);
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops);

    /// Appends `frame` (ignored when null), shown for `delayUnits` units.
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.0f);
    std::size_t getFrameCount() const { return mFrames.size(); }
    /// The frame at `index` (null past the end).
    SpriteFrame* getFrame(std::size_t index) const;
    float getFrameDelayUnits(std::size_t index) const;
    float getTotalDelayUnits() const;

    /// Seconds per delay unit.
    void setDelayPerUnit(float seconds) { mDelayPerUnit = seconds; }
    float getDelayPerUnit() const { return mDelayPerUnit; }
    /// Seconds of one loop.
    float getDuration() const { return getTotalDelayUnits() * mDelayPerUnit; }
    /// Loops to play; 0 plays once.
    void setLoops(unsigned loops) { mLoops = loops; }
    unsigned getLoops() const { return mLoops; }
    void setRestoreOriginalFrame(bool restore) { mRestoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return mRestoreOriginalFrame; }

    /// A new animation (autoreleased) with the frames in reverse order and the same settings.
    Animation* reversed() const;

    Animation() = default;

private:
    struct Frame {
        RefPtr<SpriteFrame> frame;
        float delayUnits;
    };

    std::vector<Frame> mFrames;
    float mDelayPerUnit = 0.0f;
    unsigned mLoops = 1;
    bool mRestoreOriginalFrame = false;
};

}  // namespace engine
