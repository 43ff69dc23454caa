// TrueType font cache.
//
// A font file's bytes are read once and shared by every size opened from it; SDL_ttf reads
// them through a memory stream for as long as the font is open, so the bytes are released
// only after the last font made from them is closed.
#include "engine/label/TTFFontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kLogTag = "ttf";
constexpr const char* kDefaultExtension = ".ttf";
}  // namespace

// Created on demand and freed only by destroyInstance(); no lock guards the pointer or the maps
// behind it.
TTFFontCache* TTFFontCache::mInstance = nullptr;

TTFFontCache& TTFFontCache::getInstance() {
    if (!mInstance) mInstance = new TTFFontCache();
    return *mInstance;
}

// A later getInstance() builds a fresh cache, which may try to start SDL_ttf again and log the
// same names anew.
void TTFFontCache::destroyInstance() {
    delete mInstance;
    mInstance = nullptr;
}

TTFFontCache::~TTFFontCache() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit().
    purge();
    if (mStarted) TTF_Quit();
}

bool TTFFontCache::start() {
    if (mStarted) return true;
    // A failed start is remembered, so it is neither retried nor logged again by this cache.
    if (mStartFailed) return false;
    if (TTF_Init() != 0) {
        logTagged(kLogTag, "SDL_ttf cannot start: %s", TTF_GetError());
        mStartFailed = true;
        return false;
    }
    mStarted = true;
    return true;
}

std::string TTFFontCache::findFile(const std::string& fontName) const {
    FileUtils& files = FileUtils::getInstance();
    if (files.isFileExist(fontName)) return files.fullPathForFilename(fontName);
    const std::size_t slash = fontName.find_last_of("/\\");
    const std::size_t dot = fontName.find_last_of('.');
    // A dot counts only after the last separator: "fonts.v2/Title" has its dot at 5 and slash at
    // 8, so "fonts.v2/Title.ttf" is tried.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension) {
        const std::string withExtension = fontName + kDefaultExtension;
        if (files.isFileExist(withExtension)) return files.fullPathForFilename(withExtension);
    }
    return std::string();
}

void TTFFontCache::reportOnce(const std::string& fontName, const char* problem) {
    if (mReported.insert(fontName).second) logTagged(kLogTag, "font %s: %s", fontName.c_str(), problem);
}

TTF_Font* TTFFontCache::getFont(const std::string& fontName, int pixelSize) {
    // Clamped before the lookup, so sizes 0 and 1 share one font, as do 1024 and 5000.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto known = mPaths.find(fontName);
    if (known == mPaths.end()) {
        const std::string found = findFile(fontName);
        if (found.empty()) {
            // The miss is not stored in mPaths, so the next call searches again; only the log line
            // is suppressed.
            reportOnce(fontName, "file not found");
            return nullptr;
        }
        known = mPaths.emplace(fontName, found).first;
    }
    const std::string& path = known->second;
    auto found = mFonts.find({path, pixelSize});
    if (found != mFonts.end()) return found->second.font;
    if (!start()) return nullptr;

    // A reference to the map's own slot, null when new; filling it below lets other sizes of this
    // file skip the read.
    std::shared_ptr<std::vector<unsigned char>>& data = mFileData[path];
    if (!data) {
        bool ok = false;
        auto bytes = std::make_shared<std::vector<unsigned char>>(FileUtils::getInstance().getFileData(path, &ok));
        if (!ok || bytes->empty()) {
            mFileData.erase(path);
            reportOnce(fontName, "cannot be read");
            return nullptr;
        }
        data = std::move(bytes);
    }
    // The stream does not copy the bytes, so they must outlive the font. The 1 below makes SDL_ttf
    // close the stream, even when opening fails.
    SDL_RWops* stream = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    if (!font) {
        reportOnce(fontName, "not a usable font");
        return nullptr;
    }
    // The entry shares ownership of the bytes its font reads from.
    mFonts[{path, pixelSize}] = OpenFont{font, data};
    return font;
}

void TTFFontCache::purge() {
    // Pointers handed out by getFont() dangle after this, so callers must fetch them again.
    // mReported is kept, so names already logged stay quiet.
    for (auto& entry : mFonts) TTF_CloseFont(entry.second.font);
    mFonts.clear();
    mFileData.clear();
    mPaths.clear();
}

}  // namespace engine
