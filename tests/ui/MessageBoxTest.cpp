// Message boxes over a running screen: the back key's button, the button row, the tag a callback
// sees, the pop-in and the shrink, the pushed scene and the screen below frozen and resumed, a
// box asked for while the director switches scenes, and a box opened from another box's button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/input/InputDispatchers.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/transition/TransitionFade.h"
#include "tests/ui/UITestSupport.h"
#include "ui/GUIFactory.h"
#include "ui/MessageBox.h"

using namespace engine;

namespace {

// The frame counts below follow from this rate: 0.5 s is 30 frames and 0.125 s is 7.5, so eight
// whole frames, and each constant adds two.
constexpr int kFramesPerSecond = 60;
/// Frames until a shown box takes touches (0.5 s) and a little more.
constexpr int kUntilTouches = 32;
/// Frames until a closing box's scene is popped (0.125 s) and a little more.
constexpr int kUntilPopped = 10;

/// Whether two points lie within `tolerance` of each other in both directions.
testing::AssertionResult nearPoint(const Vec2& actual, const Vec2& expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    // The message carries both points, which a plain bool would leave out of the failure report.
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

/// Records which button called it and the tag the item carried then.
class AnswerRecorder : public Ref {
public:
    AnswerRecorder() = default;
    void first(Ref* sender) { record("first", sender); }
    void second(Ref* sender) { record("second", sender); }
    std::vector<std::string> answers;
    std::vector<int> tags;

private:
    // A call adds one entry to each list. A test that clears only answers can no longer match the
    // two by index. The sender must be a Node, as the cast is not checked.
    void record(const char* name, Ref* sender) {
        answers.emplace_back(name);
        tags.push_back(dynamic_cast<Node*>(sender)->getTag());
    }
};

/// A layer that counts its entries after a transition (the hook the screens refresh in).
class EntryCounter : public Layer {
public:
    static EntryCounter* create() { return createAutoreleased<EntryCounter>(); }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        ++entries;
    }
    int entries = 0;
};

/// A menu item of a given width and height 40 (a button stand-in with a known size).
MenuItem* itemOfWidth(float width) {
    MenuItem* item = MenuItem::create();
    item->setContentSize(Size(width, 40.0f));
    return item;
}

class MessageBoxTest : public uitest::GLMenuSceneTest {
protected:
    void SetUp() override {
        GLMenuSceneTest::SetUp();
        // The factory and the frame cache are shared by the whole process, so old definitions are
        // dropped before the standard ones are registered, and TearDown empties both again.
        GUIFactory::release();
        GUIFactory::registerStandardDefinitions();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; it
        // must therefore not rely on mBelow.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("gui.plist"));
        mBelow = EntryCounter::create();
        mScene->addChild(mBelow);
        // Taken after the layer has joined the scene, so tests compare against a difference and
        // need not know how many entries the set-up itself caused.
        mEntriesBefore = mBelow->entries;
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        GUIFactory::release();
        GLMenuSceneTest::TearDown();
    }

    /// A box with `count` caption buttons answering to mAnswers' first and second.
    MessageBox* boxWithButtons(int count) {
        MessageBox* box = MessageBox::messageBoxWithText("Title", "Some text", nullptr, MessageBox::kSideLeft, 10.0f);
        // There are two handlers, so count must be from 0 to 2; a third button would read past the
        // end of this array.
        const SEL_MenuHandler answers[] = {menuSelector(&AnswerRecorder::first), menuSelector(&AnswerRecorder::second)};
        for (int i = 0; i < count; ++i)
            box->addButton(i == 0 ? "Yes" : "No", &mAnswers, answers[i], 0, MessageBox::kButtonFontSize,
                           MessageBox::kFontName);
        return box;
    }
    Director* director() { return Director::getInstance(); }
    // The key goes through the dispatcher and not straight to a box, so a test also covers which
    // box is listening.
    void pressBack() { director()->getKeypadDispatcher()->dispatchBackClicked(); }
    /// The world position of the centre of `item`.
    static Vec2 centreOf(const MenuItem* item) {
        // The conversion includes the scales of the parents, so the result holds only for the
        // moment of the call: during the pop-in the same button gives other points.
        return item->convertToWorldSpace(
            Vec2(item->getContentSize().width / 2.0f, item->getContentSize().height / 2.0f));
    }

    AnswerRecorder mAnswers;
    EntryCounter* mBelow = nullptr;
    int mEntriesBefore = 0;
};

struct BackKeyCase {
    int buttons;
    // An index with no button behind it, such as -1, or 1 with a single button, leaves the key
    // without effect.
    int backIndex;
    const char* expectedAnswer;  // null: the back key does nothing
};

TEST_F(MessageBoxTest, TheBackKeyPressesTheBackButtonOrNothing) {
    // Two buttons with index 0 show that the index decides, not the last place in the row. The
    // last two cases are an index one past the end and a box with no buttons.
    const BackKeyCase cases[] = {
        {1, 0, "first"}, {2, 1, "second"}, {2, 0, "first"}, {2, -1, nullptr}, {1, 1, nullptr}, {0, 0, nullptr},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << " buttons, back index " << c.backIndex);
        mAnswers.answers.clear();
        MessageBox* box = boxWithButtons(c.buttons);
        box->setBackButtonIndex(c.backIndex);
        box->show();
        runFrames(kUntilTouches);
        ASSERT_EQ(director()->getRunningScene(), box->getBoxScene());
        pressBack();
        pressBack();  // a second press while the box closes does nothing more
        runFrames(kUntilPopped);
        if (c.expectedAnswer) {
            // Comparing with a list of exactly one answer also proves that the second press was
            // ignored.
            EXPECT_EQ(mAnswers.answers, std::vector<std::string>{c.expectedAnswer});
            EXPECT_EQ(director()->getRunningScene(), mScene) << "the box closed";
        } else {
            EXPECT_TRUE(mAnswers.answers.empty());
            EXPECT_EQ(director()->getRunningScene(), box->getBoxScene()) << "the box stays";
            // The key did not close this box, so it is dismissed by hand; otherwise its scene
            // would stay on the stack into the next case.
            box->dismiss();
            runFrames(kUntilPopped);
        }
        EXPECT_EQ(director()->getSceneStack().size(), 1u);
    }
}

TEST_F(MessageBoxTest, ButtonsAndTheBackKeyWaitUntilThePopInHasHadHalfASecond) {
    MessageBox* box = boxWithButtons(1);
    box->show();
    runFrames(1);
    ASSERT_EQ(director()->getRunningScene(), box->getBoxScene());
    EXPECT_FALSE(box->acceptsTouches());
    const Vec2 yes = centreOf(box->getButtons()[0].item.get());
    tap(yes);
    pressBack();
    // The early tap and key press come after one frame. Another 32 - 5 = 27 frames make 28, still
    // under the 30 of half a second, so an answer here would mean input was taken too soon. The
    // next five frames pass the limit and would also expose input that was kept for later.
    runFrames(kUntilTouches - 5);
    EXPECT_TRUE(mAnswers.answers.empty());
    runFrames(5);
    EXPECT_TRUE(box->acceptsTouches());
    // The centre is measured again because the container's scale has changed since the first tap,
    // and the old point may not lie on the button any more.
    tap(centreOf(box->getButtons()[0].item.get()));
    EXPECT_EQ(mAnswers.answers, std::vector<std::string>{"first"});
    EXPECT_FALSE(box->acceptsTouches()) << "closing: no second answer";
}

TEST_F(MessageBoxTest, ButtonsLineUpCentredOnTheRowWithATenthOfTheWidestBetween) {
    MessageBox* box = MessageBox::messageBoxWithText("", "Text", nullptr, MessageBox::kSideLeft, 10.0f);
    MenuItem* wide = box->addButton(itemOfWidth(200.0f), nullptr, nullptr, 0);
    MenuItem* narrow = box->addButton(itemOfWidth(100.0f), nullptr, nullptr, 0);
    box->show();
    const Vec2 row = box->getButtonRowPosition();
    // Left edges at row.x - 160 and row.x + 60: 200 + 20 + 100 points in all.
    EXPECT_TRUE(nearPoint(wide->getPosition(), Vec2(row.x - 60.0f, row.y)));
    // Half the width added to a left edge gives the centre: -160 + 100 = -60 for the wide item and
    // 60 + 50 = 110 for the narrow one. Positions are relative to the parent, so the pop-in's
    // scale does not alter them and no frames need to run.
    EXPECT_TRUE(nearPoint(narrow->getPosition(), Vec2(row.x + 110.0f, row.y)));
    EXPECT_EQ(wide->getTag(), 0);
    // Both items were added with tag 0, yet the second reads 1: a tag of 0 gives way to the
    // button's place in the row.
    EXPECT_EQ(narrow->getTag(), 1);
}

TEST_F(MessageBoxTest, TheCallbackSeesTheButtonsOwnTag) {
    MessageBox* box = MessageBox::messageBoxWithText("", "Text", nullptr, MessageBox::kSideLeft, 10.0f);
    // Tags 3 and 7 differ from the places 0 and 1, so the 7 expected below cannot be a place in
    // the row.
    box->addButton("A", &mAnswers, menuSelector(&AnswerRecorder::first), 3, MessageBox::kButtonFontSize,
                   MessageBox::kFontName);
    MenuItem* second = box->addButton("B", &mAnswers, menuSelector(&AnswerRecorder::second), 7,
                                      MessageBox::kButtonFontSize, MessageBox::kFontName);
    ASSERT_NE(second, nullptr);
    box->show();
    runFrames(kUntilTouches);
    tap(centreOf(second));
    EXPECT_EQ(mAnswers.answers, std::vector<std::string>{"second"});
    EXPECT_EQ(mAnswers.tags, std::vector<int>{7});
}

TEST_F(MessageBoxTest, PopsInOverTheFrozenScreenAndShrinksAwayAfterAButton) {
    Node* mover = Node::create();
    mScene->addChild(mover);
    // At 60 points a second the node moves one point a frame for ten seconds, longer than this
    // test runs, so a standstill means it is frozen and not finished.
    mover->runAction(MoveBy::create(10.0f, Vec2(600.0f, 0.0f)));
    runFrames(1);

    MessageBox* box = boxWithButtons(1);
    box->show();
    // Checked before any frame runs: the box must start at nothing, or it would flash at full size
    // before the pop-in.
    EXPECT_EQ(box->getContainer()->getScale(), 0.0f);
    EXPECT_EQ(box->getShade()->getOpacity(), 0);
    runFrames(1);
    ASSERT_EQ(director()->getSceneStack().size(), 2u);
    EXPECT_EQ(director()->getSceneStack()[0], mScene) << "the screen below stays on the stack";
    // Read once the box's scene is on top; from here until the pop the node must not move.
    const float frozenX = mover->getPositionX();
    // 15 frames are a quarter of a second, and one more lets the fade of the shade end. The 17
    // frames after that bring the total since show to 34, past the half second of the pop-in.
    runFrames(kFramesPerSecond / 4 + 1);
    EXPECT_EQ(box->getShade()->getOpacity(), MessageBox::kShadeOpacity);
    runFrames(kFramesPerSecond / 4 + 2);
    EXPECT_FLOAT_EQ(box->getContainer()->getScale(), 1.0f);
    EXPECT_EQ(mover->getPositionX(), frozenX) << "the screen below is frozen";

    // Popping the scene can release the box, and its container and shade are read after that, so
    // the test holds its own reference.
    RefPtr<MessageBox> keep(box);
    tap(centreOf(box->getButtons()[0].item.get()));
    // Seven frames are about 0.117 s, just short of 0.125; the eighth brings it to 0.133 and pops
    // the scene.
    runFrames(7);
    EXPECT_GT(box->getContainer()->getScale(), 0.0f);
    EXPECT_EQ(director()->getRunningScene(), box->getBoxScene()) << "popped only after 0.125 s";
    runFrames(1);
    EXPECT_EQ(box->getContainer()->getScale(), 0.0f);
    EXPECT_EQ(box->getShade()->getOpacity(), 0);
    EXPECT_EQ(director()->getRunningScene(), mScene);
    EXPECT_EQ(mBelow->entries, mEntriesBefore + 1) << "the screen below is entered again";
    runFrames(2);
    EXPECT_GT(mover->getPositionX(), frozenX) << "and its actions resume";
}

TEST_F(MessageBoxTest, ABoxAskedForAroundASceneSwitchComesUpAboveTheNewScreen) {
    // A screen that asks while it is being built, before or after the switch to it is asked for
    // (the main menu's rating question, from start-up or from a stack replaced by a new menu).
    for (const bool boxFirst : {true, false}) {
        SCOPED_TRACE(boxFirst ? "box, then the switch" : "switch, then the box");
        mAnswers.answers.clear();
        // A second scene on the stack makes sure the replacement has more than one to clear; later
        // only the new screen may remain below the box.
        director()->pushScene(Scene::create());
        runFrames(1);
        Scene* next = Scene::create();
        MessageBox* box = boxWithButtons(1);
        if (boxFirst) box->show();
        director()->replaceAllWithScene(TransitionFade::create(0.5f, next));
        if (!boxFirst) box->show();
        runFrames(1);
        EXPECT_NE(director()->getRunningScene(), box->getBoxScene()) << "not above the transition";
        // The fade takes 30 frames, and three more leave room for the waiting box to be pushed
        // once it is over.
        runFrames(kFramesPerSecond / 2 + 3);
        ASSERT_EQ(director()->getSceneStack().size(), 2u);
        // The bottom entry is the new screen itself and no longer the transition that wrapped it.
        EXPECT_EQ(director()->getSceneStack()[0], next);
        EXPECT_EQ(director()->getSceneStack()[1], box->getBoxScene());
        runFrames(kUntilTouches);
        pressBack();
        runFrames(kUntilPopped);
        EXPECT_EQ(mAnswers.answers, std::vector<std::string>{"first"});
        EXPECT_EQ(director()->getRunningScene(), next);
        EXPECT_EQ(director()->getSceneStack().size(), 1u);
    }
}

/// Opens a second box from the first box's button, as the rating's "now" does without a
/// connection.
class ChainedQuestion : public Ref {
public:
    ChainedQuestion() = default;
    void openNotice(Ref*) {
        notice = MessageBox::messageBoxWithText("Notice", "Text", nullptr, MessageBox::kSideLeft, 10.0f);
        // Without a target or handler, the button does nothing but close the notice.
        notice->addButton("OK", nullptr, nullptr, 0, MessageBox::kButtonFontSize, MessageBox::kFontName);
        notice->show();
    }
    // Null until the button is pressed, which lets the test tell whether the handler ran. The
    // pointer holds no reference.
    MessageBox* notice = nullptr;
};

TEST_F(MessageBoxTest, ABoxOpenedFromAButtonClosesBeforeTheBoxThatOpenedIt) {
    ChainedQuestion chain;
    MessageBox* question = MessageBox::messageBoxWithText("Q", "Text", nullptr, MessageBox::kSideLeft, 10.0f);
    question->addButton("Now", &chain, menuSelector(&ChainedQuestion::openNotice), 0, MessageBox::kButtonFontSize,
                        MessageBox::kFontName);
    question->show();
    runFrames(kUntilTouches);
    pressBack();
    runFrames(kUntilPopped);
    ASSERT_NE(chain.notice, nullptr);
    // The three scenes are the screen, the question and the notice. The question's closing time is
    // over by now, but it is not the top scene, so popping at that moment would take the notice
    // away instead.
    ASSERT_EQ(director()->getSceneStack().size(), 3u);
    EXPECT_EQ(director()->getRunningScene(), chain.notice->getBoxScene())
        << "the notice was not popped for the question";
    runFrames(kUntilTouches);
    pressBack();
    // Twice the usual wait, because two scenes have to go in turn: first the notice, then the
    // question below it.
    runFrames(kUntilPopped * 2);
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
    EXPECT_EQ(director()->getRunningScene(), mScene);
}

struct IconCase {
    int side;
    Vec2 iconPosition;
    Vec2 iconAnchor;
    Vec2 textPosition;
    Size textSize;
};

TEST_F(MessageBoxTest, AnIconNarrowsOrMovesTheTextOnItsSide) {
    // A 320 x 480 window: panel 288 x 192 at the centre, text area 273.6 x 48 centred 9.6 above
    // it; a 40 x 40 icon with a margin of 10.
    const IconCase cases[] = {
        {MessageBox::kSideLeft, {-86.8f, 9.6f}, {1.0f, 0.5f}, {30.0f, 9.6f}, {213.6f, 48.0f}},
        {MessageBox::kSideRight, {86.8f, 9.6f}, {0.0f, 0.5f}, {-30.0f, 9.6f}, {213.6f, 48.0f}},
        {MessageBox::kSideAbove, {0.0f, 3.6f}, {0.5f, 0.0f}, {0.0f, -20.4f}, {273.6f, 28.0f}},
        {MessageBox::kSideBelow, {0.0f, 19.6f}, {0.5f, 1.0f}, {0.0f, 21.6f}, {273.6f, 48.0f}},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side);
        Node* icon = uitest::TintNode::create(Size(40.0f, 40.0f));
        MessageBox* box = MessageBox::messageBoxWithText("", "Text", icon, c.side, 10.0f);
        ASSERT_NE(box, nullptr);
        // The icon hangs in the container like the text, so it grows and shrinks with the box.
        EXPECT_EQ(icon->getParent(), box->getContainer());
        // For the left side, the text area begins at -273.6 / 2 = -136.8; the margin of 10 and the
        // icon's width of 40 bring its right edge to -86.8, which is where an anchor of 1 places
        // it. The right side mirrors this.
        EXPECT_TRUE(nearPoint(icon->getPosition(), c.iconPosition, 1e-3f));
        EXPECT_TRUE(nearPoint(icon->getAnchorPoint(), c.iconAnchor));
        LabelTTF* text = nullptr;
        // The z order picks out the body text, since the container can hold other labels, such as
        // a title.
        for (Node* child : box->getContainer()->getChildren())
            if (auto* label = dynamic_cast<LabelTTF*>(child); label && label->getZOrder() == MessageBox::kTextZ)
                text = label;
        ASSERT_NE(text, nullptr);
        // Beside an icon the text gives up 40 + 2 * 10 = 60 points of width, leaving 213.6, and
        // its centre moves half of that, 30, away from the icon. Under an icon, a height of 28
        // centred at -20.4 puts the text's top at -6.4, the margin of 10 below the icon's bottom
        // at 3.6.
        EXPECT_TRUE(nearPoint(text->getPosition(), c.textPosition, 1e-3f));
        EXPECT_NEAR(text->getDimensions().width, c.textSize.width, 1e-3f);
        EXPECT_NEAR(text->getDimensions().height, c.textSize.height, 1e-3f);
    }
}

TEST_F(MessageBoxTest, ATextTitleIsBlackOverAYellowBackingAboveThePanel) {
    MessageBox* box = MessageBox::messageBoxWithText("Quit?", "Text", nullptr, MessageBox::kSideLeft, 10.0f);
    LabelTTF* title = nullptr;
    for (Node* child : box->getContainer()->getChildren())
        if (auto* label = dynamic_cast<LabelTTF*>(child); label && label->getZOrder() == MessageBox::kTitleZ)
            title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Quit?");
    EXPECT_EQ(title->getColor(), Color3B::black());
    // 0.43 * 192 = 82.56 above the panel's centre. The top edge is at 96, so the middle of the
    // title lies 13.44 inside the panel.
    EXPECT_TRUE(nearPoint(title->getPosition(), Vec2(0.0f, 0.43f * 192.0f), 1e-3f));
    Scale9Sprite* back = nullptr;
    // The backing is a child of the title, so it follows the title's position and its z order
    // counts relative to the title.
    for (Node* child : title->getChildren())
        if (auto* sprite = dynamic_cast<Scale9Sprite*>(child)) back = sprite;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getZOrder(), MessageBox::kTitleBackZ);
    EXPECT_EQ(back->getColor(), Color3B(255, 255, 0));
    // The backing is wider than the text by a fixed 20 points, but taller by a share, 30 percent,
    // of the text's height.
    EXPECT_NEAR(back->getContentSize().width, title->getContentSize().width + 20.0f, 1e-3f);
    EXPECT_NEAR(back->getContentSize().height, title->getContentSize().height * 1.3f, 1e-3f);
}

}  // namespace
