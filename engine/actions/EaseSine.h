#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

/// A quarter sine wave: 1 - cos(t pi / 2).
class EaseSineIn : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineIn* clone() const override;
    /// EaseSineOut of the reversed inner action (the exact mirror of this curve); null when the inner action
    /// has no reverse.
    ActionEase* reverse() const override;

    EaseSineIn() = default;
};

/// A quarter sine wave: sin(t pi / 2).
class EaseSineOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineOut* clone() const override;
    /// EaseSineIn of the reversed inner action (the exact mirror of this curve); null when the inner action
    /// has no reverse.
    ActionEase* reverse() const override;

    EaseSineOut() = default;
};

/// Half a cosine wave: 0.5 (1 - cos(t pi)).
class EaseSineInOut : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    /// The same ease of the reversed inner action (the curve is symmetric); null when the inner action has no
    /// reverse.
    ActionEase* reverse() const override;

    EaseSineInOut() = default;
};

}  // namespace engine
