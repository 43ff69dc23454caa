/*
 * Produces the test bitmap font, both its .fnt text and its page image, from one table of glyph
 * constants. Since the tests compute their expectations from the same constants, changing a metric
 * changes the description, the pixels and the expected values together.
 */
#include "tests/engine/LabelFixtures.h"

#include <stb_image_write.h>

#include <sstream>
#include <vector>

#include "tests/support/TestSupport.h"

namespace labeltest {

std::string testFontText(const std::string& pageFile) {
    std::ostringstream out;
    out << "info face=\"Test Sans\" size=12 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
           "padding=0,0,0,0 spacing=1,1\n";
    out << "common lineHeight=" << kLineHeight << " base=" << kBase << " scaleW=" << kPageWidth
        << " scaleH=" << kPageHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageFile << "\"\n";
    out << "chars count=" << std::size(kGlyphs) << "\n";
    for (const TestGlyph& g : kGlyphs) {
        // The cast writes the character code, such as 65 for A; without it the stream would print
        // the letter.
        out << "char id=" << static_cast<int>(g.ch) << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset
            << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
    }
    out << "kernings count=1\n";
    out << "kerning first=" << static_cast<int>('A') << " second=" << static_cast<int>('B') << " amount=" << kKerningAB
        << "\n";
    return out.str();
}

void writeTestPage(const std::string& path) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kPageWidth) * kPageHeight * 4, 0);
    for (const TestGlyph& g : kGlyphs) {
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                // Four bytes per pixel, row by row from the top: the first pixel of B, at (10, 0),
                // starts at byte 40. The blank has no area and writes nothing.
                unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kPageWidth + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
    }
    stbi_write_png(path.c_str(), kPageWidth, kPageHeight, 4, pixels.data(), kPageWidth * 4);
}

std::string writeTestFont(const std::string& folder, const std::string& name) {
    const std::string fnt = folder + "/" + name + ".fnt";
    testsupport::writeFile(fnt, testFontText());
    // The name must match the default page name in testFontText.
    writeTestPage(folder + "/page.png");
    return fnt;
}

}  // namespace labeltest
