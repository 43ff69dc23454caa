/*
 * Checks helpers that build shadowed labels and separators, and helpers that walk down a node tree
 * to tint it or to stop, pause and resume its actions. The label tests reach the shadow through
 * the children of the returned node, because the TrueType form hangs it under the label while the
 * bitmap form puts both in a container. The tree tests compare nodes inside the walked part with
 * nodes outside it, so they show both that a walk reaches far enough and that it goes no further.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessGL.h"
#include "tests/ui/UITestSupport.h"
#include "ui/NodeUtils.h"
#include "ui/RGBANode.h"

using namespace engine;
using uitest::TintNode;

namespace {

const Color3B kText(250, 240, 10);
const Color3B kShadow(20, 30, 40);

using NodeUtilsTest = uitest::MenuSceneTest;

// kPlain gives text, font and colours only, kPlaced adds a position, parent and z order, and
// kBoxed also fixes the dimensions and alignment.
enum class TTFForm { kPlain, kPlaced, kBoxed };

struct TTFCase {
    const char* name;
    TTFForm form;
};

TEST_F(NodeUtilsTest, TrueTypeLabelsCarryTheirShadowOnePointRightAndBelowBehindThem) {
    const TTFCase cases[] = {{"plain", TTFForm::kPlain}, {"placed", TTFForm::kPlaced}, {"boxed", TTFForm::kBoxed}};
    const Size box(200.0f, 80.0f);
    for (const TTFCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        LabelTTF* label = nullptr;
        switch (c.form) {
            case TTFForm::kPlain:
                label = NodeUtils::createTTFLabelWithShadow("Hello", uitest::kTTFFont, 30.0f, kText, kShadow);
                break;
            case TTFForm::kPlaced:
                label = NodeUtils::createTTFLabelWithShadow("Hello", uitest::kTTFFont, 30.0f, 12.0f, 34.0f, parent,
                                                            kText, kShadow, 5);
                break;
            case TTFForm::kBoxed:
                label =
                    NodeUtils::createTTFLabelWithShadow("Hello", uitest::kTTFFont, 30.0f, box, TextAlignment::Center,
                                                        12.0f, 34.0f, parent, kText, kShadow, 5);
                break;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Hello");
        EXPECT_EQ(label->getColor(), kText);
        // The shadow is the label's one child, so moving or removing the label takes the shadow
        // along.
        ASSERT_EQ(label->getChildrenCount(), 1u);
        auto* shadow = dynamic_cast<LabelTTF*>(label->getChildren().front());
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getString(), "Hello");
        EXPECT_EQ(shadow->getFontName(), label->getFontName());
        EXPECT_FLOAT_EQ(shadow->getFontSize(), 30.0f);
        EXPECT_EQ(shadow->getColor(), kShadow);
        EXPECT_EQ(shadow->getAnchorPoint(), Vec2(0.0f, 0.0f));
        // With its bottom left corner as anchor, the shadow sits one point right and, as y grows
        // upwards, one point below the label's own corner.
        EXPECT_EQ(shadow->getPosition(), Vec2(1.0f, -1.0f));
        // A z order below 0 draws the child before its parent's text, which keeps the shadow
        // behind.
        EXPECT_EQ(shadow->getZOrder(), -1);
        EXPECT_EQ(shadow->getContentSize(), label->getContentSize());

        if (c.form == TTFForm::kPlain) {
            // The plain form is handed back unattached, and adding it to a node is up to the
            // caller.
            EXPECT_EQ(label->getParent(), nullptr);
        } else {
            EXPECT_EQ(label->getParent(), parent);
            EXPECT_EQ(label->getPosition(), Vec2(12.0f, 34.0f));
            EXPECT_EQ(label->getZOrder(), 5);
        }
        if (c.form == TTFForm::kBoxed) {
            // Both need the same box and alignment, or their lines could break or sit differently
            // and the shadow would come away from its text.
            for (LabelTTF* l : {label, shadow}) {
                EXPECT_EQ(l->getDimensions(), box);
                EXPECT_EQ(l->getHorizontalAlignment(), TextAlignment::Center);
            }
        }
    }
}

TEST_F(NodeUtilsTest, LabelsOfAMissingFontAreNullAndAddNothing) {
    Node* parent = Node::create();
    EXPECT_EQ(NodeUtils::createTTFLabelWithShadow("x", "missing.ttf", 20.0f, kText, kShadow), nullptr);
    EXPECT_EQ(NodeUtils::createTTFLabelWithShadow("x", "missing.ttf", 20.0f, 0.0f, 0.0f, parent, kText, kShadow, 0),
              nullptr);
    EXPECT_EQ(NodeUtils::createTTFLabelWithShadow("x", "missing.ttf", 20.0f, Size(50.0f, 50.0f), TextAlignment::Left,
                                                  0.0f, 0.0f, parent, kText, kShadow, 0),
              nullptr);
    // The two failed calls that were given a parent must leave it untouched.
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // The bitmap form differs: with a missing font it still returns a container, already attached
    // but empty and of zero size. A caller therefore cannot detect the failure by testing for
    // null.
    RGBANode* empty = NodeUtils::createBMFontLabelWithShadow("x", "missing.fnt", 3.0f, 4.0f, parent, kText, kShadow, 2);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getParent(), parent);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->getContentSize(), Size());
}

TEST_F(NodeUtilsTest, BitmapFontLabelSitsInAContainerAboveItsHalfPointShadow) {
    Node* parent = Node::create();
    RGBANode* container =
        NodeUtils::createBMFontLabelWithShadow("SCORE 12", uitest::kBMFont, 30.0f, 40.0f, parent, kText, kShadow, 3);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), parent);
    EXPECT_EQ(container->getPosition(), Vec2(30.0f, 40.0f));
    EXPECT_EQ(container->getZOrder(), 3);
    ASSERT_EQ(container->getChildrenCount(), 2u);

    // Drawing order: the shadow (z 0) first, the label (z 1) over it.
    auto* shadow = dynamic_cast<LabelBMFont*>(container->getChildren()[0]);
    // Unlike the TrueType form, label and shadow are siblings here, so their order depends on z 1
    // against z 0 and not on a negative value.
    auto* label = dynamic_cast<LabelBMFont*>(container->getChildren()[1]);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getZOrder(), 1);
    EXPECT_EQ(shadow->getZOrder(), 0);
    EXPECT_EQ(label->getString(), "SCORE 12");
    EXPECT_EQ(shadow->getString(), "SCORE 12");
    EXPECT_EQ(label->getColor(), kText);
    EXPECT_EQ(shadow->getColor(), kShadow);
    EXPECT_EQ(label->getPosition(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(shadow->getPosition(), Vec2(0.5f, -0.5f));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(shadow->getAnchorPoint(), Vec2(0.0f, 0.0f));
    EXPECT_GT(label->getContentSize().width, 0.0f);
    // The container takes the label's size; the shadow's half point of overhang is not counted.
    EXPECT_EQ(container->getContentSize(), label->getContentSize());
}

struct FontNameCase {
    // Size of the window the graphics context is made with. The same font name leads to the plain
    // file in the small window and to the -hd file in the other.
    int width, height;
    const char* expectedFile;
};

TEST_F(NodeUtilsTest, BitmapFontNameGoesThroughTheDefinitionConversion) {
    const FontNameCase cases[] = {
        {320, 480, "obelixpro_regular_12.fnt"},
        {600, 400, "obelixpro_regular_12-hd.fnt"},
    };
    for (const FontNameCase& c : cases) {
        SCOPED_TRACE(c.expectedFile);
        testsupport::HeadlessGL gl(c.width, c.height);
        ASSERT_TRUE(gl.ok());
        // Held by a reference of its own, so the test decides when the tree goes.
        RefPtr<Node> parent(Node::create());
        RGBANode* container =
            NodeUtils::createBMFontLabelWithShadow("A", uitest::kBMFont, 0.0f, 0.0f, parent.get(), kText, kShadow, 0);
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->getChildrenCount(), 2u);
        for (Node* child : container->getChildren())
            EXPECT_EQ(dynamic_cast<LabelBMFont*>(child)->getFntFile(), c.expectedFile);
        // The nodes go while gl still exists: first this reference, then whatever the pool still
        // holds. gl itself ends with this pass of the loop, so anything kept longer would outlive
        // the context it was made in.
        parent.reset();
        AutoreleasePool::getInstance().clear();
    }
}

TEST_F(NodeUtilsTest, SeparatorIsAnEmptyDisabledSquareNoTouchHits) {
    MenuItem* separator = NodeUtils::createSeparator(24.0f);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->getContentSize(), Size(24.0f, 24.0f));
    EXPECT_FALSE(separator->isEnabled());
    EXPECT_EQ(separator->getChildrenCount(), 0u);
    separator->setPosition(50.0f, 50.0f);
    mMenu->addChild(separator);
    touchDown(Vec2(50.0f, 50.0f));
    // No delegate takes the touch, not even the menu that holds the separator, so a gap in a menu
    // does not swallow touches.
    EXPECT_EQ(touches().getClaimingDelegate(), nullptr);
    EXPECT_FALSE(separator->isSelected());
}

/// root (tint) -> plain -> a (tint) -> b (tint); root -> c (tint).
struct TintTree {
    // The members below are initialised before this body runs, so the nodes exist by the time they
    // are linked.
    TintTree() {
        root->addChild(plain);
        plain->addChild(a);
        a->addChild(b);
        root->addChild(c);
    }
    TintNode* root = TintNode::create();
    // A node without colour or opacity between two tinted ones: a and b are reached only if the
    // walk carries on through it.
    Node* plain = Node::create();
    TintNode* a = TintNode::create();
    TintNode* b = TintNode::create();
    TintNode* c = TintNode::create();
};

TEST_F(NodeUtilsTest, ColourAndOpacityReachEveryTintableNodeOfTheSubtree) {
    TintTree tree;
    NodeUtils::recursiveSetOpacity(tree.root, 17);
    NodeUtils::recursiveSetColor(tree.root, Color3B(1, 2, 3));
    for (TintNode* node : {tree.root, tree.a, tree.b, tree.c}) {
        EXPECT_EQ(node->getOpacity(), 17);
        EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
    }

    // Starting at a changes a and b alone. The root and c keep 17, so the walk goes down but
    // neither up nor sideways.
    NodeUtils::recursiveSetOpacity(tree.a, 200);
    EXPECT_EQ(tree.a->getOpacity(), 200);
    EXPECT_EQ(tree.b->getOpacity(), 200);
    EXPECT_EQ(tree.root->getOpacity(), 17);
    EXPECT_EQ(tree.c->getOpacity(), 17);

    // Null is accepted and there is nothing to compare afterwards; the calls merely have to
    // return.
    NodeUtils::recursiveSetOpacity(nullptr, 0);
    NodeUtils::recursiveSetColor(nullptr, Color3B());
}

/// A node that counts its per-frame updates.
class CountingNode : public Node {
public:
    static CountingNode* create() { return createAutoreleased<CountingNode>(); }
    void update(float dt) override { ++updates; }
    int updates = 0;
};

/// A running three-level tree, every node moving, rotating and updated every frame, beside an
/// outsider that moves too.
class ActionTreeTest : public NodeUtilsTest {
protected:
    void SetUp() override {
        NodeUtilsTest::SetUp();
        root = CountingNode::create();
        middle = CountingNode::create();
        leaf = CountingNode::create();
        outsider = CountingNode::create();
        mScene->addChild(root);
        root->addChild(middle);
        middle->addChild(leaf);
        mScene->addChild(outsider);
        // Each node gets one action that ends after a second and one that never does. The tests
        // expect two running actions, which holds while they stay below 60 frames in all.
        for (CountingNode* node : nodes()) {
            node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
            node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
            node->scheduleUpdate();
        }
        // Two frames put the moves under way, so the tests begin with nodes in motion.
        runFrames(2);
    }
    // The order matters: indices 0 to 2 match tree() and index 3 is the outsider, and the pause
    // test pairs its saved values by these indices.
    std::vector<CountingNode*> nodes() const { return {root, middle, leaf, outsider}; }
    std::vector<CountingNode*> tree() const { return {root, middle, leaf}; }

    CountingNode* root = nullptr;
    CountingNode* middle = nullptr;
    CountingNode* leaf = nullptr;
    CountingNode* outsider = nullptr;
};

TEST_F(ActionTreeTest, StoppingLeavesNoRunningActionBelowTheNode) {
    NodeUtils::recursiveStopAllActions(root);
    for (CountingNode* node : tree()) EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(outsider->numberOfRunningActions(), 2u);
    const float x = leaf->getPositionX();
    runFrames(3);
    EXPECT_FLOAT_EQ(leaf->getPositionX(), x);
    // Leaf and outsider have made the same move so far, so x is also where the outsider stood at
    // the stop; going beyond it shows that only the tree was halted.
    EXPECT_GT(outsider->getPositionX(), x);
}

TEST_F(ActionTreeTest, PausingFreezesActionsAndUpdatesUntilResumed) {
    NodeUtils::recursivePauseAllActions(root);
    std::vector<float> xs;
    std::vector<int> updates;
    // The values are saved after the pause, so the five frames that follow must leave those of the
    // tree exactly as they are.
    for (CountingNode* node : nodes()) {
        xs.push_back(node->getPositionX());
        updates.push_back(node->updates);
    }
    runFrames(5);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(tree()[i]->getPositionX(), xs[i]) << i;
        EXPECT_EQ(tree()[i]->updates, updates[i]) << i;
        // Pausing keeps the two actions in place, whereas stopping removes them; that is why they
        // can go on later.
        EXPECT_EQ(tree()[i]->numberOfRunningActions(), 2u) << i;
    }
    EXPECT_GT(outsider->getPositionX(), xs[3]);
    EXPECT_EQ(outsider->updates, updates[3] + 5);

    NodeUtils::recursiveResumeAllActions(root);
    runFrames(3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Three frames at 60 points a second add 3 points to the saved position. Had the five
        // paused frames been counted as elapsed time, it would be 8.
        EXPECT_NEAR(tree()[i]->getPositionX(), xs[i] + 60.0f * 3.0f / 60.0f, 1e-3f) << i;
        EXPECT_EQ(tree()[i]->updates, updates[i] + 3) << i;
    }
}

}  // namespace
