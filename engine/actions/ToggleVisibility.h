#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Flips the target's visibility at once.
class ToggleVisibility : public ActionInstant {
public:
    /// An autoreleased visibility toggle.
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    /// Another toggle.
    ToggleVisibility* reverse() const override { return create(); }

    ToggleVisibility() = default;
};

}  // namespace engine
