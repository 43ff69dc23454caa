#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputDispatchers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/InputRecorders.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;
using inputtest::EventLog;
using inputtest::RecordingItem;
using inputtest::RecordingLayer;

namespace {

// The item of 80 x 40 points centred here covers x from 60 to 140 and y from 80 to 120, so the
// small moves used in the tests stay on it, while kBesideItem is far outside.
const Vec2 kOnItem(100, 100);
const Vec2 kBesideItem(400, 400);

class InputRoutingTest : public testsupport::DirectorTest {
protected:
    Director& director() { return *Director::getInstance(); }
    TouchDispatcher& touches() { return *director().getTouchDispatcher(); }
    /// A menu at the origin with one item of 80 x 40 points centred on kOnItem.
    Menu* makeMenu(const std::string& itemName, RecordingItem** item = nullptr) {
        Menu* menu = Menu::create();
        // With the menu at the origin, the position of the item is also its place in the scene, so
        // kOnItem can be used for touches as it is.
        menu->setPosition(Vec2(0, 0));
        RecordingItem* it = RecordingItem::create(&mLog, itemName, kOnItem, Size(80, 40));
        menu->addChild(it);
        if (item) *item = it;
        return menu;
    }
    // The move by one point makes a layer that claimed the touch log ":moved". An item logs
    // nothing for it, as the touch does not leave the item.
    void tap(const Vec2& at) {
        touches().touchBegan(at);
        touches().touchMoved(at + Vec2(1, 1));
        touches().touchEnded(at + Vec2(1, 1));
    }
    void startWith(Scene* scene) {
        director().runWithScene(scene);
        runFrames(1);
    }
    // The recorders keep a pointer to this log, so tests clear it between steps rather than swap
    // it for another.
    EventLog mLog;
};

}  // namespace

TEST_F(InputRoutingTest, MenuComesBeforeLayersWhateverTheOrderTheyRegisteredIn) {
    struct Case {
        const char* name;
        bool layerFirst;
        int layerZ;
        bool itemEnabled, itemVisible;
        EventLog onItem;
    };
    // On a completed tap the item is unselected before it is activated.
    const EventLog toItem = {"A:selected", "A:unselected", "A:activate"};
    const EventLog toLayer = {"L:began", "L:moved", "L:ended"};
    // The first three rows vary registration and drawing order without changing the outcome. In
    // the last two the item cannot take the touch, so it falls through to the layer.
    const Case cases[] = {
        {"layer registered first", true, 0, true, true, toItem},
        {"menu registered first", false, 0, true, true, toItem},
        {"layer drawn above the menu", true, 10, true, true, toItem},
        {"disabled item", true, 0, false, true, toLayer},
        {"invisible item", false, 0, true, false, toLayer},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        RecordingLayer* layer = RecordingLayer::create(&mLog, "L");
        layer->setTouchEnabled(true);
        RecordingItem* item = nullptr;
        Menu* menu = makeMenu("A", &item);
        item->setEnabled(c.itemEnabled);
        item->setVisible(c.itemVisible);
        // The order of adding sets the order in which the two register when the scene enters.
        if (c.layerFirst) scene->addChild(layer, c.layerZ);
        scene->addChild(menu);
        if (!c.layerFirst) scene->addChild(layer, c.layerZ);
        director().replaceScene(scene);
        runFrames(1);

        mLog.clear();
        tap(kOnItem);
        EXPECT_EQ(mLog, c.onItem) << c.name;
        mLog.clear();
        // A menu claims nothing beside its items, so the layer gets this tap in each case,
        // whatever its order or the state of the item.
        tap(kBesideItem);
        EXPECT_EQ(mLog, toLayer) << c.name << ": beside the item";
    }
}

TEST_F(InputRoutingTest, LayersAreAskedByPriorityThenRegistrationOrderUntilOneClaims) {
    struct Case {
        const char* name;
        int firstPriority, secondPriority;
        bool firstClaims, secondClaims;
        EventLog expected;
    };
    // Lower values are asked first: with 0 and -5 the second layer comes first and, as it claims,
    // the first hears nothing. With 10 and 0 and no claim, both are asked once, second then first,
    // and neither gets a move or an end.
    const Case cases[] = {
        {"lower priority first", 0, -5, true, true, {"second:began", "second:moved", "second:ended"}},
        {"higher value asked later", -5, 0, true, true, {"first:began", "first:moved", "first:ended"}},
        {"equal: registration order", 0, 0, true, true, {"first:began", "first:moved", "first:ended"}},
        {"first declines", 0, 0, false, true, {"first:began", "second:began", "second:moved", "second:ended"}},
        {"nobody claims", 10, 0, false, false, {"second:began", "first:began"}},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        // The empty scene must be running before the layers are added, or they would register
        // together on entering instead of one by one.
        director().replaceScene(scene);
        runFrames(1);
        RecordingLayer* first = RecordingLayer::create(&mLog, "first", c.firstClaims);
        RecordingLayer* second = RecordingLayer::create(&mLog, "second", c.secondClaims);
        first->setTouchPriority(c.firstPriority);
        second->setTouchPriority(c.secondPriority);
        first->setTouchEnabled(true);
        second->setTouchEnabled(true);
        // Added to the running scene, each registers at once: the second is drawn below the
        // first but registers after it.
        scene->addChild(first, 1);
        scene->addChild(second, 0);
        mLog.clear();
        tap(kBesideItem);
        EXPECT_EQ(mLog, c.expected) << c.name;
    }
}

TEST_F(InputRoutingTest, ChangingAPriorityWhileRegisteredReordersTheLayers) {
    Scene* scene = Scene::create();
    RecordingLayer* first = RecordingLayer::create(&mLog, "first");
    RecordingLayer* second = RecordingLayer::create(&mLog, "second");
    scene->addChild(first);
    scene->addChild(second);
    first->setTouchEnabled(true);
    second->setTouchEnabled(true);
    startWith(scene);
    // Until now both had the same priority and the first would have been asked first. No frame
    // runs before the touch, so the new order has to hold at once.
    second->setTouchPriority(-1);
    touches().touchBegan(kBesideItem);
    touches().touchEnded(kBesideItem);
    EXPECT_EQ(mLog, (EventLog{"second:began", "second:ended"}));
}

TEST_F(InputRoutingTest, OnlyTheRunningScenesLayersAndMenusGetInput) {
    // Bottom scene: a layer with every input and a menu whose item pushes the top scene.
    Scene* bottom = Scene::create();
    RecordingLayer* lower = RecordingLayer::create(&mLog, "lower");
    lower->setTouchEnabled(true);
    lower->setKeypadEnabled(true);
    lower->setAccelerometerEnabled(true);
    bottom->addChild(lower);
    RecordingItem* push = nullptr;
    bottom->addChild(makeMenu("push", &push));
    Scene* top = Scene::create();
    RecordingLayer* upper = RecordingLayer::create(&mLog, "upper");
    upper->setTouchEnabled(true);
    upper->setKeypadEnabled(true);
    upper->setAccelerometerEnabled(true);
    top->addChild(upper);
    top->addChild(makeMenu("cover"));
    // The scene is autoreleased and nothing else holds it until it is pushed, so the test keeps
    // its own reference, given back at the end.
    top->retain();
    push->setCallback([top](Ref*) { Director::getInstance()->pushScene(top); });
    startWith(bottom);

    Acceleration sample;
    sample.x = 0.25;
    sample.y = -0.5;
    sample.z = 1.0;
    // Sends one of each input and returns a copy of what was logged. The touch lands beside the
    // items, so the menu leaves it to the layer.
    auto probe = [&]() {
        mLog.clear();
        touches().touchBegan(kBesideItem);
        touches().touchEnded(kBesideItem);
        director().getKeypadDispatcher()->dispatchBackClicked();
        director().getAccelerometerDispatcher()->dispatch(sample);
        return mLog;
    };
    // The recorder prints with std::to_string, which writes six decimals. The sample values are
    // exact in binary, so the text is predictable.
    const EventLog bottomRunning = {"lower:began", "lower:ended", "lower:back",
                                    "lower:accel 0.250000 -0.500000 1.000000"};
    const EventLog topRunning = {"upper:began", "upper:ended", "upper:back", "upper:accel 0.250000 -0.500000 1.000000"};

    EXPECT_EQ(probe(), bottomRunning);
    mLog.clear();
    tap(kOnItem);
    EXPECT_EQ(mLog, (EventLog{"push:selected", "push:unselected", "push:activate"}));
    // The tap only asked for the push; the scene change happens in this frame.
    runFrames(1);
    ASSERT_EQ(director().getRunningScene(), top);
    EXPECT_EQ(probe(), topRunning);
    mLog.clear();
    // Both scenes have an item at this point, so the log tells which menu took the tap.
    tap(kOnItem);
    EXPECT_EQ(mLog, (EventLog{"cover:selected", "cover:unselected", "cover:activate"})) << "not the menu below";

    director().popScene();
    runFrames(1);
    ASSERT_EQ(director().getRunningScene(), bottom);
    // The scene uncovered by the pop hears all three inputs again, without being enabled anew.
    EXPECT_EQ(probe(), bottomRunning);
    mLog.clear();
    // Without its callback the item can be tapped again without pushing the top scene a second
    // time.
    push->setCallback(nullptr);
    tap(kOnItem);
    EXPECT_EQ(mLog, (EventLog{"push:selected", "push:unselected", "push:activate"}));
    top->release();
}

TEST_F(InputRoutingTest, MenuWhoseSceneIsCoveredMidTouchReleasesItsItemAndGetsNoMore) {
    Scene* bottom = Scene::create();
    RecordingItem* item = nullptr;
    bottom->addChild(makeMenu("A", &item));
    Scene* top = Scene::create();
    RecordingLayer* upper = RecordingLayer::create(&mLog, "upper");
    upper->setTouchEnabled(true);
    top->addChild(upper);
    top->retain();
    // Runs inside touchBegan, so the push is requested while the item is still held.
    item->onSelected = [top] { Director::getInstance()->pushScene(top); };
    startWith(bottom);

    touches().touchBegan(kOnItem);
    runFrames(1);  // the push takes effect: the menu leaves the running scene with the touch held
    EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected"}));
    // Leaving the scene unselects the item without activating it, so it does not come back looking
    // pressed.
    EXPECT_FALSE(item->isSelected());
    // The layer of the new scene was never offered the start of this touch, so it must not see the
    // moves or the end either.
    touches().touchMoved(kOnItem + Vec2(2, 0));
    touches().touchEnded(kOnItem);
    EXPECT_EQ(mLog.size(), 2u) << "neither the item nor the new scene sees the rest of that touch";

    director().popScene();
    runFrames(1);
    // The hook is removed first, otherwise this tap would push the top scene again.
    item->onSelected = nullptr;
    mLog.clear();
    tap(kOnItem);
    EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected", "A:activate"}));
    top->release();
}

TEST_F(InputRoutingTest, BackKeyAndAccelerometerReachOnlyLayersThatEnabledThem) {
    Scene* scene = Scene::create();
    RecordingLayer* keys = RecordingLayer::create(&mLog, "keys");
    keys->setKeypadEnabled(true);
    RecordingLayer* tilt = RecordingLayer::create(&mLog, "tilt");
    tilt->setAccelerometerEnabled(true);
    RecordingLayer* deaf = RecordingLayer::create(&mLog, "deaf");
    for (RecordingLayer* layer : {keys, tilt, deaf}) scene->addChild(layer);
    startWith(scene);

    Acceleration sample;
    // Only x is set; the expected text shows that y and z start at zero.
    sample.x = -1.0;
    KeypadDispatcher& keypad = *director().getKeypadDispatcher();
    AccelerometerDispatcher& accelerometer = *director().getAccelerometerDispatcher();
    keypad.dispatchBackClicked();
    accelerometer.dispatch(sample);
    EXPECT_EQ(mLog, (EventLog{"keys:back", "tilt:accel -1.000000 0.000000 0.000000"}));

    // Switching while running takes effect at once, both ways.
    mLog.clear();
    // No frame runs between these switches and the dispatch below, so a change that waited for the
    // next frame would fail here.
    deaf->setKeypadEnabled(true);
    keys->setKeypadEnabled(false);
    tilt->setAccelerometerEnabled(false);
    keypad.dispatchBackClicked();
    accelerometer.dispatch(sample);
    EXPECT_EQ(mLog, (EventLog{"deaf:back"}));

    // A layer removed from the scene hears nothing.
    mLog.clear();
    // After the first frame it was the scene that kept the layer alive, so the pointer is not used
    // again below.
    deaf->removeFromParent();
    keypad.dispatchBackClicked();
    EXPECT_TRUE(mLog.empty());
}

TEST_F(InputRoutingTest, LayerThatSwitchesTouchOffInItsOwnHandlerGetsNoFurtherEvents) {
    struct Case {
        const char* name;
        char switchOffIn;  // 'b'egan, 'm'oved, 'e'nded
        EventLog firstTouch;
    };
    // Each list ends with the event whose handler switched touch off. With the switch in the first
    // move, the second move and the end are lost; with the switch in the end handler, both moves
    // arrive.
    const Case cases[] = {
        {"in began", 'b', {"L:began"}},
        {"in moved", 'm', {"L:began", "L:moved"}},
        {"in ended", 'e', {"L:began", "L:moved", "L:moved", "L:ended"}},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        RecordingLayer* below = RecordingLayer::create(&mLog, "below");
        // The higher value puts this layer behind L. Its absence from the lists above shows that a
        // touch dropped halfway is not handed on to the next layer.
        below->setTouchPriority(10);
        below->setTouchEnabled(true);
        RecordingLayer* layer = RecordingLayer::create(&mLog, "L");
        layer->setTouchEnabled(true);
        auto off = [layer] { layer->setTouchEnabled(false); };
        if (c.switchOffIn == 'b') layer->onBegan = off;
        if (c.switchOffIn == 'm') layer->onMoved = off;
        if (c.switchOffIn == 'e') layer->onEnded = off;
        scene->addChild(below);
        scene->addChild(layer);
        director().replaceScene(scene);
        runFrames(1);

        mLog.clear();
        touches().touchBegan(kBesideItem);
        touches().touchMoved(kBesideItem + Vec2(0, 5));
        touches().touchMoved(kBesideItem + Vec2(0, 9));
        touches().touchEnded(kBesideItem);
        EXPECT_EQ(mLog, c.firstTouch) << c.name;
        EXPECT_FALSE(layer->isTouchEnabled()) << c.name;
        mLog.clear();
        // With L switched off, a new touch reaches the layer behind it.
        tap(kBesideItem);
        EXPECT_EQ(mLog, (EventLog{"below:began", "below:moved", "below:ended"})) << c.name << ": next touch";
        // The hooks go first, or the next tap would switch touch off once more.
        layer->onBegan = layer->onMoved = layer->onEnded = nullptr;
        layer->setTouchEnabled(true);
        mLog.clear();
        tap(kBesideItem);
        // Once enabled again, L is back ahead of the other layer by priority.
        EXPECT_EQ(mLog, (EventLog{"L:began", "L:moved", "L:ended"})) << c.name << ": switched on again";
    }
}

// Taps that a slow frame delivers together: once the running scene has asked for a switch (which
// takes effect at the end of the frame), a new touch or a back key goes to nobody, so that one
// double tap pushes one screen and pops one; the rest of a touch that began before goes on.
TEST_F(InputRoutingTest, AfterTheRunningSceneAskedForASwitchNewTouchesAndBackKeysReachNobodyUntilItHappens) {
    struct Case {
        const char* name;
        std::function<void(Scene* other)> request;
        std::size_t stackAfter;
    };
    const Case cases[] = {
        {"push", [](Scene* other) { Director::getInstance()->pushScene(other); }, 3},
        {"pop", [](Scene*) { Director::getInstance()->popScene(); }, 1},
        {"replace", [](Scene* other) { Director::getInstance()->replaceScene(other); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* base = Scene::create();
        Scene* scene = Scene::create();
        RecordingLayer* layer = RecordingLayer::create(&mLog, "L");
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        RecordingItem* item = nullptr;
        scene->addChild(makeMenu("A", &item));
        Scene* other = Scene::create();
        other->retain();
        item->setCallback([&c, other](Ref*) { c.request(other); });
        director().runWithScene(base);
        director().pushScene(scene);
        runFrames(1);
        ASSERT_EQ(director().getRunningScene(), scene);

        mLog.clear();
        touches().touchBegan(kBesideItem);  // held from before the switch was asked for
        tap(kOnItem);
        tap(kOnItem);
        touches().touchBegan(kBesideItem);
        touches().touchEnded(kBesideItem);
        director().getKeypadDispatcher()->dispatchBackClicked();
        EXPECT_EQ(mLog, (EventLog{"L:began", "L:cancelled", "A:selected", "A:unselected", "A:activate"}));
        runFrames(1);
        EXPECT_EQ(director().getSceneStack().size(), c.stackAfter);
        EXPECT_NE(director().getRunningScene(), scene);

        director().end();
        runFrames(1);
        other->release();
    }
}

// A screen that comes up at the scheduler's next run (a message box) holds input for the rest of
// the frame in which it was asked for; the next frame takes input again.
TEST_F(InputRoutingTest, AHoldForThisFrameKeepsNewTouchesAndBackKeysFromEveryoneUntilTheFrameEnds) {
    Scene* scene = Scene::create();
    RecordingLayer* layer = RecordingLayer::create(&mLog, "L");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    scene->addChild(makeMenu("A"));
    startWith(scene);

    director().holdInputForThisFrame();
    EXPECT_TRUE(director().isInputHeld());
    tap(kOnItem);
    tap(kBesideItem);
    director().getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_TRUE(mLog.empty());
    runFrames(1);
    EXPECT_FALSE(director().isInputHeld());
    tap(kOnItem);
    director().getKeypadDispatcher()->dispatchBackClicked();
    EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected", "A:activate", "L:back"}));
}
