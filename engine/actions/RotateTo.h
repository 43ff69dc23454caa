#pragma once

#include "engine/actions/RotateBy.h"

namespace engine {

/// Turns the target to an angle (degrees, clockwise positive) the short way round: the turn is
/// the difference to the target angle brought into (-180, 180]. The node ends at its start
/// rotation plus that turn, which equals the target angle up to whole turns (350 to 10 turns
/// by +20 and ends at 370).
class RotateTo : public RotateBy {
public:
    /// An autoreleased turn to `degrees` over `duration` seconds.
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    /// Takes the target's rotation as the start and the shortest turn from it to the end angle.
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    /// None: the start is only known when the action runs.
    RotateTo* reverse() const override { return nullptr; }

    /// The turn in degrees from `from` to `to` the short way round, in (-180, 180].
    static float shortestTurn(float from, float to);

    RotateTo() = default;

private:
    float mEndAngle = 0.0f;
};

}  // namespace engine
