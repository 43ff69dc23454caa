#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

/// Puts the target at a position (points) at once.
class Place : public ActionInstant {
public:
    /// An autoreleased placement at `position`.
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override { return create(mPosition); }
    /// None: the position before is only known when the action runs.
    Place* reverse() const override { return nullptr; }

    Place() = default;

private:
    Vec2 mPosition;
};

}  // namespace engine
