// The menu focus: which buttons it goes to and in which order, the press and activation it
// gives, when it is dropped, and the highlight it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuFocus.h"
#include "engine/menu/MenuItem.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/InputRecorders.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;
using inputtest::EventLog;
using inputtest::RecordingItem;

namespace {

/// Frames of 1/60 s that a press lasts before its release.
const int kPressFrames = static_cast<int>(std::lround(MenuFocus::kPressSeconds * 60.0f));

/// A menu that takes touches only inside a fixed rectangle and cannot scroll.
class ClippedMenu : public Menu {
public:
    static ClippedMenu* create(const Rect& area) {
        return createAutoreleasedWith<ClippedMenu>([&](ClippedMenu& menu) {
            menu.mArea = area;
            return menu.init();
        });
    }
    bool getVisibleArea(Rect& area) const override {
        area = mArea;
        return true;
    }

private:
    Rect mArea;
};

/// Where a fixture's item lives.
enum class Home {
    /// The scene's menu (at the origin: menu space is world space).
    Menu,
    /// A second menu inside a hidden node.
    HiddenParent,
    /// A second menu that is disabled.
    DisabledMenu,
    /// A second menu with its touch switched off.
    TouchOffMenu,
    /// The scene's menu, drawn above the item before it (z 1).
    OnTop,
    /// A menu that takes touches only in y 150..450.
    ClippedMenu,
};

struct ItemPlan {
    const char* name;
    float x, y;
    bool enabled = true;
    bool visible = true;
    Home home = Home::Menu;
};

class MenuFocusTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        mScene = Scene::create();
        mMenu = addMenu(mScene);
        Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }
    static MenuFocus& focus() { return *Director::getInstance()->getMenuFocus(); }
    static Menu* addMenu(Node* parent) {
        Menu* menu = Menu::create();
        menu->setPosition(Vec2(0.0f, 0.0f));
        parent->addChild(menu);
        return menu;
    }
    Menu* menuFor(Home home) {
        switch (home) {
            case Home::Menu:
            case Home::OnTop:
                return mMenu;
            case Home::HiddenParent: {
                Node* hidden = Node::create();
                hidden->setVisible(false);
                mScene->addChild(hidden);
                return addMenu(hidden);
            }
            case Home::DisabledMenu: {
                Menu* menu = addMenu(mScene);
                menu->setEnabled(false);
                return menu;
            }
            case Home::TouchOffMenu: {
                Menu* menu = addMenu(mScene);
                menu->setTouchEnabled(false);
                return menu;
            }
            case Home::ClippedMenu: {
                ClippedMenu* menu = ClippedMenu::create(Rect(0.0f, 150.0f, 640.0f, 300.0f));
                menu->setPosition(Vec2(0.0f, 0.0f));
                mScene->addChild(menu);
                return menu;
            }
        }
        return mMenu;
    }
    RecordingItem* add(const ItemPlan& plan) {
        RecordingItem* item = RecordingItem::create(&mLog, plan.name, Vec2(plan.x, plan.y), Size(80.0f, 60.0f));
        item->setEnabled(plan.enabled);
        item->setVisible(plan.visible);
        menuFor(plan.home)->addChild(item, plan.home == Home::OnTop ? 1 : 0);
        mItems.push_back(item);
        mNames.push_back(plan.name);
        return item;
    }
    void addAll(const std::vector<ItemPlan>& plans) {
        for (const ItemPlan& plan : plans) add(plan);
    }
    /// The name of the focused item, or "-".
    std::string focusedName() const {
        const MenuItem* focused = focus().getFocusedItem();
        for (std::size_t i = 0; i < mItems.size(); ++i)
            if (mItems[i] == focused) return mNames[i];
        return focused ? "?" : "-";
    }

    Scene* mScene = nullptr;
    Menu* mMenu = nullptr;
    EventLog mLog;
    std::vector<MenuItem*> mItems;
    std::vector<std::string> mNames;
};

FocusDirection directionOf(char c) {
    switch (c) {
        case 'U':
            return FocusDirection::Up;
        case 'D':
            return FocusDirection::Down;
        case 'L':
            return FocusDirection::Left;
        default:
            return FocusDirection::Right;
    }
}

struct MoveCase {
    const char* title;
    std::vector<ItemPlan> items;
    /// One move per letter (U, D, L, R); the first one, without a focus, takes the button
    /// nearest the window's centre (320, 480).
    std::string moves;
    /// The focused item after each move.
    std::vector<std::string> expected;
};

/// A 3 x 3 grid around the window's centre, rows a (top) to c, columns 1 (left) to 3, 100
/// points apart.
std::vector<ItemPlan> grid() {
    std::vector<ItemPlan> items;
    static const char* const names[3][3] = {{"a1", "a2", "a3"}, {"b1", "b2", "b3"}, {"c1", "c2", "c3"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            items.push_back({names[row][column], 220.0f + 100.0f * static_cast<float>(column),
                             580.0f - 100.0f * static_cast<float>(row)});
    return items;
}

/// A column of three at x 320, y 580, 480, 380; the middle one as `middle` says.
std::vector<ItemPlan> column(ItemPlan middle) {
    middle.name = "mid";
    middle.x = 320.0f;
    middle.y = 480.0f;
    return {{"top", 320.0f, 580.0f}, middle, {"bottom", 320.0f, 380.0f}};
}

TEST_F(MenuFocusTest, MovesGoToTheNearestFocusableButtonThatWayAndStayAtTheEdges) {
    const std::vector<MoveCase> cases = {
        {"grid: from the middle along the rows and columns, staying at each edge",
         grid(),
         "RURRDDDLLLUUUR",
         {"b2", "a2", "a3", "a3", "b3", "c3", "c3", "c2", "c1", "c1", "b1", "a1", "a1", "a2"}},
        {"column: up and down, sideways stays",
         column({}),
         "DDDUUULR",
         {"mid", "bottom", "bottom", "mid", "top", "top", "top", "top"}},
        // Without the middle one, top and bottom are equally near the centre: the first drawn.
        {"a disabled middle button is skipped", column({"", 0, 0, false}), "DDDU", {"top", "bottom", "bottom", "top"}},
        {"an invisible middle button is skipped", column({"", 0, 0, true, false}), "DDU", {"top", "bottom", "top"}},
        {"a button under a hidden parent is skipped",
         column({"", 0, 0, true, true, Home::HiddenParent}),
         "DDU",
         {"top", "bottom", "top"}},
        {"a button of a disabled menu is skipped",
         column({"", 0, 0, true, true, Home::DisabledMenu}),
         "DDU",
         {"top", "bottom", "top"}},
        {"a button of a menu without touch is skipped",
         column({"", 0, 0, true, true, Home::TouchOffMenu}),
         "DD",
         {"top", "bottom"}},
        {"a disabled button in the middle: the first move takes the next nearest",
         {{"far", 320.0f, 200.0f}, {"middle", 320.0f, 480.0f, false}, {"near", 320.0f, 300.0f}},
         "UD",
         {"near", "far"}},
        {"a button covered by one drawn above it is skipped",
         {{"top", 320.0f, 580.0f},
          {"under", 320.0f, 480.0f},
          {"over", 320.0f, 480.0f, true, true, Home::OnTop},
          {"bottom", 320.0f, 380.0f}},
         "DDUU",
         {"over", "bottom", "over", "top"}},
        {"straight ahead wins over an equally far button off to the side",
         {{"start", 320.0f, 480.0f}, {"aside", 520.0f, 380.0f}, {"ahead", 520.0f, 480.0f}},
         "RR",
         {"start", "ahead"}},
        {"buttons outside a clipped menu's area are skipped",
         {{"in-high", 320.0f, 400.0f, true, true, Home::ClippedMenu},
          {"out", 320.0f, 100.0f, true, true, Home::ClippedMenu},
          {"in-low", 320.0f, 200.0f, true, true, Home::ClippedMenu}},
         "DDD",
         {"in-high", "in-low", "in-low"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.title);
        focus().clear();
        mMenu->removeAllChildren();
        for (Node* child : std::vector<Node*>(mScene->getChildren()))
            if (child != mMenu) mScene->removeChild(child);
        mItems.clear();
        mNames.clear();
        addAll(c.items);
        ASSERT_EQ(c.moves.size(), c.expected.size());
        std::string got;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_TRUE(focus().move(directionOf(c.moves[i])));
            got += focusedName() + " ";
        }
        std::string want;
        for (const std::string& e : c.expected) want += e + " ";
        EXPECT_EQ(got, want) << "moves " << c.moves;
    }
}

TEST_F(MenuFocusTest, ATallerNeighbourBesideIsReachedSidewaysNotDownwards) {
    add({"small", 320.0f, 480.0f});
    RecordingItem* tall = add({"tall", 470.0f, 470.0f});
    tall->setContentSize(Size(80.0f, 200.0f));
    focus().move(FocusDirection::Down);
    EXPECT_EQ(focusedName(), "small");
    focus().move(FocusDirection::Down);
    EXPECT_EQ(focusedName(), "small") << "its centre is lower, but it spans the row";
    focus().move(FocusDirection::Right);
    EXPECT_EQ(focusedName(), "tall");
}

TEST_F(MenuFocusTest, NothingFocusableMeansNoFocusAndFalse) {
    add({"off", 320.0f, 300.0f, false});
    EXPECT_FALSE(focus().hasFocusable());
    for (char c : std::string("UDLR")) EXPECT_FALSE(focus().move(directionOf(c)));
    EXPECT_EQ(focus().getFocusedItem(), nullptr);
    EXPECT_FALSE(focus().activate());
    EXPECT_TRUE(mLog.empty());
    mItems[0]->setEnabled(true);
    EXPECT_TRUE(focus().hasFocusable());
}

TEST_F(MenuFocusTest, ActivatePressesAndAfterTheHoldReleasesAndActivatesOnceAsATapDoes) {
    RecordingItem* item = add({"b", 320.0f, 300.0f});
    int calls = 0;
    item->setCallback([&](Ref* sender) {
        ++calls;
        EXPECT_EQ(sender, item);
    });
    EXPECT_FALSE(focus().activate()) << "no focus yet";
    ASSERT_TRUE(focus().move(FocusDirection::Down));
    ASSERT_TRUE(focus().activate());
    EXPECT_EQ(mLog, EventLog({"b:selected"}));
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(focus().activate()) << "a second press while the first is held does nothing";
    runFrames(kPressFrames - 1);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(mLog, EventLog({"b:selected", "b:unselected", "b:activate"})) << "the order of a touch ending on it";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(item->isSelected());
    runFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(focus().getFocusedItem(), item) << "the focus stays on it";
    ASSERT_TRUE(focus().activate());
    runFrames(kPressFrames);
    EXPECT_EQ(calls, 2) << "pressed again, activated again";
}

TEST_F(MenuFocusTest, APressIsLetGoWithoutActivationWhenTheButtonStopsBeingTappable) {
    struct Case {
        const char* title;
        void (*change)(MenuItem& item, Menu& menu);
        EventLog expected;
    };
    const std::vector<Case> cases = {
        {"disabled during the hold",
         [](MenuItem& item, Menu&) { item.setEnabled(false); },
         {"b:selected", "b:unselected"}},
        {"hidden during the hold",
         [](MenuItem& item, Menu&) { item.setVisible(false); },
         {"b:selected", "b:unselected"}},
        {"its menu disabled during the hold",
         [](MenuItem&, Menu& menu) { menu.setEnabled(false); },
         {"b:selected", "b:unselected"}},
        // A removed item has been cleaned up: it is not touched again (no action on a dead node).
        {"removed during the hold", [](MenuItem& item, Menu& menu) { menu.removeChild(&item, true); }, {"b:selected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        mMenu->setEnabled(true);
        mMenu->removeAllChildren();
        mItems.clear();
        mNames.clear();
        mLog.clear();
        int calls = 0;
        RecordingItem* item = add({"b", 320.0f, 300.0f});
        item->setCallback([&](Ref*) { ++calls; });
        focus().clear();
        ASSERT_TRUE(focus().move(FocusDirection::Up));
        ASSERT_TRUE(focus().activate());
        c.change(*item, *mMenu);
        runFrames(kPressFrames + 2);
        EXPECT_EQ(mLog, c.expected);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(focus().isPressing());
        EXPECT_EQ(focus().getFocusedItem(), nullptr);
    }
}

TEST_F(MenuFocusTest, ADisabledOrHiddenFocusedButtonCannotBeActivated) {
    RecordingItem* item = add({"b", 320.0f, 300.0f});
    int calls = 0;
    item->setCallback([&](Ref*) { ++calls; });
    ASSERT_TRUE(focus().move(FocusDirection::Down));
    item->setEnabled(false);
    EXPECT_EQ(focus().getFocusedItem(), nullptr);
    EXPECT_FALSE(focus().activate());
    item->setEnabled(true);
    item->setVisible(false);
    EXPECT_FALSE(focus().activate());
    runFrames(kPressFrames + 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(MenuFocusTest, EverySceneSwitchDropsTheFocusAndLetsGoOfAPress) {
    RecordingItem* item = add({"b", 320.0f, 300.0f});
    add({"c", 320.0f, 200.0f});
    int calls = 0;
    item->setCallback([&](Ref*) { ++calls; });
    Director* director = Director::getInstance();

    focus().move(FocusDirection::Down);
    focus().move(FocusDirection::Down);
    ASSERT_EQ(focusedName(), "c");
    director->pushScene(Scene::create());
    EXPECT_EQ(focusedName(), "c") << "until the switch at the end of the frame";
    runFrames(1);
    EXPECT_EQ(focus().getFocusedItem(), nullptr);
    EXPECT_FALSE(focus().move(FocusDirection::Down)) << "the pushed scene has no buttons";
    director->popScene();
    runFrames(1);
    EXPECT_EQ(focus().getFocusedItem(), nullptr) << "back on the first scene the focus starts over";
    focus().move(FocusDirection::Down);
    EXPECT_EQ(focusedName(), "b") << "at the button nearest the middle, not on from where it was";

    // A press held while a scene is pushed over it is let go as a cancelled touch.
    ASSERT_TRUE(focus().activate());
    director->pushScene(Scene::create());
    runFrames(kPressFrames + 2);
    EXPECT_EQ(mLog, EventLog({"b:selected", "b:unselected"}));
    EXPECT_FALSE(item->isSelected()) << "so it shows released when the scene comes back";
    EXPECT_EQ(calls, 0);

    director->popScene();
    runFrames(1);
    focus().move(FocusDirection::Up);
    ASSERT_EQ(focusedName(), "b");
    director->replaceScene(Scene::create());
    runFrames(1);
    EXPECT_EQ(focus().getFocusedItem(), nullptr);
}

TEST_F(MenuFocusTest, AFocusedButtonThatLeavesLosesTheFocusAndTheNextMoveGoesOnFromItsPlace) {
    const std::vector<ItemPlan> plans = {{"top", 320.0f, 400.0f}, {"mid", 320.0f, 300.0f}, {"bottom", 320.0f, 200.0f}};
    addAll(plans);
    focus().move(FocusDirection::Down);
    focus().move(FocusDirection::Down);
    ASSERT_EQ(focusedName(), "mid");
    MenuItem* mid = mItems[1];
    mid->retain();
    mMenu->removeChild(mid, true);
    EXPECT_EQ(focus().getFocusedItem(), nullptr) << "no longer in the scene";
    runFrames(1);
    mid->release();  // the focus holds no pointer to it beyond its own reference
    runFrames(1);
    focus().move(FocusDirection::Down);
    EXPECT_EQ(focusedName(), "bottom") << "down from where mid was";

    mItems[2]->setEnabled(false);
    runFrames(1);
    EXPECT_EQ(focus().getFocusedItem(), nullptr);
    focus().move(FocusDirection::Down);
    EXPECT_EQ(focusedName(), "top") << "nothing further down: the nearest button to its place";
}

TEST_F(MenuFocusTest, TheHighlightFramesTheFocusedButtonAndIsDrawnAboveTheScenes) {
    RecordingItem* item = add({"b", 320.0f, 300.0f});
    Renderer& renderer = *Director::getInstance()->getRenderer();
    auto quadsOfAFrame = [&] {
        renderer.resetCounters();
        Director::getInstance()->drawScene();
        return renderer.getQuadsDrawn();
    };
    const std::size_t without = quadsOfAFrame();
    EXPECT_EQ(focus().getHighlightRect().size.width, 0.0f);
    focus().move(FocusDirection::Down);
    const std::size_t with = quadsOfAFrame();
    EXPECT_GT(with, without);

    // Bright and tight when the focus lands: kGap outside the button's box.
    const Rect box = focus().getHighlightRect();
    EXPECT_FLOAT_EQ(box.getMinX(), 280.0f - MenuFocus::kGap);
    EXPECT_FLOAT_EQ(box.getMaxY(), 330.0f + MenuFocus::kGap);
    // Half a period later it has spread by kPulseSpread.
    runFrames(30);
    EXPECT_NEAR(focus().getHighlightRect().getMinX(), 280.0f - MenuFocus::kGap - MenuFocus::kPulseSpread, 1e-3f);
    // It follows the button's own scale.
    item->setScale(0.5f);
    EXPECT_NEAR(focus().getHighlightRect().getMinX(), 300.0f - MenuFocus::kGap - MenuFocus::kPulseSpread, 1e-3f);

    focus().clear();
    EXPECT_EQ(quadsOfAFrame(), without);
}

TEST_F(MenuFocusTest, AButtonAtTheWindowsEdgeKeepsItsWholeFrameOnScreen) {
    const Size window = Director::getInstance()->getWinSize();
    add({"corner", window.width - 40.0f, 30.0f});
    focus().move(FocusDirection::Left);
    const Rect box = focus().getHighlightRect();
    const float frame = 2.0f * MenuFocus::kOuterBand + MenuFocus::kInnerBand;
    EXPECT_FLOAT_EQ(box.getMaxX(), window.width - frame);
    EXPECT_FLOAT_EQ(box.getMinY(), frame);
}

}  // namespace
