// The character catalogue: its entries and groups, buying and the selection per part type, all
// kept in the save store, and the notifications the hero and the achievements listen to.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/String.h"
#include "pickups/CharacterManager.h"
#include "tests/pickups/PickupsFixture.h"

namespace {

// These are positions in the catalogue, the same numbers that the manager's methods take. Head 0
// and legs 1 share the prefix "hippie_", and legs 8 and head 10 share "underpants_", which the
// selection tests rely on.
constexpr int kHippieHead = 0;
constexpr int kHippieLegs = 1;
constexpr int kMobsterHead = 2;
constexpr int kUnderpantsLegs = 8;
constexpr int kBaldHead = 10;

// Gives each test a newly built manager and records the bought and changed notifications. Tests
// begin with started() and use restarted() to see what survived on disk.
class CharacterManagerTest : public PickupsFixture {
protected:
    void SetUp() override {
        PickupsFixture::SetUp();
        // Drops any instance that already exists, so the manager a test uses is built during that
        // test.
        CharacterManager::release();
        mBought.watch("OnCharacterPartBought");
        mChanged.watch("OnCharacterPartChanged");
    }
    void TearDown() override {
        CharacterManager::release();
        // The bought notifications' payloads are autoreleased; no frame loop drains them here.
        engine::AutoreleasePool::getInstance().clear();
        PickupsFixture::TearDown();
    }

    /// The catalogue as a new start-up builds it from the store written to disk.
    static CharacterManager* restarted() {
        reloadedSaveStore();
        CharacterManager::release();
        CharacterManager* manager = CharacterManager::getInstance();
        manager->init();
        return manager;
    }
    // The save store is initialised first because the manager's init takes the bought flags and
    // the selection from it.
    static CharacterManager* started() {
        SaveManager::getInstance()->init();
        CharacterManager* manager = CharacterManager::getInstance();
        manager->init();
        return manager;
    }
    // Returns null for an absent key, which lets a test tell a removed selection from one stored
    // as empty text.
    static const char* stored(const char* key) { return SaveManager::getInstance()->getValueForKey(key, nullptr); }

    NotificationRecorder mBought;
    NotificationRecorder mChanged;
};

}  // namespace

TEST_F(CharacterManagerTest, TheCatalogueHoldsTheSeventeenPartsInStoreOrder) {
    CharacterManager* manager = started();
    ASSERT_EQ(manager->getPartCount(), 17);
    struct Entry {
        int index;
        const char* icon;
        const char* prefix;
        int group;
        int cost;
        CharacterPartType type;
    };
    // A sample of entries across all six groups. In each of them the group is the index divided by
    // 3, rounded down: 8 / 3 gives 2, and 10 and 11 both give 3. The entry with the bald head icon
    // carries the prefix "underpants_", so icon and prefix need not match.
    const Entry entries[] = {
        {0, "store_head_hippie.png", "hippie_", 0, 300, CharacterPartType::Head},
        {4, "store_legs_et.png", "et_", 1, 7500, CharacterPartType::Legs},
        {8, "store_legs_underpants.png", "underpants_", 2, 24000, CharacterPartType::Legs},
        {10, "store_head_bald.png", "underpants_", 3, 27000, CharacterPartType::Head},
        {11, "store_head_et.png", "et_", 3, 30000, CharacterPartType::Head},
        {14, "store_head_pumpkin.png", "pumpkin_", 4, 60000, CharacterPartType::Head},
        {16, "store_zombie_head.png", "zombie_", 5, 90000, CharacterPartType::Head},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.index);
        const CharacterPartInfo* part = manager->getPartInfo(e.index);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->iconName, e.icon);
        EXPECT_EQ(part->prefix, e.prefix);
        EXPECT_EQ(part->group, e.group);
        EXPECT_EQ(part->cost, e.cost);
        EXPECT_EQ(part->partType, e.type);
        EXPECT_FALSE(part->bought);
    }
    // Starting from 0 also requires the first price to be positive, and the strict comparison
    // rules out two parts with equal prices.
    int previousCost = 0;
    int heads = 0;
    for (int i = 0; i < manager->getPartCount(); ++i) {
        EXPECT_GT(manager->getPartInfo(i)->cost, previousCost) << "prices rise through the catalogue";
        previousCost = manager->getPartInfo(i)->cost;
        if (manager->getPartInfo(i)->partType == CharacterPartType::Head) ++heads;
    }
    // Nine heads among 17 parts leave eight pairs of legs, so heads and legs cannot all be paired.
    EXPECT_EQ(heads, 9);
    // The valid indices run from 0 to 16. The nearest ones outside give null, so callers must
    // check the result.
    EXPECT_EQ(manager->getPartInfo(-1), nullptr);
    EXPECT_EQ(manager->getPartInfo(17), nullptr);

    // Init has to empty the list before filling it; appending would give 34 parts.
    manager->init();
    EXPECT_EQ(manager->getPartCount(), 17) << "a second init builds the catalogue again, not twice";
}

TEST_F(CharacterManagerTest, AFreshInstallWearsTheDefaultLookAndGroupsOpenTwoPartsAtATime) {
    CharacterManager* manager = started();
    EXPECT_EQ(manager->getBoughtCount(), 0);
    // An empty prefix stands for the default look, so no entry of the catalogue counts as
    // selected.
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Head), "");
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Legs), "");
    for (int i = 0; i < manager->getPartCount(); ++i) EXPECT_FALSE(manager->isPartSelected(i)) << i;

    // The minimum is twice the group number, and group 0 is open from the start.
    const int needed[] = {0, 2, 4, 6, 8, 10};
    for (int group = 0; group < 6; ++group)
        EXPECT_EQ(CharacterManager::getMinimumBoughtAmountForGroup(group), needed[group]) << group;
    // Reaching the minimum exactly is enough: with two parts bought, 2 >= 2 opens group 1 while 2
    // >= 4 keeps group 2 closed.
    auto opens = [&](int group) {
        return manager->getBoughtCount() >= CharacterManager::getMinimumBoughtAmountForGroup(group);
    };
    EXPECT_TRUE(opens(0));
    EXPECT_FALSE(opens(1));
    manager->onPartBought(kHippieHead);
    manager->onPartBought(kHippieLegs);
    EXPECT_EQ(manager->getBoughtCount(), 2);
    EXPECT_TRUE(opens(1)) << "two bought parts open group 1";
    EXPECT_FALSE(opens(2)) << "group 2 needs four";
    EXPECT_EQ(restarted()->getBoughtCount(), 2) << "bought flags survive a restart";
}

TEST_F(CharacterManagerTest, BuyingThenSelectingSavesBothAndASecondHeadReplacesTheFirst) {
    CharacterManager* manager = started();
    // The store buys a part and selects it at once.
    manager->onPartBought(kHippieHead);
    // The payload is the part's index as decimal text in an engine::String, not the part itself,
    // so listeners have to convert it back.
    ASSERT_EQ(mBought.count(), 1);
    auto* index = dynamic_cast<engine::String*>(mBought.lastPayload());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->getString(), "0");
    manager->onPartSelected(kHippieHead);
    EXPECT_EQ(mChanged.count(), 1);
    // The bought flag is stored under the icon name plus "_bought", while the selection key ends
    // in 0 for heads and 1 for legs and holds the prefix. Changing an icon name or a prefix would
    // therefore cut existing saves off from their part.
    EXPECT_STREQ(stored("store_head_hippie.png_bought"), "1");
    EXPECT_STREQ(stored("selected_part_0"), "hippie_");

    // Everything below works on the manager rebuilt from disk, so it also shows that buying and
    // selecting each reached the stored file.
    manager = restarted();
    EXPECT_TRUE(manager->getPartInfo(kHippieHead)->bought);
    EXPECT_TRUE(manager->isPartSelected(kHippieHead));
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Head), "hippie_");
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Legs), "");

    manager->onPartBought(kMobsterHead);
    EXPECT_EQ(dynamic_cast<engine::String*>(mBought.lastPayload())->getString(), "2");
    manager->onPartSelected(kMobsterHead);
    EXPECT_TRUE(manager->isPartSelected(kMobsterHead));
    // There is one selection for each part type, so a new head overwrites the old prefix instead
    // of being added to it. The bought flag is kept apart from that and stays set.
    EXPECT_FALSE(manager->isPartSelected(kHippieHead));
    EXPECT_TRUE(manager->getPartInfo(kHippieHead)->bought) << "a replaced head stays bought";
    EXPECT_STREQ(stored("selected_part_0"), "mobster_");

    // Heads and legs of different outfits combine.
    manager->onPartSelected(kHippieLegs);
    EXPECT_TRUE(manager->isPartSelected(kMobsterHead));
    EXPECT_TRUE(manager->isPartSelected(kHippieLegs));
    // The three changes are the hippie head, the mobster head and the hippie legs. The legs were
    // not bought in this test: selecting a part and buying it are separate steps, and the caller
    // does both.
    EXPECT_EQ(mChanged.count(), 3);
}

TEST_F(CharacterManagerTest, UnselectingGoesBackToTheDefaultLookOnlyForASelectedPart) {
    CharacterManager* manager = started();
    manager->onPartSelected(kHippieHead);
    manager->onPartSelected(kHippieLegs);
    // The later counts are compared with this one, so the two selections made as preparation do
    // not matter.
    const int changes = mChanged.count();

    // The mobster head has the same type as the selected one but another prefix. Unselecting has
    // to compare the part, not just clear the slot of its type.
    manager->onPartUnselected(kMobsterHead);
    EXPECT_EQ(mChanged.count(), changes) << "a part that is not selected changes nothing";
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Head), "hippie_");

    manager->onPartUnselected(kHippieHead);
    EXPECT_EQ(mChanged.count(), changes + 1);
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Head), "");
    EXPECT_EQ(stored("selected_part_0"), nullptr) << "the key is removed";
    EXPECT_STREQ(stored("selected_part_1"), "hippie_") << "the legs stay";
    EXPECT_EQ(restarted()->getSelectedPartPrefix(CharacterPartType::Head), "");

    for (int outside : {-1, 17}) {
        // The call to restarted() above replaced the singleton, so the instance is fetched again
        // before use.
        manager = CharacterManager::getInstance();
        manager->onPartBought(outside);
        manager->onPartSelected(outside);
        manager->onPartUnselected(outside);
    }
    EXPECT_EQ(mBought.count(), 0);
    // The count has not moved since the unselect, although the catalogue was rebuilt in between,
    // so loading a stored selection posts no change.
    EXPECT_EQ(mChanged.count(), changes + 1) << "indexes outside the catalogue do nothing";
}

TEST_F(CharacterManagerTest, ThePartTypeDecidesWhatASharedOutfitPrefixSelects) {
    CharacterManager* manager = started();
    // The bald head and the underpants legs share one prefix. If isPartSelected compared prefixes
    // without the type, choosing the head would mark the legs as selected too.
    manager->onPartSelected(kBaldHead);
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Head), "underpants_");
    EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Legs), "");
    EXPECT_TRUE(manager->isPartSelected(kBaldHead));
    EXPECT_FALSE(manager->isPartSelected(kUnderpantsLegs)) << "the legs' own prefix is still the default";
    manager->onPartSelected(kUnderpantsLegs);
    EXPECT_TRUE(manager->isPartSelected(kUnderpantsLegs));
    EXPECT_TRUE(manager->isPartSelected(kBaldHead));
}

TEST_F(CharacterManagerTest, AStoredSelectionNoPartOfItsTypeCarriesGivesTheDefaultLook) {
    struct Case {
        const char* head;
        const char* legs;
        const char* expectedHead;
        const char* expectedLegs;
    };
    // A stored prefix counts only if it equals, in full, the prefix of a part of that type.
    // "hippie_extra" merely begins with a known prefix and "et" lacks the underscore, so both give
    // the default look. Head and legs are judged separately: in the third case the head is dropped
    // and "hippie_" legs remain.
    const Case cases[] = {
        {"et_", "zombie_", "et_", "zombie_"},
        {"", "pumpkin_", "", ""},  // the pumpkin head has no legs
        {"../../../etc/", "hippie_", "", "hippie_"},
        {"hippie_extra", "et", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " / " + c.legs);
        SaveManager* save = SaveManager::getInstance();
        save->setValueForKey("selected_part_0", c.head);
        save->setValueForKey("selected_part_1", c.legs);
        // The values must be written out here, because restarted() rebuilds the store from disk
        // and would lose them otherwise.
        save->synchronize();
        CharacterManager* manager = restarted();
        EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Head), c.expectedHead);
        EXPECT_EQ(manager->getSelectedPartPrefix(CharacterPartType::Legs), c.expectedLegs);
    }
}
