#pragma once

#include <cstdint>

#include "engine/actions/RGBAAction.h"

namespace engine {

/// Fades the target's opacity to a value over the duration, from its opacity when the action
/// starts. Works on nodes that implement RGBAProtocol (found with dynamic_cast); on any other
/// node it does nothing. Opacities between the ends are rounded and kept in [0, 255] (eases
/// may overshoot).
class FadeTo : public RGBAAction {
public:
    /// An autoreleased fade to `opacity` (0 transparent, 255 opaque) over `duration` seconds.
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    /// None: the start is only known when the action runs.
    FadeTo* reverse() const override { return nullptr; }

    FadeTo() = default;

protected:
    std::uint8_t mToOpacity = 255;
    std::uint8_t mFromOpacity = 255;
};

/// Fades the target to opaque (255) from its current opacity.
class FadeIn : public FadeTo {
public:
    /// An autoreleased fade to 255 over `duration` seconds.
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    /// A fade out of the same duration.
    FadeTo* reverse() const override;

    FadeIn() = default;
};

/// Fades the target to transparent (0) from its current opacity.
class FadeOut : public FadeTo {
public:
    /// An autoreleased fade to 0 over `duration` seconds.
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    /// A fade in of the same duration.
    FadeTo* reverse() const override;

    FadeOut() = default;
};

}  // namespace engine
