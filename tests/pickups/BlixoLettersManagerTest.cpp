/*
 * Checks the record of collected letters: their index in the word, saving and loading, reset, and
 * the weighted random choice of the next missing letter. Saving is checked by reading back a
 * reloaded store or by comparing the stored block before and after a call. The choice draws from
 * lrand48, so tests reseed with srand48 to repeat the same draws and predict the results. The
 * manager is a singleton whose owned letters and last offered index carry over between calls,
 * hence the reset before a new set of letters is owned.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Utils.h"
#include "tests/pickups/PickupsFixture.h"

namespace {

/// Owns exactly the letters of `owned` (a subset of "blixo").
void ownOnly(BlixoLettersManager* letters, const std::string& owned) {
    // Reset also sets the last offered index to -1, so the first choice afterwards gives no letter
    // the reduced weight.
    letters->reset();
    for (char c : owned) letters->caughtLetter(c);
}

}  // namespace

using BlixoLettersManagerTest = PickupsFixture;

TEST_F(BlixoLettersManagerTest, LetterIndicesFollowTheWord) {
    const std::vector<std::pair<char, int>> cases = {{'b', 0},  {'l', 1},  {'i', 2},   {'x', 3}, {'o', 4},
                                                     {'B', -1}, {'a', -1}, {'\0', -1}, {'z', -1}};
    for (const auto& [letter, index] : cases) {
        EXPECT_EQ(BlixoLettersManager::getLetterIndex(letter), index) << "letter " << static_cast<int>(letter);
    }
}

TEST_F(BlixoLettersManagerTest, CaughtLettersAreSavedUnderTheirKeysAndLoadedBack) {
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    letters->caughtLetter('l');
    letters->caughtLetter('o');
    // A character outside the word is ignored: the count stays at 2 and nothing is recorded for
    // it.
    letters->caughtLetter('q');
    EXPECT_EQ(letters->getCompleteLetterCount(), 2);
    EXPECT_TRUE(letters->hasLetter('l'));
    EXPECT_FALSE(letters->hasLetter('b'));
    EXPECT_FALSE(letters->hasLetter('q'));

    SaveManager* stored = testsupport::reloadedSaveStore();
    const bool expected[] = {false, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
        std::string key = "saved_letter_" + std::to_string(i);
        // Letters that were not caught have a stored value as well, so all five keys must exist.
        ASSERT_NE(stored->getValueForKey(key.c_str(), nullptr), nullptr) << key;
        // The default passed is the opposite of the expected value, so a key that is missing or
        // cannot be read fails instead of matching by accident.
        EXPECT_EQ(stored->getBoolForKey(key.c_str(), !expected[i]), expected[i]) << key;
    }
    // Releasing the singleton makes the next getInstance build a new one, whose letters can then
    // come only from the save store.
    BlixoLettersManager::release();
    BlixoLettersManager* reloaded = BlixoLettersManager::getInstance();
    EXPECT_TRUE(reloaded->hasLetter('l'));
    EXPECT_TRUE(reloaded->hasLetter('o'));
    EXPECT_EQ(reloaded->getCompleteLetterCount(), 2);
}

TEST_F(BlixoLettersManagerTest, CatchingAnOwnedLetterSavesNothing) {
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    letters->caughtLetter('x');
    // The settings file's block changes only when the save store is written.
    const std::string written = engine::UserDefault::getInstance().getStringForKey("SavedDataKey");
    ASSERT_FALSE(written.empty());
    // The probe changes the store in memory without writing it. Any write caused by the next two
    // calls would carry the probe into the block and make it differ, so an equal block proves that
    // nothing was written.
    SaveManager::getInstance()->setValueForKey("probe", "1");
    letters->caughtLetter('x');
    letters->caughtLetter('?');
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("SavedDataKey"), written);
    // A new letter does write the store, so the block finally changes.
    letters->caughtLetter('b');
    EXPECT_NE(engine::UserDefault::getInstance().getStringForKey("SavedDataKey"), written);
}

TEST_F(BlixoLettersManagerTest, ResetClearsAndSavesAndForgetsTheLastOffer) {
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    ownOnly(letters, "blixo");
    EXPECT_TRUE(letters->hasAllLetters());
    ownOnly(letters, "bl");
    // Asking for a missing letter also records the offer. With "bl" owned, the indices left are 2
    // to 4, hence the check for at least 2.
    EXPECT_NE(letters->getMissingLetter(), 0);
    EXPECT_GE(letters->getLastOffered(), 2);
    letters->reset();
    EXPECT_EQ(letters->getCompleteLetterCount(), 0);
    EXPECT_EQ(letters->getLastOffered(), -1);
    // The default is true, so only a false that was really stored for the first letter passes.
    EXPECT_FALSE(testsupport::reloadedSaveStore()->getBoolForKey("saved_letter_0", true));
}

TEST_F(BlixoLettersManagerTest, MissingLetterWithAllOwnedIsZeroAndDrawsNothing) {
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    ownOnly(letters, "blixo");
    srand48(7);
    EXPECT_EQ(letters->getMissingLetter(), 0);
    // With the same seed set twice, this value equals the first draw of the sequence only if the
    // call above took none.
    long next = lrand48();
    srand48(7);
    EXPECT_EQ(next, lrand48()) << "no random number may be drawn";
}

TEST_F(BlixoLettersManagerTest, OnlyTheLastOfferedLetterMissingIsStillHandedOut) {
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    // Only 'x', index 3, is missing. After its first offer its weight falls from 100 to 1, but the
    // sum is then 1 as well and every draw modulo 1 is 0, so it is still chosen.
    ownOnly(letters, "blio");
    srand48(3);
    EXPECT_EQ(letters->getMissingLetter(), 'x');
    EXPECT_EQ(letters->getLastOffered(), 3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(letters->getMissingLetter(), 'x') << "S = 1, r = 0";
}

TEST_F(BlixoLettersManagerTest, WeightedChoiceKnownAnswers) {
    // Predict every choice from the same seeded draws: the missing letters' weights (100, or 1
    // for the last one handed out) laid end to end from 1; r picks the letter whose stretch,
    // widened by one at the very start, holds it: r <= cumulative weight.
    struct Case {
        const char* owned;
        long seed;
    };
    const Case cases[] = {{"", 1}, {"", 99}, {"b", 5}, {"lx", 11}, {"bio", 42}, {"blix", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("owned '") + c.owned + "' seed " + std::to_string(c.seed));
        BlixoLettersManager* letters = BlixoLettersManager::getInstance();
        ownOnly(letters, c.owned);
        const std::string word = "blixo";
        srand48(c.seed);
        // The draws are taken in advance and the seed is set again, so the manager sees the same
        // sequence. This relies on each getMissingLetter call using exactly one draw.
        std::vector<long> draws;
        for (int i = 0; i < 40; ++i) draws.push_back(lrand48());
        srand48(c.seed);
        // Matches the manager's state after ownOnly, where no letter counts as offered yet.
        int last = -1;
        for (long draw : draws) {
            std::vector<int> weights;
            int sum = 0;
            for (int i = 0; i < 5; ++i) {
                int w = letters->hasLetter(word[i]) ? 0 : (i == last ? 1 : 100);
                weights.push_back(w);
                sum += w;
            }
            // With no letter owned and none offered, the sum is 500: r from 0 to 100 gives 'b' and
            // 101 to 200 gives 'l'. Once 'b' has been offered the sum is 401, and only r = 0 or 1
            // gives 'b' again.
            long r = draw % sum;
            int expected = -1, cumulative = 0;
            for (int i = 0; i < 5 && expected < 0; ++i) {
                cumulative += weights[i];
                // Owned letters have weight 0 and must be skipped explicitly. Otherwise r = 0
                // would match an owned first letter, because 0 <= 0 holds.
                if (weights[i] > 0 && r <= cumulative) expected = i;
            }
            // r is below the sum and the cumulative weight ends at the sum, so some missing letter
            // is found as long as one exists.
            ASSERT_GE(expected, 0);
            char got = letters->getMissingLetter();
            ASSERT_EQ(got, word[expected]) << "r = " << r;
            EXPECT_EQ(letters->getLastOffered(), expected);
            last = expected;
        }
    }
}

TEST_F(BlixoLettersManagerTest, LastOfferedLetterComesBackRarely) {
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    ownOnly(letters, "bix");
    srand48(2024);
    int repeats = 0;
    char previous = letters->getMissingLetter();
    const int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        char letter = letters->getMissingLetter();
        ASSERT_TRUE(letter == 'l' || letter == 'o');
        repeats += letter == previous ? 1 : 0;
        previous = letter;
    }
    // Two missing letters: the repeat chance is 1/101 (or 2/101 for the first one).
    EXPECT_LT(repeats, kDraws / 20);
}
