// Sprite sheets: a tiny sheet written by the test (PNG and property list) is loaded, its
// upright, rotated and trimmed frames are read and drawn; missing and damaged input fails
// softly, and a frame that does not lie on its texture or carries numbers that are not finite
// is skipped.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Plist.h"
#include "engine/renderer/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine/RenderFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kCyan;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::kWhite;
using rendertest::kYellow;
using testsupport::near;

// Transparent filler for the sheet's empty cells, so a frame read with the wrong rectangle shows
// up as missing colour instead of as a neighbour's.
constexpr Color4B kClear{0, 0, 0, 0};

// The sheet, 8 x 4 pixels (rows from the top):
//   columns 0-1, rows 0-1: "square.png", red green / blue white, upright;
//   columns 2-4, rows 0-1: "tall.png", a 2 x 3 picture (red green / blue white / yellow cyan)
//   stored turned clockwise, so its rows read yellow blue red / cyan white green;
//   columns 5-6, row 0: "trimmed.png", two red pixels cut out of a 4 x 4 original.
const Color4B kSheet[4][8] = {
    {kRed, kGreen, kYellow, kBlue, kRed, kRed, kRed, kClear},
    {kBlue, kWhite, kCyan, kWhite, kGreen, kClear, kClear, kClear},
    {kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear},
    {kClear, kClear, kClear, kClear, kClear, kClear, kClear, kClear},
};

// The entries differ on purpose. The numbers of "tall.png" have spaces after the commas and the
// others do not, so both spellings must parse. Its frame size is that of the upright picture, 2 x
// 3, although it covers 3 x 2 pixels of the sheet. "broken.png" has an origin without a size,
// which must cost only that entry and not the whole sheet.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>square.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{2,2}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{2,2}</string>
    </dict>
    <key>tall.png</key>
    <dict>
      <key>frame</key><string>{{2, 0}, {2, 3}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{2,3}</string>
    </dict>
    <key>trimmed.png</key>
    <dict>
      <key>frame</key><string>{{5,0},{2,1}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{4,4}</string>
    </dict>
    <key>broken.png</key>
    <dict>
      <key>frame</key><string>{{5,0}}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>textureFileName</key><string>sheet.png</string>
    <key>size</key><string>{8,4}</string>
  </dict>
</dict>
</plist>
)";

// Each test finds a fresh sheet on disk but loads it itself, so the tests can also try other
// property lists in the same directory.
class SpriteFrameCacheTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        std::vector<unsigned char> pixels;
        // Rows go out top first, the order in which a PNG stores them, so kSheet reads like the
        // picture on the sheet.
        for (const auto& row : kSheet)
            for (const Color4B& c : row) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        // The arguments are width 8, height 4, 4 channels and a stride of 8 * 4 = 32 bytes. The
        // writer returns 0 on failure, and the assertion then stops the set-up before a test can
        // blame the cache.
        ASSERT_NE(stbi_write_png(mDir.file("sheet.png").c_str(), 8, 4, 4, pixels.data(), 8 * 4), 0);
        testsupport::writeFile(mDir.file("sheet.plist"), kPlist);
    }

    void TearDown() override {
        // The cache is a singleton and outlives the fixture. Frames left in it would be found by a
        // later test, such as the one that expects no "square.png" after failed loads.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        RenderFixture::TearDown();
    }

    /// The colour of picture pixel (column, row) of a sprite drawn at scale 8 from (0, 0).
    Color4B texelOnScreen(const std::vector<unsigned char>& frame, int column, int row, int pictureHeight) {
        // Rows count from the top but pixel() counts y from the bottom, hence the subtraction; the
        // 4 aims at the middle of the 8 x 8 block. With a picture 3 high, row 0 gives y = 24 - 1 -
        // 4 = 19 and row 2 gives y = 3. pictureHeight must be the sprite's full untrimmed height,
        // or all rows shift.
        return pixel(frame, column * 8 + 4, pictureHeight * 8 - 1 - (row * 8 + 4));
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the files another one
    // wrote.
    testsupport::TempDir mDir;
};

TEST_F(SpriteFrameCacheTest, SheetFramesCarryRectanglesRotationOffsetAndSize) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(mDir.file("sheet.plist")));
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The values are those of kPlist, unchanged: a rotated frame reports its upright size of 2 x 3
    // with the flag set, not the 3 x 2 area it takes up on the sheet.
    const Case cases[] = {
        {"square.png", {0, 0, 2, 2}, false, {0, 0}, {2, 2}},
        {"tall.png", {2, 0, 2, 3}, true, {0, 0}, {2, 3}},
        {"trimmed.png", {5, 0, 2, 1}, false, {1, -1}, {4, 4}},
    };
    SpriteFrame* square = nullptr;
    for (const Case& c : cases) {
        SpriteFrame* frame = cache.spriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        // Remembers the first case's frame, "square.png", to compare the pointer itself after the
        // second load.
        if (!square) square = frame;
        EXPECT_EQ(frame->getRectInPixels(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSizeInPixels(), c.original) << c.name;
    }
    // The damaged entry is left out although the load as a whole succeeded; it looks the same to a
    // caller as a name that was never listed.
    EXPECT_EQ(cache.spriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("missing.png"), nullptr);
    // Frames of one sheet share one texture object, not a copy each.
    EXPECT_EQ(cache.spriteFrameByName("square.png")->getTexture(), cache.spriteFrameByName("tall.png")->getTexture());

    // A second load of the same sheet keeps the frames it made.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(mDir.file("sheet.plist")));
    // Compares identity, not content: a reload that replaced the frame with an equal one would
    // fail here.
    EXPECT_EQ(cache.spriteFrameByName("square.png"), square);

    cache.removeSpriteFrameByName("square.png");
    EXPECT_EQ(cache.spriteFrameByName("square.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("square.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UprightAndRotatedFramesDrawTheirPictures) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(mDir.file("sheet.plist")));
    // Expected pictures as [row][column] from the top left. Picture pixel (column, row) of the
    // rotated frame lies at sheet column 4 - row, sheet row column: (0, 0) is the red at column 4,
    // row 0, and (1, 2) is the cyan at column 2, row 1.
    const Color4B tall[3][2] = {{kRed, kGreen}, {kBlue, kWhite}, {kYellow, kCyan}};
    const Color4B square[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};

    Sprite* sprite = Sprite::createWithSpriteFrameName("tall.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 3));
    // Nearest sampling keeps each magnified pixel a flat block. The sampled point lies 4.5 / 8 =
    // 0.5625 into its texel, so linear filtering would mix in about a sixteenth of the neighbour,
    // far more than the tolerance of 2.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(8);
    mScene->addChild(sprite);
    auto frame = render();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_PRED3(near, texelOnScreen(frame, column, row, 3), tall[row][column], 2) << column << "," << row;

    // Flipped horizontally, the rotated picture is mirrored like any other.
    sprite->setFlipX(true);
    // The picture's columns run down the sheet for a rotated frame, so the flip has to swap the
    // other texture axis than for an upright one. Swapping the wrong one would turn the rows over
    // instead of the columns.
    frame = render();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_PRED3(near, texelOnScreen(frame, column, row, 3), tall[row][1 - column], 2) << column << "," << row;

    sprite->setFlipX(false);
    // Goes from a rotated frame to an upright one of another size on the same sprite, so neither
    // the rotation nor the old height may linger.
    sprite->setDisplayFrame(SpriteFrameCache::getInstance().spriteFrameByName("square.png"));
    frame = render();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_PRED3(near, texelOnScreen(frame, column, row, 2), square[row][column], 2) << column << "," << row;
    // With height 3 this samples y = 19, above the new picture's 2 * 8 = 16 pixels, where the top
    // row of the old picture was.
    EXPECT_PRED3(near, texelOnScreen(frame, 0, 0, 3), kBlack, 2);
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameIsPlacedInsideItsOriginalSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(mDir.file("sheet.plist")));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the original size, not the 2 x 1 that was kept, so its anchor and layout
    // are the same as without trimming.
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    sprite->getTexture()->setAliasTexParameters();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(8);
    mScene->addChild(sprite);
    auto frame = render();
    // The 2 x 1 picture is centred, then moved right by 1 and down by 1: columns 2-3, row 2 of
    // the 4 x 4 original (rows from the top).
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // Across, (4 - 2) / 2 + 1 = 2 gives columns 2 and 3. Upwards, (4 - 1) / 2 - 1 = 0.5,
            // so the picture covers screen rows 4 to 11 from the bottom. The samples for row 2 (y
            // = 11) and row 3 (y = 3) fall just inside and just outside it, so moving the sample
            // point in texelOnScreen can break this check.
            const bool red = row == 2 && column >= 2;
            EXPECT_PRED3(near, texelOnScreen(frame, column, row, 4), red ? kRed : kBlack, 2) << column << "," << row;
        }
}

TEST_F(SpriteFrameCacheTest, SheetsLoadedTogetherDrawAsSheetsLoadedOneByOne) {
    // A second sheet: the picture with its first two rows swapped, under its own frame names, so
    // that a frame drawn from the wrong sheet's texture shows.
    std::vector<unsigned char> flipped;
    for (int row : {1, 0, 2, 3})
        for (const Color4B& c : kSheet[row]) flipped.insert(flipped.end(), {c.r, c.g, c.b, c.a});
    ASSERT_NE(stbi_write_png(mDir.file("other.png").c_str(), 8, 4, 4, flipped.data(), 8 * 4), 0);
    std::string other = kPlist;
    other.replace(other.find("sheet.png"), 9, "other.png");
    other.replace(other.find("<key>square.png"), 15, "<key>flipped.png");
    testsupport::writeFile(mDir.file("other.plist"), other);
    const Color4B flippedSquare[2][2] = {{kBlue, kWhite}, {kRed, kGreen}};
    const Color4B square[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};

    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    const std::vector<std::string> sheets = {mDir.file("sheet.plist"), mDir.file("absent.plist"),
                                             mDir.file("other.plist"), mDir.file("sheet.plist")};
    EXPECT_FALSE(cache.addSpriteFramesWithFiles(sheets)) << "one of them is missing";
    ASSERT_NE(cache.spriteFrameByName("square.png"), nullptr);
    ASSERT_NE(cache.spriteFrameByName("flipped.png"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("square.png")->getTexture(),
              cache.spriteFrameByName("flipped.png")->getTexture());
    EXPECT_EQ(cache.spriteFrameByName("square.png")->getTexture(),
              TextureCache::getInstance().addImage(mDir.file("sheet.png")))
        << "the texture cache holds the texture decoded ahead";
    EXPECT_TRUE(cache.addSpriteFramesWithFiles({mDir.file("sheet.plist"), mDir.file("other.plist")}))
        << "loaded sheets load nothing again";

    for (const auto& [name, picture] : {std::pair{"square.png", &square}, std::pair{"flipped.png", &flippedSquare}}) {
        SCOPED_TRACE(name);
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr);
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setScale(8);
        mScene->addChild(sprite);
        const auto frame = render();
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                EXPECT_PRED3(near, texelOnScreen(frame, column, row, 2), (*picture)[row][column], 2)
                    << column << "," << row;
        mScene->removeChild(sprite, true);
    }
}

TEST_F(SpriteFrameCacheTest, MissingOrDamagedSheetsLoadNothing) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile(mDir.file("absent.plist")));

    // The first 300 characters end inside the "square.png" entry, leaving its elements unclosed.
    testsupport::writeFile(mDir.file("damaged.plist"), std::string(kPlist).substr(0, 300));
    EXPECT_FALSE(cache.addSpriteFramesWithFile(mDir.file("damaged.plist")));

    std::string noTexture = kPlist;
    // Replaces the 9 characters of "sheet.png", which occurs only in the metadata, so the list
    // stays well formed and just its image is missing.
    noTexture.replace(noTexture.find("sheet.png"), 9, "gone.png");
    testsupport::writeFile(mDir.file("notexture.plist"), noTexture);
    EXPECT_FALSE(cache.addSpriteFramesWithFile(mDir.file("notexture.plist")));
    // The frame entries of the last list are valid, so a loader that stored frames before it had
    // the texture would leave this one behind.
    EXPECT_EQ(cache.spriteFrameByName("square.png"), nullptr);
}

TEST(SpriteSheetReader, KeepsOnlyFramesWithFiniteNumbersThatLieOnTheTexture) {
    // Sheets found by fuzz_sprite_sheet: rectangles past the texture's edge (a rotated frame is
    // stored height x width), infinite or not-a-number values and negative positions once made
    // frames whose texture coordinates reach outside the texture.
    struct Case {
        const char* name;
        const char* frame;
        bool rotated;
        const char* offset;      // null: no "offset"
        const char* sourceSize;  // null: no "sourceSize"
        bool kept;
    };
    const Case cases[] = {
        {"whole", "{{0,0},{8,4}}", false, "{0,0}", "{8,4}", true},
        {"corner", "{{6,2},{2,2}}", false, nullptr, nullptr, true},
        {"turned_inside", "{{4,0},{4,4}}", true, "{1,-1}", "{6,6}", true},
        {"empty", "{{8,4},{0,0}}", false, nullptr, "{0,0}", true},
        {"past_right", "{{7,0},{2,1}}", false, nullptr, nullptr, false},
        {"past_bottom", "{{0,3},{1,2}}", false, nullptr, nullptr, false},
        {"wide_upright", "{{0,0},{8,1}}", false, nullptr, nullptr, true},
        {"wide_turned", "{{0,0},{8,1}}", true, nullptr, nullptr, false},
        {"tall_turned", "{{0,0},{1,8}}", true, nullptr, nullptr, true},
        {"tall_upright", "{{0,0},{1,8}}", false, nullptr, nullptr, false},
        {"negative_x", "{{-1,0},{1,1}}", false, nullptr, nullptr, false},
        {"negative_width", "{{1,0},{-1,1}}", false, nullptr, nullptr, false},
        {"infinite", "{{0,0},{1e39,1}}", false, nullptr, nullptr, false},
        {"not_a_number", "{{0,0},{+nan,1}}", false, nullptr, nullptr, false},
        {"offset_infinite", "{{0,0},{1,1}}", false, "{-inf,0}", nullptr, false},
        {"offset_short", "{{0,0},{1,1}}", false, "{3}", nullptr, false},
        {"source_not_a_number", "{{0,0},{1,1}}", false, nullptr, "{nan,1}", false},
        {"source_negative", "{{0,0},{1,1}}", false, nullptr, "{-2,1}", false},
        {"too_few_numbers", "{{0,0},{1}}", false, nullptr, nullptr, false},
    };
    PlistValue::Dict frames;
    for (const Case& c : cases) {
        PlistValue::Dict entry{{"frame", PlistValue::makeString(c.frame)},
                               {"rotated", PlistValue::makeBool(c.rotated)}};
        if (c.offset) entry["offset"] = PlistValue::makeString(c.offset);
        if (c.sourceSize) entry["sourceSize"] = PlistValue::makeString(c.sourceSize);
        frames[c.name] = PlistValue::makeDict(std::move(entry));
    }
    const PlistValue sheet = PlistValue::makeDict({{"frames", PlistValue::makeDict(std::move(frames))}});
    const SpriteFrameCache::SheetFrames read = SpriteFrameCache::readSheetFrames(sheet, Size(8, 4), "test.plist");
    for (const Case& c : cases) EXPECT_EQ(read.count(c.name), c.kept ? 1u : 0u) << c.name;

    const SpriteFrameCache::SheetFrame& turned = read.at("turned_inside");
    EXPECT_EQ(turned.rect, Rect(4, 0, 4, 4));
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.offset, Vec2(1, -1));
    EXPECT_EQ(turned.originalSize, Size(6, 6));
    EXPECT_EQ(read.at("corner").offset, Vec2());
    EXPECT_EQ(read.at("corner").originalSize, Size(2, 2));
}

TEST_F(SpriteFrameCacheTest, AFrameOffTheLoadedTextureIsNotCached) {
    // The texture's own size counts, not the sheet's "size": the 8 x 4 image keeps a frame
    // at column 7 two pixels wide out even when the metadata claims a larger texture.
    std::string sheet = kPlist;
    sheet.replace(sheet.find("{8,4}"), 5, "{64,64}");
    sheet.replace(sheet.find("{{5,0},{2,1}}"), 13, "{{7,0},{2,1}}");
    testsupport::writeFile(mDir.file("wide.plist"), sheet);
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(mDir.file("wide.plist")));
    EXPECT_EQ(cache.spriteFrameByName("trimmed.png"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("square.png"), nullptr);
    EXPECT_NE(cache.spriteFrameByName("tall.png"), nullptr);
}

}  // namespace
