#pragma once

#include "engine/base/Types.h"
#include "engine/menu/MenuItem.h"

namespace engine {

/// A menu item showing a label node (any node; its colour is changed through the
/// colour-and-opacity protocol when it implements it). The label is a child anchored at the
/// item's bottom-left corner and the item takes the label's size. With a disabled colour set,
/// the label shows that colour while the item is disabled and its own colour again when
/// re-enabled; without one (the default) disabling leaves the label's colour alone.
class MenuItemLabel : public MenuItem {
public:
    /// An autoreleased item; null when `label` is null. The target is not retained.
    static MenuItemLabel* create(Node* label, Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    static MenuItemLabel* create(Node* label, Callback callback);

    /// The set-up of create() for an object made with new; false where create() gives null.
    bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);

    /// Replaces the label (the old one is removed) and takes its size.
    void setLabel(Node* label);
    Node* getLabel() const { return mLabel; }
    /// Takes the label's current size again (after its text changed).
    void updateContentSize();

    /// Colour shown while disabled; setting one switches the colour change on.
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return mDisabledColor; }
    bool hasDisabledColor() const { return mHasDisabledColor; }

    void setEnabled(bool enabled) override;

    MenuItemLabel() = default;

private:
    void applyColorForState();

    Node* mLabel = nullptr;
    Color3B mDisabledColor;
    Color3B mColorBackup;
    bool mHasDisabledColor = false;
    bool mShowingDisabledColor = false;
};

}  // namespace engine
