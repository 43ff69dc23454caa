/*
 * Checks menus and their items by feeding touches to the director's dispatcher and comparing the
 * ordered log of what the items were told. The fixture puts one menu into a running scene;
 * recording items write "name:event" lines into the shared log, which a test clears before each
 * case so that it holds one touch sequence only. A touch is claimed by the menu, selects the item
 * under it, follows the finger and ends in an unselect, with an activation if the finger is still
 * on the item. Further tests call items directly to check geometry, handlers, alignment, images,
 * colours and toggling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RGBAProtocol.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/menu/MenuItemToggle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/ColorNode.h"
#include "tests/engine/InputRecorders.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;
using enginetest::ColorNode;
using inputtest::EventLog;
using inputtest::RecordingItem;

namespace {

/// Activation target: records the senders it was called with.
class Target : public Ref {
public:
    Target() = default;
    void pressed(Ref* sender) { senders.push_back(sender); }
    // Plain pointers that hold no reference. They are compared with the item that was activated
    // and not dereferenced, so an entry says who called and nothing about whether that item still
    // lives.
    std::vector<Ref*> senders;
};

/// A running scene holding one menu placed at the origin, so menu space equals world space.
class MenuTest : public testsupport::DirectorTest {
protected:
    // The menu registers with the dispatcher only when it enters, so the scene is started and one
    // frame is run before a test sends its first touch.
    void SetUp() override {
        DirectorTest::SetUp();
        mScene = Scene::create();
        mMenu = Menu::create();
        mMenu->setPosition(Vec2(0.0f, 0.0f));
        mScene->addChild(mMenu);
        Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }
    // The position is the item's centre: the default 80 by 40 size at (100, 100) covers x 60..140
    // and y 80..120. The menu holds the item, so the returned pointer must not be used once the
    // item has been removed and the autorelease pool cleared.
    RecordingItem* addItem(const std::string& name, const Vec2& position, const Size& size = Size(80.0f, 40.0f),
                           int z = 0) {
        RecordingItem* item = RecordingItem::create(&mLog, name, position, size);
        mMenu->addChild(item, z);
        return item;
    }
    TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }

    Scene* mScene = nullptr;
    Menu* mMenu = nullptr;
    EventLog mLog;
};

struct TouchStep {
    char kind;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    Vec2 at;
};

// Plays the steps in order. A cancel has no position, so its step's point is ignored; any letter
// other than b, m or e also ends up as a cancel.
void feed(TouchDispatcher& touches, const std::vector<TouchStep>& steps) {
    for (const TouchStep& step : steps) {
        switch (step.kind) {
            case 'b':
                touches.touchBegan(step.at);
                break;
            case 'm':
                touches.touchMoved(step.at);
                break;
            case 'e':
                touches.touchEnded(step.at);
                break;
            default:
                touches.touchCancelled();
                break;
        }
    }
}

}  // namespace

TEST(MenuItemTest, RectIsTheContentSizePlacedByPositionAndAnchorIgnoringScale) {
    struct Case {
        Vec2 position, anchor;
        Size size;
        float scale;
        Rect expected;
    };
    // The corner is position - anchor * size. In the third case x is 100 - 1.0 * 80 = 20 and y is
    // 100 - 0.25 * 40 = 90. The last case repeats the first at half scale and must give the same
    // rectangle.
    const Case cases[] = {
        {{100, 100}, {0.5f, 0.5f}, {80, 40}, 1.0f, {60, 80, 80, 40}},
        {{100, 100}, {0.0f, 0.0f}, {80, 40}, 1.0f, {100, 100, 80, 40}},
        {{100, 100}, {1.0f, 0.25f}, {80, 40}, 1.0f, {20, 90, 80, 40}},
        {{-10, 5}, {0.5f, 0.5f}, {0, 0}, 1.0f, {-10, 5, 0, 0}},
        {{100, 100}, {0.5f, 0.5f}, {80, 40}, 0.5f, {60, 80, 80, 40}},
    };
    for (const Case& c : cases) {
        MenuItem* item = MenuItem::create();
        item->setPosition(c.position);
        item->setAnchorPoint(c.anchor);
        item->setContentSize(c.size);
        item->setScale(c.scale);
        EXPECT_EQ(item->rect(), c.expected) << c.position.x << "," << c.position.y << " anchor " << c.anchor.x;
    }
    // These tests have no fixture and run no frames, so the autoreleased items are freed here by
    // hand.
    AutoreleasePool::getInstance().clear();
}

TEST(MenuItemTest, NewItemIsEnabledUnselectedAndAnchoredAtItsCentre) {
    MenuItem* item = MenuItem::create();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    item->selected();
    EXPECT_TRUE(item->isSelected());
    item->unselected();
    EXPECT_FALSE(item->isSelected());
    AutoreleasePool::getInstance().clear();
}

TEST(MenuItemTest, ActivationCallsTheHandlersWithTheItemOnlyWhileEnabled) {
    Target target;
    struct Case {
        const char* name;
        bool withTarget, withSelector, withCallback, enabled;
        std::size_t targetCalls, callbackCalls;
    };
    // The two numbers are the expected calls of the target and of the callback. The selector and
    // the callback are independent, so with both set each runs once, while half a pair, a target
    // or a selector alone, calls nothing.
    const Case cases[] = {
        {"target and selector", true, true, false, true, 1, 0},
        {"disabled", true, true, true, false, 0, 0},
        {"callback only", false, false, true, true, 0, 1},
        {"both handlers", true, true, true, true, 1, 1},
        {"selector without target", false, true, false, true, 0, 0},
        {"target without selector", true, false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        // The target is shared by the cases, so senders left over from the previous one would
        // spoil its count.
        target.senders.clear();
        std::vector<Ref*> callbackSenders;
        MenuItem* item = MenuItem::create(c.withTarget ? &target : nullptr,
                                          c.withSelector ? menuSelector(&Target::pressed) : nullptr);
        if (c.withCallback) item->setCallback([&](Ref* sender) { callbackSenders.push_back(sender); });
        item->setEnabled(c.enabled);
        item->activate();
        EXPECT_EQ(target.senders.size(), c.targetCalls) << c.name;
        EXPECT_EQ(callbackSenders.size(), c.callbackCalls) << c.name;
        for (Ref* sender : target.senders) EXPECT_EQ(sender, item) << c.name;
        for (Ref* sender : callbackSenders) EXPECT_EQ(sender, item) << c.name;
    }
    // The pool is emptied while the target still exists, because items created with it may be
    // alive until this point.
    AutoreleasePool::getInstance().clear();
}

TEST_F(MenuTest, NewMenuIsAFullScreenLayerAtTheWindowCentreWithMenuPriority) {
    Menu* menu = Menu::create();
    const Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(menu->getPosition(), Vec2(win.width / 2, win.height / 2));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(menu->getContentSize(), win);
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->getTouchPriority(), TouchDispatcher::kMenuHandlerPriority);
    EXPECT_FALSE(touches().isRegistered(menu)) << "registers only when it enters";
    mScene->addChild(menu);
    EXPECT_TRUE(touches().isRegistered(menu));

    // An item at the menu's origin sits in the middle of the window.
    RecordingItem* item = RecordingItem::create(&mLog, "centre", Vec2(0, 0), Size(20, 20));
    menu->addChild(item);
    // The 20 by 20 item reaches 10 units from its centre, so an offset of (9, -9) is just inside
    // it. The tap proves that the menu's default position is what puts the item there.
    touches().touchBegan(Vec2(win.width / 2 + 9, win.height / 2 - 9));
    touches().touchEnded(Vec2(win.width / 2 + 9, win.height / 2 - 9));
    EXPECT_EQ(mLog, (EventLog{"centre:selected", "centre:unselected", "centre:activate"}));
}

TEST_F(MenuTest, CreateWithItemsKeepsTheirOrderAndSkipsNulls) {
    RecordingItem* a = RecordingItem::create(&mLog, "a", Vec2(0, 0), Size(10, 10));
    RecordingItem* b = RecordingItem::create(&mLog, "b", Vec2(0, 0), Size(10, 10));
    Menu* menu = Menu::createWithItems({a, nullptr, b});
    ASSERT_NE(menu, nullptr);
    // The null entry leaves no gap: the children are exactly a and b, in the order given.
    EXPECT_EQ(menu->getChildren(), (std::vector<Node*>{a, b}));
    EXPECT_EQ(Menu::createWithItem(nullptr)->getChildrenCount(), 0u);
}

TEST_F(MenuTest, TouchSequencesSelectUnselectAndActivateTheItemUnderTheFinger) {
    addItem("A", Vec2(100, 100));  // covers x 60..140, y 80..120
    addItem("B", Vec2(100, 200));  // covers x 60..140, y 180..220
    const Vec2 onA(100, 100), onB(100, 200), outside(300, 300);
    struct Case {
        const char* name;
        std::vector<TouchStep> steps;
        EventLog expected;
    };
    // An item's edge belongs to it: the second case ends on the corner (140, 120) of A and still
    // activates. Moving about outside logs nothing more, since no item is selected by then. A
    // touch that begins beside the items is not claimed, so moving onto A later has no effect, and
    // an end away from the item selected last releases it without activating either item.
    const Case cases[] = {
        {"tap", {{'b', onA}, {'e', onA}}, {"A:selected", "A:unselected", "A:activate"}},
        {"moving inside the item",
         {{'b', {61, 81}}, {'m', {139, 119}}, {'m', {70, 90}}, {'e', {140, 120}}},
         {"A:selected", "A:unselected", "A:activate"}},
        {"leaving the item", {{'b', onA}, {'m', outside}, {'e', outside}}, {"A:selected", "A:unselected"}},
        {"leaving and coming back",
         {{'b', onA}, {'m', outside}, {'m', outside}, {'m', onA}, {'e', onA}},
         {"A:selected", "A:unselected", "A:selected", "A:unselected", "A:activate"}},
        {"moving onto another item",
         {{'b', onA}, {'m', onB}, {'e', onB}},
         {"A:selected", "A:unselected", "B:selected", "B:unselected", "B:activate"}},
        {"cancelled",
         {{'b', onA}, {'m', onB}, {'c', {}}},
         {"A:selected", "A:unselected", "B:selected", "B:unselected"}},
        {"ended elsewhere without moving", {{'b', onA}, {'e', onB}}, {"A:selected", "A:unselected"}},
        {"began beside the items", {{'b', outside}, {'m', onA}, {'e', onA}}, {}},
    };
    for (const Case& c : cases) {
        mLog.clear();
        feed(touches(), c.steps);
        EXPECT_EQ(mLog, c.expected) << c.name;
        // The cases share one menu, so each sequence must leave it waiting with nothing selected,
        // whether it ended in an activation, a cancel or no claim at all.
        EXPECT_EQ(mMenu->getState(), Menu::State::kWaiting) << c.name;
        EXPECT_EQ(mMenu->getSelectedItem(), nullptr) << c.name;
    }
}

TEST_F(MenuTest, TopmostItemWinsAndDisabledOrInvisibleItemsAreNeverHit) {
    addItem("low", Vec2(100, 100));                    // x 60..140
    addItem("high", Vec2(150, 100), Size(80, 40), 1);  // x 110..190, above "low"
    addItem("first", Vec2(100, 300));
    addItem("later", Vec2(120, 300));  // same z, added later: on top
    addItem("under", Vec2(300, 100));
    addItem("disabled", Vec2(300, 100), Size(80, 40), 2)->setEnabled(false);
    addItem("hidden", Vec2(300, 200))->setVisible(false);
    addItem("lone-disabled", Vec2(300, 400))->setEnabled(false);
    struct Case {
        Vec2 at;
        std::string expected;  // empty: the menu does not claim the touch
    };
    // At (120, 100) "low" and "high" overlap and the higher z wins; at (130, 300) z is equal and
    // the later item wins. At (300, 100) the disabled item lies on top but is passed over, so
    // "under" gets the touch. The last two points miss by one unit: 59 against the left edge 60,
    // 121 against the top edge 120.
    const Case cases[] = {
        {{80, 100}, "low"},    {{120, 100}, "high"}, {{180, 100}, "high"}, {{70, 300}, "first"}, {{130, 300}, "later"},
        {{300, 100}, "under"}, {{300, 200}, ""},     {{300, 400}, ""},     {{59, 100}, ""},      {{100, 121}, ""},
    };
    for (const Case& c : cases) {
        mLog.clear();
        touches().touchBegan(c.at);
        if (c.expected.empty()) {
            EXPECT_TRUE(mLog.empty()) << c.at.x << "," << c.at.y;
            EXPECT_EQ(touches().getClaimingDelegate(), nullptr) << c.at.x << "," << c.at.y;
        } else {
            EXPECT_EQ(mLog, EventLog{c.expected + ":selected"}) << c.at.x << "," << c.at.y;
            EXPECT_EQ(touches().getClaimingDelegate(), mMenu) << c.at.x << "," << c.at.y;
        }
        // Ends the claimed touch so that the next point starts from a waiting menu. The unselect
        // this may log is wiped by the clear at the top of the loop.
        touches().touchCancelled();
    }
}

TEST_F(MenuTest, HitTestConvertsTheTouchIntoTheMenuSpace) {
    // Menu at the window centre (its default place), scaled 2x, inside a shifted parent.
    Node* holder = Node::create();
    holder->setPosition(Vec2(10, -20));
    mScene->addChild(holder);
    Menu* menu = Menu::create();
    menu->setScale(2.0f);
    holder->addChild(menu);
    menu->addChild(RecordingItem::create(&mLog, "item", Vec2(0, 0), Size(20, 20)));  // local -10..10
    const Vec2 centre = Vec2(330, 460);                                              // window centre + holder offset
    struct Case {
        Vec2 offset;
        bool hit;
    };
    // The menu's scale of 2 halves the offsets in menu space: 19 becomes 9.5, inside the item's
    // reach of 10, and 21 becomes 10.5, outside it.
    const Case cases[] = {{{0, 0}, true},   {{19, 19}, true},  {{-19, -19}, true},
                          {{21, 0}, false}, {{0, -21}, false}, {{-21, 0}, false}};
    for (const Case& c : cases) {
        mLog.clear();
        touches().touchBegan(centre + c.offset);
        EXPECT_EQ(!mLog.empty(), c.hit) << c.offset.x << "," << c.offset.y;
        touches().touchCancelled();
    }
    menu->setVisible(true);
    // The menu itself stays visible here. The touch is aimed at the centre that was hit above, so
    // only the hidden parent can be the reason for the empty log.
    holder->setVisible(false);
    mLog.clear();
    touches().touchBegan(centre);
    EXPECT_TRUE(mLog.empty()) << "a menu inside a hidden parent takes no touch";
    touches().touchCancelled();
}

TEST_F(MenuTest, ItemDisabledOrHiddenDuringTheTouchIsReleasedAndNeverActivated) {
    struct Case {
        const char* name;
        void (*takeAway)(MenuItem*);
    };
    const Case cases[] = {
        {"disabled", [](MenuItem* item) { item->setEnabled(false); }},
        {"hidden", [](MenuItem* item) { item->setVisible(false); }},
    };
    for (const Case& c : cases) {
        // Taken away, then the finger moves on to another item.
        mMenu->removeAllChildren();
        RecordingItem* a = addItem("A", Vec2(100, 100));
        addItem("B", Vec2(100, 200));
        mLog.clear();
        touches().touchBegan(Vec2(100, 100));
        c.takeAway(a);
        // This point is still within A's rectangle, so it is A's changed state, not the finger's
        // position, that has to release it. The touch then goes on as usual and can still select
        // and activate B.
        touches().touchMoved(Vec2(101, 101));
        touches().touchMoved(Vec2(100, 200));
        touches().touchEnded(Vec2(100, 200));
        EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected", "B:selected", "B:unselected", "B:activate"})) << c.name;
        EXPECT_FALSE(a->isSelected()) << c.name;

        // Taken away, then the touch ends on it.
        mMenu->removeAllChildren();
        a = addItem("A", Vec2(100, 100));
        mLog.clear();
        touches().touchBegan(Vec2(100, 100));
        c.takeAway(a);
        // No move comes in between, so the end of the touch has to notice by itself that the item
        // was taken away: it unselects the item but does not activate it.
        touches().touchEnded(Vec2(100, 100));
        EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected"})) << c.name << ": ended on it";
    }
}

TEST_F(MenuTest, ItemRemovedDuringTheTouchIsReleasedAtOnceAndForgotten) {
    struct Case {
        const char* name;
        void (*remove)(Menu*, MenuItem*);
    };
    const Case cases[] = {
        {"removeFromParent", [](Menu*, MenuItem* item) { item->removeFromParent(); }},
        {"removeChildByTag", [](Menu* menu, MenuItem*) { menu->removeChildByTag(7); }},
        {"removeAllChildren", [](Menu* menu, MenuItem*) { menu->removeAllChildren(); }},
    };
    for (const Case& c : cases) {
        mMenu->removeAllChildren();
        RecordingItem* a = addItem("A", Vec2(100, 100));
        // The tag is what the removeChildByTag case uses to find the item.
        a->setTag(7);
        mLog.clear();
        touches().touchBegan(Vec2(100, 100));
        // The removal itself must unselect the item. The checks come before any further touch
        // event, so a release put off until the next move would fail them.
        c.remove(mMenu, a);
        EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected"})) << c.name;
        EXPECT_EQ(mMenu->getSelectedItem(), nullptr) << c.name;
        // From here on the pointer a is dangling and only the log and the menu may be looked at.
        // The move and the end that follow would reach freed memory if the menu still remembered
        // the item.
        AutoreleasePool::getInstance().clear();  // the item dies here
        touches().touchMoved(Vec2(101, 100));
        touches().touchEnded(Vec2(100, 100));
        EXPECT_EQ(mLog.size(), 2u) << c.name;
        EXPECT_EQ(mMenu->getState(), Menu::State::kWaiting) << c.name;
    }
}

TEST_F(MenuTest, HandlersMayRemoveTheItemOrTheMenu) {
    RecordingItem* a = addItem("A", Vec2(100, 100));
    // The item leaves its parent while its own activation is running, so both the item and the
    // menu have to get through the rest of that call without the parent's reference.
    a->setCallback([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    touches().touchBegan(Vec2(100, 100));
    touches().touchEnded(Vec2(100, 100));
    EXPECT_EQ(mMenu->getChildrenCount(), 0u);
    EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected", "A:activate"}));

    mLog.clear();
    RecordingItem* b = addItem("B", Vec2(100, 200));
    // A local copy lets the hook capture the menu's pointer itself instead of the whole fixture.
    Menu* menu = mMenu;
    // This hook runs between the unselect and the activation, as the log below shows. The menu is
    // then already out of the scene, yet the activation still has to follow.
    b->onUnselected = [menu] { menu->removeFromParent(); };
    touches().touchBegan(Vec2(100, 200));
    touches().touchEnded(Vec2(100, 200));
    EXPECT_EQ(mLog, (EventLog{"B:selected", "B:unselected", "B:activate"}));
    EXPECT_EQ(mScene->getChildrenCount(), 0u);
    // After this frame the removed menu may be gone, so mMenu is not used again; the touch that
    // follows must find nobody to claim it.
    runFrames(1);
    touches().touchBegan(Vec2(100, 200));
    EXPECT_EQ(touches().getClaimingDelegate(), nullptr);
}

TEST_F(MenuTest, SwitchingTheMenuOffDuringATouchReleasesTheItemWithoutActivation) {
    RecordingItem* a = addItem("A", Vec2(100, 100));
    struct Case {
        const char* name;
        void (*set)(Menu*, bool);
    };
    // Both switches must behave alike: the selected item is released at the moment of switching
    // off, the rest of that touch is ignored, and new touches are not claimed until the menu is on
    // again.
    const Case cases[] = {
        {"setEnabled", [](Menu* m, bool on) { m->setEnabled(on); }},
        {"setTouchEnabled", [](Menu* m, bool on) { m->setTouchEnabled(on); }},
    };
    for (const Case& c : cases) {
        mLog.clear();
        touches().touchBegan(Vec2(100, 100));
        c.set(mMenu, false);
        EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected"})) << c.name;
        EXPECT_FALSE(a->isSelected()) << c.name;
        touches().touchMoved(Vec2(100, 101));
        touches().touchEnded(Vec2(100, 100));
        EXPECT_EQ(mLog.size(), 2u) << c.name << ": no more events for that touch";

        touches().touchBegan(Vec2(100, 100));
        EXPECT_EQ(touches().getClaimingDelegate(), nullptr) << c.name << ": switched off";
        touches().touchEnded(Vec2(100, 100));

        c.set(mMenu, true);
        mLog.clear();
        touches().touchBegan(Vec2(100, 100));
        touches().touchEnded(Vec2(100, 100));
        EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected", "A:activate"})) << c.name << ": back on";
    }
}

TEST_F(MenuTest, ItemHookThatDisablesTheMenuEndsTheTouch) {
    RecordingItem* a = addItem("A", Vec2(100, 100));
    addItem("B", Vec2(100, 200));
    Menu* menu = mMenu;
    // The menu is switched off from inside the call that selects A, before its handling of the
    // touch's beginning has returned. A must still be unselected exactly once, and moving onto B
    // must not select it.
    a->onSelected = [menu] { menu->setEnabled(false); };
    touches().touchBegan(Vec2(100, 100));
    EXPECT_EQ(touches().getClaimingDelegate(), mMenu) << "the touch stays with the menu";
    touches().touchMoved(Vec2(100, 200));
    touches().touchEnded(Vec2(100, 200));
    EXPECT_EQ(mLog, (EventLog{"A:selected", "A:unselected"}));
}

TEST_F(MenuTest, AlignmentStacksScaledBoxesAroundTheOrigin) {
    auto make = [&](const Size& size, float scale, const Vec2& anchor) {
        MenuItem* item = MenuItem::create();
        item->setContentSize(size);
        item->setScale(scale);
        item->setAnchorPoint(anchor);
        return item;
    };
    struct Case {
        const char* name;
        bool vertical;
        float padding;  // negative: the default padding
        std::vector<Vec2> expected;
    };
    // Items are stacked by scaled size, the 50 by 20 item at scale 2 counting as 100 by 40.
    // Vertically with padding 10 the heights add up to 40 + 10 + 40 + 10 + 60 = 160, so the stack
    // runs from 80 down to -80. The first centre is 80 - 20 = 60 and the second 30 - 20 = 10. The
    // third item is anchored at its lower left corner, so its position is that corner, (-30, -80).
    const Case cases[] = {
        {"vertical", true, 10.0f, {{0, 60}, {0, 10}, {-30, -80}}},
        {"horizontal", false, 20.0f, {{-100, 0}, {20, 0}, {90, -30}}},
        {"vertical default padding", true, -1.0f, {{0, 55}, {0, 10}, {-30, -75}}},
    };
    for (const Case& c : cases) {
        Menu* menu = Menu::create();
        std::vector<MenuItem*> items = {make({100, 40}, 1.0f, {0.5f, 0.5f}), make({50, 20}, 2.0f, {0.5f, 0.5f}),
                                        make({60, 60}, 1.0f, {0.0f, 0.0f})};
        for (MenuItem* item : items) menu->addChild(item);
        // Only the vertical branch knows the negative marker and calls the version without an
        // argument. The heights expected for that case correspond to a padding of 5, for a stack
        // of 150 from 75 down to -75.
        if (c.vertical)
            c.padding < 0 ? menu->alignItemsVertically() : menu->alignItemsVerticallyWithPadding(c.padding);
        else
            menu->alignItemsHorizontallyWithPadding(c.padding);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_FLOAT_EQ(items[i]->getPositionX(), c.expected[i].x) << c.name << " item " << i;
            EXPECT_FLOAT_EQ(items[i]->getPositionY(), c.expected[i].y) << c.name << " item " << i;
        }
    }
}

TEST_F(MenuTest, SpriteItemShowsTheNodeOfItsState) {
    Node* normal = Node::create();
    normal->setContentSize(Size(50, 30));
    Node* selected = Node::create();
    Node* disabled = Node::create();
    MenuItemSprite* full = MenuItemSprite::create(normal, selected, disabled);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getContentSize(), Size(50, 30));
    EXPECT_EQ(normal->getParent(), full);
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    Node* lone = Node::create();
    MenuItemSprite* normalOnly = MenuItemSprite::create(lone, nullptr);
    // A normal node is required; a selected node alone gives no item.
    EXPECT_EQ(MenuItemSprite::create(nullptr, selected), nullptr);

    struct Case {
        bool enabled, pressed;
        Node* shown;
    };
    // Being disabled outranks being pressed: the last case selects an item that is already
    // disabled and must still show the disabled node.
    const Case cases[] = {
        {true, false, normal}, {true, true, selected}, {false, false, disabled}, {false, true, disabled}};
    for (const Case& c : cases) {
        for (MenuItemSprite* item : {full, normalOnly}) {
            item->setEnabled(c.enabled);
            c.pressed ? item->selected() : item->unselected();
        }
        // All three nodes are compared each time, so showing the right one without hiding the
        // other two is not enough.
        for (Node* node : {normal, selected, disabled})
            EXPECT_EQ(node->isVisible(), node == c.shown) << c.enabled << c.pressed;
        EXPECT_TRUE(lone->isVisible()) << "the normal node stands in for missing ones";
    }

    Node* replacement = Node::create();
    replacement->setContentSize(Size(70, 10));
    // The replacement must detach the old node and take over the item's size, or the touch area
    // would still follow the old image.
    full->setNormalImage(replacement);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(full->getContentSize(), Size(70, 10));
}

TEST_F(MenuTest, SpriteItemPassesColourAndOpacityToItsNodes) {
    ColorNode* normal = ColorNode::create(Size(10, 10));
    ColorNode* selected = ColorNode::create(Size(10, 10));
    MenuItemSprite* item = MenuItemSprite::create(normal, selected, Node::create());
    // Going through Node* first makes this a run-time lookup, the one that code holding nothing
    // but a node would have to do.
    auto* rgba = dynamic_cast<RGBAProtocol*>(static_cast<Node*>(item));
    ASSERT_NE(rgba, nullptr) << "found through the protocol like other tintable nodes";
    rgba->setOpacity(40);
    rgba->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(item->getOpacity(), 40);
    for (ColorNode* node : {normal, selected}) {
        EXPECT_EQ(node->getOpacity(), 40);
        EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
    }
}

TEST_F(MenuTest, LabelItemTakesTheLabelSizeAndShowsTheDisabledColourOnlyWhenAsked) {
    const Color3B own(10, 20, 30), grey(100, 100, 100);
    ColorNode* label = ColorNode::create(Size(120, 30));
    label->setColor(own);
    MenuItemLabel* item = MenuItemLabel::create(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(120, 30));
    EXPECT_EQ(label->getParent(), item);
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);

    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), own) << "no disabled colour by default";
    item->setDisabledColor(grey);
    EXPECT_EQ(label->getColor(), grey) << "applies at once while disabled";
    // Disabling an item that is already disabled must not store the grey now showing as the
    // label's own colour. If it did, enabling the item next would bring back grey instead of the
    // original.
    item->setEnabled(false);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), own);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), grey);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), own);

    label->setContentSize(Size(200, 30));
    // The item is told explicitly that its label has grown, and then takes the new size.
    item->updateContentSize();
    EXPECT_EQ(item->getContentSize(), Size(200, 30));
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsBeforeTheHandlerRuns) {
    MenuItem* off = MenuItem::create();
    off->setContentSize(Size(40, 20));
    MenuItem* on = MenuItem::create();
    on->setContentSize(Size(60, 30));
    std::vector<unsigned> seen;
    // The null entry is dropped, so off has index 0 and on has index 1. The handler notes the
    // index it sees when called.
    MenuItemToggle* toggle = MenuItemToggle::create({off, nullptr, on}, [&seen](Ref* sender) {
        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
    });
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 20));

    toggle->activate();
    EXPECT_EQ(toggle->getSelectedItem(), on);
    // Only the sub-item being shown is a child of the toggle. The toggle takes its size, and the
    // sub-item sits in the middle of that: half of 60 by 30 is (30, 15).
    EXPECT_EQ(on->getParent(), toggle);
    EXPECT_EQ(off->getParent(), nullptr);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 30));
    EXPECT_EQ(on->getPosition(), Vec2(30, 15));
    toggle->activate();
    // Starting from index 0, the handler sees 1 and then 0, so the switch comes before the call
    // and wraps round after the last sub-item.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));

    toggle->selected();
    EXPECT_TRUE(off->isSelected());
    toggle->unselected();
    EXPECT_FALSE(off->isSelected());
    toggle->setEnabled(false);
    // The sub-item on is not shown and has no parent at this point, so the toggle must pass the
    // state to its whole list and not just to its child.
    EXPECT_FALSE(on->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u) << "a disabled toggle does not switch";
    EXPECT_EQ(seen.size(), 2u);
}
