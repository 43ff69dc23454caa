#pragma once

#include "engine/base/Types.h"

namespace engine {

/// One touch, in points of the design area (origin bottom left).
class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& location) : mId(id), mLocation(location), mPrevious(location), mStart(location) {}

    /// The platform's id of the touch, and where it is, was at the last move, and began (points).
    int getId() const { return mId; }
    const Vec2& getLocation() const { return mLocation; }
    const Vec2& getPreviousLocation() const { return mPrevious; }
    const Vec2& getStartLocation() const { return mStart; }
    /// Moves the touch to `location`, remembering the previous one.
    void moveTo(const Vec2& location) {
        mPrevious = mLocation;
        mLocation = location;
    }

private:
    int mId = 0;
    Vec2 mLocation;
    Vec2 mPrevious;
    Vec2 mStart;
};

}  // namespace engine
