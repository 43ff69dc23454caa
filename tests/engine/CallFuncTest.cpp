/*
 * Exercises the instant actions that call back, change visibility or place a node, and the ways in
 * which a callback can disturb the action that is running it. Some tests drive actions by hand
 * through startWithTarget and step; others attach them to a node in a running scene and advance
 * whole frames, so that stopping, removal and the autorelease pool take part. Objects made by
 * create are autoreleased, so whatever must outlive a frame is held by a RefPtr, a parent or an
 * action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/ActionProbe.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;
using actiontest::Log;
using actiontest::Probe;

namespace {

/// Receives the member-function callbacks.
class Receiver : public Ref {
public:
    bool init() { return true; }
    void onCall() { calls.push_back("call"); }
    void onNode(Node* node) {
        calls.push_back("node");
        lastNode = node;
    }
    void onObject(Ref* object) {
        calls.push_back("object");
        lastObject = object;
    }
    std::vector<std::string> calls;
    // Both pointers are kept for identity checks and hold no reference, so the objects must be
    // kept alive elsewhere while a test compares them.
    Node* lastNode = nullptr;
    Ref* lastObject = nullptr;
};

/// A node that reports its destruction.
class MortalNode : public Node {
public:
    // The destructor writes through the flag without a null check, so nodes have to be made here
    // with a valid pointer, and the flag must outlive the node.
    static MortalNode* create(bool* destroyed) {
        auto* node = new MortalNode();
        node->init();
        node->mDestroyed = destroyed;
        node->autorelease();
        return node;
    }
    ~MortalNode() override { *mDestroyed = true; }

private:
    bool* mDestroyed = nullptr;
};

class CallFuncTest : public testsupport::DirectorTest {
protected:
    /// A running scene holding `node`.
    Scene* runScene(Node* node) {
        Scene* scene = Scene::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        // Lets the scene become the running one before the test adds its actions, so the frames a
        // test counts afterwards all belong to those actions.
        runFrames(1);
        return scene;
    }
    Log mLog;
};

}  // namespace

TEST_F(CallFuncTest, CallbacksReachTheirTargetsWithTheNodeAndTheObject) {
    // Retained by the actions, so it lives on the heap.
    RefPtr<Receiver> owner(createAutoreleased<Receiver>());
    Receiver& receiver = *owner;
    String* payload = String::create("payload");
    Node* node = Node::create();
    Sequence* sequence =
        Sequence::create(CallFunc::create(&receiver, callFuncSelector(&Receiver::onCall)),
                         CallFuncN::create(&receiver, callFuncNSelector(&Receiver::onNode)),
                         CallFuncO::create(&receiver, callFuncOSelector(&Receiver::onObject), payload));
    Node* seenByFunction = nullptr;
    int functionCalls = 0;
    Sequence* functions = Sequence::create(CallFunc::create([&functionCalls] { ++functionCalls; }),
                                           CallFuncN::create([&seenByFunction](Node* n) { seenByFunction = n; }));
    // Steps each sequence twice. Instant actions take no time, and the second step must not fire
    // them again: the log holds one entry per callback and the counter stays at 1.
    for (Sequence* s : {sequence, functions}) {
        s->startWithTarget(node);
        s->step(0.0f);
        s->step(1.0f);
    }
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"call", "node", "object"}));
    EXPECT_EQ(receiver.lastNode, node);
    EXPECT_EQ(receiver.lastObject, payload);
    EXPECT_EQ(functionCalls, 1);
    EXPECT_EQ(seenByFunction, node);

    // A null target, an empty function or a null selector yields no action at all, so callers get
    // null at creation rather than a failure when the action runs.
    EXPECT_EQ(CallFunc::create(nullptr, callFuncSelector(&Receiver::onCall)), nullptr);
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFuncN::create(&receiver, nullptr), nullptr);
}

TEST_F(CallFuncTest, CallbackTargetAndObjectAreRetainedWhileTheActionLives) {
    auto* receiver = new Receiver();
    String* payload = String::create("kept");
    RefPtr<CallFuncO> call(CallFuncO::create(receiver, callFuncOSelector(&Receiver::onObject), payload));
    // Two references at this point: one from new and one taken by the action. The count is read
    // before the release below gives up the first.
    const unsigned receiverRefs = receiver->getReferenceCount();
    receiver->release();  // the action's reference keeps it alive
    // Draining the pool drops the creation reference of the payload, so the remaining count of 1
    // is the one held by the action.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(receiverRefs, 2u);
    EXPECT_EQ(payload->getReferenceCount(), 1u);

    RefPtr<CallFuncO> copy(call->clone());
    Node* node = Node::create();
    copy->startWithTarget(node);
    copy->step(0.0f);
    // The receiver is reached through the copy, which shows that clone carries over both the
    // target and the payload.
    EXPECT_EQ(static_cast<Receiver*>(copy->getCallbackTarget())->lastObject, payload);
    EXPECT_EQ(static_cast<String*>(copy->getObject())->getString(), "kept");
}

TEST_F(CallFuncTest, CallbackThatStopsAllActionsOfItsNodeEndsThemForGood) {
    Director::getInstance()->setFixedDeltaTime(0.25f);
    Node* node = Node::create();
    runScene(node);
    RefPtr<Probe> other(Probe::create(10.0f, &mLog, "other"));
    node->runAction(other.get());
    // The callback stops the sequence it is part of, along with the probe. Place would move the
    // node to (99, 99) if the rest of the sequence still ran.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([node] { node->stopAllActions(); }),
                                     DelayTime::create(0.5f), Place::create(Vec2(99.0f, 99.0f))));
    // Two frames of 0.25 s reach the end of the 0.5 s delay, so the callback has run by now.
    runFrames(2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    const std::size_t otherUpdates = other->updates.size();
    // Eight more frames are 2 s, well past the moment 1 s into the sequence when Place would have
    // acted.
    runFrames(8);
    EXPECT_EQ(node->getPosition(), Vec2());
    EXPECT_EQ(other->updates.size(), otherUpdates);
}

TEST_F(CallFuncTest, CallbackThatStopsItsSequenceByTagLetsOtherActionsRun) {
    Director::getInstance()->setFixedDeltaTime(0.25f);
    Node* node = Node::create();
    runScene(node);
    RefPtr<Probe> other(Probe::create(10.0f, &mLog, "other"));
    node->runAction(other.get());
    // The tag is looked up when the callback runs, so it is enough that setTag comes before the
    // first frame.
    Action* sequence = Sequence::create(CallFunc::create([node] { node->stopActionByTag(7); }),
                                        MoveBy::create(1.0f, Vec2(5.0f, 0.0f)));
    sequence->setTag(7);
    node->runAction(sequence);
    runFrames(1);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // The probe is the one action left.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    const float x = node->getPositionX();
    runFrames(3);
    EXPECT_EQ(node->getPositionX(), x);
    // One frame plus three gives four updates: stopping a neighbour in the middle of a frame
    // neither skipped nor repeated an update of the probe.
    EXPECT_EQ(other->updates.size(), 4u);
}

TEST_F(CallFuncTest, CallbackThatRemovesItsNodeIsSafeAndTheNodeDiesAfterTheFrame) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    Scene* scene = runScene(node);
    bool aliveDuringCall = false;
    // The node leaves the scene from within its own sequence, with two more actions queued behind
    // the callback. One of them has zero duration and could follow in the same step.
    node->runAction(Sequence::create(DelayTime::create(0.01f), CallFuncN::create([&](Node* n) {
                                         n->removeFromParentAndCleanup(true);
                                         // Sampled after the removal: the parent has let go, yet
                                         // the node must still exist because its action is in the
                                         // middle of a step.
                                         aliveDuringCall = !destroyed;
                                     }),
                                     MoveBy::create(0.0f, Vec2(1.0f, 1.0f)), ScaleTo::create(1.0f, 3.0f)));
    runFrames(1);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // No expectation follows. These frames would expose an action that still reaches for the
    // destroyed node.
    runFrames(3);
}

TEST_F(CallFuncTest, CallbackThatRemovesItsNodeInsideARepeatForeverRunsOnce) {
    bool destroyed = false;
    MortalNode* node = MortalNode::create(&destroyed);
    runScene(node);
    int calls = 0;
    // The repeated body takes no time, so without the removal it would run again and again. A
    // count of 1 after five frames shows that the loop ended with the node.
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.0f), CallFuncN::create([&](Node* n) {
                                                               ++calls;
                                                               n->removeFromParent();
                                                           }))));
    runFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(destroyed);
}

TEST_F(CallFuncTest, VisibilityAndPlacementActions) {
    // `make` builds a fresh action for each case, and the three flags give the visibility before,
    // after the action and after its reverse.
    struct Case {
        const char* name;
        std::function<ActionInstant*()> make;
        bool visibleBefore;
        bool visibleAfter;
        bool visibleAfterReverse;
    };
    // Reversing does not restore the earlier state: "Show shown" starts visible and ends hidden,
    // because the reverse of showing is hiding. A reversed toggle simply toggles again.
    const Case cases[] = {
        {"Show", [] { return Show::create(); }, false, true, false},
        {"Show shown", [] { return Show::create(); }, true, true, false},
        {"Hide", [] { return Hide::create(); }, true, false, true},
        {"Toggle on", [] { return ToggleVisibility::create(); }, false, true, false},
        {"Toggle off", [] { return ToggleVisibility::create(); }, true, false, true},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setVisible(c.visibleBefore);
        ActionInstant* action = c.make();
        action->startWithTarget(node);
        action->step(0.0f);
        // A repeated step must change nothing. A toggle that ran twice would end where it began
        // and fail the check below.
        action->step(0.0f);
        EXPECT_EQ(node->isVisible(), c.visibleAfter) << c.name;
        EXPECT_TRUE(action->isDone()) << c.name;
        ActionInstant* back = action->reverse();
        ASSERT_NE(back, nullptr) << c.name;
        back->startWithTarget(node);
        back->step(0.0f);
        EXPECT_EQ(node->isVisible(), c.visibleAfterReverse) << c.name;
    }
    Node* node = Node::create();
    Place* place = Place::create(Vec2(12.0f, -4.0f));
    place->startWithTarget(node);
    place->step(0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(12.0f, -4.0f));
    // Placing has no reverse and answers null, unlike the visibility actions above.
    EXPECT_EQ(place->reverse(), nullptr);
}
