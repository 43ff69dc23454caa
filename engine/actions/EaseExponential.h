#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Starts slowly and speeds up: t == 0 ? 0 : 2^(10 (t - 1)).
class EaseExponentialIn : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    /// EaseExponentialOut of the reversed inner action (the exact mirror of this curve); null when the inner
    /// action has no reverse.
    ActionEase* reverse() const override;

    EaseExponentialIn() = default;
};

/// Starts fast and slows down: t == 1 ? 1 : 1 - 2^(-10 t).
class EaseExponentialOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    /// EaseExponentialIn of the reversed inner action (the exact mirror of this curve); null when the inner
    /// action has no reverse.
    ActionEase* reverse() const override;

    EaseExponentialOut() = default;
};

/// Exponential in for the first half, out for the second.
class EaseExponentialInOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    /// The same ease of the reversed inner action (the curve is symmetric); null when the inner action has no
    /// reverse.
    ActionEase* reverse() const override;

    EaseExponentialInOut() = default;
};

}  // namespace engine
