/*
 * Checks a check-box menu item from the outside: where its parts sit, what its mark shows, and
 * which touches or calls change its state. Tests build items through addItem, which keeps the
 * current box and mark in the fixture for inspection, then drive them with simulated touches or
 * direct calls. Those items report to one recorder that lives as long as the test, so its list is
 * a running history of callbacks. They also share one position in the menu, which is why the
 * looping tests remove an item before adding the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "tests/ui/UITestSupport.h"
#include "ui/MenuItemCheck.h"

using namespace engine;
using uitest::TintNode;

namespace {

const Size kItemSize(300.0f, 60.0f);
const Vec2 kItemPosition(160.0f, 100.0f);
const Color3B kCaptionColour(200, 100, 50);

/// Records the checked state its sender shows when the handler runs.
class CheckRecorder : public Ref {
public:
    CheckRecorder() = default;
    // The sender must be a MenuItemCheck, as the cast result is used directly. Reading the state
    // during the call reveals whether the item flips before it notifies.
    void toggled(Ref* sender) { seen.push_back(dynamic_cast<MenuItemCheck*>(sender)->isChecked()); }
    std::vector<bool> seen;
};

class MenuItemCheckTest : public uitest::MenuSceneTest {
protected:
    // A null argument gets a default node, 40 square for the box and 30 for the mark. mBox and
    // mMark are overwritten on each call, so they describe the latest item only. If creation fails
    // the result is null and the menu is left as it was.
    MenuItemCheck* addItem(TintNode* box = nullptr, TintNode* mark = nullptr) {
        mBox = box ? box : TintNode::create(Size(40.0f, 40.0f));
        mMark = mark ? mark : TintNode::create(Size(30.0f, 30.0f));
        MenuItemCheck* item =
            MenuItemCheck::create(&mRecorder, menuSelector(&CheckRecorder::toggled), kItemSize, mBox, mMark, "Music",
                                  uitest::kTTFFont, uitest::kTTFFontSize, kCaptionColour);
        if (item) {
            item->setPosition(kItemPosition);
            mMenu->addChild(item);
        }
        return item;
    }
    // Returns the first direct child that is a LabelTTF; null means the item has no caption.
    LabelTTF* caption(MenuItemCheck* item) {
        for (Node* child : item->getChildren())
            if (auto* label = dynamic_cast<LabelTTF*>(child)) return label;
        return nullptr;
    }

    CheckRecorder mRecorder;
    TintNode* mBox = nullptr;
    TintNode* mMark = nullptr;
};

TEST_F(MenuItemCheckTest, LaysOutBoxMarkAndCaption) {
    // The half-size pass tells a mark centred on the box as drawn from one centred on its unscaled
    // size.
    for (float boxScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "box scale " << boxScale);
        TintNode* box = TintNode::create(Size(40.0f, 40.0f));
        box->setScale(boxScale);
        MenuItemCheck* item = addItem(box);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), kItemSize);
        EXPECT_FALSE(item->isChecked());

        EXPECT_EQ(mBox->getParent(), item);
        EXPECT_EQ(mBox->getAnchorPoint(), Vec2(1.0f, 0.5f));
        // With the anchor at its right middle, the box ends 30 short of the item's right edge, 300
        // - 30 = 270, at half the height, 60 / 2 = 30.
        EXPECT_EQ(mBox->getPosition(), Vec2(270.0f, 30.0f));
        EXPECT_EQ(mBox->getZOrder(), 0);

        EXPECT_EQ(item->getMark(), mMark);
        EXPECT_EQ(mMark->getParent(), item);
        // The drawn box is 40 * boxScale wide, so its middle is at 250 for scale 1 and at 260 for
        // scale 0.5.
        EXPECT_EQ(mMark->getPosition(), Vec2(270.0f - 20.0f * boxScale, 30.0f));  // the box's middle
        EXPECT_EQ(mMark->getZOrder(), 1);

        LabelTTF* label = caption(item);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Music");
        EXPECT_FLOAT_EQ(label->getFontSize(), uitest::kTTFFontSize);
        EXPECT_EQ(label->getColor(), kCaptionColour);
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.0f, 0.5f));
        // The caption starts 30 from the left edge, the same margin the box has on the right.
        EXPECT_EQ(label->getPosition(), Vec2(30.0f, 30.0f));
        EXPECT_EQ(label->getZOrder(), 2);
        mMenu->removeChild(item, true);
    }
}

TEST_F(MenuItemCheckTest, TheMarkKeepsItsVisibilityUntilTheStateIsFirstSet) {
    for (bool visible : {true, false}) {
        TintNode* mark = TintNode::create();
        mark->setVisible(visible);
        MenuItemCheck* item = addItem(nullptr, mark);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(mark->isVisible(), visible);
        mMenu->removeChild(item, true);
    }
}

TEST_F(MenuItemCheckTest, SetCheckedAndActivationShowTheStateTheHandlerSees) {
    MenuItemCheck* item = addItem();
    ASSERT_NE(item, nullptr);
    item->setChecked(true);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(mMark->isVisible());
    // Setting the state from code does not call the handler; a tap does.
    EXPECT_TRUE(mRecorder.seen.empty());

    struct Step {
        bool checkedAfter;
    };
    // The item starts checked, so the taps give false, true, false. Comparing the whole list after
    // each tap catches a missing or doubled callback as well as a handler that sees the old state.
    const Step taps[] = {{false}, {true}, {false}};
    std::vector<bool> expectedSeen;
    for (const Step& step : taps) {
        tap(kItemPosition);
        expectedSeen.push_back(step.checkedAfter);
        EXPECT_EQ(item->isChecked(), step.checkedAfter);
        EXPECT_EQ(mMark->isVisible(), step.checkedAfter);
        EXPECT_EQ(mRecorder.seen, expectedSeen);
    }

    item->setChecked(true);
    EXPECT_TRUE(mMark->isVisible());
    item->setChecked(false);
    EXPECT_FALSE(mMark->isVisible());
    EXPECT_EQ(mRecorder.seen.size(), 3u);
}

TEST_F(MenuItemCheckTest, PressingAndCancellingChangeNothingVisible) {
    MenuItemCheck* item = addItem();
    ASSERT_NE(item, nullptr);
    item->setChecked(true);
    touchDown(kItemPosition);
    EXPECT_TRUE(item->isSelected());
    // Ten frames give any press animation time to show itself in the scales below.
    runFrames(10);
    EXPECT_TRUE(mMark->isVisible());
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(mBox->getScale(), 1.0f);
    touches().touchCancelled();
    runFrames(10);
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(mMark->isVisible());
    EXPECT_TRUE(mRecorder.seen.empty());
}

TEST_F(MenuItemCheckTest, ADisabledItemKeepsItsState) {
    MenuItemCheck* item = addItem();
    ASSERT_NE(item, nullptr);
    // The state is set explicitly first, because until then the mark keeps whatever visibility it
    // came with.
    item->setChecked(false);
    item->setEnabled(false);
    item->activate();
    tap(kItemPosition);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(mMark->isVisible());
    EXPECT_TRUE(mRecorder.seen.empty());
}

TEST_F(MenuItemCheckTest, NeedsABoxAndAMarkButNotACaptionFont) {
    TintNode* box = TintNode::create();
    TintNode* mark = TintNode::create();
    EXPECT_EQ(
        MenuItemCheck::create(nullptr, nullptr, kItemSize, nullptr, mark, "x", uitest::kTTFFont, 20.0f, kCaptionColour),
        nullptr);
    EXPECT_EQ(
        MenuItemCheck::create(nullptr, nullptr, kItemSize, box, nullptr, "x", uitest::kTTFFont, 20.0f, kCaptionColour),
        nullptr);
    // A refused creation leaves the node that was supplied without a parent, so both can be used
    // again below.
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(mark->getParent(), nullptr);

    MenuItemCheck* item =
        MenuItemCheck::create(nullptr, nullptr, kItemSize, box, mark, "x", "missing.ttf", 20.0f, kCaptionColour);
    ASSERT_NE(item, nullptr);
    // The two children are the box and the mark: a font that cannot be loaded costs the caption,
    // not the item.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    EXPECT_EQ(caption(item), nullptr);
}

}  // namespace
