// The store: its articles and parts bought with the wallet, the characters tab's groups and
// selection, the tabs, and its slide in and out over the screen that opened it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RGBAProtocol.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/platform/Plist.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/LayerColor.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"
#include "pickups/CharacterManager.h"
#include "pickups/ContinueCount.h"
#include "pickups/PowerupManager.h"
#include "screens/SIContinue.h"
#include "screens/SIHeadStart.h"
#include "screens/SIMagnet.h"
#include "screens/StoreItem.h"
#include "screens/StoreScene.h"
#include "tests/screens/StoreFixture.h"
#include "tests/support/NotificationRecorder.h"
#include "ui/MessageBox.h"
#include "ui/NumberLabel.h"
#include "ui/VerticalScrollableMenu.h"

namespace {

using Tab = StoreScene::TabType;

class StoreSceneTest : public StoreFixture {
protected:
    /// Starts the services on `entries` and pushes a store on the powerups tab, slid in.
    StoreScene* openStore(const std::map<std::string, std::string>& entries = {}) {
        start(entries);
        push(StoreScene::sceneWithTab(Tab::Powerups), 30);
        return runningLayer<StoreScene>();
    }

    /// The count shown in an article slot's owned badge, or "(hidden)".
    static std::string badgeText(FMButton* slot) {
        engine::Node* badge = slot->getChildByTag(StoreScene::kOwnedBadgeTag);
        if (!badge || !badge->isVisible()) return "(hidden)";
        auto* label = dynamic_cast<engine::LabelTTF*>(badge->getChildren().front());
        return label ? label->getString() : "(no label)";
    }
    static std::string headerText(engine::MenuItem* header) {
        auto* item = dynamic_cast<engine::MenuItemLabel*>(header);
        auto* label = item ? dynamic_cast<engine::LabelTTF*>(item->getLabel()) : nullptr;
        return label ? label->getString() : "";
    }
    static std::vector<std::string> headerTexts(StoreScene* store) {
        std::vector<std::string> texts;
        for (engine::MenuItem* header : store->getGroupHeaders()) texts.push_back(headerText(header));
        return texts;
    }
    /// The price label in a part slot's state area, or null for a bought part.
    static engine::LabelBMFont* partPrice(FMButton* slot) {
        engine::Node* area = slot->getChildByTag(StoreScene::kStateAreaTag);
        for (engine::Node* child : area->getChildren())
            if (auto* price = dynamic_cast<engine::LabelBMFont*>(child)) return price;
        return nullptr;
    }
    /// "checkbox" / "checked" for a bought part, "buy" for one that is not.
    static std::string partState(FMButton* slot) {
        engine::Node* area = slot->getChildByTag(StoreScene::kStateAreaTag);
        if (partPrice(slot)) return "buy";
        return area->getChildrenCount() == 2 ? "checked" : area->getChildrenCount() == 1 ? "checkbox" : "?";
    }
    static CharacterManager* parts() { return CharacterManager::getInstance(); }

    /// The value of `key` in the store as the settings file on disk holds it at this moment (what
    /// a process killed now would leave), or "(absent)".
    std::string onDisk(const char* key) const {
        SaveManager::Entries entries;
        const std::optional<engine::PlistValue> root =
            engine::plist::parse(testsupport::readFile(engine::UserDefault::getInstance().filePath()));
        if (root && root->isDict()) {
            const auto block = root->asDict().find("SavedDataKey");
            if (block != root->asDict().end()) SaveManager::decodeBlock(block->second.asString(), entries);
        }
        const auto it = entries.find(key);
        return it == entries.end() ? "(absent)" : it->second;
    }
};

TEST_F(StoreSceneTest, ArticlesComeInOrderWithTheirCostsIconsAndTextsAndAFreshSaveShowsTwoContinues) {
    StoreScene* store = openStore();
    ASSERT_NE(store, nullptr);
    const auto& articles = store->getArticles();
    ASSERT_EQ(articles.size(), 3u);
    EXPECT_NE(dynamic_cast<SIHeadStart*>(articles[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<SIMagnet*>(articles[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<SIContinue*>(articles[2].get()), nullptr);
    EXPECT_EQ(articles[0]->getCost(), 1500);
    EXPECT_EQ(articles[1]->getCost(), 2400);
    EXPECT_EQ(articles[2]->getCost(), 6500);
    EXPECT_EQ(articles[0]->getIconName(), "store_drill.png");
    EXPECT_EQ(articles[1]->getIconName(), "store_magnet.png");
    EXPECT_EQ(articles[2]->getIconName(), "store_continue.png");
    EXPECT_EQ(articles[0]->getDescription(), "Head Start\\nDrill 156 m down\\nat the start of a run");
    EXPECT_EQ(articles[2]->getDescription().rfind("Continue", 0), 0u);

    EXPECT_EQ(badgeText(store->getArticleButton(0)), "(hidden)");
    EXPECT_EQ(badgeText(store->getArticleButton(1)), "(hidden)");
    EXPECT_EQ(badgeText(store->getArticleButton(2)), "2");
    EXPECT_EQ(store->getArticleButton(0)->getUserData(), articles[0].get());
}

/// One article of the powerups tab: its place, price, save key and what the player owns of it.
struct Article {
    const char* name;
    int index;
    int cost;
    const char* countKey;
    int (*owned)();
};

void PrintTo(const Article& article, std::ostream* os) {
    *os << article.name;
}

class StoreArticleTest : public StoreSceneTest, public ::testing::WithParamInterface<Article> {};

TEST_P(StoreArticleTest, IsBoughtWithExactCoinsAndRefusedWithoutAnyChange) {
    const Article& a = GetParam();
    StoreScene* store = openStore({{"CoinAmount", std::to_string(a.cost)}});
    testsupport::NotificationRecorder walletChanges("CoinCountChanged");
    testsupport::NotificationRecorder continueChanges(ContinueCount::kChangedNotification);
    FMButton* slot = store->getArticleButton(a.index);
    const int before = a.owned();

    press(slot);
    EXPECT_EQ(wallet(), 0);
    EXPECT_EQ(a.owned(), before + 1);
    EXPECT_EQ(badgeText(slot), std::to_string(before + 1));
    EXPECT_EQ(walletChanges.count(), 1);
    EXPECT_EQ(continueChanges.count(), a.index == 2 ? 1 : 0);

    EXPECT_EQ(store->getBalanceLabel()->getString(), StringUtils::valueWithSeparator(a.cost, ',', 3))
        << "the balance counts down";
    runFrames(200);
    EXPECT_EQ(store->getBalanceLabel()->getString(), "0");

    press(slot);
    EXPECT_EQ(wallet(), 0) << "nothing taken";
    EXPECT_EQ(a.owned(), before + 1) << "nothing granted";
    EXPECT_EQ(badgeText(slot), std::to_string(before + 1));
    EXPECT_EQ(walletChanges.count(), 1);
    runFrames(2);
    MessageBox* notice = runningLayer<MessageBox>();
    ASSERT_NE(notice, nullptr) << "the not-enough-coins notice";
    EXPECT_EQ(notice->getTitle(), "Not Enough Coins");
    EXPECT_EQ(notice->getText(), "Catch more coins or\nget some for free!");
    EXPECT_EQ(notice->getButtons().size(), 1u);
    runFrames(40);
    notice->keyBackClicked();
    runFrames(10);
    EXPECT_EQ(runningLayer<StoreScene>(), store) << "the notice only closes";
    EXPECT_EQ(stack().size(), 2u);

    EXPECT_EQ(storedValue("CoinAmount"), "0");
    EXPECT_EQ(storedValue(a.countKey), std::to_string(before + 1)) << "saved by the purchase";
}

TEST_P(StoreArticleTest, ReachesTheDiskAsOneWriteOfPaymentAndArticle) {
    const Article& a = GetParam();
    StoreScene* store = openStore({{"CoinAmount", std::to_string(a.cost)}});
    const std::string ownedBefore = onDisk(a.countKey);
    // The wallet has paid and announced it: the disk still holds the store of before, not the
    // coins spent without the article.
    std::vector<std::string> whilePaying;
    testsupport::NotificationRecorder walletChanges("CoinCountChanged", [&](engine::Ref*) {
        whilePaying = {onDisk("CoinAmount"), onDisk(a.countKey)};
    });
    press(store->getArticleButton(a.index));
    ASSERT_EQ(walletChanges.count(), 1);
    EXPECT_EQ(whilePaying, (std::vector<std::string>{std::to_string(a.cost), ownedBefore}));
    EXPECT_EQ(onDisk("CoinAmount"), "0");
    EXPECT_EQ(onDisk(a.countKey), std::to_string(a.owned()));
}

INSTANTIATE_TEST_SUITE_P(
    Articles, StoreArticleTest,
    ::testing::Values(
        Article{"HeadStart", 0, 1500, "powerup_0_count",
                [] { return PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart)->getCount(); }},
        Article{"Magnet", 1, 2400, "powerup_1_count",
                [] { return PowerupManager::getInstance()->getPowerup(PowerupType::Magnet)->getCount(); }},
        Article{"Continue", 2, 6500, "ContinueCount", [] { return ContinueCount::get(); }}),
    [](const ::testing::TestParamInfo<Article>& article) { return std::string(article.param.name); });

TEST_F(StoreSceneTest, AFreshCatalogueOpensGroupZeroAndHeadsEveryLockedGroupWithThePartsMissing) {
    StoreScene* store = openStore();
    EXPECT_EQ(headerTexts(store),
              (std::vector<std::string>{"Buy 2 more to unlock", "Buy 4 more to unlock", "Buy 6 more to unlock",
                                        "Buy 8 more to unlock", "Buy 10 more to unlock"}));
    // The column: parts 0-2, header, 3-5, header, 6-8, header, 9-11, header, 12-14, header, 15-16.
    const std::vector<engine::Node*>& items = store->getList(Tab::Characters)->getChildren();
    ASSERT_EQ(items.size(), 22u);
    EXPECT_EQ(items[3], store->getGroupHeaders()[0]);
    EXPECT_EQ(items[4], store->getPartButton(3));
    EXPECT_EQ(items[21], store->getPartButton(16));
    for (int i = 0; i < CharacterManager::kPartCount; ++i) {
        FMButton* slot = store->getPartButton(i);
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(partState(slot), "buy") << i;
        EXPECT_EQ(slot->isEnabled(), i < 3) << i;
    }
    runFrames(20);
    EXPECT_EQ(store->getPartButton(0)->getColor(), StoreScene::kUnlockedTint);
    EXPECT_EQ(partPrice(store->getPartButton(0))->getColor(), engine::Color3B(255, 204, 0));
    EXPECT_EQ(store->getPartButton(3)->getColor(), StoreScene::kLockedTint);
    EXPECT_EQ(partPrice(store->getPartButton(3))->getColor(), engine::Color3B(200, 160, 0));
}

TEST_F(StoreSceneTest, BuyingAPartPutsItOnAtOnceAndASecondPartOfGroupZeroOpensGroupOne) {
    StoreScene* store = openStore({{"CoinAmount", "1300"}, {"store_legs_hippie.png_bought", "1"}});
    EXPECT_EQ(headerTexts(store)[0], "Buy 1 more to unlock");
    EXPECT_EQ(partState(store->getPartButton(1)), "checkbox");
    testsupport::NotificationRecorder changed(CharacterManager::kPartChangedNotification);

    // The hippie head (300): bought and worn at once, the parts' keys saved.
    FMButton* head = store->getPartButton(0);
    engine::MenuItem* header = store->getGroupHeaders()[0];
    const float headerHeight = header->getContentSize().height;
    FMButton* below = store->getPartButton(3);
    FMButton* last = store->getPartButton(16);
    const float belowY = below->getPositionY(), lastY = last->getPositionY();
    press(head);
    EXPECT_EQ(wallet(), 1000);
    EXPECT_TRUE(parts()->getPartInfo(0)->bought);
    EXPECT_TRUE(parts()->isPartSelected(0));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(partState(head), "checked");
    EXPECT_EQ(storedValue("store_head_hippie.png_bought"), "1");
    EXPECT_EQ(storedValue("selected_part_0"), "hippie_");

    // Two bought: the header before group 1 goes and everything below moves up by its height in
    // 0.25 s; the next header now reads 2.
    EXPECT_EQ(store->getGroupHeaders().size(), 4u);
    EXPECT_EQ(headerTexts(store)[0], "Buy 2 more to unlock");
    EXPECT_TRUE(store->getPartButton(3)->isEnabled());
    runFrames(7);
    EXPECT_GT(below->getPositionY(), belowY);
    EXPECT_LT(below->getPositionY(), belowY + headerHeight);
    runFrames(15);
    EXPECT_FLOAT_EQ(below->getPositionY(), belowY + headerHeight);
    EXPECT_FLOAT_EQ(last->getPositionY(), lastY + headerHeight);
    EXPECT_EQ(below->getColor(), StoreScene::kUnlockedTint);
    EXPECT_EQ(partPrice(below)->getColor(), engine::Color3B(255, 204, 0));

    // Too few coins for the mobster legs (4500): nothing taken, nothing bought or put on.
    press(below);
    runFrames(2);
    EXPECT_NE(runningLayer<MessageBox>(), nullptr) << "the not-enough-coins notice";
    EXPECT_EQ(wallet(), 1000);
    EXPECT_FALSE(parts()->getPartInfo(3)->bought);
    EXPECT_EQ(parts()->getSelectedPartPrefix(CharacterPartType::Legs), "");
    EXPECT_EQ(partState(below), "buy");
    EXPECT_EQ(store->getGroupHeaders().size(), 4u);
}

TEST_F(StoreSceneTest, APartReachesTheDiskPaidBoughtAndWornInOneWrite) {
    StoreScene* store = openStore({{"CoinAmount", "1300"}});
    std::vector<std::string> whilePaying;
    testsupport::NotificationRecorder walletChanges("CoinCountChanged", [&](engine::Ref*) {
        whilePaying = {onDisk("CoinAmount"), onDisk("store_head_hippie.png_bought"), onDisk("selected_part_0")};
    });
    press(store->getPartButton(0));
    ASSERT_EQ(walletChanges.count(), 1);
    EXPECT_EQ(whilePaying, (std::vector<std::string>{"1300", "(absent)", "(absent)"}));
    EXPECT_EQ(onDisk("CoinAmount"), "1000");
    EXPECT_EQ(onDisk("store_head_hippie.png_bought"), "1");
    EXPECT_EQ(onDisk("selected_part_0"), "hippie_");
}

TEST_F(StoreSceneTest, PressingABoughtPartTakesItOffOrPutsItOnInPlaceOfTheSameType) {
    StoreScene* store = openStore({{"store_head_hippie.png_bought", "1"},
                                   {"store_head_mobster.png_bought", "1"},
                                   {"store_legs_hippie.png_bought", "1"},
                                   {"selected_part_0", "hippie_"}});
    const int walletBefore = wallet();
    FMButton* hippie = store->getPartButton(0);
    FMButton* mobster = store->getPartButton(2);
    FMButton* legs = store->getPartButton(1);
    EXPECT_EQ(partState(hippie), "checked");
    EXPECT_EQ(partState(mobster), "checkbox");

    press(hippie);
    EXPECT_EQ(parts()->getSelectedPartPrefix(CharacterPartType::Head), "");
    EXPECT_EQ(partState(hippie), "checkbox");
    EXPECT_EQ(storedValue("selected_part_0"), "(absent)");
    press(hippie);
    EXPECT_EQ(parts()->getSelectedPartPrefix(CharacterPartType::Head), "hippie_");
    EXPECT_EQ(partState(hippie), "checked");

    press(mobster);
    EXPECT_EQ(parts()->getSelectedPartPrefix(CharacterPartType::Head), "mobster_");
    EXPECT_EQ(partState(mobster), "checked");
    EXPECT_EQ(partState(hippie), "checkbox") << "the other head comes off";
    press(legs);
    EXPECT_EQ(parts()->getSelectedPartPrefix(CharacterPartType::Legs), "hippie_");
    EXPECT_EQ(partState(mobster), "checked") << "legs and heads of different outfits combine";
    EXPECT_EQ(wallet(), walletBefore) << "bought parts cost nothing again";
}

TEST_F(StoreSceneTest, TabsShowOneListAtATimeAndOnlyItTakesTouches) {
    StoreScene* store = openStore();
    VerticalScrollableMenu* powerups = store->getList(Tab::Powerups);
    VerticalScrollableMenu* characters = store->getList(Tab::Characters);
    EXPECT_EQ(store->getCurrentTab(), Tab::Powerups);
    EXPECT_TRUE(powerups->isVisible());
    EXPECT_EQ(powerups->getOpacity(), 255);
    EXPECT_FALSE(characters->isVisible());
    EXPECT_TRUE(powerups->isTouchEnabled());
    EXPECT_FALSE(characters->isTouchEnabled());
    EXPECT_FALSE(store->getTabButton(Tab::Powerups)->isEnabled());
    EXPECT_TRUE(store->getTabButton(Tab::Characters)->isEnabled());
    EXPECT_EQ(store->getTabButton(Tab::Characters)->getTag(), 1);

    press(store->getTabButton(Tab::Characters));
    EXPECT_EQ(store->getCurrentTab(), Tab::Characters);
    EXPECT_TRUE(characters->isTouchEnabled());
    EXPECT_FALSE(powerups->isTouchEnabled());
    runFrames(20);
    EXPECT_TRUE(characters->isVisible());
    EXPECT_EQ(characters->getOpacity(), 255);
    EXPECT_FALSE(powerups->isVisible());
    auto* highlight = dynamic_cast<engine::RGBAProtocol*>(
        store->getTabButton(Tab::Characters)->getChildByTag(StoreScene::kTabHighlightTag));
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->getOpacity(), 255);
    EXPECT_FALSE(store->getTabButton(Tab::Characters)->isEnabled());
}

TEST_F(StoreSceneTest, ItSlidesInOverTheOpenerCoversItAndSlidesOutLeavingTheStackAsItWas) {
    start();
    engine::Scene* storeScene = StoreScene::sceneWithTab(Tab::Powerups);
    push(storeScene);
    StoreScene* store = runningLayer<StoreScene>();
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->getPanel()->getPositionX(), 0.0f) << "starts to the right";
    EXPECT_FALSE(storeScene->getBlockDrawing());
    runFrames(16);
    EXPECT_EQ(store->getPanel()->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_TRUE(storeScene->getBlockDrawing()) << "the opener is no longer drawn";

    store->keyBackClicked();
    EXPECT_FALSE(storeScene->getBlockDrawing()) << "drawn again from the first frame of the slide-out";
    EXPECT_FALSE(store->getMenu()->isTouchEnabled());
    runFrames(5);
    const float x = store->getPanel()->getPositionX();
    EXPECT_LT(x, 0.0f);
    store->keyBackClicked();
    runFrames(1);
    EXPECT_LT(store->getPanel()->getPositionX(), x) << "the back key during the slide-out changes nothing";
    runFrames(12);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0], mBase);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), mBase);
}

TEST_F(StoreSceneTest, TheBackKeyDuringTheSlideInAlreadyLeaves) {
    start();
    push(StoreScene::sceneWithTab(Tab::Powerups));
    StoreScene* store = runningLayer<StoreScene>();
    runFrames(5);
    store->keyBackClicked();
    runFrames(20);
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), mBase);
}

TEST_F(StoreSceneTest, TheListTakesTouchesInsideItsBandAndAPressThroughItBuys) {
    StoreScene* store = openStore({{"CoinAmount", "2000"}});
    FMButton* headStart = store->getArticleButton(0);
    const engine::Vec2 at = headStart->getParent()->convertToWorldSpace(headStart->getPosition());
    ASSERT_TRUE(store->getList(Tab::Powerups)->getVisibleRect().containsPoint(at));
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(at);
    touches->touchEnded(at);
    EXPECT_EQ(powerups(PowerupType::HeadStart), 1);
    EXPECT_EQ(wallet(), 500);
}

}  // namespace
