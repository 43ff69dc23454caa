#pragma once

#include <cstdint>

#include "engine/actions/RGBAAction.h"
#include "engine/base/Types.h"

namespace engine {

/// Changes the target's colour by signed amounts per channel over the duration; each channel
/// stays in [0, 255]. Works on nodes that implement RGBAProtocol; on others it does nothing.
class TintBy : public RGBAAction {
public:
    /// An autoreleased tint by (`deltaRed`, `deltaGreen`, `deltaBlue`) over `duration` seconds.
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
    bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    /// The tint by the negated amounts.
    TintBy* reverse() const override;

    TintBy() = default;

private:
    std::int16_t mDeltaR = 0;
    std::int16_t mDeltaG = 0;
    std::int16_t mDeltaB = 0;
    Color3B mFrom;
};

}  // namespace engine
