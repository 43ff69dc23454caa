// The mission panel of the pause and game-over screens with the built art, the level-completion
// sequence on the engine's clock, and the completion notice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "progression/Objective.h"
#include "progression/ObjectiveFactory.h"
#include "progression/ObjectivesManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// The sequence test turns frame numbers into seconds with this step: frame 30 is 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;
/// One frame and a little: when an action's step lands relative to a frame boundary.
constexpr float kTimeTolerance = 0.02f;
const engine::Size kPanelSize(0.98f * 640.0f, 0.3f * 960.0f);

/// Level 0: one magnet (counts to 1), two head bumps in one run (per run), 400 m in total.
/// Level 15: three head-bump totals. The other levels: head-bump totals of 1, 2 and 3.
class ObjectivesPanelTest : public ProgressionSceneFixture {
protected:
    // The table is filled after the base fixture is ready, but no mission is current until a test
    // calls load().
    void SetUp() override {
        ProgressionSceneFixture::SetUp();
        ObjectivesManager* manager = ObjectivesManager::getInstance();
        manager->addObjective(15, 0, 1, 0);
        manager->addObjective(3, 0, 2, 0);
        manager->addObjective(6, 0, 400, 0);
        for (int level = 1; level < ObjectivesManager::kLevelCount; ++level)
            for (int k = 0; k < 3; ++k) manager->addObjective(1, level, k + 1, 0);
    }

    static ObjectivesManager* missions() { return ObjectivesManager::getInstance(); }
    /// Restores the missions with `states` ("<type>;<state>" per position) at `level`.
    static void load(int level, const std::vector<std::string>& states) {
        // Calling this again within a test replaces the current missions of the same manager;
        // panels already shown are separate nodes.
        SaveManager* save = SaveManager::getInstance();
        save->setIntegerForKey("SavedCurrentObjectivesLevel", level);
        for (std::size_t k = 0; k < states.size(); ++k)
            save->setValueForKey(("saved_objective_" + std::to_string(k)).c_str(), states[k].c_str());
        missions()->loadState();
    }
    /// The panel added to the running scene.
    engine::Node* showPanel(bool animate) {
        // With `animate` set and all three missions complete, this call already pays the reward
        // and moves to the next level; the frames that follow only play the sequence. The panel
        // must then join the running scene for its actions to advance.
        engine::Node* panel = missions()->createObjectivesNode(kPanelSize, animate);
        panel->setPosition(engine::Vec2(320.0f, 480.0f));
        mScene->addChild(panel);
        return panel;
    }
    // Rows and badges are told apart by z order alone. The result keeps the order of the panel's
    // children, which the tests rely on: rows run top to bottom, and the next level's rows come
    // after the completed ones.
    static std::vector<engine::Node*> childrenAt(const engine::Node* node, int z) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : node->getChildren())
            if (child->getZOrder() == z) found.push_back(child);
        return found;
    }
    static std::vector<engine::Node*> rowsOf(const engine::Node* panel) {
        return childrenAt(panel, ObjectivesManager::kRowZ);
    }
    // A sprite is recognised by the frame it displays, among the direct children only. Null means
    // that the row has no such sprite or that the cache has no such frame.
    static engine::Sprite* spriteOf(const engine::Node* row, const char* frameName) {
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
        for (engine::Node* child : row->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && frame && sprite->isFrameDisplayed(frame)) return sprite;
        }
        return nullptr;
    }
    // A hidden tick is found as well, so tests of the animated panel have to ask isVisible() in
    // addition.
    static engine::Sprite* tickOf(const engine::Node* row) { return spriteOf(row, "go_check.png"); }
    static engine::Sprite* boxOf(const engine::Node* row) { return spriteOf(row, "go_objective_checkbox.png"); }
    // The label class tells the two texts of a row apart: the progress pair is a bitmap font label
    // and the description a TTF label. An empty string means that the row shows no pair.
    static std::string pairOf(const engine::Node* row) {
        for (engine::Node* child : row->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) return label->getString();
        return "";
    }
    static std::string descriptionOf(const engine::Node* row) {
        for (engine::Node* child : row->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label->getString();
        return "";
    }
};

}  // namespace

TEST_F(ObjectivesPanelTest, TheStillPanelShowsTicksBoxesAndProgressPairs) {
    // Two complete missions and one at 127 of 400, so a single panel shows both kinds of row.
    load(0, {"15;1 1 1", "3;1 2 2", "6;0 400 127"});
    engine::Node* panel = showPanel(false);
    EXPECT_EQ(panel->getContentSize(), kPanelSize);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    const std::vector<engine::Node*> rows = rowsOf(panel);
    ASSERT_EQ(rows.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(tickOf(rows[k]), nullptr) << k;
        EXPECT_TRUE(tickOf(rows[k])->isVisible());
        EXPECT_EQ(tickOf(rows[k])->getScale(), 1.0f);
        EXPECT_EQ(tickOf(rows[k])->numberOfRunningActions(), 0u) << "still";
    }
    EXPECT_EQ(tickOf(rows[2]), nullptr);
    EXPECT_EQ(pairOf(rows[2]), "127/400");
    EXPECT_EQ(descriptionOf(rows[2]), "Fall 400 m in total");
    // Rows top to bottom inside the background, 1.1 row heights apart.
    const float rowHeight = rows[0]->getContentSize().height;
    // Rows are placed by their centres. With a height of 76.8 the centres lie 84.48 apart, and the
    // top edge of the first is at 259.2, nine tenths of 288. The third row then ends at 259.2 -
    // 3.2 x 76.8 = 13.44, still inside the panel.
    EXPECT_NEAR(rows[0]->getPositionY() - rows[1]->getPositionY(), rowHeight * 1.1f, 1e-3f);
    EXPECT_NEAR(rows[0]->getContentSize().width, kPanelSize.width * 0.95f, 1e-3f);
    EXPECT_NEAR(rowHeight, kPanelSize.height * 0.8f / 3.0f, 1e-3f);
    EXPECT_NEAR(rows[0]->getPositionY() + rowHeight / 2.0f, kPanelSize.height * 0.9f, 1e-3f);
    EXPECT_TRUE(childrenAt(panel, ObjectivesManager::kBadgeZ).empty());

    // Nothing complete: a mission counting to 1 and a per-run one show an empty box, never 0/1.
    load(0, {"15;0 1 0", "3;0 2 1", "6;0 400 0"});
    const std::vector<engine::Node*> fresh = rowsOf(showPanel(false));
    ASSERT_EQ(fresh.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NE(boxOf(fresh[k]), nullptr) << k;
        EXPECT_EQ(tickOf(fresh[k]), nullptr) << k;
        EXPECT_EQ(pairOf(fresh[k]), "") << k;
    }
    EXPECT_EQ(pairOf(fresh[2]), "0/400");
}

TEST_F(ObjectivesPanelTest, ADescriptionTooLongForItsRowIsSetSmallerUntilItStaysInsideTheFrame) {
    // A row of the pause screen's panel (0.85 x 0.3 of the design size).
    const engine::Size row(0.95f * 0.85f * 640.0f, 0.3f * 960.0f * 0.8f / 3.0f);
    struct Case {
        int type;
        int a;
        bool fullSize;
    };
    // The first description fits at the normal size and must keep it; the other two have to
    // shrink. Comparing with `fullSize` catches shrinking without need as well as text left too
    // large.
    const Case cases[] = {{6, 400, true}, {0, 150, false}, {18, 1500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::RefPtr<Objective> mission = ObjectiveFactory::createNewObjective(c.type, c.a, 0);
        ASSERT_TRUE(mission);
        // The row is built on its own, without a panel or the scene, since only its layout matters
        // here.
        engine::Node* node = missions()->createObjectiveNode(mission.get(), row, 0.0f, 0.0f, false);
        engine::LabelTTF* label = nullptr;
        for (engine::Node* child : node->getChildren())
            if (auto* found = dynamic_cast<engine::LabelTTF*>(child)) label = found;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontSize() == ObjectivesManager::kDescriptionFontSize, c.fullSize) << label->getFontSize();
        EXPECT_GE(label->getFontSize(), ObjectivesManager::kDescriptionMinFontSize);
        EXPECT_EQ(label->getDimensions().height, row.height) << "vertically centred in the whole row";
        // The row's label has a fixed height equal to the row, so its own size says nothing about
        // the fit. A second label with the same text, font and width but a height of 0 takes the
        // height its wrapped lines need. The limit is 0.8 x 76.8 = 61.44.
        engine::LabelTTF* measure =
            engine::LabelTTF::create(label->getString(), ObjectivesManager::kDescriptionFont, label->getFontSize(),
                                     engine::Size(label->getDimensions().width, 0.0f), engine::TextAlignment::Left);
        ASSERT_NE(measure, nullptr);
        EXPECT_LE(measure->getContentSize().height, 0.8f * row.height) << label->getString();
    }
}

TEST_F(ObjectivesPanelTest, TwoOfThreeCompleteOnTheGameOverScreenPayNothing) {
    load(0, {"15;1 1 1", "3;0 2 0", "6;1 400 400"});
    const int wallet = CoinManager::getInstance()->getCoinAmount();
    engine::Node* panel = showPanel(true);
    // 400 frames are about 6.7 s, longer than the whole completion sequence, whose last step comes
    // at 5.1 s. Anything started by mistake would have shown by then.
    runFrames(400);
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), wallet);
    EXPECT_EQ(missions()->getCurrentLevel(), 0);
    const std::vector<engine::Node*> rows = rowsOf(panel);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(tickOf(rows[0])->isVisible());
    EXPECT_EQ(rows[0]->getScale(), 1.0f) << "no row shrinks";
    EXPECT_TRUE(childrenAt(panel, ObjectivesManager::kBadgeZ).empty());
    EXPECT_TRUE(playedEffects().empty()) << "static ticks make no sound";
}

TEST_F(ObjectivesPanelTest, TheLevelCompletionSequenceRunsOnTheEnginesClock) {
    load(0, {"15;1 1 1", "3;1 2 2", "6;1 400 400"});
    const int wallet = CoinManager::getInstance()->getCoinAmount();
    engine::Node* panel = showPanel(true);

    // No frame has run yet. Wallet, level and missions are already changed and stored, so closing
    // the screen during the animation cannot lose the reward or pay it twice.
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), wallet + 50) << "paid at once";
    EXPECT_EQ(missions()->getCurrentLevel(), 1);
    EXPECT_EQ(missions()->getCompletedCount(), 0);
    reloadedSaveStore();
    EXPECT_EQ(stored("CoinAmount"), std::to_string(wallet + 50));
    EXPECT_EQ(stored("SavedCurrentObjectivesLevel"), "1");
    EXPECT_EQ(stored("saved_objective_0"), "1;0 1 0");

    // Rows 0 to 2 are the completed ones and 3 to 5 those of the next level. The plain pointers
    // are used until the end of the test, which needs the completed rows to stay children of the
    // panel, hidden and not removed.
    const std::vector<engine::Node*> rows = rowsOf(panel);
    ASSERT_EQ(rows.size(), 6u) << "the old rows and the new ones";
    const std::vector<engine::Node*> badges = childrenAt(panel, ObjectivesManager::kBadgeZ);
    ASSERT_EQ(badges.size(), 1u);
    engine::Node* badge = badges[0];
    // The badge exists from the start at scale 0, so its growth can be told from the first scale
    // above 0.
    EXPECT_EQ(badge->getScale(), 0.0f);

    // The first frame at which each thing happened (seconds; negative: never).
    float tickShown[3] = {-1, -1, -1};
    float rowShrinking = -1;
    float badgeGrowing = -1;
    float badgeGone = -1;
    float newRowsShown = -1;
    std::vector<float> sounds;
    // 420 frames are 7 s, enough to pass the last step at 5.1 s.
    for (int frame = 1; frame <= 420; ++frame) {
        runFrames(1);
        const float t = static_cast<float>(frame) * kFrame;
        for (int k = 0; k < 3; ++k)
            if (tickShown[k] < 0 && tickOf(rows[k])->isVisible()) tickShown[k] = t;
        if (rowShrinking < 0 && rows[0]->getScale() < 1.0f) {
            rowShrinking = t;
            EXPECT_LT(rows[1]->getScale(), 1.0f) << "all rows shrink together";
            EXPECT_LT(rows[2]->getScale(), 1.0f);
        }
        if (badgeGrowing < 0 && badge->getScale() > 0.0f) badgeGrowing = t;
        // The badge also has scale 0 before it appears, so it counts as gone only after it has
        // been seen growing.
        if (badgeGrowing > 0 && badgeGone < 0 && badge->getScale() == 0.0f) badgeGone = t;
        if (newRowsShown < 0 && rows[3]->isVisible()) newRowsShown = t;
        // This needs playedEffects() to give only what was played since the last call. If the list
        // kept growing, the first sound would be added again on every later frame and the count of
        // 3 below would fail.
        for (const std::string& effect : playedEffects())
            if (effect == "objective_check.wav") sounds.push_back(t);
    }
    // The ticks start 0.55 s apart. Each sound follows its tick by 0.6 s, at 1.1, 1.65 and 2.2 s,
    // so a sound comes just after the next tick has appeared.
    const float ticks[3] = {0.5f, 1.05f, 1.6f};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(tickShown[k], ticks[k], kTimeTolerance) << "tick " << k;
    ASSERT_EQ(sounds.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sounds[k], ticks[k] + 0.6f, kTimeTolerance) << "sound " << k;
    // One more step of 0.55 s after the last tick: 1.6 + 0.55 = 2.15. The rows therefore begin to
    // shrink slightly before the third sound at 2.2 s.
    EXPECT_NEAR(rowShrinking, 2.15f, kTimeTolerance);
    EXPECT_NEAR(badgeGrowing, 2.975f, kTimeTolerance);
    EXPECT_NEAR(badgeGone, 5.1f, kTimeTolerance);
    // The new rows appear 2 s after the badge starts to grow and 0.125 s before it is gone, so the
    // two overlap briefly.
    EXPECT_NEAR(newRowsShown, 4.975f, kTimeTolerance);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(rows[k]->isVisible()) << "the completed rows are gone";
        EXPECT_TRUE(rows[3 + k]->isVisible());
        EXPECT_NEAR(rows[3 + k]->getScale(), 1.0f, 1e-3f);
        EXPECT_EQ(tickOf(rows[3 + k]), nullptr);
    }
    // Row 4 is the second mission of level 1, a head-bump total of 2. The mission it replaced also
    // had a target of 2 but was per run and would show no pair.
    EXPECT_EQ(pairOf(rows[4]), "0/2") << "the next level's missions";
}

TEST_F(ObjectivesPanelTest, TheSixteenthLevelPays800AndTheFirstComesBack) {
    load(15, {"1;1 1 1", "1;1 2 2", "1;1 3 3"});
    const int wallet = CoinManager::getInstance()->getCoinAmount();
    engine::Node* panel = showPanel(true);
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), wallet + 800);
    EXPECT_EQ(missions()->getCurrentLevel(), 0);
    const std::vector<engine::Node*> badges = childrenAt(panel, ObjectivesManager::kBadgeZ);
    ASSERT_EQ(badges.size(), 1u);
    std::string amount;
    // The amount is the badge's bitmap font label; it shows the reward of the level just
    // completed, although the manager is already at level 0.
    for (engine::Node* child : badges[0]->getChildren())
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) amount = label->getString();
    EXPECT_EQ(amount, "800");
    // 15 is the mission type here, the magnet at position 0 of level 0, and not the level number.
    EXPECT_EQ(missions()->getObjectiveAtIndex(0)->getObjectiveType(), 15);
}

TEST_F(ObjectivesPanelTest, ALevelTickedOnThePauseScreenCelebratesOnTheNextGameOverScreen) {
    load(0, {"15;1 1 1", "3;1 2 2", "6;1 400 400"});
    const int wallet = CoinManager::getInstance()->getCoinAmount();
    // A still panel only reads the missions. They stay complete and current, which is what lets
    // the animated panel below find the level finished.
    const std::vector<engine::Node*> paused = rowsOf(showPanel(false));
    ASSERT_EQ(paused.size(), 3u);
    for (engine::Node* row : paused) EXPECT_NE(tickOf(row), nullptr);
    EXPECT_EQ(missions()->getCurrentLevel(), 0) << "the pause screen does not move the level on";
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), wallet);
    showPanel(true);
    EXPECT_EQ(missions()->getCurrentLevel(), 1);
    // The reward is paid once although the completed level was shown on two panels.
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), wallet + 50);
}

TEST_F(ObjectivesPanelTest, TheCompletionNoticeCentresTheDescriptionAndTheTickedBoxTogether) {
    engine::Node* notice = Objective::createCompletionNotice("Use 1 magnet(s)");
    ASSERT_NE(notice, nullptr);
    EXPECT_NEAR(notice->getContentSize().width, 0.65f * 640.0f, 1e-3f);
    EXPECT_NEAR(notice->getContentSize().height, 0.1f * 960.0f, 1e-3f);
    engine::LabelBMFont* label = nullptr;
    for (engine::Node* child : notice->getChildren())
        if (auto* found = dynamic_cast<engine::LabelBMFont*>(child)) label = found;
    ASSERT_NE(label, nullptr);
    // The notice sets the description in capitals, while the rows show it as written.
    EXPECT_EQ(label->getString(), "USE 1 MAGNET(S)");
    engine::Sprite* box = boxOf(notice);
    engine::Sprite* tick = tickOf(notice);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(tick, nullptr);
    const float width = notice->getContentSize().width;
    // Only the tick's width counts beside the label, not the box's. With a label of 200 and a tick
    // of 40 in the 416 wide notice, the pair takes 240: the label is placed at 88 and the box at
    // 328, which leaves 88 on both sides.
    const float together = label->getContentSize().width + tick->getContentSize().width;
    EXPECT_NEAR(label->getPositionX(), (width - together) / 2.0f, 1e-3f);
    EXPECT_NEAR(box->getPositionX(), (width + together) / 2.0f, 1e-3f);
    // The box is placed by its right edge, so half its width to the left is its middle, where the
    // tick goes.
    EXPECT_NEAR(tick->getPositionX(), box->getPositionX() - box->getContentSize().width / 2.0f, 1e-3f);
    // A label without glyphs would have no width and could still satisfy the sums above; this
    // makes sure that text was really laid out.
    EXPECT_GT(label->getContentSize().width, 50.0f);
}
