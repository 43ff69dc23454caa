#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuFocus.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "tests/ui/UITestSupport.h"
#include "ui/FMButton.h"
#include "ui/VerticalScrollableMenu.h"

using namespace engine;
using uitest::Recorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFriction = VerticalScrollableMenu::kFriction;
const Size kItemSize(100.0f, 50.0f);
constexpr float kPadding = 10.0f;
/// The visible rectangle of the logic tests: 200 points high, across the 640 x 960 design area
/// of a director without a view. The items sit in the middle (x 270 to 370); drags start at
/// x = kDragX, beside them.
const Rect kVisible(0.0f, 100.0f, 640.0f, 200.0f);
constexpr float kDragX = 40.0f;

/// A scrolling menu in a running scene, its items plain menu items of 100 x 50 points that
/// report their activation, a hand clock for the touch samples, and touches fed through the
/// director's dispatcher.
class ScrollMenuTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        VerticalScrollableMenu::setClock([this] { return mNow; });
        mScene = Scene::create();
        Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }
    void TearDown() override {
        VerticalScrollableMenu::setClock(nullptr);
        AutoreleasePool::getInstance().clear();
        Director::destroyInstance();
        DirectorTest::TearDown();
    }

    /// A menu of `count` items, aligned (so the first item's top is on the rectangle's top).
    VerticalScrollableMenu* makeMenu(int count, const Rect& visible = kVisible) {
        VerticalScrollableMenu* menu = VerticalScrollableMenu::verticalScrollableMenu(visible);
        for (int i = 0; i < count; ++i) {
            MenuItem* item = MenuItem::create(&mRecorder, menuSelector(&Recorder::activated));
            item->setContentSize(kItemSize);
            item->setTag(i);
            menu->addChild(item);
        }
        menu->alignItemsVerticallyWithPadding(kPadding);
        mScene->addChild(menu);
        return menu;
    }

    TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }
    /// World position of item `index`'s centre.
    static Vec2 itemCentre(VerticalScrollableMenu* menu, int index) {
        Node* item = menu->getChildByTag(index);
        return menu->convertToWorldSpace(item->getPosition());
    }

    /// A drag from `from` in `moves` equal vertical steps of `step` points, `msPerMove` apart,
    /// then the release at the last point `holdMs` later.
    void drag(const Vec2& from, int moves, float step, std::uint32_t msPerMove, std::uint32_t holdMs = 0) {
        touches().touchBegan(from);
        Vec2 at = from;
        for (int i = 0; i < moves; ++i) {
            mNow += msPerMove;
            at.y += step;
            touches().touchMoved(at);
        }
        mNow += holdMs;
        touches().touchEnded(at);
    }

    /// Runs frames until the column rests (at most `limit`); returns how many ran.
    int runUntilAtRest(VerticalScrollableMenu* menu, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            runFrames(1);
            if (menu->getVelocity() == 0.0f && menu->getPositionY() >= menu->getMinPosition() &&
                menu->getPositionY() <= menu->getMaxPosition())
                return i;
        }
        return limit;
    }

    Scene* mScene = nullptr;
    Recorder mRecorder;
    std::uint32_t mNow = 5000;
};

/// True when item `index` lies wholly inside the visible rectangle (screen points).
bool wholeInView(VerticalScrollableMenu* menu, int index) {
    const Rect row = menu->nodeToWorldTransform().apply(static_cast<MenuItem*>(menu->getChildByTag(index))->rect());
    const Rect& r = menu->getVisibleRect();
    constexpr float kSlack = 1e-3f;
    return row.getMinY() >= r.getMinY() - kSlack && row.getMaxY() <= r.getMaxY() + kSlack;
}

TEST_F(ScrollMenuTest, TheKeyboardFocusScrollsEachRowWhollyIntoViewAndTheColumnStaysThere) {
    // The column straight in the scene, and inside a parent moved sideways (as the store's panel
    // slides in): the visible rectangle is in screen points either way.
    for (const bool offsetParent : {false, true}) {
        SCOPED_TRACE(offsetParent ? "moved parent" : "in the scene");
        mScene->removeAllChildren();
        VerticalScrollableMenu* menu = makeMenu(10);
        if (offsetParent) {
            menu->retain();
            mScene->removeChild(menu, false);
            Node* parent = Node::create();
            parent->setPosition(Vec2(30.0f, 0.0f));
            mScene->addChild(parent);
            parent->addChild(menu);
            menu->release();
        }
        runFrames(1);
        MenuFocus& focus = *Director::getInstance()->getMenuFocus();
        focus.clear();
        EXPECT_EQ(focus.focusableItems(true).size(), 3u) << "three of the 60-point rows lie in the 200-point view";
        EXPECT_EQ(focus.focusableItems().size(), 10u) << "the others can be scrolled to";
        for (int row = 0; row < 10; ++row) {
            ASSERT_TRUE(focus.move(FocusDirection::Down));
            ASSERT_EQ(focus.getFocusedItem(), menu->getChildByTag(row));
            EXPECT_TRUE(wholeInView(menu, row)) << "row " << row;
            EXPECT_GE(menu->getPositionY(), menu->getMinPosition() - 1e-3f);
            EXPECT_LE(menu->getPositionY(), menu->getMaxPosition() + 1e-3f);
            const float y = menu->getPositionY();
            runFrames(5);
            EXPECT_FLOAT_EQ(menu->getPositionY(), y) << "at rest where the focus put it";
        }
        EXPECT_FLOAT_EQ(menu->getPositionY(), menu->getMaxPosition()) << "the last row on the bottom edge";
        for (int row = 8; row >= 0; --row) {
            focus.move(FocusDirection::Up);
            EXPECT_TRUE(wholeInView(menu, row)) << "row " << row;
        }
        EXPECT_FLOAT_EQ(menu->getPositionY(), menu->getMinPosition()) << "back to the first row on the top edge";
    }
}

TEST_F(ScrollMenuTest, AFocusedRowOutOfViewIsScrolledInBeforeItIsPressedAndActivated) {
    VerticalScrollableMenu* menu = makeMenu(10);
    runFrames(1);
    MenuFocus& focus = *Director::getInstance()->getMenuFocus();
    for (int i = 0; i < 6; ++i) focus.move(FocusDirection::Down);
    ASSERT_EQ(focus.getFocusedItem(), menu->getChildByTag(5));
    // A drag takes the row out of view again.
    menu->setPositionY(menu->getMinPosition());
    ASSERT_FALSE(wholeInView(menu, 5));
    EXPECT_EQ(focus.getFocusedItem(), menu->getChildByTag(5)) << "a row out of view keeps the focus";
    ASSERT_TRUE(focus.activate());
    EXPECT_TRUE(wholeInView(menu, 5));
    runFrames(static_cast<int>(std::lround(MenuFocus::kPressSeconds * 60.0f)));
    ASSERT_EQ(mRecorder.events, std::vector<std::string>({"activate"}));
    EXPECT_EQ(mRecorder.senders.front(), menu->getChildByTag(5));
}

TEST_F(ScrollMenuTest, BoundsAreTheTopAndBottomAlignedPositionsAndAligningPutsTheFirstItemOnTop) {
    VerticalScrollableMenu* menu = makeMenu(10);
    // Ten items of 50 with gaps of 10: a column of 590 points in a window of 200.
    const float column = 10 * kItemSize.height + 9 * kPadding;
    EXPECT_FLOAT_EQ(menu->getMaxPosition() - menu->getMinPosition(), column - kVisible.size.height);
    EXPECT_FLOAT_EQ(menu->getPositionY(), menu->getMinPosition());
    const Vec2 first = itemCentre(menu, 0);
    EXPECT_FLOAT_EQ(first.y + kItemSize.height / 2, kVisible.getMaxY());

    menu->setPositionY(menu->getMaxPosition());
    EXPECT_FLOAT_EQ(itemCentre(menu, 9).y - kItemSize.height / 2, kVisible.getMinY());
}

TEST_F(ScrollMenuTest, AFlingSlowsDownByFrictionToAStopInsideTheBounds) {
    VerticalScrollableMenu* menu = makeMenu(10);
    const float start = menu->getPositionY();
    // Five moves of 10 points, 10 ms apart: 50 points in 50 ms, a fling of 1000 points/s.
    drag(Vec2(kDragX, 150.0f), 5, 10.0f, 10);
    EXPECT_FLOAT_EQ(menu->getPositionY(), start + 50.0f);
    ASSERT_NEAR(menu->getVelocity(), 1000.0f, 1e-3f);
    EXPECT_TRUE(mRecorder.events.empty());

    float previous = menu->getVelocity();
    float expectedY = menu->getPositionY();
    int frames = 0;
    while (menu->getVelocity() != 0.0f && frames < 100) {
        runFrames(1);
        ++frames;
        const float v = menu->getVelocity();
        EXPECT_NEAR(previous - v, std::min(previous, kFriction * kFrame), 1e-3f) << "frame " << frames;
        expectedY += v * kFrame;
        previous = v;
    }
    // 1000 points/s lose 50 each frame: 20 frames, sum of (1000 - 50 k) / 60 for k = 1..20.
    EXPECT_EQ(frames, 20);
    EXPECT_NEAR(menu->getPositionY(), start + 50.0f + (20000.0f - 50.0f * 210.0f) / 60.0f, 1e-2f);
    EXPECT_NEAR(menu->getPositionY(), expectedY, 1e-2f);
    const float rest = menu->getPositionY();
    runFrames(30);
    EXPECT_EQ(menu->getPositionY(), rest);
}

TEST_F(ScrollMenuTest, AFlingIsLimitedToTwoThousandPointsPerSecond) {
    VerticalScrollableMenu* menu = makeMenu(40);
    // 100 points in 10 ms would be 10000 points/s.
    drag(Vec2(kDragX, 120.0f), 1, 100.0f, 10);
    EXPECT_NEAR(menu->getVelocity(), 10000.0f, 1e-2f);
    const float y = menu->getPositionY();
    runFrames(1);
    EXPECT_FLOAT_EQ(menu->getVelocity(), VerticalScrollableMenu::kMaxVelocity);
    EXPECT_NEAR(menu->getPositionY(), y + VerticalScrollableMenu::kMaxVelocity * kFrame, 1e-3f);
}

TEST_F(ScrollMenuTest, ADragThatReversesFlingsInTheNewDirectionWithTheSpeedOfItsLastPart) {
    VerticalScrollableMenu* menu = makeMenu(10);
    menu->setPositionY((menu->getMinPosition() + menu->getMaxPosition()) / 2);
    const Vec2 start(kDragX, 200.0f);
    touches().touchBegan(start);
    // Down 30 points, then up 35: the history is cut when the finger passes from below where it
    // began to above it.
    const float path[] = {190.0f, 180.0f, 170.0f, 185.0f, 195.0f, 205.0f};
    for (float y : path) {
        mNow += 10;
        touches().touchMoved(Vec2(start.x, y));
    }
    ASSERT_EQ(menu->getTouchHistory().size(), 2u);
    touches().touchEnded(Vec2(start.x, 205.0f));
    // The last part: 10 points up in 10 ms. Without the cut it would be 5 points in 60 ms.
    EXPECT_NEAR(menu->getVelocity(), 1000.0f, 1e-3f);
}

TEST_F(ScrollMenuTest, TouchSamplesOlderThanAHundredMillisecondsAreDropped) {
    VerticalScrollableMenu* menu = makeMenu(10);
    menu->addTouch(Vec2(0.0f, 0.0f), 1000);
    menu->addTouch(Vec2(0.0f, 10.0f), 1050);
    menu->addTouch(Vec2(0.0f, 20.0f), 1100);
    EXPECT_EQ(menu->getTouchHistory().size(), 3u);
    menu->addTouch(Vec2(0.0f, 30.0f), 1101);
    ASSERT_EQ(menu->getTouchHistory().size(), 3u);
    EXPECT_EQ(menu->getTouchHistory().front().time, 1050u);
    // (30 - 10) points in 51 ms.
    EXPECT_NEAR(menu->getTouchesVelocity(), 20.0f / 0.051f, 1e-2f);
    // A pause longer than the window leaves one sample: no fling.
    menu->addTouch(Vec2(0.0f, 40.0f), 1300);
    EXPECT_EQ(menu->getTouchHistory().size(), 1u);
    EXPECT_EQ(menu->getTouchesVelocity(), 0.0f);
}

TEST_F(ScrollMenuTest, DraggedPastEitherEndTheColumnSpringsBackAndStopsExactlyOnTheBound) {
    struct Case {
        const char* name;
        float beyond;     // points past the end at release (positive: above max)
        float flingStep;  // points per 10 ms move of the drag; 0 for a release after a pause
    };
    const Case cases[] = {
        {"50 past the bottom-aligned end, released still", 50.0f, 0.0f},
        {"50 past the bottom-aligned end, flung further", 50.0f, 10.0f},
        {"50 past the top-aligned end, released still", -50.0f, 0.0f},
        {"50 past the top-aligned end, flung further", -50.0f, -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mScene->removeAllChildren();
        VerticalScrollableMenu* menu = makeMenu(10);
        const float bound = c.beyond > 0 ? menu->getMaxPosition() : menu->getMinPosition();
        menu->setPositionY(bound);
        const float step = c.flingStep != 0.0f ? c.flingStep : c.beyond / 5;
        // Five moves; a still release waits 200 ms first, so the history holds one sample.
        drag(Vec2(kDragX, 200.0f), 5, step, 10, c.flingStep != 0.0f ? 0 : 200);
        EXPECT_FLOAT_EQ(menu->getPositionY(), bound + 5 * step);
        float furthest = std::fabs(menu->getPositionY() - bound);
        bool turned = false;
        float last = menu->getPositionY();
        for (int i = 0; i < 600 && !(menu->getVelocity() == 0.0f && menu->getPositionY() == bound); ++i) {
            runFrames(1);
            const float y = menu->getPositionY();
            const float away = std::fabs(y - bound);
            EXPECT_LE(away, kVisible.size.height + 1e-3f);
            if (away < furthest) turned = true;
            if (turned) {
                // Once coming back it never moves away again and never crosses the bound.
                EXPECT_LE(away, std::fabs(last - bound) + 1e-4f);
                EXPECT_TRUE(c.beyond > 0 ? y >= bound : y <= bound) << y;
            }
            furthest = std::max(furthest, away);
            last = y;
        }
        EXPECT_EQ(menu->getPositionY(), bound);
        EXPECT_EQ(menu->getVelocity(), 0.0f);
        runFrames(10);
        EXPECT_EQ(menu->getPositionY(), bound);
    }
}

TEST_F(ScrollMenuTest, AListShorterThanTheWindowComesBackToTheNearerAlignedPosition) {
    VerticalScrollableMenu* menu = makeMenu(2);
    const float topAligned = menu->getPositionY();
    // Two items (110 points) in 200: the bottom-aligned position lies 90 below the top-aligned.
    EXPECT_FLOAT_EQ(menu->getMaxPosition(), topAligned);
    EXPECT_FLOAT_EQ(menu->getMinPosition(), topAligned - 90.0f);

    drag(Vec2(kDragX, 150.0f), 3, 10.0f, 10, 200);
    runUntilAtRest(menu);
    EXPECT_EQ(menu->getPositionY(), topAligned);

    drag(Vec2(kDragX, 250.0f), 12, -10.0f, 10, 200);
    runUntilAtRest(menu);
    EXPECT_EQ(menu->getPositionY(), topAligned - 90.0f);

    // Anywhere between the two it rests where it is left.
    drag(Vec2(kDragX, 250.0f), 4, 10.0f, 10, 200);
    runFrames(20);
    EXPECT_EQ(menu->getPositionY(), topAligned - 50.0f);
}

TEST_F(ScrollMenuTest, AShortPressStillPressesAndAMoveOfFivePointsTurnsItIntoADrag) {
    struct Case {
        const char* name;
        std::vector<float> moves;  // dy of each move event
        bool activated;
        float scrolled;
    };
    const Case cases[] = {
        {"no move", {}, true, 0.0f},
        {"moves of 4 points each", {4.0f, -4.0f, 4.0f}, true, 0.0f},
        {"one move of 5 points", {5.0f}, false, 5.0f},
        {"small moves, then one of 6", {2.0f, 6.0f, 1.0f}, false, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mScene->removeAllChildren();
        mRecorder.events.clear();
        mRecorder.senders.clear();
        VerticalScrollableMenu* menu = makeMenu(10);
        const float y = menu->getPositionY();
        Vec2 at = itemCentre(menu, 1);
        touches().touchBegan(at);
        ASSERT_TRUE(menu->getSelectedItem());
        for (float dy : c.moves) {
            mNow += 10;
            at.y += dy;
            touches().touchMoved(at);
        }
        touches().touchEnded(at);
        EXPECT_EQ(mRecorder.events.size(), c.activated ? 1u : 0u);
        if (c.activated) {
            EXPECT_EQ(mRecorder.senders[0], menu->getChildByTag(1));
        }
        EXPECT_FLOAT_EQ(menu->getPositionY(), y + c.scrolled);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(ScrollMenuTest, ATouchOutsideTheVisibleRectangleDoesNotReachTheItems) {
    VerticalScrollableMenu* menu = makeMenu(10);
    // Item 5 lies below the visible rectangle after the alignment.
    const Vec2 hidden = itemCentre(menu, 5);
    ASSERT_LT(hidden.y, kVisible.getMinY());
    touches().touchBegan(hidden);
    EXPECT_EQ(touches().getClaimingDelegate(), nullptr);
    touches().touchEnded(hidden);
    EXPECT_TRUE(mRecorder.events.empty());

    // Scrolled into view, the same item is pressed.
    menu->setPositionY(menu->getPositionY() + 200.0f);
    const Vec2 shown = itemCentre(menu, 5);
    ASSERT_TRUE(kVisible.containsPoint(shown));
    touches().touchBegan(shown);
    touches().touchEnded(shown);
    EXPECT_EQ(mRecorder.events.size(), 1u);
}

TEST_F(ScrollMenuTest, ANewTouchStopsARunningFlingAndAnActionPausesTheUpdate) {
    VerticalScrollableMenu* menu = makeMenu(10);
    drag(Vec2(kDragX, 150.0f), 5, 10.0f, 10);
    ASSERT_GT(menu->getVelocity(), 0.0f);
    runFrames(2);
    touches().touchBegan(Vec2(10.0f, 150.0f));
    EXPECT_EQ(menu->getVelocity(), 0.0f);
    const float held = menu->getPositionY();
    runFrames(5);
    EXPECT_EQ(menu->getPositionY(), held);
    touches().touchCancelled();
    EXPECT_TRUE(menu->getTouchHistory().empty());

    // Past the end with an action running (the store's tab fade), the spring waits for it.
    menu->setPositionY(menu->getMinPosition() - 40.0f);
    menu->runAction(DelayTime::create(0.1f));
    runFrames(3);
    EXPECT_EQ(menu->getPositionY(), menu->getMinPosition() - 40.0f);
    runUntilAtRest(menu);
    EXPECT_EQ(menu->getPositionY(), menu->getMinPosition());
}

TEST_F(ScrollMenuTest, AWholeWindowMenuAndColourAndOpacityReachEveryItem) {
    VerticalScrollableMenu* whole = VerticalScrollableMenu::verticalScrollableMenu();
    const Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(whole->getVisibleRect(), Rect(0.0f, 0.0f, win.width, win.height));

    VerticalScrollableMenu* menu = VerticalScrollableMenu::verticalScrollableMenu(kVisible);
    auto* tint = uitest::TintNode::create(kItemSize);
    FMButton* button = FMButton::buttonWithBackground(tint, nullptr, nullptr);
    menu->addChild(button);
    menu->setOpacity(0);
    menu->setColor(Color3B(200, 200, 200));
    EXPECT_EQ(tint->getOpacity(), 0);
    EXPECT_EQ(tint->getColor(), Color3B(200, 200, 200));
    menu->runAction(FadeTo::create(0.25f, 255));
    mScene->addChild(menu);
    runFrames(20);
    EXPECT_EQ(tint->getOpacity(), 255);
}

/// A scrolling menu drawn into a 320 x 480 pixel window whose design area is 640 x 960 points
/// (half a pixel per point), with solid red items 600 x 100 points.
class ScrollMenuRenderTest : public testsupport::DirectorTest {
protected:
    static constexpr int kPixelsWide = 320;
    static constexpr int kPixelsHigh = 480;

    void SetUp() override {
        DirectorTest::SetUp();
        mGL = std::make_unique<testsupport::HeadlessGL>(kPixelsWide, kPixelsHigh);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        mGL->view()->setDesignResolutionSize(640.0f, 960.0f, ResolutionPolicy::ShowAll);
        ASSERT_TRUE(uitest::addFrame("scroll_test_red.png", 600, 100, Color4B(255, 0, 0, 255)));
        mScene = Scene::create();
        Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }
    void TearDown() override {
        AutoreleasePool::getInstance().clear();
        Director::destroyInstance();
        mGL.reset();
        DirectorTest::TearDown();
    }

    /// Ten red items 20 points apart in `parent`, clipped to `visible`.
    VerticalScrollableMenu* makeMenu(Node* parent, const Rect& visible) {
        VerticalScrollableMenu* menu = VerticalScrollableMenu::verticalScrollableMenu(visible);
        for (int i = 0; i < 10; ++i)
            menu->addChild(FMButton::buttonWithBackground(Sprite::createWithSpriteFrameName("scroll_test_red.png"),
                                                          nullptr, nullptr));
        menu->alignItemsVerticallyWithPadding(20.0f);
        parent->addChild(menu);
        return menu;
    }

    bool redAt(const std::vector<unsigned char>& frame, int x, int y) const {
        return testsupport::near(mGL->pixel(frame, x, y), Color4B(255, 0, 0, 255));
    }
    bool blackAt(const std::vector<unsigned char>& frame, int x, int y) const {
        return testsupport::near(mGL->pixel(frame, x, y), Color4B(0, 0, 0, 255));
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
    Scene* mScene = nullptr;
};

TEST_F(ScrollMenuRenderTest, ItemsAreClippedToTheVisibleRectangleInWindowPixels) {
    // Visible from 200 to 600 points: window rows 100 to 299.
    VerticalScrollableMenu* menu = makeMenu(mScene, Rect(0.0f, 200.0f, 640.0f, 400.0f));
    // Item 3 spans 140..240 points, reaching 60 points below the rectangle.
    std::vector<unsigned char> frame = mGL->renderFrame();
    EXPECT_TRUE(redAt(frame, 160, 100));
    EXPECT_TRUE(redAt(frame, 160, 119));
    EXPECT_TRUE(blackAt(frame, 160, 99));
    EXPECT_TRUE(blackAt(frame, 160, 75));
    EXPECT_TRUE(blackAt(frame, 160, 20));

    // Scrolled up by 50, item 0 spans 550..650: cut at 600 points, window row 300.
    menu->setPositionY(menu->getPositionY() + 50.0f);
    frame = mGL->renderFrame();
    EXPECT_TRUE(redAt(frame, 160, 299));
    EXPECT_TRUE(blackAt(frame, 160, 300));
    EXPECT_TRUE(blackAt(frame, 160, 320));
    // Drawing after the menu is not clipped.
    EXPECT_FALSE(mGL->view()->isScissorEnabled());
}

TEST_F(ScrollMenuRenderTest, ClippingFollowsAScaledParent) {
    // A parent scaled to half about the window centre; the visible rectangle is centred too,
    // so on screen it becomes 160..480 x 380..580 points (window rows 190 to 289).
    Node* parent = Node::create();
    parent->setContentSize(Size(640.0f, 960.0f));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(Vec2(320.0f, 480.0f));
    parent->setScale(0.5f);
    mScene->addChild(parent);
    VerticalScrollableMenu* menu = makeMenu(parent, Rect(0.0f, 280.0f, 640.0f, 400.0f));
    EXPECT_EQ(menu->getClippingRect(), Rect(160.0f, 380.0f, 320.0f, 200.0f));

    // Unscaled, item 3 would span 220..320 points, reaching 60 below the rectangle; at half
    // scale about the centre it spans 350..400 points, window rows 175 to 199, cut below row 190.
    std::vector<unsigned char> frame = mGL->renderFrame();
    EXPECT_TRUE(redAt(frame, 160, 195));
    EXPECT_TRUE(redAt(frame, 160, 190));
    EXPECT_TRUE(blackAt(frame, 160, 189));
    EXPECT_TRUE(blackAt(frame, 160, 180));
    // The scaled items are 300 points wide (window columns 85 to 234), inside the scaled
    // rectangle's columns 80 to 239: not cut at the sides.
    EXPECT_TRUE(redAt(frame, 86, 195));
    EXPECT_TRUE(blackAt(frame, 83, 195));
}

}  // namespace
