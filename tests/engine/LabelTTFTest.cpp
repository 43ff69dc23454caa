/*
 * Checks LabelTTF with a system font, so expectations are ranges and relations between sizes, not
 * exact glyph metrics. LabelTTFTest makes the font folder known to FileUtils for the length of a
 * test, and its own tests only measure. LabelTTFDrawTest adds an offscreen GL frame and a scene;
 * most of its tests place a label, render a frame and examine the lit pixels. A last test runs
 * without either fixture to cover a label that has no texture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

using namespace engine;

namespace {

/// The DejaVu fonts of the system, reached through the search paths as the game reaches its own.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
// A bare file name, so it is found only while the font folder is among the search paths.
constexpr const char* kFont = "DejaVuSans.ttf";
constexpr float kFontSize = 20.0f;

class LabelTTFTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        FileUtils& files = FileUtils::getInstance();
        // Saved before the folder is added, because FileUtils is shared by all tests in the
        // process and TearDown puts this list back.
        mSavedPaths = files.getSearchPaths();
        files.addSearchPath(kFontFolder);
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(mSavedPaths);
        DirectorTest::TearDown();
    }

    std::vector<std::string> mSavedPaths;
};

TEST_F(LabelTTFTest, MissingFontGivesNoLabel) {
    EXPECT_EQ(LabelTTF::create("Hello", "no-such-font.ttf", kFontSize), nullptr);
    EXPECT_EQ(LabelTTF::create("Hello", "no-such-font.ttf", kFontSize, Size(100, 50), TextAlignment::Left), nullptr);
}

TEST_F(LabelTTFTest, ContentSizeIsTheTextsBoundsAndGrowsWithTheText) {
    LabelTTF* label = LabelTTF::create("H", kFont, kFontSize);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 0.0f);
    // One line of this 20 point font must be at least 20 and less than 32 high.
    EXPECT_GE(one.height, kFontSize);
    EXPECT_LT(one.height, kFontSize * 1.6f);

    float lastWidth = one.width;
    for (const char* text : {"Hi", "Hello", "Hello world"}) {
        label->setString(text);
        EXPECT_GT(label->getContentSize().width, lastWidth) << text;
        // The height belongs to the line, not to the letters in it, so texts with and without
        // descenders or tall letters measure the same.
        EXPECT_FLOAT_EQ(label->getContentSize().height, one.height) << text;
        lastWidth = label->getContentSize().width;
    }
    label->setString("Hello\nworld");
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_GT(label->getContentSize().height, 1.8f * one.height);
    // Empty text has no size at all, not the height of one empty line.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

// Once both dimensions are given, the content size is that box and a new text must not change it.
TEST_F(LabelTTFTest, DimensionsAreTheContentSize) {
    LabelTTF* label = LabelTTF::create("Hi", kFont, kFontSize, Size(200.0f, 50.0f), TextAlignment::Right);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(200.0f, 50.0f));
    label->setString("A longer text that still fits");
    EXPECT_EQ(label->getContentSize(), Size(200.0f, 50.0f));
}

TEST_F(LabelTTFTest, WrapsWordsInsideTheWidth) {
    LabelTTF* single = LabelTTF::create("word", kFont, kFontSize);
    ASSERT_NE(single, nullptr);
    const float lineHeight = single->getContentSize().height;

    // A height of 0 leaves the height to the text while the width stays fixed: the content is 120
    // wide even if no line fills it.
    LabelTTF* wrapped =
        LabelTTF::create("word word word word word word", kFont, kFontSize, Size(120.0f, 0.0f), TextAlignment::Left);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GE(wrapped->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 120.0f);
    EXPECT_GT(wrapped->getContentSize().height, lineHeight * static_cast<float>(wrapped->getLineCount() - 1));

    // A word wider than the box is cut instead of overflowing it.
    LabelTTF* cut = LabelTTF::create("WWWWWWWWWWWW", kFont, kFontSize, Size(60.0f, 0.0f), TextAlignment::Left);
    ASSERT_NE(cut, nullptr);
    EXPECT_GE(cut->getLineCount(), 3u);
}

TEST_F(LabelTTFTest, RendersAtTheContentScaleFactorButKeepsItsSizeInPoints) {
    // Created before the factor changes, so it serves as the reference at factor 1.
    LabelTTF* standard = LabelTTF::create("Hello", kFont, kFontSize);
    ASSERT_NE(standard, nullptr);
    Director::getInstance()->setContentScaleFactor(2.0f);
    LabelTTF* sharp = LabelTTF::create("Hello", kFont, kFontSize);
    ASSERT_NE(sharp, nullptr);
    // The size in points may differ slightly because glyphs are measured at another pixel size; 2
    // points are allowed.
    EXPECT_NEAR(sharp->getContentSize().width, standard->getContentSize().width, 2.0f);
    EXPECT_NEAR(sharp->getContentSize().height, standard->getContentSize().height, 2.0f);
}

/// TrueType labels drawn into an offscreen frame.
class LabelTTFDrawTest : public LabelTTFTest {
protected:
    void SetUp() override {
        LabelTTFTest::SetUp();
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, kWidth, kHeight));
        mScene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        testsupport::endHeadlessGL(mGL);
        LabelTTFTest::TearDown();
    }

    /// The box around every lit pixel of `frame` (empty size when nothing is lit).
    Rect inkBounds(const std::vector<unsigned char>& frame) const {
        // The minimum starts beyond the frame and the maximum below it, so the first lit pixel
        // replaces both. A maximum still at -1 means that nothing was lit.
        int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color4B c = mGL->pixel(frame, x, y);
                // Leaves out the faintest edge pixels of the smoothed glyphs, so they do not widen
                // the box.
                if (c.r + c.g + c.b < 60) continue;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        if (maxX < 0) return Rect();
        // Both end pixels belong to the box, hence the + 1: lit columns 3 to 5 are 3 wide.
        return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxY - minY + 1));
    }

    // Anchors the label at its bottom left corner so that position is where its box begins, and
    // adds it to the running scene, without which it would not be drawn.
    LabelTTF* place(LabelTTF* label, const Vec2& position) {
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        label->setPosition(position);
        mScene->addChild(label);
        return label;
    }

    // Shared edges count as inside.
    static bool contains(const Rect& outer, const Rect& inner) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;
    std::unique_ptr<testsupport::HeadlessGL> mGL;
    Scene* mScene = nullptr;
};

TEST_F(LabelTTFDrawTest, DrawsInsideItsBoundsAndNothingOutside) {
    LabelTTF* label = place(LabelTTF::create("Hello", kFont, kFontSize), Vec2(40.0f, 30.0f));
    ASSERT_NE(label->getTexture(), nullptr);
    const Rect ink = inkBounds(mGL->renderFrame());
    // The ink must span over half the width, so an empty or nearly empty frame cannot pass.
    EXPECT_GT(ink.size.width, label->getContentSize().width * 0.5f);
    EXPECT_TRUE(contains(label->boundingBox(), ink));
}

struct AlignmentCase {
    TextAlignment horizontal;
    VerticalTextAlignment vertical;
    /// Which third of the box (0, 1, 2 from the left / from the bottom) holds the ink.
    float column;
    float row;
};

TEST_F(LabelTTFDrawTest, PlacesTheTextInsideItsDimensionsByTheAlignment) {
    const AlignmentCase cases[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, 0, 2},
        {TextAlignment::Center, VerticalTextAlignment::Center, 1, 1},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, 2, 0},
    };
    const Size box(240.0f, 120.0f);
    const Vec2 origin(40.0f, 40.0f);
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.horizontal));
        LabelTTF* label = place(LabelTTF::create("ii", kFont, kFontSize, box, c.horizontal, c.vertical), origin);
        ASSERT_NE(label, nullptr);
        const Rect ink = inkBounds(mGL->renderFrame());
        // Taken out before the checks so that this label's ink does not appear in the next case's
        // frame.
        label->removeFromParent();
        ASSERT_GT(ink.size.width, 0.0f);
        // The 240 x 120 box is split into cells of 80 x 40. Right and bottom is column 2, row 0,
        // which is the cell from (200, 40) to (280, 80).
        const Rect third(origin.x + box.width / 3.0f * c.column, origin.y + box.height / 3.0f * c.row, box.width / 3.0f,
                         box.height / 3.0f);
        EXPECT_TRUE(contains(third, ink)) << "ink at " << ink.origin.x << "," << ink.origin.y;
    }
}

TEST_F(LabelTTFDrawTest, WrappedTextStaysInsideTheWidth) {
    LabelTTF* label = place(LabelTTF::create("one two three four five six seven", kFont, kFontSize, Size(100.0f, 0.0f),
                                             TextAlignment::Center),
                            Vec2(50.0f, 20.0f));
    const Rect ink = inkBounds(mGL->renderFrame());
    EXPECT_GE(label->getLineCount(), 3u);
    EXPECT_TRUE(contains(label->boundingBox(), ink));
    // Ink over more than 0.6 of the height shows that several lines were drawn, not just the
    // first.
    EXPECT_GT(ink.size.height, label->getContentSize().height * 0.6f);
}

// The draw fixture is used for its GL context, since the label is never added to the scene.
// Setting an equal text must keep the same texture.
TEST_F(LabelTTFDrawTest, RendersAgainOnlyWhenTheTextChanges) {
    LabelTTF* label = LabelTTF::create("Score", kFont, kFontSize);
    ASSERT_NE(label, nullptr);
    Texture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    label->setString("Score");
    EXPECT_EQ(label->getTexture(), first);
    const float width = label->getContentSize().width;
    label->setString("Score 100");
    // The new pointer is not compared with the old one, as a freed address can be used again; the
    // greater width shows that the text was laid out anew.
    EXPECT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, width);
}

TEST_F(LabelTTFDrawTest, ColourTintsTheWhiteGlyphs) {
    LabelTTF* label = place(LabelTTF::create("MMMM", kFont, 40.0f), Vec2(20.0f, 20.0f));
    label->setColor(Color3B(0, 255, 0));
    const std::vector<unsigned char> frame = mGL->renderFrame();
    int green = 0, other = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color4B c = mGL->pixel(frame, x, y);
            // Only nearly full green counts as glyph. White texels times (0, 255, 0) leave red and
            // blue at 0, even on smoothed edges, so no pixel may show either.
            if (c.g > 200) ++green;
            if (c.r > 20 || c.b > 20) ++other;
        }
    }
    EXPECT_GT(green, 50);
    EXPECT_EQ(other, 0);
}

TEST(LabelTTFWithoutGLTest, MeasuresButHasNoTexture) {
    // Starts from a fresh director, so nothing set up by an earlier test is left in it.
    Director::destroyInstance();
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.addSearchPath(kFontFolder);
    LabelTTF* label = LabelTTF::create("Hello", kFont, kFontSize);
    // Restored before the first ASSERT, which would leave the test early and skip a later restore.
    files.setSearchPaths(saved);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    // Objects waiting in the pool are released while the director still exists, so the label is
    // not used beyond this point.
    AutoreleasePool::getInstance().clear();
    Director::destroyInstance();
}

}  // namespace
