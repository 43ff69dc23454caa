/*
 * Checks a scene-graph node: coordinate conversion, child order, lifecycle hooks, pausing of
 * actions and updates, and drawing order. The transform tests work on detached nodes, while the
 * lifecycle tests start a scene through the Director and advance it frame by frame. Probe objects
 * make the engine's calls visible: an action counts its steps, and a node counts its updates and
 * writes its hooks into a log owned by the fixture. The tests then compare these counts and names
 * with exact expectations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

/// An action that counts its steps and never ends.
class CountingAction : public ActionInterval {
public:
    // The 1000 s duration far exceeds the few frames run with this action, so it is still in
    // progress whenever its count is read.
    static CountingAction* create() {
        auto* a = new CountingAction();
        a->initWithDuration(1000.0f);
        a->autorelease();
        return a;
    }
    CountingAction* clone() const override { return create(); }
    // Passes dt on after counting, so the interval's own progress still advances.
    void step(float dt) override {
        ++steps;
        ActionInterval::step(dt);
    }
    int steps = 0;
};

/// A node that records its hooks and updates.
class ProbeNode : public Node {
public:
    // The log is not owned. It must be non-null and outlive the node, because the hooks write
    // through it unchecked.
    static ProbeNode* create(std::vector<std::string>* log, std::string name) {
        auto* n = new ProbeNode();
        n->mLog = log;
        n->mName = std::move(name);
        n->init();
        n->autorelease();
        return n;
    }
    // Like the other hooks, logs before calling the base, which passes the event on to the
    // children. Logging afterwards would put a child's entry ahead of its parent's and break the
    // orders expected below.
    void onEnter() override {
        mLog->push_back(mName + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        mLog->push_back(mName + ":didFinish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        mLog->push_back(mName + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        mLog->push_back(mName + ":exit");
        Node::onExit();
    }
    void update(float) override { ++updates; }
    int updates = 0;

private:
    std::vector<std::string>* mLog = nullptr;
    std::string mName;
};

// The tolerance absorbs float sine and cosine: the cosine of 90 degrees does not come out as
// exactly 0.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A node still in the scene when a test ends gets its exit hooks later and writes to the log then,
// so a vector local to the test body would be gone too early.
class NodeTest : public testsupport::DirectorTest {
protected:
    // Outlives the scenes, which the fixture ends after the test body.
    std::vector<std::string> log;
};

}  // namespace

// `local` is measured from the corner of the content, not from the anchor. `anchor` is a fraction
// of `size`. The nodes have no parent, so `world` is also the parent space.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY;
    float rotation;
    Vec2 local;
    Vec2 world;
};

// The expected values follow world = position + rotate(scale * (local - anchor * size)). For
// "rotated about anchor", (20, 10) - (10, 10) = (10, 0), which turns clockwise to (0, -10) and
// lands on (50, 40).
TEST_F(NodeTest, NodeToParentTransformFollowsPositionRotationScaleAndAnchor) {
    const TransformCase cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {3, 4}},
        {"translated", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {3, 4}, {103, 54}},
        {"anchored centre", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, {0, 0}, {95, 40}},
        {"scaled about anchor", {0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 3, 0, {10, 10}, {10, 15}},
        // Rotation is clockwise: +90 degrees turns the local x axis onto -y.
        {"rotated clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotated about anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, {20, 10}, {50, 40}},
        {"mirrored", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {2, 3}, {-2, 3}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // The way back needs an invertible transform, so a case must not have a scale of 0.
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeTest, ConversionsComposeThroughParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setPosition(10, 5);
    child->setRotation(180);
    parent->addChild(child);
    // Turning by 180 degrees makes (1, 1) into (-1, -1). The child's position brings it to (9, 4),
    // the parent's scale to (18, 8) and the parent's position to (118, 208).
    expectNear(child->convertToWorldSpace(Vec2(1, 1)), Vec2(100 + 2 * (10 - 1), 200 + 2 * (5 - 1)));
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(Vec2(7, -3))), Vec2(7, -3));

    // The AR forms measure from the anchor point.
    child->setContentSize(Size(4, 4));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The anchor sits at the child's position whatever its rotation, so both sides come to (120,
    // 210).
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), parent->convertToWorldSpace(Vec2(10, 5)));
}

TEST_F(NodeTest, BoundingBoxIsInParentSpaceAndCoversRotation) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    Rect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 80);
    EXPECT_FLOAT_EQ(box.getMinY(), 90);
    EXPECT_FLOAT_EQ(box.size.width, 40);

    // A quarter turn about the centre swaps the sides: the box now spans 90 to 110 in x and 80 to
    // 120 in y.
    node->setRotation(90);
    box = node->boundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    EXPECT_NEAR(box.getMidX(), 100, 1e-3);
    // A hit test of a point through the node space.
    EXPECT_TRUE(Rect(0, 0, 40, 20).containsPoint(node->convertToNodeSpace(Vec2(100, 118))));
    // The point above maps to (2, 10), inside the content. This one maps to (20, 25), beyond the
    // height of 20, although an unrotated node would have contained it.
    EXPECT_FALSE(Rect(0, 0, 40, 20).containsPoint(node->convertToNodeSpace(Vec2(115, 100))));
}

// The list is read straight after each change, with no frame or visit in between, so sorting must
// not be put off until drawing.
TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));

    // Reordering to an existing z puts the child after those that already have it.
    parent->reorderChild(a, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    parent->reorderChild(b, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, c, a, b}));
    // Changing z on the child itself must also reorder the parent's list.
    d->setZOrder(10);
    EXPECT_EQ(parent->getChildren().back(), d);
}

TEST_F(NodeTest, TagsFindAndRemoveChildren) {
    Node* parent = Node::create();
    Node* a = Node::create();
    parent->addChild(a, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, ChildAddedToRunningParentEntersAtOnceAndExitsOnRemoval) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Entering at once depends on a running parent, so the scene has to be started before the
    // child is added.
    runFrames(1);
    ASSERT_TRUE(scene->isRunning());

    ProbeNode* child = ProbeNode::create(&log, "child");
    ProbeNode* grandchild = ProbeNode::create(&log, "grand");
    child->addChild(grandchild);
    // The child is not running yet, so adding to it triggers no hooks.
    EXPECT_TRUE(log.empty());
    scene->addChild(child);
    // Each hook covers the whole subtree, parent first, before the next hook begins.
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "grand:enter", "child:didFinish", "grand:didFinish"}));
    EXPECT_TRUE(grandchild->isRunning());

    log.clear();
    scene->removeChild(child, true);
    EXPECT_EQ(log, (std::vector<std::string>{"child:exitStart", "grand:exitStart", "child:exit", "grand:exit"}));
    EXPECT_FALSE(grandchild->isRunning());
}

TEST_F(NodeTest, ExitPausesActionsAndUpdatesAndEnterResumesThem) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ProbeNode* node = ProbeNode::create(&log, "n");
    scene->addChild(node);
    auto* action = CountingAction::create();
    node->runAction(action);
    node->scheduleUpdate();
    runFrames(3);
    const int steps = action->steps, updates = node->updates;
    EXPECT_GT(steps, 0);
    EXPECT_GT(updates, 0);

    // Removed without cleanup: paused, not stopped.
    node->retain();
    scene->removeChild(node, false);
    runFrames(3);
    EXPECT_EQ(action->steps, steps);
    EXPECT_EQ(node->updates, updates);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    scene->addChild(node);
    // Only released once the scene holds the node again.
    node->release();
    runFrames(2);
    // Exactly two more: the three paused frames are not made up, and no frame is lost on resuming.
    EXPECT_EQ(action->steps, steps + 2);
    EXPECT_EQ(node->updates, updates + 2);

    // Cleanup stops them for good.
    node->retain();
    scene->removeChild(node, true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}

TEST_F(NodeTest, ActionsAndUpdatesOfANodeOutsideTheSceneWaitUntilItEnters) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ProbeNode* node = ProbeNode::create(&log, "n");
    auto* action = CountingAction::create();
    node->runAction(action);
    node->scheduleUpdate();
    runFrames(2);
    EXPECT_EQ(action->steps, 0);
    EXPECT_EQ(node->updates, 0);
    scene->addChild(node);
    runFrames(1);
    // One step for one frame in the scene; the two frames spent waiting do not count.
    EXPECT_EQ(action->steps, 1);
    EXPECT_EQ(node->updates, 1);
}

TEST_F(NodeTest, VisitDrawsNegativeZChildrenBeforeTheNodeAndSkipsInvisibleSubtrees) {
    std::vector<std::string> order;
    struct DrawProbe : Node {
        std::vector<std::string>* out = nullptr;
        std::string name;
        // Records the name instead of drawing, so the vector holds the order of the draw calls.
        void draw(Renderer&, const AffineTransform&, std::uint32_t) override { out->push_back(name); }
    };
    auto make = [&](const char* name) {
        auto* n = new DrawProbe();
        n->out = &order;
        n->name = name;
        n->autorelease();
        return n;
    };
    DrawProbe* root = make("root");
    root->addChild(make("front"), 1);
    root->addChild(make("back"), -1);
    DrawProbe* hidden = make("hidden");
    hidden->addChild(make("hiddenChild"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    root->visitAsRoot(*Director::getInstance()->getRenderer());
    // "hiddenChild" is itself visible but absent, because the visit stops at its invisible parent.
    EXPECT_EQ(order, (std::vector<std::string>{"back", "root", "front"}));
}

TEST_F(NodeTest, WorldTransformOfLastVisitFollowsMovingParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setPosition(5, 5);
    parent->addChild(child);
    Renderer& renderer = *Director::getInstance()->getRenderer();
    parent->visitAsRoot(renderer);
    EXPECT_FLOAT_EQ(child->getWorldTransformOfLastVisit().tx, 5);
    // Only the parent moves. The child's own values stay unchanged, yet its stored transform must
    // be recomputed on the next visit: 100 + 5 = 105.
    parent->setPosition(100, 0);
    parent->visitAsRoot(renderer);
    EXPECT_FLOAT_EQ(child->getWorldTransformOfLastVisit().tx, 105);
}
