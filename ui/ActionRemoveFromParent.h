#pragma once

#include "engine/actions/Action.h"

/// An instant action that takes its node out of the scene: the last step of sequences whose
/// node is done (a notification that has faded, an effect that has played).
class ActionRemoveFromParent : public engine::ActionInstant {
public:
    /// An autoreleased instance.
    static ActionRemoveFromParent* create();

    /// Removes the target from its parent with cleanup (its actions, this one's sequence
    /// included, and its scheduled selectors stop) and forgets the target.
    void update(float t) override;
    /// A new, autoreleased instance.
    ActionRemoveFromParent* clone() const override;
    /// A new, autoreleased instance (removal has no opposite).
    ActionRemoveFromParent* reverse() const override;

private:
    ActionRemoveFromParent() = default;
};
