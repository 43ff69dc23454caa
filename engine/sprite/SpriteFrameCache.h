#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

/// Sprite frames by name, loaded from sheets.
///
/// A sheet is an XML property list: "frames" -> frame name -> {"frame": "{{x,y},{w,h}}"
/// (pixels, origin top left), "offset": "{x,y}", "rotated": bool, "sourceSize": "{w,h}"};
/// "metadata" -> {"textureFileName", "size": "{w,h}"}. The texture file is looked up beside
/// the sheet first, then through the search paths.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Loads every frame of the sheet `plist` (through the search paths); false when the sheet
    /// or its texture cannot be read. Loading a sheet twice reloads nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame called `name`, or null.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    std::map<std::string, RefPtr<SpriteFrame>> mFrames;
    std::map<std::string, bool> mLoadedSheets;
};

}  // namespace engine
