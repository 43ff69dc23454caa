#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// Bounces at the start: 1 - bounceOut(1 - t).
class EaseBounceIn : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceIn* clone() const override;
    /// EaseBounceOut of the reversed inner action (the exact mirror of this curve); null when the inner
    /// action has no reverse.
    ActionEase* reverse() const override;

    EaseBounceIn() = default;
};

/// Lands and bounces at the end: piecewise parabolas at 1/2.75, 2/2.75 and 2.5/2.75 with 7.5625.
class EaseBounceOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceOut* clone() const override;
    /// EaseBounceIn of the reversed inner action (the exact mirror of this curve); null when the inner action
    /// has no reverse.
    ActionEase* reverse() const override;

    EaseBounceOut() = default;
};

/// Bounce in for the first half, bounce out for the second.
class EaseBounceInOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseBounceInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBounceInOut* clone() const override;
    /// The same ease of the reversed inner action (the curve is symmetric); null when the inner action has no
    /// reverse.
    ActionEase* reverse() const override;

    EaseBounceInOut() = default;
};

}  // namespace engine
