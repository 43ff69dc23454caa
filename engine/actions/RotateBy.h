#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Turns the target by an angle (degrees, clockwise positive) over the duration.
class RotateBy : public ActionInterval {
public:
    /// An autoreleased turn by `degrees` over `duration` seconds.
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    /// The turn by -degrees.
    RotateBy* reverse() const override;

    RotateBy() = default;

protected:
    float mTurn = 0.0f;
    float mStartAngle = 0.0f;
};

}  // namespace engine
