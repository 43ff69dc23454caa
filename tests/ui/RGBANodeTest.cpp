/*
 * Checks that a group node passes its colour and opacity down to its whole subtree, first through
 * the getters and then on screen. The value tests build small trees of colour nodes without
 * drawing. The drawing test renders sprites and labels once visible and once after the group's
 * opacity is set to 0, comparing both frames with the same background pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "tests/support/DirectorFixture.h"
#include "tests/ui/UITestSupport.h"
#include "ui/RGBANode.h"

using namespace engine;
using testsupport::near;
using uitest::TintNode;

namespace {

class RGBANodeValues : public testsupport::DirectorTest {};

TEST_F(RGBANodeValues, StartWhiteOpaqueAndModifyingColour) {
    RefPtr<RGBANode> node(RGBANode::node());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isOpacityModifyRGB());
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(RGBANodeValues, HandsColourAndOpacityToEverythingInsideAtAnyDepth) {
    RefPtr<RGBANode> group(RGBANode::node());
    TintNode* direct = TintNode::create(Size(40.0f, 20.0f));
    // A plain Node is not among the nodes checked for colour below, yet the values have to pass
    // through it to reach the ones under it.
    Node* plain = Node::create();
    TintNode* deep = TintNode::create(Size(40.0f, 20.0f));
    RGBANode* inner = RGBANode::node();
    TintNode* deeper = TintNode::create(Size(40.0f, 20.0f));
    group->addChild(direct);
    group->addChild(plain);
    plain->addChild(deep);
    deep->addChild(inner);
    inner->addChild(deeper);

    // Set after the tree is complete, so this covers handing values to descendants that are
    // already there, not to children added later.
    group->setOpacity(0);
    group->setColor(Color3B(9, 8, 7));
    EXPECT_EQ(group->getOpacity(), 0);
    EXPECT_EQ(group->getColor(), Color3B(9, 8, 7));
    for (RGBAProtocol* node : std::vector<RGBAProtocol*>{direct, deep, inner, deeper}) {
        EXPECT_EQ(node->getOpacity(), 0);
        EXPECT_EQ(node->getColor(), Color3B(9, 8, 7));
    }

    // Unlike colour and opacity, this flag stays with the group: the nodes inside keep their own
    // value of true.
    group->setOpacityModifyRGB(false);
    EXPECT_FALSE(group->isOpacityModifyRGB());
    EXPECT_TRUE(direct->isOpacityModifyRGB());
    EXPECT_TRUE(deeper->isOpacityModifyRGB());
}

class RGBANodeDrawTest : public uitest::GLMenuSceneTest {};

TEST_F(RGBANodeDrawTest, AFadedGroupLeavesNothingOnScreen) {
    constexpr Color4B kSpriteColour{0, 255, 0, 255};
    SpriteFrame* frame = uitest::addFrame("green.png", 40, 40, kSpriteColour);
    ASSERT_NE(frame, nullptr);
    RGBANode* group = RGBANode::node();
    mScene->addChild(group);
    Sprite* top = Sprite::createWithSpriteFrame(frame);
    top->setPosition(60.0f, 60.0f);
    group->addChild(top);
    Node* plain = Node::create();
    group->addChild(plain);
    Sprite* nested = Sprite::createWithSpriteFrame(frame);
    nested->setPosition(160.0f, 60.0f);
    plain->addChild(nested);
    LabelBMFont* bmLabel = LabelBMFont::create("SCORE", uitest::kBMFont);
    LabelTTF* ttfLabel = LabelTTF::create("Hello", uitest::kTTFFont, uitest::kTTFFontSize);
    ASSERT_NE(bmLabel, nullptr);
    ASSERT_NE(ttfLabel, nullptr);
    bmLabel->setPosition(20.0f, 200.0f);  // inside the nested sprite's space
    ttfLabel->setPosition(160.0f, 400.0f);
    nested->addChild(bmLabel);
    plain->addChild(ttfLabel);

    const std::vector<unsigned char> shown = mGL->renderFrame();
    // A corner pixel away from the sprites and labels serves as the background reference, so the
    // test need not know the clear colour.
    const Color4B clear = mGL->pixel(shown, 5, 5);
    EXPECT_TRUE(near(mGL->pixel(shown, 60, 60), kSpriteColour));
    EXPECT_TRUE(near(mGL->pixel(shown, 160, 60), kSpriteColour));
    // Glyph shapes leave no single pixel that must be inked, so every pixel in the label's box
    // that differs from the background is counted. World points serve directly as pixel
    // coordinates because the window has one pixel per point.
    for (Node* label : std::vector<Node*>{bmLabel, ttfLabel}) {
        const Vec2 from = label->convertToWorldSpace(Vec2());
        const Vec2 to = label->convertToWorldSpace(Vec2(label->getContentSize().width, label->getContentSize().height));
        int drawn = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y)
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x)
                if (!near(mGL->pixel(shown, x, y), clear, 0)) ++drawn;
        // Without this check a label that never drew at all would pass the empty-screen test
        // below.
        EXPECT_GT(drawn, 10) << "a label was not drawn before the fade";
    }

    group->setOpacity(0);
    for (RGBAProtocol* node : std::vector<RGBAProtocol*>{top, nested, bmLabel, ttfLabel})
        EXPECT_EQ(node->getOpacity(), 0);
    const std::vector<unsigned char> faded = mGL->renderFrame();
    // The whole window is compared with zero tolerance, so even a faint remnant outside the
    // original boxes counts.
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            if (!near(mGL->pixel(faded, x, y), clear, 0)) {
                ADD_FAILURE() << "something drawn at " << x << ", " << y << ": "
                              << testing::PrintToString(mGL->pixel(faded, x, y));
                // Stops at the first stray pixel; a visible group would otherwise report thousands
                // of failures.
                return;
            }
        }
    }
}

}  // namespace
