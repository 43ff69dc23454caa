// Menu item holding a label.
//
// The label's own colour is saved when the disabled colour is put on and restored when the
// item is enabled again, so a caption tinted by its owner keeps its tint.
#include "engine/menu/MenuItemLabel.h"

#include "engine/base/RGBAProtocol.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    return createAutoreleasedWith<MenuItemLabel>(
        [&](MenuItemLabel& item) { return item.initWithLabel(label, target, selector); });
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* item = create(label, nullptr, nullptr);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!label || label->getParent() || !initWithTarget(target, selector)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == mLabel || (label && label->getParent())) return;
    if (mLabel) {
        // The old label leaves with its own colour.
        if (mShowingDisabledColor)
            if (auto* rgba = dynamic_cast<RGBAProtocol*>(mLabel)) rgba->setColor(mColorBackup);
        mShowingDisabledColor = false;
        removeChild(mLabel, true);
    }
    mLabel = label;
    if (!mLabel) return;
    mLabel->setAnchorPoint(Vec2(0.0f, 0.0f));
    mLabel->setPosition(Vec2(0.0f, 0.0f));
    addChild(mLabel);
    updateContentSize();
    applyColorForState();
}

void MenuItemLabel::updateContentSize() {
    if (mLabel) setContentSize(mLabel->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    mDisabledColor = color;
    mHasDisabledColor = true;
    if (mShowingDisabledColor) {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(mLabel)) rgba->setColor(mDisabledColor);
    } else {
        applyColorForState();
    }
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    applyColorForState();
}

void MenuItemLabel::applyColorForState() {
    auto* rgba = dynamic_cast<RGBAProtocol*>(mLabel);
    if (!rgba) return;
    const bool wantDisabled = mHasDisabledColor && !mEnabled;
    if (wantDisabled == mShowingDisabledColor) return;
    if (wantDisabled) {
        mColorBackup = rgba->getColor();
        rgba->setColor(mDisabledColor);
    } else {
        rgba->setColor(mColorBackup);
    }
    mShowingDisabledColor = wantDisabled;
}

}  // namespace engine
