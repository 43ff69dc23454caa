/*
 * Feeds text-format bitmap font descriptions to BMFontConfiguration and checks what it accepts,
 * what it skips and what makes it refuse the whole input. Most inputs come from the fixture text
 * with one line edited, so a rejected case differs from a good font in one known place. Parsing
 * from memory gives a pointer that is empty on failure. The last test goes through files on disk
 * instead, where a cache sits in front of the parser and has to be purged before a changed file is
 * read again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/BMFontConfiguration.h"
#include "tests/engine/LabelFixtures.h"
#include "tests/support/TestSupport.h"

using engine::BMFontConfiguration;
using engine::BMFontGlyph;
using namespace labeltest;

namespace {

// Hands over the length as well as the pointer, so text with zero bytes in it, such as the binary
// format case, arrives whole.
std::shared_ptr<const BMFontConfiguration> parse(const std::string& text) {
    return BMFontConfiguration::parse(text.data(), text.size());
}

/// `text` with the line starting with `prefix` replaced, or with `replacement` appended.
std::string replaceLine(std::string text, const std::string& prefix, const std::string& replacement) {
    // Takes the first occurrence anywhere in the text, not just at line starts, so a prefix must
    // be one that first appears at the start of the wanted line.
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos) return text + replacement + "\n";
    const std::size_t end = text.find('\n', at);
    // The newline at `end` is kept, so an empty replacement leaves a blank line instead of joining
    // its neighbours. Without a closing newline `end` is npos, and replace clamps the count to the
    // rest of the text.
    return text.replace(at, end - at, replacement);
}

/// The test font with one line replaced (found by its start) or appended.
std::string withLine(const std::string& prefix, const std::string& replacement) {
    return replaceLine(testFontText(), prefix, replacement);
}

TEST(BMFontConfigurationTest, ReadsMetricsGlyphsAndKerning) {
    auto config = parse(testFontText("letters.png"));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getLineHeight(), kLineHeight);
    EXPECT_EQ(config->getBase(), kBase);
    EXPECT_EQ(config->getScaleW(), kPageWidth);
    EXPECT_EQ(config->getScaleH(), kPageHeight);
    EXPECT_EQ(config->getPageFile(), "letters.png");
    EXPECT_EQ(config->getGlyphCount(), std::size(kGlyphs));
    for (const TestGlyph& expected : kGlyphs) {
        SCOPED_TRACE(expected.ch);
        const BMFontGlyph* g = config->getGlyph(static_cast<std::uint32_t>(expected.ch));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, expected.x);
        EXPECT_EQ(g->y, expected.y);
        EXPECT_EQ(g->width, expected.width);
        EXPECT_EQ(g->height, expected.height);
        EXPECT_EQ(g->xOffset, expected.xOffset);
        EXPECT_EQ(g->yOffset, expected.yOffset);
        EXPECT_EQ(g->xAdvance, expected.xAdvance);
    }
    // A missing glyph is reported as null and a missing pair as 0. Kerning has a direction, so
    // swapping the two letters finds nothing.
    EXPECT_EQ(config->getGlyph('Z'), nullptr);
    EXPECT_EQ(config->getKerning('A', 'B'), kKerningAB);
    EXPECT_EQ(config->getKerning('B', 'A'), 0);
}

TEST(BMFontConfigurationTest, AcceptsQuotedBlanksCarriageReturnsAndUnknownTags) {
    std::string text = withLine("page id=0", "page id=0 file=\"my page.png\"");
    // Unknown lines stand both before and after the known ones. The last one has an equals sign
    // inside quotes and bare words without a value, neither of which may upset the parser.
    text = "some-tool-header v=2\n" + text + "extra line=\"with = signs\" and words\n";
    std::string crlf;
    for (char c : text) {
        // Turns each line end into CR LF, so a stray carriage return follows the last value of
        // each line and must not become part of it.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    auto config = parse(crlf);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getPageFile(), "my page.png");
    EXPECT_EQ(config->getLineHeight(), kLineHeight);
    EXPECT_EQ(config->getGlyphCount(), std::size(kGlyphs));
}

TEST(BMFontConfigurationTest, SkipsGlyphsOfOtherPages) {
    std::string text = withLine("common", "common lineHeight=16 base=12 scaleW=64 scaleH=32 pages=2");
    // The glyph on page 1 counts towards the announced total although it is not kept: the same
    // count of 6 is refused in damagedCases, where this extra line is absent.
    text = replaceLine(text, "chars count", "chars count=6");
    text +=
        "page id=1 file=\"second.png\"\n"
        "char id=90 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=1 chnl=15\n";
    auto config = parse(text);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getPageFile(), "page.png");
    EXPECT_EQ(config->getGlyph('Z'), nullptr);
    EXPECT_NE(config->getGlyph('A'), nullptr);
}

// The text is a std::string rather than a char pointer so that it can hold zero bytes.
struct DamagedCase {
    const char* name;
    std::string text;
};

std::vector<DamagedCase> damagedCases() {
    // A full glyph line used for the cut case. Its first 40 characters end in "height=10 xof", so
    // the line stops inside a key and lacks both offsets and the advance.
    const std::string glyph = "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9 page=0";
    // Two values sit just past a limit: 1114112 is 0x110000, one more than the last Unicode code
    // point, and a glyph at x=60 with width 8 ends at 68, beyond a page 64 wide. The binary case
    // passes its length of 8, since the literal would otherwise end at its first zero, after five
    // bytes.
    return {
        {"empty", ""},
        {"binary format", std::string("BMF\x03\x01\x00\x00\x00", 8)},
        {"no common line", withLine("common", "")},
        {"no page line", withLine("page id", "")},
        {"page without file", withLine("page id", "page id=0")},
        {"zero line height", withLine("common", "common lineHeight=0 base=12 scaleW=64 scaleH=32 pages=1")},
        {"negative line height", withLine("common", "common lineHeight=-16 base=12 scaleW=64 scaleH=32 pages=1")},
        {"text line height", withLine("common", "common lineHeight=big base=12 scaleW=64 scaleH=32 pages=1")},
        {"huge page count", withLine("common", "common lineHeight=16 base=12 scaleW=64 scaleH=32 pages=99999")},
        {"overflowing number",
         withLine("common", "common lineHeight=99999999999999999999999 base=12 scaleW=64 scaleH=32 pages=1")},
        {"negative width",
         withLine("char id=65", "char id=65 x=0 y=0 width=-8 height=10 xoffset=0 yoffset=0 xadvance=9")},
        {"negative height",
         withLine("char id=65", "char id=65 x=0 y=0 width=8 height=-1 xoffset=0 yoffset=0 xadvance=9")},
        {"negative position",
         withLine("char id=65", "char id=65 x=-4 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9")},
        {"huge advance",
         withLine("char id=65", "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=900000")},
        {"id past Unicode",
         withLine("char id=65", "char id=1114112 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9")},
        {"glyph missing a key", withLine("char id=65", "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0")},
        {"glyph outside the page",
         withLine("char id=65", "char id=65 x=60 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9")},
        {"huge char count", withLine("chars count", "chars count=4000000000")},
        {"more chars announced than present", withLine("chars count", "chars count=6")},
        {"huge kerning count", withLine("kernings count", "kernings count=99999999")},
        {"more kernings announced than present", withLine("kernings count", "kernings count=2")},
        {"kerning without amount", withLine("kerning first", "kerning first=65 second=66")},
        {"unclosed quote", withLine("page id", "page id=0 file=\"page.png")},
        {"page file name too long", withLine("page id", "page id=0 file=" + std::string(2000, 'p'))},
        {"glyph line cut in a key", withLine("char id=65", glyph.substr(0, 40))},
    };
}

// One bad line costs the whole font: the result is an empty pointer, not a configuration with that
// line left out.
TEST(BMFontConfigurationTest, RejectsDamagedFiles) {
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(parse(c.text));
    }
}

TEST(BMFontConfigurationTest, RejectsTruncationsThatLoseAnAnnouncedGlyph) {
    // Cut anywhere up to the advance of the last glyph, the file holds fewer complete glyphs
    // than "chars count" announces. Later cuts lose only optional keys or the (optional)
    // kerning block, and must at least not crash.
    const std::string text = testFontText();
    const std::size_t lastGlyph = text.rfind("char id=");
    // The limit falls right after the equals sign, where the key still has no value. One character
    // more would supply a first digit, which already reads as a number, so longer cuts carry no
    // expectation.
    const std::size_t limit = text.find("xadvance=", lastGlyph) + std::string("xadvance=").size();
    for (std::size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        auto config = parse(text.substr(0, length));
        if (length <= limit) {
            // The fatal form ends the test at the first wrong length instead of reporting a
            // failure for each one after it.
            ASSERT_FALSE(config);
        }
    }
    EXPECT_TRUE(parse(text));
}

TEST(BMFontConfigurationTest, CachesByFileAndForgetsFailures) {
    testsupport::TempDir dir;
    const std::string path = dir.file("cached.fnt");
    // The file does not exist yet. This failure must not be remembered, or the same path would
    // still fail after the file is written.
    EXPECT_FALSE(BMFontConfiguration::forFile(path));
    testsupport::writeFile(path, testFontText());
    auto first = BMFontConfiguration::forFile(path);
    ASSERT_TRUE(first);
    testsupport::writeFile(path, "garbage");
    // Compares pointers: the very same object comes back although the file now holds garbage, so
    // the disk was not consulted again.
    EXPECT_EQ(BMFontConfiguration::forFile(path), first);
    BMFontConfiguration::purgeCache();
    // With the cache emptied the garbage is read at last, which shows that the purge took effect.
    EXPECT_FALSE(BMFontConfiguration::forFile(path));
}

}  // namespace
