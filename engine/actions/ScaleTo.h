#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Scales the target to the given x and y factors over the duration, from its scale when the
/// action starts; t = 1 sets exactly the end factors.
class ScaleTo : public ActionInterval {
public:
    /// An autoreleased scale to `scale` on both axes over `duration` seconds.
    static ScaleTo* create(float duration, float scale);
    /// An autoreleased scale to (`scaleX`, `scaleY`) over `duration` seconds.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    /// None: the start is only known when the action runs.
    ScaleTo* reverse() const override { return nullptr; }

    ScaleTo() = default;

protected:
    float mStartX = 1.0f;
    float mStartY = 1.0f;
    float mEndX = 1.0f;
    float mEndY = 1.0f;
};

/// Multiplies the target's scale by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    /// An autoreleased scale by `factor` on both axes over `duration` seconds.
    static ScaleBy* create(float duration, float factor);
    /// An autoreleased scale by (`factorX`, `factorY`) over `duration` seconds.
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    /// The scale by the inverse factors (null when a factor is 0).
    ScaleBy* reverse() const override;

    ScaleBy() = default;

private:
    float mFactorX = 1.0f;
    float mFactorY = 1.0f;
};

}  // namespace engine
