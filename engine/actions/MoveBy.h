#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

/// Moves the target by a vector (points) over the duration: position = start + delta * t,
/// where start is the position when the action starts.
class MoveBy : public ActionInterval {
public:
    /// An autoreleased move by `delta` points over `duration` seconds.
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    /// The move by -delta.
    MoveBy* reverse() const override;

    MoveBy() = default;

protected:
    Vec2 mDelta;
    Vec2 mStart;
};

/// Moves the target to a position (points) over the duration, in a straight line from where it
/// is when the action starts; t = 1 puts it exactly on the end position.
class MoveTo : public MoveBy {
public:
    /// An autoreleased move to `position` over `duration` seconds.
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    /// None: the start is only known when the action runs.
    MoveTo* reverse() const override { return nullptr; }

    MoveTo() = default;

private:
    Vec2 mEnd;
};

}  // namespace engine
