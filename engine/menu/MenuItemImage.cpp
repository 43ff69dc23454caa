// Menu item of image files or sprite frames: builds the sprites and hands them to
// MenuItemSprite.
#include "engine/menu/MenuItemImage.h"

#include "engine/sprite/Sprite.h"

namespace engine {

namespace {

// An empty name gives null without asking Sprite for anything, which is how a caller leaves a
// state without a node. For the normal image that null makes initWithNormalSprite() return false;
// for the other two it leaves the slot empty.
Sprite* spriteFromFile(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

Sprite* spriteFromFrame(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, SEL_MenuHandler selector) {
    return createAutoreleasedWith<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithFiles(normalFile, selectedFile, disabledFile, target, selector);
    });
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                                   const std::string& disabledFrame, Ref* target,
                                                   SEL_MenuHandler selector) {
    return createAutoreleasedWith<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithFrameNames(normalFrame, selectedFrame, disabledFrame, target, selector);
    });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Ref* target, SEL_MenuHandler selector) {
    // All three sprites are made before initWithNormalSprite() looks at the normal one, and C++
    // does not fix the order in which the arguments are evaluated, so the helpers must not depend
    // on each other. With a readable normal file and two empty names, the item shows the normal
    // sprite in every state.
    return initWithNormalSprite(spriteFromFile(normalFile), spriteFromFile(selectedFile), spriteFromFile(disabledFile),
                                target, selector);
}

bool MenuItemImage::initWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                       const std::string& disabledFrame, Ref* target, SEL_MenuHandler selector) {
    // Differs from initWithFiles() only in the helper: names are looked up as sprite frames, and
    // the null rules stay those of initWithNormalSprite().
    return initWithNormalSprite(spriteFromFrame(normalFrame), spriteFromFrame(selectedFrame),
                                spriteFromFrame(disabledFrame), target, selector);
}

}  // namespace engine
