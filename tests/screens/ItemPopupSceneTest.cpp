// The item pop-up before a run: marking owned powerups, using them with the ready button, the
// store for a missing one, and closing without using anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RGBAProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Scale9Sprite.h"
#include "pickups/Powerup.h"
#include "pickups/PowerupManager.h"
#include "screens/ItemPopupScene.h"
#include "screens/StoreScene.h"
#include "tests/screens/StoreFixture.h"
#include "tests/support/NotificationRecorder.h"

namespace {

/// Records the types of the powerups used, in order.
struct UseRecorder {
    // Declared before the recorder, so it is constructed first and destroyed last, and the
    // callback finds it alive.
    std::vector<int> used;
    // The callback holds this object's address, so a UseRecorder must stay where it was created
    // and not be copied or moved.
    testsupport::NotificationRecorder recorder{Powerup::kUseNotification, [this](engine::Ref* object) {
                                                   // A notification that carries no powerup is passed
                                                   // over.
                                                   if (auto* powerup = dynamic_cast<Powerup*>(object))
                                                       used.push_back(static_cast<int>(powerup->getPowerupType()));
                                               }};
};

// Opens the pop-up above a base scene and reads its badges and glows through the tags the screen
// gives them. The helpers return a value of their own for a missing child, so that it is not
// mistaken for a real count or opacity.
class ItemPopupSceneTest : public StoreFixture {
protected:
    /// Starts the services on `entries` and pushes the pop-up, grown in.
    ItemPopupScene* openPopup(const std::map<std::string, std::string>& entries = {}) {
        // The services need the entries before the pop-up is built, because its badges show the
        // counts taken from them.
        start(entries);
        push(ItemPopupScene::scene(), 20);
        return runningLayer<ItemPopupScene>();
    }
    // Goes two levels down, from button to badge to label. "(none)" means that one of the two is
    // missing.
    static std::string countText(ItemPopupScene* popup, int index) {
        engine::Node* badge = popup->getItemButton(index)->getChildByTag(ItemPopupScene::kOwnedBadgeTag);
        auto* label =
            badge ? dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(ItemPopupScene::kCountTag)) : nullptr;
        return label ? label->getString() : "(none)";
    }
    // -1 stands for no glow at all, 0 for one that is there but invisible.
    static int glowOpacity(ItemPopupScene* popup, int index) {
        auto* glow =
            dynamic_cast<engine::RGBAProtocol*>(popup->getItemButton(index)->getChildByTag(ItemPopupScene::kGlowTag));
        return glow ? glow->getOpacity() : -1;
    }
};

TEST_F(ItemPopupSceneTest, ShowsBothPowerupsWithTheirCountsAndGrowsIn) {
    ItemPopupScene* popup = openPopup({{"powerup_0_count", "1"}, {"powerup_1_count", "1234"}});
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getPanel()->getScale(), 1.0f);
    EXPECT_EQ(countText(popup, 0), "1");
    // Counts from a thousand up are grouped with a comma.
    EXPECT_EQ(countText(popup, 1), "1,234");
    // The tag is 300 plus the powerup's index.
    EXPECT_EQ(popup->getItemButton(0)->getTag(), 300);
    EXPECT_EQ(popup->getItemButton(1)->getTag(), 301);
    // Side by side, 1.5 icon widths apart, centred on the panel.
    const float width = popup->getItemButton(0)->getContentSize().width;
    // With icons 100 wide on a panel 500 wide, the centres are 150 apart and add up to 500, which
    // puts them at 175 and 325.
    EXPECT_FLOAT_EQ(popup->getItemButton(1)->getPositionX() - popup->getItemButton(0)->getPositionX(), 1.5f * width);
    EXPECT_FLOAT_EQ(popup->getItemButton(0)->getPositionX() + popup->getItemButton(1)->getPositionX(),
                    popup->getPanel()->getContentSize().width);
    EXPECT_TRUE(popup->getMenu()->isTouchEnabled());
}

TEST_F(ItemPopupSceneTest, AnOwnedPowerupIsMarkedAndUnmarkedAndReadyThenUsesNothing) {
    ItemPopupScene* popup = openPopup({{"powerup_0_count", "2"}});
    UseRecorder uses;
    press(popup->getItemButton(0));
    EXPECT_TRUE(popup->isSelected(0));
    // The mark flips at the press itself, while the glow needs some frames to follow, so it is
    // read after a third of a second.
    runFrames(20);
    EXPECT_EQ(glowOpacity(popup, 0), 255);
    press(popup->getItemButton(0));
    EXPECT_FALSE(popup->isSelected(0));
    runFrames(20);
    EXPECT_EQ(glowOpacity(popup, 0), 0);

    press(popup->getReadyButton());
    EXPECT_TRUE(uses.used.empty());
    // Marking takes nothing from the stock, so the two owned at the start are still there.
    EXPECT_EQ(powerups(PowerupType::HeadStart), 2);
    runFrames(10);
    EXPECT_EQ(stack().size(), 1u) << "ready closes the pop-up";
}

TEST_F(ItemPopupSceneTest, ReadyUsesTheHeadStartFirstThenTheMagnetAndCloses) {
    ItemPopupScene* popup = openPopup({{"powerup_0_count", "1"}, {"powerup_1_count", "3"}});
    UseRecorder uses;
    // Marked in the reverse order on purpose: the uses still come out as 0, 1, by index and not by
    // the order of the presses.
    press(popup->getItemButton(1));
    press(popup->getItemButton(0));
    press(popup->getReadyButton());
    EXPECT_EQ(uses.used, (std::vector<int>{0, 1}));
    EXPECT_EQ(powerups(PowerupType::HeadStart), 0);
    EXPECT_EQ(powerups(PowerupType::Magnet), 2);
    // The new count is already in the store when the press returns; no frame has run since.
    EXPECT_EQ(storedValue("powerup_0_count"), "0");
    EXPECT_FALSE(popup->getMenu()->isTouchEnabled());
    // Pressed while the pop is still pending. A second pop would take the base scene away as well.
    // The pop-up may be freed once the frames below have run, so it is not touched after them.
    popup->keyBackClicked();
    runFrames(10);
    ASSERT_EQ(stack().size(), 1u) << "a back key while closing pops nothing more";
    EXPECT_EQ(stack()[0], mBase);
    EXPECT_EQ(uses.used.size(), 2u);
}

TEST_F(ItemPopupSceneTest, TheBackKeyClosesWithoutUsingAMarkedPowerup) {
    ItemPopupScene* popup = openPopup({{"powerup_0_count", "1"}});
    UseRecorder uses;
    press(popup->getItemButton(0));
    // Marks count for nothing without the ready button, so the one head start is kept.
    popup->keyBackClicked();
    runFrames(10);
    EXPECT_TRUE(uses.used.empty());
    EXPECT_EQ(powerups(PowerupType::HeadStart), 1);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0], mBase);
}

TEST_F(ItemPopupSceneTest, AMissingPowerupOpensTheStoreAndBuyingThereShowsOnTheBadgeAfterwards) {
    // No entry for powerup 1, so none of it is owned when the pop-up opens.
    ItemPopupScene* popup = openPopup({{"CoinAmount", "5000"}, {"powerup_0_count", "1"}});
    engine::Scene* popupScene = engine::Director::getInstance()->getRunningScene();
    press(popup->getItemButton(0));
    press(popup->getItemButton(1));
    EXPECT_FALSE(popup->isSelected(1)) << "none owned: not marked";
    runFrames(20);
    StoreScene* store = runningLayer<StoreScene>();
    ASSERT_NE(store, nullptr) << "the store opened";
    EXPECT_EQ(store->getCurrentTab(), StoreScene::TabType::Powerups);
    // The base scene, the pop-up and the store, from bottom to top.
    EXPECT_EQ(stack().size(), 3u);

    // Two purchases at 2400 each: 5000 - 4800 leaves 200 in the wallet.
    press(store->getArticleButton(1));
    press(store->getArticleButton(1));
    EXPECT_EQ(wallet(), 200);
    store->keyBackClicked();
    runFrames(20);
    // The very same scene comes back, which keeps the popup pointer valid for the checks that
    // follow.
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), popupScene);
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(countText(popup, 1), "2");
    EXPECT_TRUE(popup->isSelected(0)) << "marks stay while the store is open";
    EXPECT_TRUE(popup->getMenu()->isTouchEnabled());
    EXPECT_FLOAT_EQ(popup->getPanel()->getScale(), 1.0f);

    UseRecorder uses;
    // Now that two are owned, the press that opened the store before marks the powerup. Ready then
    // uses one of each, starting with the mark made before the visit to the store.
    press(popup->getItemButton(1));
    press(popup->getReadyButton());
    EXPECT_EQ(uses.used, (std::vector<int>{0, 1}));
}

}  // namespace
