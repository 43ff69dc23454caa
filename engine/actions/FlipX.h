#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Sets the horizontal flip of a Sprite target at once; other nodes are left alone.
class FlipX : public ActionInstant {
public:
    /// An autoreleased horizontal flip on (`flip` true) or off.
    static FlipX* create(bool flip);
    void update(float t) override;
    FlipX* clone() const override { return create(mFlip); }
    /// The opposite flip.
    FlipX* reverse() const override { return create(!mFlip); }

    FlipX() = default;

private:
    bool mFlip = false;
};

/// Sets the vertical flip of a Sprite target at once; other nodes are left alone.
class FlipY : public ActionInstant {
public:
    /// An autoreleased vertical flip on (`flip` true) or off.
    static FlipY* create(bool flip);
    void update(float t) override;
    FlipY* clone() const override { return create(mFlip); }
    /// The opposite flip.
    FlipY* reverse() const override { return create(!mFlip); }

    FlipY() = default;

private:
    bool mFlip = false;
};

}  // namespace engine
