#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/label/TextAlignment.h"

namespace engine {

class BMFontConfiguration;
struct BMFontGlyph;

/// Sets a text in a bitmap font: breaks it into lines (at line feeds, and at blanks to stay
/// within a wrap width), applies kerning, aligns the lines and measures the text. Positions
/// are in points, origin at the bottom left of the text's bounds. Its buffers are kept from
/// one layout to the next, so laying out a text no longer than the last one allocates nothing.
class BMFontLayout {
public:
    /// A glyph that shows: its font glyph and the bottom-left corner and size of its quad.
    struct PlacedGlyph {
        const BMFontGlyph* glyph = nullptr;
        Rect rect;
    };

    /// Lays out `codePoints` in `config`. `pixelsPerPoint` converts the font's pixels to
    /// points (the content scale factor); `wrapWidth` in points, 0 for no wrapping. Code points
    /// the font has no glyph for are skipped; carriage returns are ignored.
    void layout(const BMFontConfiguration& config, const std::vector<std::uint32_t>& codePoints, float wrapWidth,
                TextAlignment alignment, float pixelsPerPoint);

    /// The glyphs with a visible rectangle (blanks advance but are not listed).
    const std::vector<PlacedGlyph>& getGlyphs() const { return mGlyphs; }
    /// The text's bounds: the widest line by the number of lines times the line height
    /// (zero for an empty text).
    const Size& getSize() const { return mSize; }
    std::size_t getLineCount() const { return mLines.size(); }

private:
    /// Space allowed past the wrap width for rounding, points.
    static constexpr float kWrapTolerance = 0.001f;

    struct Item {
        const BMFontGlyph* glyph;
        std::uint32_t codePoint;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    void breakLines(const BMFontConfiguration& config, float wrapWidth, float pixelsPerPoint);
    /// Width of items [begin, end) set as one line, points.
    float measure(const BMFontConfiguration& config, std::size_t begin, std::size_t end, float pixelsPerPoint) const;

    std::vector<Item> mItems;
    std::vector<std::size_t> mBreaks;
    std::vector<Line> mLines;
    std::vector<PlacedGlyph> mGlyphs;
    Size mSize;
};

}  // namespace engine
