#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The TrueType fonts of the labels, opened with SDL_ttf from files found through the search
/// paths and kept open by file and pixel size. SDL_ttf is started on first use. Font files are
/// read whole and opened from memory, so they may live wherever FileUtils reads (an archive
/// on Android).
class TTFFontCache {
public:
    /// Largest pixel size a font is opened at.
    static constexpr int kMaxPixelSize = 1024;

    /// The cache, created on first use.
    static TTFFontCache& getInstance();
    /// Closes every font, stops SDL_ttf and destroys the cache.
    static void destroyInstance();

    /// The font `fontName` (a file name found through the search paths, or a full path; ".ttf"
    /// is tried when the name has no extension) at `pixelSize` pixels (clamped to
    /// [1, kMaxPixelSize]), opened on first use. Null when the file is missing or is not a font,
    /// or SDL_ttf cannot start; each failing name is logged once with the tag "ttf". The font
    /// stays owned by the cache.
    TTF_Font* getFont(const std::string& fontName, int pixelSize);
    /// Closes every font and forgets where fonts were found (labels look their font up again
    /// when they render).
    void purge();

private:
    struct OpenFont {
        TTF_Font* font;
        std::shared_ptr<std::vector<unsigned char>> data;
    };

    TTFFontCache() = default;
    ~TTFFontCache();
    TTFFontCache(const TTFFontCache&) = delete;
    TTFFontCache& operator=(const TTFFontCache&) = delete;

    bool start();
    std::string findFile(const std::string& fontName) const;
    void reportOnce(const std::string& fontName, const char* problem);

    static TTFFontCache* mInstance;
    bool mStarted = false;
    bool mStartFailed = false;
    /// Full path of every font name found so far.
    std::map<std::string, std::string> mPaths;
    std::map<std::string, std::shared_ptr<std::vector<unsigned char>>> mFileData;
    std::map<std::pair<std::string, int>, OpenFont> mFonts;
    std::set<std::string> mReported;
};

}  // namespace engine
