#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

/// One glyph of a bitmap font, in pixels of its page image (origin top left, y down).
struct BMFontGlyph {
    std::uint32_t id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

/// The description of an AngelCode BMFont text file (.fnt): line metrics, the file name of
/// the first page image, and the glyphs and kerning pairs of that page, all in pixels.
///
/// Parsing is strict about what the labels rely on and lenient about the rest: unknown tags
/// and keys are ignored, but a missing "common" line or page 0, no glyph at all, a value that is not an
/// integer, a size or position out of range, a glyph outside the page, or fewer "char" or
/// "kerning" lines than their counts announce (a truncated file) make the file damaged.
/// Glyphs on other pages than 0 are skipped (one page is drawn).
class BMFontConfiguration {
public:
    /// Largest magnitude of any pixel value (sizes, positions, offsets, advances, amounts).
    static constexpr int kMaxPixelValue = 8192;
    /// Most glyphs and kerning pairs a file may announce or hold.
    static constexpr std::size_t kMaxGlyphs = 65536;
    static constexpr std::size_t kMaxKernings = 262144;
    /// Largest glyph id (the last Unicode code point).
    static constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
    /// Largest page count a file may announce.
    static constexpr int kMaxPages = 256;
    /// Largest .fnt file read, in bytes.
    static constexpr std::size_t kMaxFileSize = 16u * 1024u * 1024u;
    /// Longest page file name, in bytes.
    static constexpr std::size_t kMaxPageFileName = 1024;

    /// Parses .fnt text from memory (any bytes); null when it is damaged.
    static std::shared_ptr<const BMFontConfiguration> parse(const char* data, std::size_t size);
    /// The configuration of `fntFile` (a full path or a name found through the search paths),
    /// parsed on first use and cached by full path; null, logged with the tag "bmfont", when the
    /// file is missing or damaged (failures are not cached).
    static std::shared_ptr<const BMFontConfiguration> forFile(const std::string& fntFile);
    /// Forgets every cached configuration (labels keep the ones they hold).
    static void purgeCache();

    /// Distance between two lines, pixels.
    int getLineHeight() const { return mLineHeight; }
    /// Distance from the top of a line to the base line, pixels.
    int getBase() const { return mBase; }
    /// Size of the page image the file was made for, pixels (0 when not given).
    int getScaleW() const { return mScaleW; }
    int getScaleH() const { return mScaleH; }
    /// File name of page 0, relative to the .fnt file's folder.
    const std::string& getPageFile() const { return mPageFile; }

    /// The glyph of code point `id`, or null when the font has none.
    const BMFontGlyph* getGlyph(std::uint32_t id) const;
    /// The advance adjustment between `first` and `second`, pixels (0 for no pair).
    int getKerning(std::uint32_t first, std::uint32_t second) const;
    std::size_t getGlyphCount() const { return mGlyphs.size(); }
    std::size_t getKerningCount() const { return mKernings.size(); }

private:
    class Parser;

    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache();
    static std::uint64_t kerningKey(std::uint32_t first, std::uint32_t second) {
        return (static_cast<std::uint64_t>(first) << 32) | second;
    }

    int mLineHeight = 0;
    int mBase = 0;
    int mScaleW = 0;
    int mScaleH = 0;
    std::string mPageFile;
    std::unordered_map<std::uint32_t, BMFontGlyph> mGlyphs;
    std::unordered_map<std::uint64_t, int> mKernings;
};

}  // namespace engine
