#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Makes the target visible at once.
class Show : public ActionInstant {
public:
    /// An autoreleased show.
    static Show* create();
    void update(float t) override;
    Show* clone() const override { return create(); }
    /// A hide.
    ActionInstant* reverse() const override;

    Show() = default;
};

/// Makes the target invisible at once.
class Hide : public ActionInstant {
public:
    /// An autoreleased hide.
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override { return create(); }
    /// A show.
    ActionInstant* reverse() const override;

    Hide() = default;
};

}  // namespace engine
