// Image menu items built from cached sprite frames. The frames use a texture without GL storage,
// so no GL context is needed: the test follows which sprite the item shows.
#include <gtest/gtest.h>

#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/support/DirectorFixture.h"

namespace {

using namespace engine;

constexpr const char* kNormalFrame = "menu_test_normal.png";
constexpr const char* kSelectedFrame = "menu_test_selected.png";
constexpr const char* kDisabledFrame = "menu_test_disabled.png";

/// A texture object with no pixels behind it, enough for frames and sprites that are not drawn.
class BlankTexture : public Texture2D {
public:
    BlankTexture() = default;
};

class MenuItemImageTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        // The order of this list fixes the indices into mTextures: 0 is normal, 1 selected and 2
        // disabled, and the tests look textures up by them. Each frame gets its own texture, so a
        // texture pointer is enough to tell which image is shown.
        for (const char* name : {kNormalFrame, kSelectedFrame, kDisabledFrame}) {
            mTextures.emplace_back(new BlankTexture());
            mTextures.back()->release();  // the RefPtr keeps the only reference
            frames.addSpriteFrame(SpriteFrame::create(mTextures.back().get(), Rect(0, 0, 40, 20)), name);
        }
        mScene = Scene::create();
        Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }
    // The frame cache is a shared instance, not part of the fixture, so the three frames are taken
    // out again by name. The fixture's own texture references are dropped last, after the base
    // class has run its TearDown.
    void TearDown() override {
        for (const char* name : {kNormalFrame, kSelectedFrame, kDisabledFrame})
            SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
        DirectorTest::TearDown();
        mTextures.clear();
    }
    /// The texture of the item's image that is visible, or null when none is.
    static Texture2D* shownTexture(MenuItemImage* item) {
        Texture2D* shown = nullptr;
        int visible = 0;
        // An image the item does not have is null and is skipped. The cast below is unchecked, so
        // this helper is only for items whose images are Sprites.
        for (Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            if (image && image->isVisible()) {
                ++visible;
                shown = static_cast<Sprite*>(image)->getTexture();
            }
        }
        // Two images visible at once also give null, so a state change that shows the new image
        // without hiding the old one fails the comparison in the test.
        return visible == 1 ? shown : nullptr;
    }

    std::vector<RefPtr<Texture2D>> mTextures;
    Scene* mScene = nullptr;
};

}  // namespace

TEST_F(MenuItemImageTest, TouchShowsTheSelectedFrameAndReleaseActivates) {
    MenuItemImage* item = MenuItemImage::createWithFrameNames(kNormalFrame, kSelectedFrame, kDisabledFrame);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    int activations = 0;
    item->setCallback([&activations](Ref*) { ++activations; });
    item->setPosition(100, 100);  // covers x 80..120, y 90..110
    Menu* menu = Menu::createWithItem(item);
    // With the menu at the origin, the item's position is also its place in the window, so the
    // touch points below can be read against the range given above.
    menu->setPosition(0, 0);
    mScene->addChild(menu);
    Texture2D* normal = mTextures[0].get();
    Texture2D* selected = mTextures[1].get();
    Texture2D* disabled = mTextures[2].get();

    TouchDispatcher& touches = *Director::getInstance()->getTouchDispatcher();
    EXPECT_EQ(shownTexture(item), normal);
    touches.touchBegan(Vec2(115, 95));
    EXPECT_EQ(shownTexture(item), selected);
    // x = 130 is beyond the right edge at 120, while (85, 105) further down is inside again and
    // must select the item a second time.
    touches.touchMoved(Vec2(130, 95));
    EXPECT_EQ(shownTexture(item), normal) << "the finger left the item";
    touches.touchMoved(Vec2(85, 105));
    EXPECT_EQ(shownTexture(item), selected);
    touches.touchEnded(Vec2(85, 105));
    EXPECT_EQ(shownTexture(item), normal);
    EXPECT_EQ(activations, 1);

    item->setEnabled(false);
    EXPECT_EQ(shownTexture(item), disabled);
    touches.touchBegan(Vec2(100, 100));
    touches.touchEnded(Vec2(100, 100));
    EXPECT_EQ(activations, 1) << "a disabled item takes no touch";
}

TEST_F(MenuItemImageTest, MissingNormalImageGivesNoItemAndMissingOthersAreLeftOut) {
    // The normal image is required: a usable selected frame does not make up for it.
    EXPECT_EQ(MenuItemImage::createWithFrameNames("no_such_frame.png", kSelectedFrame), nullptr);
    EXPECT_EQ(MenuItemImage::create("no_such_image.png", ""), nullptr);
    MenuItemImage* item = MenuItemImage::createWithFrameNames(kNormalFrame, "no_such_frame.png", kDisabledFrame);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_NE(item->getDisabledImage(), nullptr);
    // Selecting an item without a selected image must not leave it blank, so exactly one image,
    // the normal one, has to stay visible.
    item->selected();
    EXPECT_EQ(shownTexture(item), mTextures[0].get()) << "the normal frame stands in for the missing one";
}
