#pragma once

#include <map>
#include <string>

#include "engine/base/Selectors.h"
#include "engine/base/Types.h"
#include "foundation/Singleton.h"

namespace engine {
class Node;
class Ref;
class Scale9Sprite;
}  // namespace engine

class FMButton;

/// Named definitions of stretchable (nine-slice) images, and the stretchable sprites and buttons
/// built from them, so that panels and buttons of any size come from a few small images. Every
/// button comes from FMButton::buttonWithBackground, so content added to it lands in its
/// background. A service (foundation/Singleton.h): created without definitions on first use, lives
/// for the whole process; release() deletes it with its definitions.
class GUIFactory : public Singleton<GUIFactory> {
public:
    /// How one sprite frame is stretched.
    struct SpriteDefinition {
        /// The stretchable middle of the image (points, the image's own coordinates, origin top
        /// left); the corners outside it keep their size.
        engine::Rect centreRect;
        /// Shift added to the position of a button's content, points.
        engine::Vec2 offset;
    };

    /// Registers the definitions of the game's stretchable images ("ui_custom_button.png",
    /// "go_shadebox.png", "go_objective_slot.png", "go_obj_back.png"). Called once at start-up by
    /// the configuration, before any screen is built.
    static void registerStandardDefinitions();

    /// Stores or replaces the definition of the sprite frame `name`.
    void addSpriteDefinition(const std::string& name, const engine::Rect& centreRect, const engine::Vec2& offset);
    /// The definition of `name`, or null (owned by the factory).
    const SpriteDefinition* getSpriteDefinition(const std::string& name) const;
    /// Every definition by frame name.
    const std::map<std::string, SpriteDefinition>& getSpriteDefinitions() const { return mDefinitions; }

    /// An autoreleased nine-slice sprite of the cached frame `name` cut by its definition; null
    /// when `name` has no definition or no frame.
    engine::Scale9Sprite* createSprite(const std::string& name) const;
    /// The same cut by `definition`; null when there is no frame `name`.
    engine::Scale9Sprite* createSprite(const std::string& name, const SpriteDefinition& definition) const;

    /// An autoreleased stretchable button of `size` points with `content` (may be null) centred
    /// on it, shifted by the definition's offset. A size not positive in both directions becomes
    /// the content's size plus the frame's size. Null when `name` has no definition or no frame.
    FMButton* createButton(const std::string& name, engine::Node* content, engine::Ref* target,
                           engine::SEL_MenuHandler selector, const engine::Size& size) const;
    /// An autoreleased stretchable button with the sprite frame `iconFrame` at its left (anchored
    /// at (0, `iconAnchorY`)) and a caption of `text` in the bitmap font `fontFile` centred in the
    /// space right of the icon. A size not positive in both directions becomes caption width +
    /// icon width by the larger of the caption height and icon height x `iconHeightFactor`, plus
    /// the frame's size. Null when `name` has no definition or no frame; a missing icon frame or
    /// font leaves that part out.
    FMButton* createIconButton(const std::string& name, const std::string& text, const std::string& fontFile,
                               const std::string& iconFrame, float iconAnchorY, float iconHeightFactor,
                               engine::Ref* target, engine::SEL_MenuHandler selector, const engine::Size& size) const;
    /// An autoreleased button on a plain sprite of the frame `frame` with a caption of `text` in
    /// the bitmap font `fontFile` centred on it (z order 0, tag 0). Null when there is no such
    /// frame; a missing font leaves the caption out.
    FMButton* createFixedButton(const std::string& frame, const std::string& text, const std::string& fontFile,
                                engine::Ref* target, engine::SEL_MenuHandler selector) const;
    /// The same with a TrueType caption in `fontName` at `fontSize` points.
    FMButton* createFixedButton(const std::string& frame, const std::string& text, const std::string& fontName,
                                float fontSize, engine::Ref* target, engine::SEL_MenuHandler selector) const;

private:
    friend class Singleton<GUIFactory>;
    GUIFactory() = default;
    ~GUIFactory() = default;
    /// Puts `caption` (may be null) centred on `button`, z order 0, tag 0.
    static FMButton* addCentredCaption(FMButton* button, engine::Node* caption);

    std::map<std::string, SpriteDefinition> mDefinitions;
};
