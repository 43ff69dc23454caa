// Sprite-frame cache and the sheet reader.
//
// Geometry strings such as "{{1,2},{30,40}}" are read by taking the numbers in order, so extra
// spaces or braces do not matter; a string with too few numbers makes its frame unreadable.
// A sheet is outside data: a frame must lie on its texture (the rectangle is what sprites
// sample, and texture coordinates outside [0, 1] would show the neighbouring frames or garbage)
// and every number it carries must be finite ("1e99" reads as infinity, "nan" as not a number).
// Sheets are remembered by their full path, so the same file is loaded once.
#include "engine/sprite/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

namespace {

/// The numbers of a geometry string, in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // A sign or dot only makes a position a candidate; strtof decides whether a number really
        // starts there.
        const bool startsNumber = (*p >= '0' && *p <= '9') || ((*p == '-' || *p == '+' || *p == '.') && p[1] != '\0');
        if (!startsNumber) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // With nothing converted, as for the minus in "{-}", p must still advance or the loop
        // would never end.
        if (end == p) {
            ++p;
            continue;
        }
        numbers.push_back(value);
        p = end;
    }
    return numbers;
}

bool allFinite(const std::vector<float>& numbers) {
    for (float n : numbers)
        if (!std::isfinite(n)) return false;
    return true;
}

/// Reads the frame `entry`; false when it is damaged (see readSheetFrames).
bool readFrame(const PlistValue& entry, const Size& textureSize, SpriteFrameCache::SheetFrame& frame) {
    const std::vector<float> rect = numbersIn(entry["frame"].asString());
    if (rect.size() < 4 || !allFinite(rect) || rect[0] < 0.0f || rect[1] < 0.0f || rect[2] < 0.0f || rect[3] < 0.0f)
        return false;
    frame.rotated = entry["rotated"].asBool();
    const float storedWidth = frame.rotated ? rect[3] : rect[2];
    const float storedHeight = frame.rotated ? rect[2] : rect[3];
    if (rect[0] + storedWidth > textureSize.width || rect[1] + storedHeight > textureSize.height) return false;
    frame.rect = Rect(rect[0], rect[1], rect[2], rect[3]);

    frame.offset = Vec2();
    if (entry.hasKey("offset")) {
        const std::vector<float> offset = numbersIn(entry["offset"].asString());
        if (offset.size() < 2 || !allFinite(offset)) return false;
        frame.offset = Vec2(offset[0], offset[1]);
    }
    frame.originalSize = frame.rect.size;
    if (entry.hasKey("sourceSize")) {
        const std::vector<float> source = numbersIn(entry["sourceSize"].asString());
        if (source.size() < 2 || !allFinite(source) || source[0] < 0.0f || source[1] < 0.0f) return false;
        frame.originalSize = Size(source[0], source[1]);
    }
    return true;
}

// Keeps the trailing slash, so a file name can be appended directly; a path without a slash gives
// an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/sheet" becomes "a.b/sheet.png", not
    // "a.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

/// The image file of the sheet at `sheetPath`, as handed to the texture cache: the metadata's
/// textureFileName (or the sheet's name with ".png"), beside the sheet when it is there.
std::string sheetTextureFile(const std::string& sheetPath, const PlistValue& metadata) {
    FileUtils& files = FileUtils::getInstance();
    std::string name = metadata["textureFileName"].asString();
    if (name.empty()) name = withPngExtension(sheetPath);
    const std::string beside = folderOf(sheetPath) + name;
    if (name[0] != '/' && files.isFileExist(beside)) return beside;
    return name;
}

Texture2D* loadSheetTexture(const std::string& sheetPath, const PlistValue& metadata) {
    return TextureCache::getInstance().addImage(sheetTextureFile(sheetPath, metadata));
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::mInstance = nullptr;

SpriteFrameCache& SpriteFrameCache::getInstance() {
    if (!mInstance) mInstance = new SpriteFrameCache();
    return *mInstance;
}

SpriteFrameCache::SheetFrames SpriteFrameCache::readSheetFrames(const PlistValue& root, const Size& textureSize,
                                                                const std::string& sheetName) {
    SheetFrames frames;
    for (const auto& [name, entry] : root["frames"].asDict()) {
        SheetFrame frame;
        if (!readFrame(entry, textureSize, frame)) {
            logTagged("sprite", "frame %s of %s is damaged or not on its texture", name.c_str(), sheetName.c_str());
            continue;
        }
        frames.emplace(name, frame);
    }
    return frames;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (mLoadedSheets.count(path)) return true;
    return addSheet(plist, path, plist::parseFile(path));
}

bool SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    struct Sheet {
        std::string plist;
        std::string path;
        std::optional<PlistValue> root;
    };
    std::vector<Sheet> sheets;
    std::vector<std::string> textures;
    for (const std::string& plist : plists) {
        Sheet sheet{plist, FileUtils::getInstance().fullPathForFilename(plist), std::nullopt};
        if (mLoadedSheets.count(sheet.path)) continue;
        sheet.root = plist::parseFile(sheet.path);
        if (sheet.root && sheet.root->isDict())
            textures.push_back(sheetTextureFile(sheet.path, (*sheet.root)["metadata"]));
        sheets.push_back(std::move(sheet));
    }
    TextureCache::getInstance().preloadImages(textures);
    bool allLoaded = true;
    for (const Sheet& sheet : sheets)
        if (!mLoadedSheets.count(sheet.path) && !addSheet(sheet.plist, sheet.path, sheet.root)) allLoaded = false;
    return allLoaded;
}

bool SpriteFrameCache::addSheet(const std::string& plist, const std::string& path,
                                const std::optional<PlistValue>& root) {
    if (!root || !root->isDict() || !(*root)["frames"].isDict()) {
        logTagged("sprite", "cannot read sprite sheet %s", plist.c_str());
        return false;
    }
    Texture2D* texture = loadSheetTexture(path, (*root)["metadata"]);
    if (!texture) {
        logTagged("sprite", "no texture for sprite sheet %s", plist.c_str());
        return false;
    }
    for (const auto& [name, frame] : readSheetFrames(*root, texture->getContentSizeInPixels(), plist))
        addSpriteFrame(SpriteFrame::create(texture, frame.rect, frame.rotated, frame.offset, frame.originalSize), name);
    mLoadedSheets[path] = true;
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    mFrames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    // The cache keeps its own reference; a caller that needs the frame after its removal must
    // retain it.
    return it == mFrames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    mFrames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    mFrames.clear();
    // Must be cleared along with the frames, or loading a sheet again would return true without
    // adding anything.
    mLoadedSheets.clear();
}

std::string SpriteFrameCache::nameOfDisplayedFrame(const Sprite& sprite) const {
    // The map iterates in name order, so if several cached frames match, the alphabetically first
    // name wins.
    for (const auto& [name, frame] : mFrames)
        if (sprite.isFrameDisplayed(frame.get())) return name;
    return std::string();
}

std::string SpriteFrameCache::nameOfFrame(const SpriteFrame* frame) const {
    // Compares identity, not content: a separate frame with the same texture and rectangle does
    // not match.
    for (const auto& [name, cached] : mFrames)
        if (frame && cached == frame) return name;
    return std::string();
}

}  // namespace engine
