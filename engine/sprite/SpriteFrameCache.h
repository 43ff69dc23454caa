#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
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
/// with the extension ".png" is used. Frames whose rectangle cannot be read are skipped.
class SpriteFrameCache {
public:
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
