#pragma once

#include <string>

namespace labeltest {

/// A glyph of the test bitmap font, in pixels.
struct TestGlyph {
    char ch;
    int x, y, width, height, xOffset, yOffset, xAdvance;
};

/// The test font: five glyphs on a 64 x 32 page, one kerning pair (A then B).
constexpr TestGlyph kGlyphA{'A', 0, 0, 8, 10, 1, 2, 10};
constexpr TestGlyph kGlyphB{'B', 10, 0, 8, 10, 0, 2, 9};
constexpr TestGlyph kGlyphW{'W', 20, 0, 14, 10, 0, 2, 15};
constexpr TestGlyph kGlyphBlank{' ', 0, 0, 0, 0, 0, 0, 5};
constexpr TestGlyph kGlyphG{'g', 36, 0, 6, 12, 0, 4, 7};
constexpr TestGlyph kGlyphs[] = {kGlyphA, kGlyphB, kGlyphW, kGlyphBlank, kGlyphG};
constexpr int kLineHeight = 16;
constexpr int kBase = 12;
constexpr int kPageWidth = 64;
constexpr int kPageHeight = 32;
constexpr int kKerningAB = -2;

/// The .fnt text of the test font, naming `pageFile` as its page.
std::string testFontText(const std::string& pageFile = "page.png");
/// Writes the test font's page as a PNG: every glyph rectangle opaque white, the rest clear.
void writeTestPage(const std::string& path);
/// Writes `name`.fnt and its page "page.png" into `folder`; returns the .fnt's full path.
std::string writeTestFont(const std::string& folder, const std::string& name = "test");

}  // namespace labeltest
