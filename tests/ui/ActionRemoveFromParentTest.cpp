/*
 * Checks that the removal action takes its node out of the scene graph and stops what runs on the
 * subtree: at the end of a sequence, as a clone or reverse, and on a node without a parent. The
 * fixture runs an empty scene before each test, which then advances it in frames of 1/60 s or
 * steps the action by hand. Nodes and actions inspected after a removal are held by a RefPtr, or
 * by a parent that is, because the scene's reference goes with the removal.
 */
#include <gtest/gtest.h>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "ui/ActionRemoveFromParent.h"

using namespace engine;

namespace {

/// A node that counts its per-frame updates.
class CountingNode : public Node {
public:
    static CountingNode* create() { return createAutoreleased<CountingNode>(); }
    void update(float dt) override { ++updates; }
    int updates = 0;
};

class ActionRemoveFromParentTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        mScene = Scene::create();
        Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }

    Scene* mScene = nullptr;
};

TEST_F(ActionRemoveFromParentTest, ASequenceEndingWithItLeavesTheNodeGoneAndStill) {
    RefPtr<CountingNode> node(CountingNode::create());
    // The raw pointer stays good after the removal because the node, held by the RefPtr, still
    // owns its child.
    CountingNode* child = CountingNode::create();
    mScene->addChild(node.get());
    node->addChild(child);
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    child->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(60.0f, 0.0f))));
    node->scheduleUpdate();
    child->scheduleUpdate();
    RefPtr<ActionRemoveFromParent> removal(ActionRemoveFromParent::create());
    node->runAction(Sequence::create(DelayTime::create(0.1f), removal.get()));

    runFrames(5);  // 5/60 s: still waiting
    EXPECT_EQ(node->getParent(), mScene);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);

    runFrames(2);  // passes 0.1 s
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(mScene->getChildrenCount(), 0u);
    // The repeating actions never finish by themselves, so a count of zero means that the removal
    // stopped them, on the child as well as on the node.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(removal->getTarget(), nullptr);

    // The state is recorded after the removal, so five more frames must change nothing.
    const float rotation = node->getRotation();
    const float x = child->getPositionX();
    const int updates = node->updates;
    const int childUpdates = child->updates;
    runFrames(5);
    EXPECT_FLOAT_EQ(node->getRotation(), rotation);
    EXPECT_FLOAT_EQ(child->getPositionX(), x);
    EXPECT_EQ(node->updates, updates);
    EXPECT_EQ(child->updates, childUpdates);
}

TEST_F(ActionRemoveFromParentTest, CloneAndReverseAreNewRemovalsThatWorkOnTheirOwn) {
    RefPtr<ActionRemoveFromParent> original(ActionRemoveFromParent::create());
    RefPtr<ActionRemoveFromParent> copies[] = {original->clone(), original->reverse()};
    for (const RefPtr<ActionRemoveFromParent>& copy : copies) {
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, original.get());
        RefPtr<Node> node(Node::create());
        mScene->addChild(node.get());
        node->runAction(copy.get());
        runFrames(1);
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(copy->getTarget(), nullptr);
    }
}

TEST_F(ActionRemoveFromParentTest, ANodeWithoutParentIsLeftAlone) {
    RefPtr<Node> orphan(Node::create());
    RefPtr<ActionRemoveFromParent> removal(ActionRemoveFromParent::create());
    // Driven by hand instead of through runAction: one step of zero length has to finish the
    // action and clear its target.
    removal->startWithTarget(orphan.get());
    removal->step(0.0f);
    EXPECT_TRUE(removal->isDone());
    EXPECT_EQ(removal->getTarget(), nullptr);
    EXPECT_EQ(orphan->getParent(), nullptr);
}

}  // namespace
