#pragma once

#include <map>
#include <string>
#include <vector>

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
    /// Loads the textures of `files` as addImage would, one after another, but decodes the
    /// images side by side on threads of their own first (the GL uploads stay on the calling
    /// thread, in order). Files already cached, missing or not images are left to addImage.
    void preloadImages(const std::vector<std::string>& files);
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
