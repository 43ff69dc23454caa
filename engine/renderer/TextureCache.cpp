/*
 * Maps string keys to retained textures so that an image file is read and decoded once and then
 * shared. Loading files under their resolved path, while textures made elsewhere keep the key they
 * were given, is why lookup and removal by key try the literal key first and the resolved path
 * second.
 */
#include "engine/renderer/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(file);
    auto it = mTextures.find(path);
    if (it != mTextures.end()) return it->second.get();
    bool ok = false;
    std::vector<unsigned char> data = files.getFileData(path, &ok);
    // Failures are not remembered, so a later call for the same file tries again.
    if (!ok || data.empty()) {
        logTagged("texture", "cannot read image %s", file.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImageData(data.data(), data.size());
    if (!texture) {
        logTagged("texture", "cannot decode image %s", file.c_str());
        return nullptr;
    }
    texture->setPath(path);
    // The map entry keeps the texture alive; callers get a plain pointer and must retain it to
    // outlast its removal.
    mTextures[path] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture) mTextures[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = mTextures.find(key);
    if (it == mTextures.end()) it = mTextures.find(FileUtils::getInstance().fullPathForFilename(key));
    return it == mTextures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // The scan goes on after a match because one texture may be stored under several keys;
        // erase() returns the next valid iterator.
        if (it->second.get() == texture)
            it = mTextures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (mTextures.erase(key) == 0) mTextures.erase(FileUtils::getInstance().fullPathForFilename(key));
}

void TextureCache::removeAllTextures() {
    mTextures.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : mTextures) entry.second->reload();
}

}  // namespace engine
