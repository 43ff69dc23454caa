// Line breaking and placement of bitmap-font text.
//
// Lines end at line feeds. With a wrap width, a line also ends before the glyph that would
// reach past it: at the last blank of the line when there is one (the blank itself is
// dropped), else right before that glyph (a word longer than the width is cut), so every line
// holds at least one glyph. Kerning applies between neighbours on the same line. A line's
// width is the farthest its glyphs reach: the pen after the last advance, or a glyph's right
// edge when that lies further. Lines are aligned against the widest line and stacked from
// the top, one line height apart; a glyph's top sits `yoffset` below its line's top.
#include "engine/label/BMFontLayout.h"

#include <algorithm>

#include "engine/label/BMFontConfiguration.h"

namespace engine {

namespace {

constexpr std::uint32_t kLineFeed = '\n';
constexpr std::uint32_t kCarriageReturn = '\r';
constexpr std::uint32_t kBlank = ' ';

/// How far a glyph at pen position `x` reaches, points.
float reach(const BMFontGlyph& glyph, float x, float pixelsPerPoint) {
    const float advanced = x + static_cast<float>(glyph.xAdvance) / pixelsPerPoint;
    const float rightEdge = x + static_cast<float>(glyph.xOffset + glyph.width) / pixelsPerPoint;
    return std::max(advanced, rightEdge);
}

}  // namespace

void BMFontLayout::layout(const BMFontConfiguration& config, const std::vector<std::uint32_t>& codePoints,
                          float wrapWidth, TextAlignment alignment, float pixelsPerPoint) {
    if (!(pixelsPerPoint > 0.0f)) pixelsPerPoint = 1.0f;
    mItems.clear();
    mLines.clear();
    mGlyphs.clear();
    mSize = Size();
    bool anyText = false;
    for (std::uint32_t codePoint : codePoints) {
        if (codePoint == kCarriageReturn) continue;
        anyText = true;
        if (codePoint == kLineFeed) {
            mItems.push_back({nullptr, codePoint});
        } else if (const BMFontGlyph* glyph = config.getGlyph(codePoint)) {
            mItems.push_back({glyph, codePoint});
        }
    }
    if (!anyText) return;

    breakLines(config, wrapWidth, pixelsPerPoint);

    float widest = 0.0f;
    for (const Line& line : mLines) widest = std::max(widest, line.width);
    const float lineHeight = static_cast<float>(config.getLineHeight()) / pixelsPerPoint;
    mSize = Size(widest, lineHeight * static_cast<float>(mLines.size()));

    for (std::size_t k = 0; k < mLines.size(); ++k) {
        const Line& line = mLines[k];
        const float top = mSize.height - lineHeight * static_cast<float>(k);
        float offset = 0.0f;
        if (alignment == TextAlignment::Center) offset = (widest - line.width) * 0.5f;
        if (alignment == TextAlignment::Right) offset = widest - line.width;
        float pen = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const BMFontGlyph& glyph = *mItems[i].glyph;
            if (i > line.begin)
                pen += static_cast<float>(config.getKerning(mItems[i - 1].codePoint, mItems[i].codePoint)) /
                       pixelsPerPoint;
            if (glyph.width > 0 && glyph.height > 0) {
                const float w = static_cast<float>(glyph.width) / pixelsPerPoint;
                const float h = static_cast<float>(glyph.height) / pixelsPerPoint;
                const float x = offset + pen + static_cast<float>(glyph.xOffset) / pixelsPerPoint;
                const float y = top - static_cast<float>(glyph.yOffset) / pixelsPerPoint - h;
                mGlyphs.push_back({&glyph, Rect(x, y, w, h)});
            }
            pen += static_cast<float>(glyph.xAdvance) / pixelsPerPoint;
        }
    }
}

void BMFontLayout::breakLines(const BMFontConfiguration& config, float wrapWidth, float pixelsPerPoint) {
    const std::size_t n = mItems.size();
    const bool wrap = wrapWidth > 0.0f;
    std::size_t lineStart = 0;
    std::size_t lastBlank = n;
    float pen = 0.0f;
    // True while the current line was opened by wrapping at a blank and holds nothing yet: a
    // line feed or the end of the text then closes no further (empty) line.
    bool wrappedAtBlank = false;
    auto startLine = [&](std::size_t begin) {
        lineStart = begin;
        lastBlank = n;
        pen = 0.0f;
    };
    auto endLine = [&](std::size_t end) {
        mLines.push_back({lineStart, end, measure(config, lineStart, end, pixelsPerPoint)});
    };

    std::size_t i = 0;
    while (i < n) {
        const Item& item = mItems[i];
        if (item.codePoint == kLineFeed) {
            if (!(wrappedAtBlank && i == lineStart)) endLine(i);
            wrappedAtBlank = false;
            startLine(++i);
            continue;
        }
        float x = pen;
        if (i > lineStart)
            x += static_cast<float>(config.getKerning(mItems[i - 1].codePoint, item.codePoint)) / pixelsPerPoint;
        if (wrap && i > lineStart && reach(*item.glyph, x, pixelsPerPoint) > wrapWidth + kWrapTolerance) {
            if (item.codePoint == kBlank) {
                endLine(i);
                startLine(i + 1);
                wrappedAtBlank = true;
            } else if (lastBlank < n && lastBlank > lineStart) {
                endLine(lastBlank);
                startLine(lastBlank + 1);
            } else {
                endLine(i);
                startLine(i);
            }
            i = lineStart;
            continue;
        }
        pen = x + static_cast<float>(item.glyph->xAdvance) / pixelsPerPoint;
        if (item.codePoint == kBlank) lastBlank = i;
        wrappedAtBlank = false;
        ++i;
    }
    if (!(wrappedAtBlank && lineStart == n)) endLine(n);
}

float BMFontLayout::measure(const BMFontConfiguration& config, std::size_t begin, std::size_t end,
                            float pixelsPerPoint) const {
    float pen = 0.0f;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const BMFontGlyph& glyph = *mItems[i].glyph;
        if (i > begin)
            pen += static_cast<float>(config.getKerning(mItems[i - 1].codePoint, mItems[i].codePoint)) / pixelsPerPoint;
        width = std::max(width, reach(glyph, pen, pixelsPerPoint));
        pen += static_cast<float>(glyph.xAdvance) / pixelsPerPoint;
    }
    return width;
}

}  // namespace engine
