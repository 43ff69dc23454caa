#pragma once

#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {

/// A MenuItemSprite whose nodes are sprites made from image files or from cached sprite frames.
/// An empty name means no node for that state.
class MenuItemImage : public MenuItemSprite {
public:
    /// Sprites of image files (through the texture cache); null when the normal image cannot be
    /// read. A selected or disabled image that cannot be read is left out. The target is not
    /// retained.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = std::string(), Ref* target = nullptr,
                                 SEL_MenuHandler selector = nullptr);
    /// Sprites of cached sprite frames; null when the normal frame is missing.
    static MenuItemImage* createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                               const std::string& disabledFrame = std::string(), Ref* target = nullptr,
                                               SEL_MenuHandler selector = nullptr);

    /// The set-up of create() for an object made with new; false where create() gives null.
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
                       Ref* target, SEL_MenuHandler selector);
    bool initWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                            const std::string& disabledFrame, Ref* target, SEL_MenuHandler selector);

    MenuItemImage() = default;
};

}  // namespace engine
