// Menu item with a normal, selected and disabled node.
//
// The three nodes are children (retained by the item); the slots only point at them. The
// visible node follows the state: disabled > selected > normal, falling back to normal.
#include "engine/menu/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    return createAutoreleasedWith<MenuItemSprite>(
        [&](MenuItemSprite& item) { return item.initWithNormalSprite(normal, selected, disabled, target, selector); });
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    // The callback is attached only after the other overload has succeeded, so a failed creation
    // returns null and the callback is dropped.
    MenuItemSprite* item = create(normal, selected, disabled, nullptr, nullptr);
    if (item) item->setCallback(std::move(callback));
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    // `normal` is tested first, so a null one fails before the base class is set up or any child
    // is added.
    if (!normal || !initWithTarget(target, selector)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Also covers null given to an empty slot, so initWithNormalSprite() can pass absent nodes
    // straight on.
    if (slot == image) return;
    // A node that already belongs elsewhere cannot be shown by this item.
    if (image && image->getParent()) return;
    if (image) {
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(Vec2(0.0f, 0.0f));
        addChild(image, 0, tag);
    }
    // The slot still holds the old node here, because removeChild() needs it. It must be
    // overwritten before updateImagesVisibility() runs, which reads the slots and would otherwise
    // touch a node the item may have just released.
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(mNormalImage, image, kNormalTag);
    // Reads the slot rather than `image`: when replaceImage() refuses a node, the size still comes
    // from the one kept. Clearing the slot leaves the last size in place.
    if (mNormalImage) setContentSize(mNormalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(mSelectedImage, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(mDisabledImage, image, kDisabledTag);
}

// Works from the flags and slots alone, so it can be called after any change to either. For
// example, an item that is disabled while pressed and has no disabled node fails both tests, since
// the second requires mEnabled, and shows the normal node, not the selected one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = mNormalImage;
    if (!mEnabled && mDisabledImage)
        shown = mDisabledImage;
    else if (mEnabled && mSelected && mSelectedImage)
        shown = mSelectedImage;
    for (Node* image : {mNormalImage, mSelectedImage, mDisabledImage})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base call comes first because it sets mSelected, which updateImagesVisibility() reads.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // Only mEnabled changes; mSelected is kept, so an item re-enabled while still marked pressed
    // shows its selected node again.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    mRGBA.color = color;
    // dynamic_cast of a null pointer gives null, so this one test skips both empty slots and nodes
    // without the protocol.
    for (Node* image : {mNormalImage, mSelectedImage, mDisabledImage})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setColor(color);
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    mRGBA.opacity = opacity;
    for (Node* image : {mNormalImage, mSelectedImage, mDisabledImage})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setOpacity(opacity);
}

void MenuItemSprite::setOpacityModifyRGB(bool modify) {
    mRGBA.opacityModifyRGB = modify;
    for (Node* image : {mNormalImage, mSelectedImage, mDisabledImage})
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(image)) rgba->setOpacityModifyRGB(modify);
}

}  // namespace engine
