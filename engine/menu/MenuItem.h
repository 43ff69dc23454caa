#pragma once

#include <functional>

#include "engine/base/Selectors.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

/// A touchable entry of a Menu.
///
/// The menu that holds it calls `selected()` when a touch starts on it, `unselected()` when the
/// touch ends, is cancelled or leaves it, and `activate()` when the touch ends on it. Activation
/// calls the handler (a target with a member-function selector, and/or a function) with the item
/// as sender, only while the item is enabled. The hooks are virtual so that buttons can animate
/// and add sounds. The item's touch area is `rect()`: its content size placed by its position and
/// anchor in the parent's space; scale does not change it. Anchor (0.5, 0.5) by default.
class MenuItem : public Node {
public:
    /// Function form of the activation handler; receives the item.
    using Callback = std::function<void(Ref* sender)>;

    /// An autoreleased item without handler (a spacer or a caption holder).
    static MenuItem* create();
    /// An autoreleased item calling `selector` on `target` when activated; either may be null.
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    /// An autoreleased item calling `callback` when activated.
    static MenuItem* create(Callback callback);

    /// Initialises an item without handler.
    bool init() override;
    /// Initialises the node and the handler; `target` is not retained (it is usually the layer
    /// that owns the menu, and must outlive the item's activations).
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    bool initWithCallback(Callback callback);

    /// Replaces the target and selector (not retained); null for none.
    void setTarget(Ref* target, SEL_MenuHandler selector);
    Ref* getTarget() const { return mTarget; }
    SEL_MenuHandler getSelector() const { return mSelector; }
    /// Replaces the function handler (empty for none); it runs after the selector.
    void setCallback(Callback callback);

    /// Runs the handlers with this item as sender when the item is enabled; the menu calls it
    /// when a touch ends on the item, after `unselected()`.
    virtual void activate();
    /// Marks the item pressed; the menu calls it when a touch starts on or moves onto it.
    virtual void selected();
    /// Marks the item released; the menu calls it when the touch ends, is cancelled or leaves.
    virtual void unselected();
    /// A disabled item is never hit by touches and ignores activation.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return mEnabled; }
    bool isSelected() const { return mSelected; }

    /// The touch area in the parent's space, in points: origin position - anchor * size, and the
    /// content size.
    Rect rect() const;

    MenuItem() = default;

protected:
    bool mEnabled = true;
    bool mSelected = false;

private:
    Ref* mTarget = nullptr;
    SEL_MenuHandler mSelector = nullptr;
    Callback mCallback;
};

}  // namespace engine
