#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

/// Textures loaded from image files, by full path. The cache retains them.
class TextureCache {
public:
    /// The process-wide texture cache.
    static TextureCache& getInstance();

    /// The texture of `file` (found through the search paths), loaded on first use; null when
    /// the file is missing or not an image.
    Texture2D* addImage(const std::string& file);
    /// A texture made elsewhere, kept under `key`.
    void addTexture(Texture2D* texture, const std::string& key);
    /// The texture under `key` (a full path or a name found through the search paths), or null.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    /// Uploads every file texture again (after the GL context was re-created).
    void reloadAllTextures();

private:
    std::map<std::string, RefPtr<Texture2D>> mTextures;
};

}  // namespace engine
