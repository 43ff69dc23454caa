#pragma once

#include "engine/actions/RGBAAction.h"
#include "engine/base/Types.h"

namespace engine {

/// Tints the target to a colour over the duration, from its colour when the action starts.
/// Works on nodes that implement RGBAProtocol; on any other node it does nothing.
class TintTo : public RGBAAction {
public:
    /// An autoreleased tint to `color` over `duration` seconds.
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return create(duration, Color3B(red, green, blue));
    }
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    /// None: the start is only known when the action runs.
    TintTo* reverse() const override { return nullptr; }

    /// The channel-wise blend of `from` and `to` at `t`, rounded and kept in [0, 255].
    static Color3B blend(const Color3B& from, const Color3B& to, float t);

    TintTo() = default;

private:
    Color3B mTo;
    Color3B mFrom;
};

}  // namespace engine
