/*
 * Checks how timed actions turn elapsed time into progress and progress into node properties. A
 * Probe stands in where the exact sequence of start, progress and stop matters, and a ColorNode
 * where the resulting position, scale, rotation, colour or opacity does. Many tests call
 * `startWithTarget` and `step` by hand to control the time; those about when an action begins run
 * real frames through the Director with a fixed delta. The rest covers rotation the short way
 * round, value limits, nodes without colour support and reversal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/ActionProbe.h"
#include "tests/engine/ColorNode.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;
using actiontest::Log;
using actiontest::Probe;
using enginetest::ColorNode;

namespace {

class ActionIntervalTest : public testsupport::DirectorTest {
protected:
    /// A running scene with one colour node in it.
    ColorNode* runningNode() {
        Scene* scene = Scene::create();
        ColorNode* node = ColorNode::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        // The first frame enters the scene, so an action added by the test afterwards meets a node
        // that is already running.
        runFrames(1);
        return node;
    }
    Log mLog;
};

/// A node that starts an action from its per-frame update on a chosen frame.
class StarterNode : public Node {
public:
    // The node comes back autoreleased, so the caller has to add it to a parent to keep it. The
    // frame is compared with the Director's total frame count.
    static StarterNode* create(Action* action, std::uint64_t frame) {
        auto* node = new StarterNode();
        node->init();
        node->mAction = action;
        node->mFrame = frame;
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        // Per-frame updates are requested on entering the scene; without this `update` would not
        // be called and the action would not start.
        scheduleUpdate();
    }
    void update(float) override {
        // Comparing for equality starts the action once, since the frame count moves on. With `>=`
        // it would be run again on each later frame.
        if (mAction && Director::getInstance()->getTotalFrames() == mFrame) runAction(mAction.get());
    }

private:
    // Holds a reference, because the action is created some frames before it is run and nothing
    // else keeps it until then.
    RefPtr<Action> mAction;
    std::uint64_t mFrame = 0;
};

}  // namespace

TEST_F(ActionIntervalTest, OneSecondActionAtQuarterStepsGetsExactProgressAndEndsOnce) {
    Probe* probe = Probe::create(1.0f, &mLog, "p");
    probe->startWithTarget(nullptr);
    for (int i = 0; i < 3; ++i) {
        // Quarters are exact in binary floating point, so the progress values can be compared for
        // equality below.
        probe->step(0.25f);
        EXPECT_FALSE(probe->isDone()) << "after step " << i + 1;
    }
    probe->step(0.25f);
    EXPECT_TRUE(probe->isDone());
    // A step after the end must not reach `update`: the expected list holds four values for five
    // steps.
    probe->step(0.25f);
    EXPECT_EQ(probe->updates, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(ActionIntervalTest, StepPastTheEndClampsToOneAndZeroDurationEndsAtFirstStep) {
    struct Case {
        float duration;
        std::vector<float> steps;
        std::vector<float> expected;
    };
    // In the first row 0.75 + 0.75 = 1.5 is cut to 1 and the third step adds nothing. The zero
    // durations must give progress 1 at once, even for a step of zero length, where dividing
    // elapsed time by duration would be 0 / 0.
    const Case cases[] = {
        {1.0f, {0.75f, 0.75f, 0.75f}, {0.75f, 1.0f}},
        {0.5f, {2.0f}, {1.0f}},
        {0.0f, {0.25f, 0.25f}, {1.0f}},
        {0.0f, {0.0f}, {1.0f}},
    };
    for (const Case& c : cases) {
        Probe* probe = Probe::create(c.duration, &mLog, "p");
        probe->startWithTarget(nullptr);
        for (float dt : c.steps) probe->step(dt);
        EXPECT_EQ(probe->updates, c.expected) << "duration " << c.duration;
        EXPECT_TRUE(probe->isDone());
    }
}

TEST_F(ActionIntervalTest, ActionStartedDuringAFrameFirstStepsAtTheNextFrame) {
    Director::getInstance()->setFixedDeltaTime(0.25f);
    Scene* scene = Scene::create();
    Probe* probe = Probe::create(1.0f, &mLog, "p");
    StarterNode* starter = StarterNode::create(probe, 1);
    scene->addChild(starter);
    Director::getInstance()->runWithScene(scene);
    runFrames(2);  // frame 0 enters the scene; frame 1's update starts the action
    // Started from a node's update in frame 1, the action has no progress in that same frame. Its
    // first step comes in frame 2, with that frame's full 0.25.
    EXPECT_EQ(mLog, (Log{"p:start"}));
    runFrames(1);
    EXPECT_EQ(probe->updates, (std::vector<float>{0.25f}));
    // Three of these frames finish the action; the other two show that nothing follows the stop
    // and that the node has let it go.
    runFrames(5);
    EXPECT_EQ(mLog, (Log{"p:start", "p:0.25", "p:0.5", "p:0.75", "p:1", "p:stop"}));
    EXPECT_EQ(starter->numberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, ActionStartedByACallbackDuringTheActionRunStepsNextFrame) {
    Director::getInstance()->setFixedDeltaTime(0.25f);
    ColorNode* node = runningNode();
    Probe* probe = Probe::create(1.0f, &mLog, "p");
    // The lambda captures a bare pointer, which keeps nothing alive. This reference holds the
    // probe until its updates are read at the end.
    RefPtr<Probe> keep(probe);
    node->runAction(CallFunc::create([node, probe] { node->runAction(probe); }));
    // The callback adds the probe while the node's actions are being stepped. The probe is started
    // at once but must not be stepped in the same pass.
    runFrames(1);
    EXPECT_EQ(mLog, (Log{"p:start"}));
    runFrames(1);
    EXPECT_EQ(probe->updates, (std::vector<float>{0.25f}));
}

TEST_F(ActionIntervalTest, IntervalActionsInterpolateFromTheStartStateAndEndExactly) {
    // `read` brings any property into a list of floats, so one loop can check them all. Half of
    // MoveTo's x is 10 + (0.3 - 10) / 2 = 5.15. FadeIn begins at the current opacity, not at 0:
    // halfway from 200 to 255 is 227.5, rounded to 228. TintBy's green would end at 100 - 200 =
    // -100 and is held at 0.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<std::vector<float>(const ColorNode*)> read;
        std::vector<float> atHalf;
        std::vector<float> atEnd;
    };
    auto position = [](const ColorNode* n) { return std::vector<float>{n->getPositionX(), n->getPositionY()}; };
    auto scale = [](const ColorNode* n) { return std::vector<float>{n->getScaleX(), n->getScaleY()}; };
    auto rotation = [](const ColorNode* n) { return std::vector<float>{n->getRotation()}; };
    auto color = [](const ColorNode* n) {
        return std::vector<float>{float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)};
    };
    auto opacity = [](const ColorNode* n) { return std::vector<float>{float(n->getOpacity())}; };
    // Start state: position (10, 20), scale 2, rotation 30, colour (100, 100, 100), opacity 200.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(2.0f, Vec2(0.3f, 60.0f)); }, position, {5.15f, 40.0f}, {0.3f, 60.0f}},
        {"MoveBy", [] { return MoveBy::create(2.0f, Vec2(-20.0f, 40.0f)); }, position, {0.0f, 40.0f}, {-10.0f, 60.0f}},
        {"ScaleTo", [] { return ScaleTo::create(2.0f, 0.0f); }, scale, {1.0f, 1.0f}, {0.0f, 0.0f}},
        {"ScaleTo xy", [] { return ScaleTo::create(2.0f, 0.6f, 0.5f); }, scale, {1.3f, 1.25f}, {0.6f, 0.5f}},
        {"ScaleBy", [] { return ScaleBy::create(2.0f, 3.0f, 0.5f); }, scale, {4.0f, 1.5f}, {6.0f, 1.0f}},
        {"RotateBy", [] { return RotateBy::create(2.0f, -90.0f); }, rotation, {-15.0f}, {-60.0f}},
        {"RotateTo", [] { return RotateTo::create(2.0f, 20.0f); }, rotation, {25.0f}, {20.0f}},
        {"TintTo", [] { return TintTo::create(2.0f, 200, 0, 100); }, color, {150, 50, 100}, {200, 0, 100}},
        {"TintBy", [] { return TintBy::create(2.0f, 100, -200, 50); }, color, {150, 0, 125}, {200, 0, 150}},
        {"FadeTo", [] { return FadeTo::create(2.0f, 100); }, opacity, {150}, {100}},
        {"FadeIn", [] { return FadeIn::create(2.0f); }, opacity, {228}, {255}},
        {"FadeOut", [] { return FadeOut::create(2.0f); }, opacity, {100}, {0}},
        {"DelayTime", [] { return DelayTime::create(2.0f); }, position, {10.0f, 20.0f}, {10.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        ColorNode* node = ColorNode::create();
        node->setPosition(10.0f, 20.0f);
        node->setScale(2.0f);
        node->setRotation(30.0f);
        node->setColor(Color3B(100, 100, 100));
        node->setOpacity(200);
        Action* action = c.make();
        action->startWithTarget(node);
        action->step(1.0f);
        const std::vector<float> half = c.read(node);
        ASSERT_EQ(half.size(), c.atHalf.size()) << c.name;
        for (std::size_t i = 0; i < half.size(); ++i)
            EXPECT_NEAR(half[i], c.atHalf[i], 1e-4f) << c.name << " [" << i << "]";
        action->step(1.0f);
        EXPECT_TRUE(action->isDone()) << c.name;
        // The end is compared exactly, unlike the half. Start plus difference can miss a value
        // such as 0.3 by a rounding error, so the absolute actions must still land on the target
        // given.
        EXPECT_EQ(c.read(node), c.atEnd) << c.name;
    }
}

TEST_F(ActionIntervalTest, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from;
        float to;
        float turn;
    };
    // The turn is the difference brought into the range above -180 up to and including 180. From
    // 350 to 10 the difference of -340 becomes 20, and exactly half a turn goes the positive way,
    // even from 0 to -180. The result is not wrapped: 730 counts as 10, turns by 10 and ends at
    // 740, not at 20.
    const Case cases[] = {
        {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f}, {-170.0f, 170.0f, -20.0f}, {730.0f, 20.0f, 10.0f},
        {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {90.0f, -90.0f, 180.0f},   {45.0f, 45.0f, 0.0f},
        {0.0f, 540.0f, 180.0f}, {-20.0f, 20.0f, 40.0f},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setRotation(c.from);
        RotateTo* action = RotateTo::create(1.0f, c.to);
        action->startWithTarget(node);
        action->step(0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), c.from + c.turn * 0.5f) << c.from << " -> " << c.to;
        action->step(0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), c.from + c.turn) << c.from << " -> " << c.to;
    }
}

TEST_F(ActionIntervalTest, ColourActionsChangeNothingOnANodeWithoutTheProtocol) {
    Node* plain = Node::create();
    plain->setPosition(3.0f, 4.0f);
    const std::vector<Action*> actions = {FadeTo::create(1.0f, 0), FadeIn::create(1.0f), FadeOut::create(1.0f),
                                          TintTo::create(1.0f, 0, 0, 0), TintBy::create(1.0f, -10, 10, -10)};
    // On a target without the colour protocol these actions still have to run their full time and
    // finish, so that a sequence containing one would not get stuck.
    for (Action* action : actions) {
        action->startWithTarget(plain);
        action->step(0.5f);
        action->step(0.5f);
        EXPECT_TRUE(action->isDone());
        action->stop();
    }
    EXPECT_EQ(plain->getPosition(), Vec2(3.0f, 4.0f));
    EXPECT_TRUE(plain->isVisible());

    // The same actions reach the protocol of a node that has it as its second base.
    ColorNode* tinted = ColorNode::create();
    // The address of a second base differs from that of the node, so the action has to convert the
    // pointer properly; a mere reinterpretation would write elsewhere.
    Action* fade = FadeTo::create(1.0f, 17);
    fade->startWithTarget(tinted);
    fade->step(1.0f);
    EXPECT_EQ(tinted->getOpacity(), 17);
}

TEST_F(ActionIntervalTest, OvershootingProgressKeepsColoursAndOpacityInRange) {
    ColorNode* node = ColorNode::create();
    node->setOpacity(250);
    node->setColor(Color3B(10, 250, 128));
    FadeTo* fade = FadeTo::create(1.0f, 255);
    TintTo* tint = TintTo::create(1.0f, 0, 255, 128);
    fade->startWithTarget(node);
    tint->startWithTarget(node);
    // `step` limits progress to 1, but an overshooting ease can pass on more, so `update` is
    // called directly. Opacity comes to 250 + 5 * 3 = 265 and is held at 255; red comes to 10 - 30
    // = -20 and is held at 0. Without the limits the values would wrap round in a byte.
    fade->update(3.0f);
    tint->update(3.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), Color3B(0, 255, 128));
    fade->update(-3.0f);
    // 250 - 5 * 3 = 235: the value is worked out from the opacity at the start, not from the 255
    // the previous update left.
    EXPECT_EQ(node->getOpacity(), 235);
}

TEST_F(ActionIntervalTest, ReversesUndoTheirActionAndAbsoluteActionsHaveNone) {
    ColorNode* node = ColorNode::create();
    node->setPosition(5.0f, 6.0f);
    node->setScale(2.0f);
    node->setRotation(10.0f);
    node->setColor(Color3B(50, 60, 70));
    // The amounts keep the colours within 0 to 255, since a channel cut off at a limit could not
    // be restored. The tint goes from (50, 60, 70) to (70, 30, 110) and back, the scale from (2,
    // 2) to (8, 1) and back.
    const std::vector<ActionInterval*> relative = {MoveBy::create(1.0f, Vec2(7.0f, -3.0f)),
                                                   ScaleBy::create(1.0f, 4.0f, 0.5f), RotateBy::create(1.0f, 33.0f),
                                                   TintBy::create(1.0f, 20, -30, 40), DelayTime::create(1.0f)};
    for (ActionInterval* action : relative) {
        ActionInterval* back = action->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getDuration(), action->getDuration());
        // Both run on the same node one after the other, so the reverse starts from the state its
        // action left behind.
        for (ActionInterval* a : {action, back}) {
            a->startWithTarget(node);
            a->step(1.0f);
        }
    }
    EXPECT_EQ(node->getPosition(), Vec2(5.0f, 6.0f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 10.0f);
    EXPECT_EQ(node->getColor(), Color3B(50, 60, 70));

    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.0f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1.0f)->reverse()), nullptr);
    // An absolute action knows its target but not where a node will start from, so there is
    // nothing to build a reverse with, and callers must expect null.
    EXPECT_EQ(MoveTo::create(1.0f, Vec2())->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1.0f, 1.0f)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1.0f, 1.0f)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1.0f, 1)->reverse(), nullptr);
    EXPECT_EQ(TintTo::create(1.0f, Color3B())->reverse(), nullptr);
    // Undoing a factor means scaling by its inverse, and zero has none.
    EXPECT_EQ(ScaleBy::create(1.0f, 0.0f)->reverse(), nullptr);
}
