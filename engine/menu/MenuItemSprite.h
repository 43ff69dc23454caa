#pragma once

#include <cstdint>

#include "engine/base/RGBAProtocol.h"
#include "engine/base/RGBAState.h"
#include "engine/menu/MenuItem.h"

namespace engine {

/// A menu item showing one of three nodes (usually sprites): the normal one at rest, the
/// selected one while pressed, the disabled one while disabled. A missing selected or disabled
/// node shows the normal one instead. The nodes are children of the item, anchored at its
/// bottom-left corner; the item's size is the normal node's. Colour and opacity go to every
/// node that implements the colour-and-opacity protocol.
class MenuItemSprite : public MenuItem, public RGBAProtocol {
public:
    /// Child tags of the three nodes.
    static constexpr int kNormalTag = 0x8001;
    static constexpr int kSelectedTag = 0x8002;
    static constexpr int kDisabledTag = 0x8003;

    /// An autoreleased item; `selected` and `disabled` may be null, `normal` may not. The target
    /// is not retained.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Ref* target = nullptr,
                                  SEL_MenuHandler selector = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    /// False when `normal` is null.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);

    /// Replace a node (the old one is removed from the item); the normal one also sets the size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return mNormalImage; }
    Node* getSelectedImage() const { return mSelectedImage; }
    Node* getDisabledImage() const { return mDisabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return mRGBA.color; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return mRGBA.opacity; }
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return mRGBA.opacityModifyRGB; }

    MenuItemSprite() = default;

protected:
    /// Shows the node that matches the enabled and selected state, hides the others.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* mNormalImage = nullptr;
    Node* mSelectedImage = nullptr;
    Node* mDisabledImage = nullptr;
    /// What the item was last given; each change is passed on to the nodes as it comes.
    RGBAState mRGBA;
};

}  // namespace engine
