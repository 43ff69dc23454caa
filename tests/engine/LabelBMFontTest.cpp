/*
 * Checks LabelBMFont against a small bitmap font whose metrics are known constants, so the
 * expected sizes, positions and texture coordinates are computed from those constants.
 * LabelBMFontTest writes the font into a temporary folder and purges the configuration cache
 * before and after a test; its own tests read quads, content size and line count without drawing.
 * LabelBMFontDrawTest adds an offscreen GL frame and an empty scene, and its tests look at
 * rendered pixels. GL is started before the scene runs and ended before the base fixture tears
 * down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/LabelFixtures.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace labeltest;
namespace fs = std::filesystem;

namespace {

// Two opposite corners are enough because the glyph quads are upright rectangles in the label's
// own space. The W of a one-line text runs from (0, 4) to (14, 14), which gives a 14 x 10
// rectangle at (0, 4).
Rect quadRect(const V3F_C4B_T2F_Quad& q) {
    return Rect(q.bl.vertices.x, q.bl.vertices.y, q.tr.vertices.x - q.bl.vertices.x, q.tr.vertices.y - q.bl.vertices.y);
}

/// Width of a one-line text whose last glyph's right edge lies within its advance.
constexpr float advances(std::initializer_list<int> parts) {
    float sum = 0.0f;
    // Kerning goes into the list as a signed part: "AB" is {10, -2, 9}, which sums to 17.
    for (int p : parts) sum += static_cast<float>(p);
    return sum;
}

class LabelBMFontTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // The cache is reached through a static call and outlives a single test, so it is emptied
        // here and again in TearDown; otherwise a configuration loaded by one test could serve the
        // next.
        BMFontConfiguration::purgeCache();
        mFont = writeTestFont(mDir.path().string());
    }
    void TearDown() override {
        BMFontConfiguration::purgeCache();
        DirectorTest::TearDown();
    }

    testsupport::TempDir mDir;
    // Full path of the .fnt file; its page image lies beside it in mDir.
    std::string mFont;
};

TEST_F(LabelBMFontTest, CreatesOnlyFromALoadableFont) {
    EXPECT_NE(LabelBMFont::create("AB", mFont), nullptr);
    EXPECT_EQ(LabelBMFont::create("AB", mDir.file("missing.fnt")), nullptr);

    // The first 200 characters end inside the page line, before the page's file name and before
    // any glyph is described.
    testsupport::writeFile(mDir.file("damaged.fnt"), testFontText().substr(0, 200));
    EXPECT_EQ(LabelBMFont::create("AB", mDir.file("damaged.fnt")), nullptr);

    // Here the description is complete and only the image it names is absent, so the failure has
    // to come from loading the page.
    testsupport::writeFile(mDir.file("nopage.fnt"), testFontText("absent.png"));
    EXPECT_EQ(LabelBMFont::create("AB", mDir.file("nopage.fnt")), nullptr);
}

// A page name must be a plain relative path that stays below the font's folder. Spelling counts
// too: "sub//inner.png" and "./sub/inner.png" point at the same image as the accepted
// "sub/inner.png" and are still refused.
TEST_F(LabelBMFontTest, ThePageComesFromTheFontsOwnFolderOnly) {
    // An existing page image outside the font's folder, which every bad name below would reach.
    const std::string fonts = mDir.file("fonts");
    fs::create_directories(fonts + "/sub");
    writeTestPage(mDir.file("outside.png"));
    writeTestPage(fonts + "/sub/inner.png");

    struct Case {
        std::string pageFile;
        bool loads;
    };
    const Case cases[] = {
        {"sub/inner.png", true},
        {"../outside.png", false},
        {"sub/../../outside.png", false},
        {mDir.file("outside.png"), false},
        {"sub//inner.png", false},
        {"./sub/inner.png", false},
        {"sub\\..\\..\\outside.png", false},
        {"outside.png", false},  // not beside the font, even on a search path
    };
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    // With this path added, an ordinary lookup of "outside.png" would find the image, so the last
    // case shows that the page lookup does not fall back on the search paths.
    files.addSearchPath(mDir.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageFile);
        // Each round rewrites the same font.fnt, so a configuration cached from an earlier round
        // could answer in place of the new page name.
        BMFontConfiguration::purgeCache();
        testsupport::writeFile(fonts + "/font.fnt", testFontText(c.pageFile));
        testing::internal::CaptureStderr();
        const bool loaded = LabelBMFont::create("A", fonts + "/font.fnt") != nullptr;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, c.loads);
        // A refusal must also leave a log line that names the font file, which is why stderr is
        // captured around the create call.
        if (!c.loads) {
            EXPECT_NE(log.find("[bmfont] font " + fonts + "/font.fnt"), std::string::npos) << log;
        }
    }
    // The search paths belong to a singleton shared with other tests. The loop uses EXPECT checks,
    // which do not return early, so a failed case still reaches this restore.
    files.setSearchPaths(saved);
}

struct BoundsCase {
    const char* text;
    float width;
    int lines;
};

// Width is that of the widest line and height is 16 per line. "A" is 10 wide, "AB" 17 and "ABW"
// 32. Empty text has no lines and no height, while a lone line feed makes two empty lines, 0 x 32.
// A carriage return adds neither width nor a line, and a trailing blank counts with its advance of
// 5.
TEST_F(LabelBMFontTest, ContentSizeIsTheTextsBounds) {
    const float wA = advances({kGlyphA.xAdvance});
    const float wAB = advances({kGlyphA.xAdvance, kKerningAB, kGlyphB.xAdvance});
    const float wABW = advances({kGlyphA.xAdvance, kKerningAB, kGlyphB.xAdvance, kGlyphW.xAdvance});
    const BoundsCase cases[] = {
        {"", 0.0f, 0},    {"A", wA, 1},      {"AB", wAB, 1},
        {"ABW", wABW, 1}, {"A\nAB", wAB, 2}, {"AB\nA\nA", wAB, 3},
        {"\n", 0.0f, 2},  {"A\r\nA", wA, 2}, {"A ", wA + advances({kGlyphBlank.xAdvance}), 1},
    };
    // One label takes all the texts in turn, so the bounds must also shrink when a shorter text
    // follows a longer one.
    LabelBMFont* label = LabelBMFont::create("", mFont);
    ASSERT_NE(label, nullptr);
    float lastWidth = -1.0f;
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(kLineHeight * c.lines));
        EXPECT_EQ(label->getLineCount(), static_cast<std::size_t>(c.lines));
        // Only one-line texts without a blank are compared: "A", "AB" and "ABW" give 10, 17 and
        // 32. The other cases are not ordered by width.
        if (c.lines == 1 && std::string(c.text).find(' ') == std::string::npos) {
            EXPECT_GT(c.width, lastWidth) << "one more glyph must widen a line";
            lastWidth = c.width;
        }
    }
}

TEST_F(LabelBMFontTest, PlacesGlyphsByOffsetsFromTheTopOfTheirLine) {
    LabelBMFont* label = LabelBMFont::create("Ag\nB", mFont);
    ASSERT_NE(label, nullptr);
    // The line feed produces no quad, so index 2 is the B of the second line.
    ASSERT_EQ(label->getQuads().size(), 3u);
    // Label space has y pointing up from the bottom line, so the first line's top is at 32. The
    // top of A is then 32 - 2 = 30, that of g 32 - 4 = 28, and that of B, one line lower, 32 - 16
    // - 2 = 14.
    const float top = 2.0f * kLineHeight;
    const Rect a = quadRect(label->getQuads()[0]);
    const Rect g = quadRect(label->getQuads()[1]);
    const Rect b = quadRect(label->getQuads()[2]);
    EXPECT_FLOAT_EQ(a.getMinX(), kGlyphA.xOffset);
    EXPECT_FLOAT_EQ(a.size.width, kGlyphA.width);
    EXPECT_FLOAT_EQ(a.getMaxY(), top - kGlyphA.yOffset);
    EXPECT_FLOAT_EQ(a.size.height, kGlyphA.height);
    EXPECT_FLOAT_EQ(g.getMinX(), kGlyphA.xAdvance + kGlyphG.xOffset);
    EXPECT_FLOAT_EQ(g.getMaxY(), top - kGlyphG.yOffset);
    EXPECT_FLOAT_EQ(b.getMinX(), kGlyphB.xOffset);
    EXPECT_FLOAT_EQ(b.getMaxY(), top - kLineHeight - kGlyphB.yOffset);

    // Texture coordinates pick the glyph's rectangle on the page.
    const V3F_C4B_T2F_Quad& q = label->getQuads()[2];
    // Texture v grows downwards from the top of the page, unlike y in the label. B covers u from
    // 10/64 to 18/64 and v from 0 to 10/32.
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, static_cast<float>(kGlyphB.x) / kPageWidth);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, static_cast<float>(kGlyphB.y) / kPageHeight);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, static_cast<float>(kGlyphB.x + kGlyphB.width) / kPageWidth);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, static_cast<float>(kGlyphB.y + kGlyphB.height) / kPageHeight);
}

struct AlignmentCase {
    TextAlignment alignment;
    // Fraction of the space left beside a short line that goes to its left side.
    float shareOfSlack;
};

// With no wrap width, the widest line sets the box. "A" is 10 wide and "ABW" 32, so the slack is
// 22 and the left edge of A, with its offset of 1, lies at 1, 12 or 23 for left, centre and right.
TEST_F(LabelBMFontTest, AlignsLinesAgainstTheWidestLine) {
    const float wA = advances({kGlyphA.xAdvance});
    const float wABW = advances({kGlyphA.xAdvance, kKerningAB, kGlyphB.xAdvance, kGlyphW.xAdvance});
    const AlignmentCase cases[] = {
        {TextAlignment::Left, 0.0f}, {TextAlignment::Center, 0.5f}, {TextAlignment::Right, 1.0f}};
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        LabelBMFont* label = LabelBMFont::create("A\nABW", mFont, 0.0f, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getContentSize().width, wABW);
        // The short line moves by its share of the slack; the widest line stays put.
        EXPECT_FLOAT_EQ(quadRect(label->getQuads()[0]).getMinX(), (wABW - wA) * c.shareOfSlack + kGlyphA.xOffset);
        EXPECT_FLOAT_EQ(quadRect(label->getQuads()[1]).getMinX(), kGlyphA.xOffset);
    }
}

// A character without a glyph takes no space and does not break the kerning pair around it, so
// "A?B" is 17 wide just like "AB". This covers a valid two-byte UTF-8 character as well as bytes
// that are not valid UTF-8.
TEST_F(LabelBMFontTest, SkipsCharactersTheFontLacks) {
    LabelBMFont* reference = LabelBMFont::create("AB", mFont);
    ASSERT_NE(reference, nullptr);
    // The literals are split before B because a hex escape takes in every hex digit that follows,
    // and B is one.
    for (const char* text : {"A?B",
                             "A\xC3\xA9"
                             "B",
                             "A\xFF\xFE"
                             "B",
                             "?A~B?"}) {
        SCOPED_TRACE(text);
        LabelBMFont* label = LabelBMFont::create(text, mFont);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), reference->getContentSize());
        ASSERT_EQ(label->getQuads().size(), reference->getQuads().size());
        for (std::size_t i = 0; i < label->getQuads().size(); ++i)
            EXPECT_EQ(quadRect(label->getQuads()[i]), quadRect(reference->getQuads()[i]));
    }
    LabelBMFont* unknown = LabelBMFont::create("??", mFont);
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->getQuads().empty());
    // Unknown characters still make a line, so the height is 16 here, whereas empty text has
    // height 0.
    EXPECT_EQ(unknown->getContentSize(), Size(0.0f, kLineHeight));
}

struct WrapCase {
    const char* text;
    // The wrap width given to the label, not an expected result; 0 turns wrapping off.
    float width;
    std::size_t lines;
};

// "AB AB" needs 17 + 5 + 17 = 39, so it fits in 40 but not in 20. Two W need exactly 30, and a
// line that just fills the width is kept whole. In "AB \nAB" the blank would reach 22 in a width
// of 17, yet it adds no line. A width of 1 still places one glyph per line, so cutting always
// makes progress.
TEST_F(LabelBMFontTest, WrapsAtBlanksAndCutsWordsLongerThanTheWidth) {
    const WrapCase cases[] = {
        {"AB AB", 0.0f, 1}, {"AB AB", 1000.0f, 1}, {"AB AB", 20.0f, 2},   {"AB AB AB", 40.0f, 2},
        {"WWWW", 20.0f, 4}, {"WWWW", 30.0f, 2},    {"AB \nAB", 17.0f, 2}, {"A B", 1.0f, 2},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.width);
        LabelBMFont* label = LabelBMFont::create(c.text, mFont, c.width);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLineCount(), c.lines);
        EXPECT_FLOAT_EQ(label->getContentSize().height, static_cast<float>(kLineHeight * c.lines));
        // The limit can only hold when the widest glyph, W with an advance of 15, fits by itself.
        // This leaves out the unwrapped case and the width of 1.
        if (c.width > 0.0f && c.width >= kGlyphW.xAdvance) {
            EXPECT_LE(label->getContentSize().width, c.width);
            for (const V3F_C4B_T2F_Quad& q : label->getQuads()) EXPECT_LE(quadRect(q).getMaxX(), c.width);
        }
    }
}

// The font's metrics are in pixels and the label works in points. At factor 2, "AB" is 17 / 2 =
// 8.5 wide and 8 high, and the quad of A is 4 wide.
TEST_F(LabelBMFontTest, PixelValuesAreDividedByTheContentScaleFactor) {
    Director::getInstance()->setContentScaleFactor(2.0f);
    LabelBMFont* label = LabelBMFont::create("AB", mFont);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, advances({kGlyphA.xAdvance, kKerningAB, kGlyphB.xAdvance}) / 2.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, kLineHeight / 2.0f);
    EXPECT_FLOAT_EQ(quadRect(label->getQuads()[0]).size.width, kGlyphA.width / 2.0f);
}

TEST_F(LabelBMFontTest, SetStringEveryFrameReusesItsBuffers) {
    LabelBMFont* label = LabelBMFont::create("ABWABW", mFont);
    ASSERT_NE(label, nullptr);
    // The label starts with its longest text, six glyphs, so no later text needs more room. The
    // address must stay the same even after the empty text, which means that clearing the quads
    // must keep their storage.
    const V3F_C4B_T2F_Quad* buffer = label->getQuads().data();
    for (const char* text : {"AB", "", "WBA", "ABWABW", "B"}) {
        label->setString(text);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getQuads().data(), buffer) << "reallocated for " << text;
    }
}

struct ColorCase {
    Color3B color;
    std::uint8_t opacity;
    // When true, the colour channels are multiplied by the opacity; when false, only alpha carries
    // it.
    bool opacityModifiesRGB;
    Color4B expected;
};

// With opacity 128, the channel 200 becomes 200 * 128 / 255 = 100 after rounding down, and 100 and
// 50 become 50 and 25.
TEST_F(LabelBMFontTest, TintsAndFadesWithPremultipliedVertexColours) {
    const ColorCase cases[] = {
        {{200, 100, 50}, 255, true, {200, 100, 50, 255}},
        {{200, 100, 50}, 128, true, {100, 50, 25, 128}},
        {{200, 100, 50}, 128, false, {200, 100, 50, 128}},
        {{255, 255, 255}, 0, true, {0, 0, 0, 0}},
    };
    LabelBMFont* label = LabelBMFont::create("AB", mFont);
    ASSERT_NE(label, nullptr);
    for (const ColorCase& c : cases) {
        label->setOpacityModifyRGB(c.opacityModifiesRGB);
        label->setColor(c.color);
        label->setOpacity(c.opacity);
        EXPECT_EQ(label->getColor(), c.color);
        EXPECT_EQ(label->getOpacity(), c.opacity);
        // The text differs from the current one in each round, so the quads checked below were
        // laid out after the colour change and must carry the tint as well.
        label->setString(label->getString() == "AB" ? "BA" : "AB");
        for (const V3F_C4B_T2F_Quad& q : label->getQuads()) {
            EXPECT_EQ(q.tl.colors, c.expected);
            EXPECT_EQ(q.br.colors, c.expected);
        }
    }
}

/// Labels drawn through the director into an offscreen frame.
class LabelBMFontDrawTest : public LabelBMFontTest {
protected:
    void SetUp() override {
        LabelBMFontTest::SetUp();
        // A failed ASSERT returns from SetUp before the scene is created. The test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, kWidth, kHeight));
        mScene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        testsupport::endHeadlessGL(mGL);
        LabelBMFontTest::TearDown();
    }

    /// Number of lit pixels inside and outside `bounds` (world points = pixels here).
    std::pair<int, int> countLit(const std::vector<unsigned char>& frame, const Rect& bounds) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color4B c = mGL->pixel(frame, x, y);
                // Nearly black pixels count as unlit, so slight rounding in the blending is not
                // taken for ink.
                if (c.r + c.g + c.b < 30) continue;
                // Testing the pixel's middle avoids doubt about pixels that merely touch the edge
                // of the bounds.
                const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                (bounds.containsPoint(centre) ? inside : outside)++;
            }
        }
        return {inside, outside};
    }

    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    std::unique_ptr<testsupport::HeadlessGL> mGL;
    // Plain pointer to the scene started in SetUp; the fixture does not delete it.
    Scene* mScene = nullptr;
};

TEST_F(LabelBMFontDrawTest, DrawsItsGlyphsInsideItsBoundsAndNothingOutside) {
    LabelBMFont* label = LabelBMFont::create("AB\nWg", mFont);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    // With the anchor at the corner, the position is the label's bottom left. The text is 22 x 32,
    // so at scale 2 it covers (30, 40) to (74, 104) and fits in the 160 x 120 frame.
    label->setAnchorPoint(Vec2(0.0f, 0.0f));
    label->setPosition(Vec2(30.0f, 40.0f));
    label->setScale(2.0f);
    mScene->addChild(label);

    Renderer& renderer = *Director::getInstance()->getRenderer();
    // Counters are reset right before the frame so that they hold this frame only: four glyphs,
    // batched into one draw call.
    renderer.resetCounters();
    const std::vector<unsigned char> frame = mGL->renderFrame();
    EXPECT_EQ(renderer.getDrawCalls(), 1u);
    EXPECT_EQ(renderer.getQuadsDrawn(), 4u);

    const auto [inside, outside] = countLit(frame, label->boundingBox());
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    // The middle of every glyph is lit white.
    for (const V3F_C4B_T2F_Quad& q : label->getQuads()) {
        const Rect r = quadRect(q);
        // For W the middle is (7, 9) in the label, which scale 2 and the position turn into pixel
        // (44, 58).
        const Vec2 centre = label->convertToWorldSpace(Vec2(r.getMidX(), r.getMidY()));
        EXPECT_TRUE(testsupport::near(mGL->pixel(frame, static_cast<int>(centre.x), static_cast<int>(centre.y)),
                                      Color4B(255, 255, 255, 255), 8));
    }
}

TEST_F(LabelBMFontDrawTest, ColourAndOpacityReachThePixels) {
    LabelBMFont* label = LabelBMFont::create("W", mFont);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0.0f, 0.0f));
    label->setPosition(Vec2(20.0f, 20.0f));
    label->setScale(3.0f);
    mScene->addChild(label);
    const Rect glyph = quadRect(label->getQuads()[0]);
    const Vec2 centre = label->convertToWorldSpace(Vec2(glyph.getMidX(), glyph.getMidY()));
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);

    // The text is not set again in this test, so colour and opacity must reach glyphs that are
    // already laid out.
    label->setColor(Color3B(255, 0, 0));
    Color4B c = mGL->pixel(mGL->renderFrame(), x, y);
    EXPECT_TRUE(testsupport::near(c, Color4B(255, 0, 0, 255), 8));

    label->setColor(Color3B(255, 255, 255));
    // White at opacity 128 over the black background should give about 128 per channel; the
    // tolerance of 8 allows for rounding.
    label->setOpacity(128);
    c = mGL->pixel(mGL->renderFrame(), x, y);
    EXPECT_NEAR(c.r, 128, 8);
    EXPECT_NEAR(c.g, 128, 8);

    label->setOpacity(0);
    EXPECT_EQ(countLit(mGL->renderFrame(), label->boundingBox()).first, 0);
}

TEST_F(LabelBMFontDrawTest, FollowsItsParentThatMovedWhileItWasHidden) {
    Node* holder = Node::create();
    mScene->addChild(holder);
    LabelBMFont* label = LabelBMFont::create("W", mFont);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0.0f, 0.0f));
    holder->addChild(label);
    // This first frame draws the label at its old place, so a transform kept from it would show up
    // later.
    mGL->renderFrame();

    label->setVisible(false);
    holder->setPosition(Vec2(80.0f, 60.0f));
    mGL->renderFrame();
    label->setVisible(true);
    // The label sits at its holder's origin without scaling, so its box is 15 x 16 at (80, 60). A
    // stale transform would light pixels near the frame's corner, which count as outside.
    const auto [inside, outside] = countLit(mGL->renderFrame(), Rect(holder->getPosition(), label->getContentSize()));
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

}  // namespace
