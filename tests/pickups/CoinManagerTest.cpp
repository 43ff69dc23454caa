/*
 * Checks the two coin counts and how coins move between them. During a run, addIngameCoins
 * collects twice the base value of each coin; addCoins then moves that sum into the wallet and
 * reset clears the run count. The wallet is stored under "CoinAmount" on every addCoins call and
 * read back by init, which also brings it into the allowed range.
 */
#include <gtest/gtest.h>

#include "tests/pickups/PickupsFixture.h"

using CoinManagerTest = PickupsFixture;

TEST_F(CoinManagerTest, RunCountCreditsTwiceTheBaseValue) {
    struct Case {
        const char* coin;
        int baseValue;
        int credited;
    };
    const Case cases[] = {{"normal", 1, 2}, {"blue", 2, 4}, {"red", 4, 8}, {"letter", 0, 0}};
    CoinManager* coins = CoinManager::getInstance();
    int expectedTotal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        // getCoinValue only computes the credit and leaves the run count alone. The run total goes
        // 2, 6, 14 and stays at 14 for the letter.
        EXPECT_EQ(coins->getCoinValue(c.baseValue), c.credited);
        coins->addIngameCoins(c.baseValue);
        expectedTotal += c.credited;
        EXPECT_EQ(coins->getIngameCoinAmount(), expectedTotal);
    }
    EXPECT_EQ(coins->getCoinAmount(), 0) << "run coins reach the wallet only through addCoins";
}

TEST_F(CoinManagerTest, RedCoinReachesTheWalletAsEightAndSurvivesARestart) {
    CoinManager* coins = CoinManager::getInstance();
    coins->init();
    coins->addCoins(5);
    coins->addIngameCoins(4);
    // The red coin's base value of 4 counts as 8, so the wallet becomes 5 + 8 = 13. The transfer
    // must come before reset, which clears the run count and leaves the wallet as it is.
    coins->addCoins(coins->getIngameCoinAmount());
    coins->reset();
    EXPECT_EQ(coins->getCoinAmount(), 13);
    EXPECT_EQ(coins->getIngameCoinAmount(), 0);

    SaveManager* stored = testsupport::reloadedSaveStore();
    EXPECT_EQ(stored->getIntegerForKey("CoinAmount", -1), 13);
    CoinManager::release();
    CoinManager::getInstance()->init();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 13);
}

TEST_F(CoinManagerTest, EveryAddStoresSynchronizesAndPostsEvenForZero) {
    struct Case {
        int amount;
        int wallet;
    };
    // Negative amounts take coins out: 25 - 10 leaves 15. Adding 0 changes no count but still
    // stores and posts.
    const Case cases[] = {{0, 0}, {25, 25}, {-10, 15}, {0, 15}};
    CoinManager* coins = CoinManager::getInstance();
    coins->init();
    testsupport::NotificationRecorder recorder;
    recorder.watch("CoinCountChanged");
    int posts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        coins->addCoins(c.amount);
        EXPECT_EQ(recorder.count(), ++posts);
        EXPECT_EQ(recorder.lastPayload(), nullptr);
        EXPECT_EQ(coins->getCoinAmount(), c.wallet);
        // Written to disk at once: a fresh store read back from the settings file has it.
        EXPECT_EQ(testsupport::reloadedSaveStore()->getIntegerForKey("CoinAmount", -1), c.wallet);
    }
}

TEST_F(CoinManagerTest, TheWalletStaysWithinZeroAndTheMaximum) {
    constexpr int kMax = SaveManager::kMaxCount;
    CoinManager* coins = CoinManager::getInstance();
    // Set as text, so the store holds a number above the maximum and init itself has to bring it
    // down.
    SaveManager::getInstance()->setValueForKey("CoinAmount", "2147483647");
    coins->init();
    EXPECT_EQ(coins->getCoinAmount(), kMax);
    // Added to a full wallet this exceeds the range of a 32-bit int, so the sum has to be limited
    // without overflowing first.
    coins->addCoins(2147483647);
    EXPECT_EQ(coins->getCoinAmount(), kMax);
    EXPECT_EQ(testsupport::reloadedSaveStore()->getIntegerForKey("CoinAmount", -1), kMax);

    SaveManager::getInstance()->setValueForKey("CoinAmount", "-2147483648");
    coins->init();
    EXPECT_EQ(coins->getCoinAmount(), 0);
    // Spelled as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as a plain negative literal.
    coins->addCoins(-2147483647 - 1);
    EXPECT_EQ(coins->getCoinAmount(), 0);
    coins->addCoins(30);
    EXPECT_EQ(coins->getCoinAmount(), 30);
}

TEST_F(CoinManagerTest, InitReadsTheWalletWithZeroByDefault) {
    CoinManager::getInstance()->init();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 0);
    // A second init reads the store again and replaces the count held in memory.
    SaveManager::getInstance()->setIntegerForKey("CoinAmount", 321);
    CoinManager::getInstance()->init();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 321);
}
