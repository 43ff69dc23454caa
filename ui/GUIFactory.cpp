// Sizing: a requested size that is not positive in both directions is replaced by the size of
// what goes on the button plus the frame's own size, so the frame's borders frame the content.
//
// Icon buttons: the icon sits at a tenth of the width from the left edge (plus the offset); the
// caption is centred in the space between the icon's right edge and the button's right side,
// moved left by the offset's x.
#include "ui/GUIFactory.h"

#include <algorithm>

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "ui/FMButton.h"

namespace {

// Names are plain C strings so that the table can be a compile-time constant; registration turns
// them into the std::string keys of the map.
struct StandardDefinition {
    const char* frame;
    engine::Rect centreRect;
};

// The game's stretchable images and their centre rectangles; all offsets are zero.
constexpr StandardDefinition kStandardDefinitions[] = {
    {"ui_custom_button.png", engine::Rect(20.0f, 20.0f, 1.0f, 1.0f)},
    {"go_shadebox.png", engine::Rect(18.0f, 12.0f, 1.0f, 1.0f)},
    {"go_objective_slot.png", engine::Rect(40.0f, 40.0f, 1.0f, 1.0f)},
    {"go_obj_back.png", engine::Rect(30.0f, 26.0f, 1.0f, 1.0f)},
};

const engine::Vec2 kCentreAnchor(0.5f, 0.5f);
// Z order and tag of a fixed button's caption.
constexpr int kCaptionZOrder = 0;
constexpr int kCaptionTag = 0;
// Share of an icon button's width left of its icon.
constexpr float kIconLeftMargin = 0.1f;

// One bad dimension rejects the whole size: (200, 0) fails, so the callers drop the width of 200
// too and compute both values.
bool isPositive(const engine::Size& size) { return size.width > 0.0f && size.height > 0.0f; }

// Stands in a default Size for a null node, which lets the layout code add up content, caption and
// icon sizes without null checks.
engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size(); }

}  // namespace

// Running it again is harmless to the map's size, but it overwrites any custom definition stored
// under these four names.
void GUIFactory::registerStandardDefinitions() {
    GUIFactory* factory = getInstance();
    for (const StandardDefinition& definition : kStandardDefinitions)
        factory->addSpriteDefinition(definition.frame, definition.centreRect, engine::Vec2());
}

void GUIFactory::addSpriteDefinition(const std::string& name, const engine::Rect& centreRect,
                                     const engine::Vec2& offset) {
    // Replacing assigns into the existing map entry, so a pointer handed out earlier by
    // getSpriteDefinition() stays valid and sees the new values.
    mDefinitions[name] = SpriteDefinition{centreRect, offset};
}

// The pointer refers into the map and stays valid while definitions are added, until the factory
// itself is deleted.
const GUIFactory::SpriteDefinition* GUIFactory::getSpriteDefinition(const std::string& name) const {
    auto it = mDefinitions.find(name);
    return it == mDefinitions.end() ? nullptr : &it->second;
}

engine::Scale9Sprite* GUIFactory::createSprite(const std::string& name) const {
    const SpriteDefinition* definition = getSpriteDefinition(name);
    return definition ? createSprite(name, *definition) : nullptr;
}

// Does not consult the map, so a caller can cut a frame with a definition that was never
// registered.
engine::Scale9Sprite* GUIFactory::createSprite(const std::string& name, const SpriteDefinition& definition) const {
    return engine::Scale9Sprite::createWithSpriteFrameName(name, definition.centreRect);
}

// The definition and the frame are checked before `content` is touched, so on those null returns
// the content still has no parent.
FMButton* GUIFactory::createButton(const std::string& name, engine::Node* content, engine::Ref* target,
                                   engine::SEL_MenuHandler selector, const engine::Size& size) const {
    const SpriteDefinition* definition = getSpriteDefinition(name);
    if (!definition) return nullptr;
    engine::Scale9Sprite* background = createSprite(name, *definition);
    if (!background) return nullptr;

    engine::Size buttonSize = size;
    if (!isPositive(buttonSize)) {
        const engine::Size contentSize = sizeOf(content);
        const engine::Size frameSize = background->getOriginalSize();
        // For example, content of 100 x 30 on a frame of 41 x 41 gives a button of 141 x 71.
        buttonSize = engine::Size(contentSize.width + frameSize.width, contentSize.height + frameSize.height);
    }
    // Must come before the button is built: initWithBackground() copies the background's size, so
    // a later resize would leave the button and its touch area at the old size.
    background->setContentSize(buttonSize);

    FMButton* button = FMButton::buttonWithBackground(background, target, selector);
    if (!button || !content) return button;
    const engine::Size& actual = button->getContentSize();
    // The content's anchor point is left as the caller set it, and that point lands here. A 141 x
    // 71 button with offset (0, 4) puts it at (70.5, 39.5).
    content->setPosition(actual.width * 0.5f + definition->offset.x, actual.height * 0.5f + definition->offset.y);
    // FMButton forwards this to the background, which has the button's size, so the position
    // computed from the button holds there as well.
    button->addChild(content);
    return button;
}

FMButton* GUIFactory::createIconButton(const std::string& name, const std::string& text, const std::string& fontFile,
                                       const std::string& iconFrame, float iconAnchorY, float iconHeightFactor,
                                       engine::Ref* target, engine::SEL_MenuHandler selector,
                                       const engine::Size& size) const {
    const SpriteDefinition* definition = getSpriteDefinition(name);
    if (!definition) return nullptr;
    engine::Scale9Sprite* background = createSprite(name, *definition);
    if (!background) return nullptr;

    engine::LabelBMFont* caption = engine::LabelBMFont::create(text, fontFile);
    if (caption) caption->setAnchorPoint(kCentreAnchor);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    // With anchor x at 0 the icon's position is its left edge, which lets the caption layout take
    // iconX plus the icon's width as the right edge.
    if (icon) icon->setAnchorPoint(engine::Vec2(0.0f, iconAnchorY));
    const engine::Size captionSize = sizeOf(caption);
    const engine::Size iconSize = sizeOf(icon);

    engine::Size buttonSize = size;
    if (!isPositive(buttonSize)) {
        const engine::Size frameSize = background->getOriginalSize();
        buttonSize.width = captionSize.width + iconSize.width + frameSize.width;
        // The factor affects this height alone and does not scale the icon. Caption 80 x 24, icon
        // 30 x 40, factor 0.5 and frame 41 x 41 give 151 wide and max(24, 20) + 41 = 65 high.
        buttonSize.height =
            std::max(captionSize.height, iconSize.height * iconHeightFactor) + frameSize.height;
    }
    background->setContentSize(buttonSize);

    FMButton* button = FMButton::buttonWithBackground(background, target, selector);
    if (!button) return nullptr;
    const engine::Size& actual = button->getContentSize();
    const engine::Vec2& offset = definition->offset;
    const float iconX = kIconLeftMargin * actual.width + offset.x;
    const float centreY = 0.5f * actual.height + offset.y;
    const float width = buttonSize.width;
    // At width 151, an icon 30 wide and no offset, the icon spans 15.1 to 45.1 and the caption's
    // centre is 151 - 105.9 / 2 = 98.05.
    const float captionX = width - (width - (iconX + iconSize.width)) * 0.5f - offset.x;
    if (icon) {
        icon->setPosition(iconX, centreY);
        button->addChild(icon);
    }
    if (caption) {
        caption->setPosition(captionX, centreY);
        button->addChild(caption);
    }
    return button;
}

FMButton* GUIFactory::createFixedButton(const std::string& frame, const std::string& text,
                                        const std::string& fontFile, engine::Ref* target,
                                        engine::SEL_MenuHandler selector) const {
    FMButton* button =
        FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(frame), target, selector);
    // An unknown frame ends here: the sprite is null, and buttonWithBackground() returns null for
    // a null background.
    if (!button) return nullptr;
    return addCentredCaption(button, engine::LabelBMFont::create(text, fontFile));
}

FMButton* GUIFactory::createFixedButton(const std::string& frame, const std::string& text,
                                        const std::string& fontName, float fontSize, engine::Ref* target,
                                        engine::SEL_MenuHandler selector) const {
    FMButton* button =
        FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(frame), target, selector);
    if (!button) return nullptr;
    return addCentredCaption(button, engine::LabelTTF::create(text, fontName, fontSize));
}

// Needs a non-null button, which both callers check first, and returns that same button so they
// can pass it straight on.
FMButton* GUIFactory::addCentredCaption(FMButton* button, engine::Node* caption) {
    if (!caption) return button;
    const engine::Size& size = button->getContentSize();
    caption->setAnchorPoint(kCentreAnchor);
    caption->setPosition(size.width * 0.5f, size.height * 0.5f);
    // The caption goes into the background, and the button's getChildByTag() looks there too, so
    // tag 0 finds it while "scale sprite only" is on.
    button->addChild(caption, kCaptionZOrder, kCaptionTag);
    return button;
}
