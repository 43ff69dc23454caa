#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/platform/Plist.h"

namespace engine {

class Sprite;
class SpriteFrame;

/// Sprite frames by name, loaded from sheets.
///
/// A sheet is an XML property list: "frames" -> frame name -> {"frame": "{{x,y},{w,h}}"
/// (pixels, origin top left, the size as shown), "offset": "{x,y}" (pixels, y up), "rotated":
/// bool (stored turned 90 degrees clockwise, see SpriteFrame), "sourceSize": "{w,h}"};
/// "metadata" -> {"textureFileName", "size": "{w,h}"}. The texture file is looked up beside the
/// sheet first, then through the search paths; without a "textureFileName" the sheet's own name
/// with the extension ".png" is used. A frame is skipped (with a log line) when its rectangle
/// cannot be read or does not lie on the texture, and when its offset or source size is there
/// but damaged (see readSheetFrames).
class SpriteFrameCache {
public:
    /// One frame of a sheet as its property list describes it, in pixels (see SpriteFrame).
    struct SheetFrame {
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
    };
    using SheetFrames = std::map<std::string, SheetFrame>;

    /// The frames of the sheet `root` (a parsed property list) for a texture of `textureSize`
    /// pixels, by name. Kept are the frames whose rectangle has finite numbers, a position and
    /// size of 0 or more, and lies wholly on the texture as stored (a rotated frame covers its
    /// height x width); a missing offset is (0, 0) and a missing source size the rectangle's
    /// size, but one that is there must hold finite numbers (the size 0 or more). Geometry
    /// texts are read by taking their numbers in order. `sheetName` only names the sheet in log
    /// lines. Reads no file and needs no texture.
    static SheetFrames readSheetFrames(const PlistValue& root, const Size& textureSize, const std::string& sheetName);

    /// The process-wide sprite-frame cache.
    static SpriteFrameCache& getInstance();

    /// Loads every frame of the sheet `plist` (through the search paths); false when the sheet
    /// or its texture cannot be read. Loading a sheet twice reloads nothing. A frame whose name
    /// is already cached is replaced.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist);
    /// The same for every sheet of `plists`, in order, with their images decoded side by side
    /// (TextureCache::preloadImages); false when one of them cannot be read (the others are
    /// loaded anyway).
    [[nodiscard]] bool addSpriteFramesWithFiles(const std::vector<std::string>& plists);
    /// Caches `frame` (retained) under `name`, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame called `name`, or null.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    /// Forgets every frame and every loaded sheet (the textures go with the last reference).
    void removeSpriteFrames();
    /// The name of a cached frame that `sprite` shows (Sprite::isFrameDisplayed), or empty.
    /// Looks through every frame: for tools and tests, not for every frame of the game.
    std::string nameOfDisplayedFrame(const Sprite& sprite) const;
    /// The name under which `frame` itself is cached, or empty.
    std::string nameOfFrame(const SpriteFrame* frame) const;

private:
    SpriteFrameCache() = default;
    /// Loads the frames of the sheet `plist` at `path`, read into `root` (none: unreadable).
    bool addSheet(const std::string& plist, const std::string& path, const std::optional<PlistValue>& root);

    static SpriteFrameCache* mInstance;
    std::map<std::string, RefPtr<SpriteFrame>> mFrames;
    std::map<std::string, bool> mLoadedSheets;
};

}  // namespace engine
