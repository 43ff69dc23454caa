#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Waits for its duration and changes nothing (a pause inside a Sequence).
class DelayTime : public ActionInterval {
public:
    /// An autoreleased wait of `duration` seconds.
    static DelayTime* create(float duration);

    void update(float t) override {}
    DelayTime* clone() const override;
    /// A wait of the same duration.
    DelayTime* reverse() const override;

    DelayTime() = default;
};

}  // namespace engine
