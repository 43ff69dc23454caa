#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class RGBAProtocol;

/// Base of the interval actions that change a node's colour or opacity: when it starts it looks
/// up the target's colour-and-opacity protocol (with dynamic_cast; nothing happens on a node
/// without it), and it forgets it when it stops.
class RGBAAction : public ActionInterval {
public:
    /// Finds the target's protocol; subclasses then take their start values from it.
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    RGBAAction() = default;

    /// The byte (a colour channel or an opacity) between `from` (t = 0) and `to` (t = 1),
    /// rounded and kept in [0, 255] (eases may overshoot).
    static std::uint8_t blendByte(std::uint8_t from, std::uint8_t to, float t);

    /// The target's protocol while the action runs; null on a node without one.
    RGBAProtocol* mRGBA = nullptr;
};

}  // namespace engine
