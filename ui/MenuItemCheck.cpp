/*
 * Builds a toggling menu item from two nodes handed in by the caller and a caption made here.
 * create passes its arguments to initWith, which checks the nodes, then sizes the item and adds
 * its children. Later changes go through setChecked, which moves the flag and the mark together.
 */
#include "ui/MenuItemCheck.h"

#include "engine/label/LabelTTF.h"

MenuItemCheck* MenuItemCheck::create(engine::Ref* target, engine::SEL_MenuHandler selector, const engine::Size& size,
                                     engine::Node* box, engine::Node* mark, const std::string& text,
                                     const std::string& fontName, float fontSize, const engine::Color3B& textColour) {
    auto* item = new MenuItemCheck();
    if (!item->initWith(target, selector, size, box, mark, text, fontName, fontSize, textColour)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemCheck::initWith(engine::Ref* target, engine::SEL_MenuHandler selector, const engine::Size& size,
                             engine::Node* box, engine::Node* mark, const std::string& text,
                             const std::string& fontName, float fontSize, const engine::Color3B& textColour) {
    // Tested before anything is attached, so a refusal leaves the caller's nodes as they were. One
    // node used as both box and mark would be added twice.
    if (!box || !mark || box == mark || box->getParent() || mark->getParent()) return false;
    if (!initWithTarget(target, selector)) return false;
    mChecked = false;
    setContentSize(size);

    box->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    box->setPosition(kBoxX * size.width, kBoxY * size.height);
    addChild(box, kBoxZOrder);

    const engine::Vec2& boxPosition = box->getPosition();
    // The box hangs from its right edge, so half its bounding width leads to its middle: item
    // width 400 and box width 40 give 360 - 20 = 340.
    mark->setPosition(boxPosition.x - box->boundingBox().size.width * 0.5f, boxPosition.y);
    addChild(mark, kMarkZOrder);
    mMark = mark;

    if (engine::LabelTTF* caption = engine::LabelTTF::create(text, fontName, fontSize)) {
        caption->setColor(textColour);
        caption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        caption->setPosition(kCaptionX * size.width, kCaptionY * size.height);
        addChild(caption, kCaptionZOrder);
    }
    return true;
}

void MenuItemCheck::setChecked(bool checked) {
    mChecked = checked;
    if (mMark) mMark->setVisible(checked);
}

void MenuItemCheck::activate() {
    // Without this test a disabled item would still flip its state and mark.
    if (!mEnabled) return;
    setChecked(!mChecked);
    engine::MenuItem::activate();
}
