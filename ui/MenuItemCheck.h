#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/base/Types.h"
#include "engine/menu/MenuItem.h"

/// The check-box menu item of the options screen: a box near the right edge, a mark over the
/// box that shows the checked state, and a caption near the left edge. Activation toggles the
/// state before the handler runs, so the handler reads the new state with isChecked(). The mark
/// keeps the visibility it was created with until the first setChecked or activation, so the
/// owner calls setChecked right after creation.
class MenuItemCheck : public engine::MenuItem {
public:
    /// Where the box sits, in units of the item's size; its anchor is its right edge's middle.
    static constexpr float kBoxX = 0.9f;
    static constexpr float kBoxY = 0.5f;
    /// Where the caption starts, in units of the item's size; its anchor is its left edge's middle.
    static constexpr float kCaptionX = 0.1f;
    static constexpr float kCaptionY = 0.5f;
    /// Z orders of box, mark and caption.
    static constexpr int kBoxZOrder = 0;
    static constexpr int kMarkZOrder = 1;
    static constexpr int kCaptionZOrder = 2;

    /// An autoreleased item initialised with initWith; null on failure.
    static MenuItemCheck* create(engine::Ref* target, engine::SEL_MenuHandler selector, const engine::Size& size,
                                 engine::Node* box, engine::Node* mark, const std::string& text,
                                 const std::string& fontName, float fontSize, const engine::Color3B& textColour);

    /// Initialises the item calling `selector` on `target` (not retained) when activated, sized
    /// `size` points, with `box` and `mark` (both required, without parent) and a TrueType caption
    /// of `text` in `fontName` at `fontSize` points tinted `textColour` (left out when the font
    /// cannot be loaded). Unchecked; the mark keeps its visibility.
    bool initWith(engine::Ref* target, engine::SEL_MenuHandler selector, const engine::Size& size, engine::Node* box,
                  engine::Node* mark, const std::string& text, const std::string& fontName, float fontSize,
                  const engine::Color3B& textColour);

    /// True when checked (false at creation).
    bool isChecked() const { return mChecked; }
    /// Stores `checked` and shows the mark only when it is true.
    void setChecked(bool checked);
    /// Toggles the checked state and the mark, then runs the handler; does nothing while the item
    /// is disabled. The menu calls it when a touch ends on the item.
    void activate() override;

    /// The mark node (a child of the item).
    engine::Node* getMark() const { return mMark.get(); }

private:
    MenuItemCheck() = default;
    bool mChecked = false;
    engine::RefPtr<engine::Node> mMark;
};
