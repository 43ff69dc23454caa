#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Pulls back before it starts: t^2 ((s + 1) t - s), s = 1.70158.
class EaseBackIn : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    /// EaseBackOut of the reversed inner action (the exact mirror of this curve); null when the inner action
    /// has no reverse.
    ActionEase* reverse() const override;

    EaseBackIn() = default;
};

/// Overshoots the end and settles back.
class EaseBackOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    /// EaseBackIn of the reversed inner action (the exact mirror of this curve); null when the inner action
    /// has no reverse.
    ActionEase* reverse() const override;

    EaseBackOut() = default;
};

/// Back in for the first half, back out for the second.
class EaseBackInOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    /// The same ease of the reversed inner action (the curve is symmetric); null when the inner action has no
    /// reverse.
    ActionEase* reverse() const override;

    EaseBackInOut() = default;
};

}  // namespace engine
