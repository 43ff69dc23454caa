#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "blixo/BuildSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/Blowfish.h"
#include "foundation/DataUtils.h"
#include "foundation/SaveManager.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::UserDefault;
using EntryList = SaveManager::EntryList;

// The tests plant and inspect blocks directly under this settings key, so it must be the one the
// store itself uses.
constexpr const char* kKey = "SavedDataKey";
/// The phrase the reference blocks in tests/fixtures/savestore were made with (make_blocks.py).
constexpr const char* kReferencePassphrase = "Blixo-dev-passphrase-23";

// Takes two digits per byte, so "6162" becomes "ab". A lone last digit is dropped, and a pair that
// doesn't start with a number makes std::stoi throw.
std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The entries keep the order of their file, which must be key order, because the tests compare
// them directly with lists the store gives.
struct Fixture {
    std::string name;
    EntryList entries;
    std::string stored;
};

Fixture loadFixture(const std::string& name) {
    Fixture f{name, {}, {}};
    std::istringstream lines(testsupport::readFile(testsupport::fixturePath("savestore/" + name + ".entries")));
    std::string line;
    while (std::getline(lines, line)) {
        // A line is the key in hex, a tab and the value in hex. Hex digits can't be mistaken for
        // the tab or the line feed that separate the fields.
        const std::size_t tab = line.find('\t');
        f.entries.emplace_back(fromHex(line.substr(0, tab)), fromHex(line.substr(tab + 1)));
    }
    // Line feeds at the end of the file are not part of the block: the store writes none and
    // rejects a text that has one.
    f.stored = testsupport::readFile(testsupport::fixturePath("savestore/" + name + ".b64"));
    while (!f.stored.empty() && f.stored.back() == '\n') f.stored.pop_back();
    return f;
}

// Each name stands for a pair of files in savestore, one ending in .entries and one in .b64.
const char* const kFixtureNames[] = {"empty", "text6", "text7", "key_order", "odd_value", "empty_value", "many"};

/// The deciphered block of a stored text.
std::vector<unsigned char> plainBlock(const std::string& stored) {
    std::vector<unsigned char> block;
    // EXPECT is used because the ASSERT macros return without a value and so don't compile in a
    // function that returns one.
    EXPECT_TRUE(DataUtils::base64Decode(stored, block));
    Blowfish cipher;
    cipher.Set_Passwd(kReferencePassphrase);
    cipher.Decrypt(block.data(), block.size());
    return block;
}

/// A stored text for an arbitrary body (a multiple of 8 bytes) with a correct check value.
std::string storedFromBody(const std::string& body) {
    // The check value takes bytes 0 to 7 and the body starts at byte 8. The value is computed over
    // the plain body, so this must happen before the whole block is enciphered.
    std::vector<unsigned char> block(8 + body.size());
    std::memcpy(block.data() + 8, body.data(), body.size());
    const std::uint64_t check = DataUtils::generateHash(block.data() + 8, body.size());
    // Stores the low byte first whatever the machine's byte order: a check of 0x0102 gives the
    // bytes 2 and 1, then six zeros.
    for (int i = 0; i < 8; ++i) block[i] = static_cast<unsigned char>(check >> (8 * i));
    Blowfish cipher;
    cipher.Set_Passwd(kReferencePassphrase);
    cipher.Encrypt(block.data(), block.size());
    return DataUtils::base64Encode(block.data(), block.size());
}

/// The store as the reference blocks need it: enciphering with the phrase they were made with,
/// whatever phrase the build was configured with.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Release writes pending changes, so it runs before the phrase and the path change; a
        // leftover store then can't write into this test's folder.
        SaveManager::release();
        SaveManager::setPassphraseForTesting(kReferencePassphrase);
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDir.path().string());
        // Settings read from the former folder would otherwise stay in memory, so they are dropped
        // once the new path is set.
        UserDefault::purge();
    }
    void TearDown() override {
        // Released while the test's phrase and folder still apply, because changes a test left
        // pending are written here.
        SaveManager::release();
        SaveManager::setPassphraseForTesting(nullptr);
        engine::FileUtils::getInstance().setWritablePath(mOldWritable);
        UserDefault::purge();
    }

    static SaveManager* store() { return SaveManager::getInstance(); }
    // Gives the text the settings hold in memory, which can be ahead of the file. Purge
    // UserDefault first to see what reached the disk.
    static std::string stored() { return UserDefault::getInstance().getStringForKey(kKey); }
    /// Stores a text under the save key, as an earlier launch would have.
    static void putStored(const std::string& text) {
        UserDefault::getInstance().setStringForKey(kKey, text);
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(UserDefault::getInstance().flush());
    }
    /// Ends this launch and starts the next one: the store and the settings are read anew.
    static void relaunch() {
        // The order matters: release writes pending changes, the purge drops the settings held in
        // memory, and init then reads the block back from the file.
        SaveManager::release();
        UserDefault::purge();
        store()->init();
    }
    static EntryList all() {
        EntryList list;
        // The empty prefix matches every key. The list must start empty, because entries are
        // appended to it.
        store()->getAllEntriesWith("", list);
        return list;
    }

    testsupport::TempDir mDir;
    std::string mOldWritable;
};

TEST_F(SaveManagerTest, ReadsEveryReferenceBlock) {
    for (const char* name : kFixtureNames) {
        const Fixture f = loadFixture(name);
        putStored(f.stored);
        relaunch();
        EXPECT_EQ(all(), f.entries) << name;
        SaveManager::Entries entries;
        EXPECT_TRUE(SaveManager::decodeBlock(f.stored, entries)) << name;
        EXPECT_EQ(EntryList(entries.begin(), entries.end()), f.entries) << name;
        // Writes at once, so no change is pending when the next pass plants its text. A pending
        // one would be written over that text when relaunch releases the store.
        store()->removeAllKeys();
    }
}

TEST_F(SaveManagerTest, WritesEveryReferenceBlockByteForByte) {
    for (const char* name : kFixtureNames) {
        const Fixture f = loadFixture(name);
        // The empty fixture sets no values below, so for it the compared text is the one written
        // here.
        store()->removeAllKeys();
        EntryList shuffled = f.entries;
        std::reverse(shuffled.begin(), shuffled.end());
        // Together with the reversal this gives an order that is neither sorted nor simply
        // backwards: a, b, c, d becomes d, c, b, a and then b, a, d, c. The written block must not
        // depend on the order of insertion.
        std::rotate(shuffled.begin(), shuffled.begin() + static_cast<long>(shuffled.size() / 2), shuffled.end());
        for (const auto& [key, value] : shuffled) store()->setValueForKey(key.c_str(), value.c_str());
        store()->synchronize();
        EXPECT_EQ(stored(), f.stored) << name;
        // The second comparison reads the file again, which shows that synchronize saved the
        // settings and didn't just change them in memory.
        UserDefault::purge();
        EXPECT_EQ(stored(), f.stored) << name << " (from the settings file)";
    }
}

TEST_F(SaveManagerTest, TheBuildsPassPhraseEnciphersUnlessATestSetsAnother) {
    const Fixture f = loadFixture("many");
    const SaveManager::Entries entries(f.entries.begin(), f.entries.end());
    SaveManager::setPassphraseForTesting(nullptr);
    const std::string withBuildPhrase = SaveManager::encodeBlock(entries);
    const bool buildHasReferencePhrase = std::strcmp(blixo::settings::kSavePassphrase, kReferencePassphrase) == 0;
    // Compares two truth values, so the test holds for any build: the blocks must be equal if the
    // build uses the reference phrase and must differ if it doesn't.
    EXPECT_EQ(withBuildPhrase == f.stored, buildHasReferencePhrase);
    SaveManager::Entries read;
    EXPECT_TRUE(SaveManager::decodeBlock(withBuildPhrase, read));
    EXPECT_EQ(read, entries);

    // Has 23 characters like the reference phrase, so the blocks differ because of the phrase's
    // content and not its length.
    SaveManager::setPassphraseForTesting("another phrase of 23 ch");
    EXPECT_NE(SaveManager::encodeBlock(entries), f.stored);
    read.clear();
    EXPECT_FALSE(SaveManager::decodeBlock(f.stored, read));
    SaveManager::setPassphraseForTesting(kReferencePassphrase);
    EXPECT_EQ(SaveManager::encodeBlock(entries), f.stored);
}

TEST_F(SaveManagerTest, EmptyStoreWritesSixteenZeroBytesEnciphered) {
    store()->removeAllKeys();
    const std::string text = stored();
    // Eight bytes of check value and eight of padding make 16 bytes. Base64 turns each group of
    // three bytes, the last one incomplete, into four characters: 6 groups give 24.
    EXPECT_EQ(text.size(), 24u);
    EXPECT_EQ(plainBlock(text), std::vector<unsigned char>(16, 0));
}

TEST_F(SaveManagerTest, BlockLayoutAndPadding) {
    struct Case {
        const char* key;
        const char* value;
        std::size_t textLength, blockLength;
    };
    // The lengths follow from padding the text with at least two zero bytes up to a multiple of 8
    // and adding 8 for the check value. For "abc" and "cd" the text has 7 bytes, 7 + 2 = 9 rounds
    // up to 16, and the block has 24.
    const Case cases[] = {
        {"ab", "cd", 6, 16},   // P = 8: two zero bytes
        {"abc", "cd", 7, 24},  // P = 16: nine zero bytes
        {"abcd", "ef", 8, 24},
        {"abcdefg", "hijklmn", 16, 32},
    };
    for (const Case& c : cases) {
        store()->removeAllKeys();
        store()->setValueForKey(c.key, c.value);
        store()->synchronize();
        const std::vector<unsigned char> block = plainBlock(stored());
        ASSERT_EQ(block.size(), c.blockLength) << c.key;
        const std::string text = std::string(c.key) + "\n" + c.value + "\n";
        ASSERT_EQ(text.size(), c.textLength);
        EXPECT_EQ(std::string(block.begin() + 8, block.begin() + 8 + static_cast<long>(text.size())), text);
        EXPECT_TRUE(std::all_of(block.begin() + 8 + static_cast<long>(text.size()), block.end(),
                                [](unsigned char b) { return b == 0; }));
        // The check value covers the padding as well as the text, so the whole rest of the block
        // is hashed.
        const std::uint64_t check = DataUtils::generateHash(block.data() + 8, block.size() - 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], static_cast<unsigned char>(check >> (8 * i))) << c.key;
    }
}

TEST_F(SaveManagerTest, DamagedOrForeignBlocksAreRejectedWhole) {
    std::vector<unsigned char> raw;
    ASSERT_TRUE(DataUtils::base64Decode(loadFixture("many").stored, raw));
    // Flips one bit within the first eight bytes, where the enciphered check value lies, so the
    // check can't agree after deciphering.
    raw[3] ^= 0x40;
    const std::string altered = DataUtils::base64Encode(raw.data(), raw.size());
    const unsigned char twenty[20] = {};
    // Each text breaks one condition: a changed bit, characters outside Base64, a line feed at the
    // end, 8 bytes with no room for a body, and 20 bytes, which is no multiple of 8. The last has
    // a correct check value but an empty body.
    const std::string cases[] = {
        altered,
        "not base64 at all!",
        loadFixture("many").stored + "\n",
        DataUtils::base64Encode(twenty, 8),
        DataUtils::base64Encode(twenty, 20),
        storedFromBody(""),
    };
    for (const std::string& text : cases) {
        putStored(text);
        relaunch();
        EXPECT_TRUE(all().empty()) << text;
        // A rejected block leaves no entries at all, so each getter must give back the caller's
        // default.
        EXPECT_STREQ(store()->getValueForKey("powerup_0_count", "default"), "default");
        EXPECT_EQ(store()->getIntegerForKey("powerup_0_count", -3), -3);
        EXPECT_EQ(store()->getFloatForKey("saved_objective_1", 2.5f), 2.5f);
        EXPECT_TRUE(store()->getBoolForKey("2_complete", true));
    }
}

TEST_F(SaveManagerTest, MissingBlockLeavesTheStoreEmpty) {
    relaunch();
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(store()->getValueForKey("anything", nullptr), nullptr);
    // Nothing is written until a change is synchronized.
    SaveManager::release();
    UserDefault::purge();
    EXPECT_EQ(stored(), "");
}

TEST_F(SaveManagerTest, IsLoadedOnlyOnceInitRanWhateverItFound) {
    const std::string storedTexts[] = {"", "garbage", loadFixture("text6").stored};
    for (const std::string& text : storedTexts) {
        SaveManager::release();
        UserDefault::purge();
        if (!text.empty()) putStored(text);
        store()->setValueForKey("set before loading", "1");
        EXPECT_FALSE(store()->isLoaded()) << "stored '" << text << "'";
        store()->init();
        EXPECT_TRUE(store()->isLoaded()) << "stored '" << text << "'";
    }
}

TEST_F(SaveManagerTest, ReadingKeepsEntriesAlreadyInMemory) {
    store()->setValueForKey("in memory", "1");
    // A text that can't be read must leave the entries in memory alone. The valid block planted
    // next must add its pair to them, not replace them.
    putStored("garbage");
    store()->init();
    putStored(loadFixture("text6").stored);
    store()->init();
    EXPECT_EQ(all(), (EntryList{{"ab", "cd"}, {"in memory", "1"}}));
}

TEST_F(SaveManagerTest, ParsesBodiesUpToTheFirstZeroByte) {
    struct Case {
        std::string body;
        EntryList entries;
    };
    // Lines alternate between key and value up to the first zero byte or the end of the body. A
    // key without a value line, such as "k2", is dropped, and a repeated key keeps its last value.
    // The lengths are given because a plain literal would end at its first zero byte.
    const Case cases[] = {
        {std::string("k1\nv1\nk2\n\0\0\0\0\0\0\0", 16), {{"k1", "v1"}}},
        {std::string("k\n1\nk\n2\n\0\0\0\0\0\0\0\0", 16), {{"k", "2"}}},
        {std::string("a\nb\n\0c\nd\n\0\0\0\0\0\0\0", 16), {{"a", "b"}}},
        {std::string("a\nb\nc\nd\n", 8), {{"a", "b"}, {"c", "d"}}},
        {std::string("\n\n\nx\n\0\0\0", 8), {{"", "x"}}},
        {std::string("\0a\nb\n\0\0\0", 8), {}},
    };
    for (const Case& c : cases) {
        // The check value is correct for each body, so only the parsing decides the result.
        putStored(storedFromBody(c.body));
        relaunch();
        EXPECT_EQ(all(), c.entries) << c.body;
        store()->removeAllKeys();
    }
}

TEST_F(SaveManagerTest, LongKeysAndValuesAreReadWhole) {
    const std::string longKey(1500, 'k');
    const std::string longValue(5000, 'v');
    store()->setValueForKey(longKey.c_str(), longValue.c_str());
    store()->setValueForKey("short", "1");
    // Nothing was synchronized, so the entries reach the settings only because relaunch releases
    // the store.
    relaunch();
    EXPECT_EQ(all(), (EntryList{{longKey, longValue}, {"short", "1"}}));
}

TEST_F(SaveManagerTest, SynchronizeWritesOnlyAfterAChange) {
    store()->setValueForKey("coins", "10");
    store()->synchronize();
    const std::string first = stored();
    ASSERT_FALSE(first.empty());

    // A marker in the settings shows whether the next synchronize wrote.
    UserDefault::getInstance().setStringForKey(kKey, "marker");
    store()->synchronize();
    EXPECT_EQ(stored(), "marker");

    // Setting the value a key already has still counts as a change, so the marker is overwritten.
    // Removing an absent key, further down, doesn't count.
    store()->setValueForKey("coins", "10");
    store()->synchronize();
    EXPECT_EQ(stored(), first);

    UserDefault::getInstance().setStringForKey(kKey, "marker");
    store()->removeKey("not there");
    store()->synchronize();
    EXPECT_EQ(stored(), "marker");
}

TEST_F(SaveManagerTest, AWriteBatchWritesOnceWhenTheOutermostBatchCloses) {
    // What the settings file holds now, read from disk.
    auto onDisk = [] {
        UserDefault::purge();
        SaveManager::Entries entries;
        SaveManager::decodeBlock(stored(), entries);
        return entries;
    };
    store()->setValueForKey("coins", "100");
    store()->synchronize();
    {
        SaveManager::WriteBatch purchase;
        store()->setValueForKey("coins", "40");
        store()->synchronize();
        EXPECT_EQ(onDisk(), (SaveManager::Entries{{"coins", "100"}})) << "the payment alone is never written";
        {
            SaveManager::WriteBatch grant;
            store()->setValueForKey("head_starts", "1");
            store()->synchronize();
        }
        EXPECT_EQ(onDisk(), (SaveManager::Entries{{"coins", "100"}})) << "an inner batch does not write";
    }
    EXPECT_EQ(onDisk(), (SaveManager::Entries{{"coins", "40"}, {"head_starts", "1"}}));

    // A batch without a change writes nothing; one after it writes again.
    UserDefault::getInstance().setStringForKey(kKey, "marker");
    { SaveManager::WriteBatch nothing; }
    EXPECT_EQ(stored(), "marker");
    store()->setValueForKey("coins", "30");
    store()->synchronize();
    EXPECT_EQ(onDisk(), (SaveManager::Entries{{"coins", "30"}, {"head_starts", "1"}}));
}

TEST_F(SaveManagerTest, AStoreReleasedInsideABatchStillWritesWhatIsPending) {
    SaveManager::WriteBatch batch;
    store()->setValueForKey("coins", "10");
    store()->synchronize();
    SaveManager::release();
    UserDefault::purge();
    SaveManager::Entries entries;
    EXPECT_TRUE(SaveManager::decodeBlock(stored(), entries));
    EXPECT_EQ(entries, (SaveManager::Entries{{"coins", "10"}}));
}

TEST_F(SaveManagerTest, RemovedKeyIsGoneAfterReload) {
    store()->setValueForKey("a", "1");
    store()->setValueForKey("b", "2");
    store()->synchronize();
    store()->removeKey("a");
    store()->synchronize();
    relaunch();
    EXPECT_EQ(all(), (EntryList{{"b", "2"}}));
}

TEST_F(SaveManagerTest, RemoveAllKeysWritesAnEmptyStoreAtOnce) {
    store()->setValueForKey("a", "1");
    store()->synchronize();
    store()->removeAllKeys();
    // No synchronize is called, so the text read back from the file must come from removeAllKeys
    // itself.
    UserDefault::purge();
    EXPECT_EQ(stored(), loadFixture("empty").stored);
}

TEST_F(SaveManagerTest, AFailedWriteStaysPendingAndTheNextSynchronizeWritesIt) {
    // Purges first, so it decodes what is in the file and not what the settings hold in memory. It
    // gives an empty map if the block can't be read.
    auto storedEntries = [] {
        UserDefault::purge();
        SaveManager::Entries entries;
        SaveManager::decodeBlock(stored(), entries);
        return entries;
    };
    store()->setValueForKey("coins", "10");
    store()->synchronize();
    ASSERT_EQ(storedEntries(), (SaveManager::Entries{{"coins", "10"}}));

    // A folder in the place of the settings' temporary file makes every write fail.
    const std::string blocker = mDir.file("settings.plist.tmp");
    // The inner folder keeps the blocker from being empty, so a plain remove or rename can't clear
    // it away.
    std::filesystem::create_directories(blocker + "/inside");
    store()->setValueForKey("coins", "20");
    store()->synchronize();
    EXPECT_EQ(storedEntries(), (SaveManager::Entries{{"coins", "10"}}));

    std::filesystem::remove_all(blocker);
    // The purge in storedEntries has dropped the settings' copy of the new text, so only the store
    // can still supply it.
    store()->synchronize();
    EXPECT_EQ(storedEntries(), (SaveManager::Entries{{"coins", "20"}})) << "the change was still pending";
}

TEST_F(SaveManagerTest, ReleaseWritesPendingChanges) {
    store()->setIntegerForKey("coins", 99);
    relaunch();
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 99);
}

TEST_F(SaveManagerTest, EntriesWithPrefixComeInKeyOrderAfterExistingPairs) {
    // "score" is too short for the prefix, "scorf" differs in a letter and "Score_0" in case, so
    // none of them may match.
    for (const char* key : {"score_2", "item", "score_1", "score", "scorf", "score_10", "Score_0"})
        store()->setValueForKey(key, key);
    EntryList list = {{"already", "there"}};
    store()->getAllEntriesWith("score_", list);
    // Keys are ordered as text and not by number, so "score_10" comes before "score_2".
    EXPECT_EQ(
        list,
        (EntryList{{"already", "there"}, {"score_1", "score_1"}, {"score_10", "score_10"}, {"score_2", "score_2"}}));
    EntryList everything;
    store()->getAllEntriesWith(nullptr, everything);
    EXPECT_EQ(everything.size(), 7u);
    // A null prefix matches all seven keys, and the capital S sorts before the small letters in
    // ASCII.
    EXPECT_EQ(everything.front().first, "Score_0");
    EntryList none;
    store()->getAllEntriesWith("zzz", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SaveManagerTest, TypedValuesRoundTripThroughAReload) {
    store()->setIntegerForKey("negative", -7);
    // 0.25 and 1.5 are exact in binary and need few decimals, so they can be compared for equality
    // after passing through text.
    store()->setFloatForKey("quarter", 0.25f);
    store()->setFloatForKey("one and a half", 1.5f);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    relaunch();
    EXPECT_EQ(store()->getIntegerForKey("negative", 0), -7);
    EXPECT_STREQ(store()->getValueForKey("negative", nullptr), "-7");
    EXPECT_EQ(store()->getFloatForKey("quarter", 0.0f), 0.25f);
    EXPECT_STREQ(store()->getValueForKey("one and a half", nullptr), "1.500000");
    EXPECT_STREQ(store()->getValueForKey("yes", nullptr), "1");
    EXPECT_STREQ(store()->getValueForKey("no", nullptr), "0");
    EXPECT_TRUE(store()->getBoolForKey("yes", false));
    EXPECT_FALSE(store()->getBoolForKey("no", true));
}

// Leading blanks are skipped and text after the number is ignored, so "12abc" gives 12. Text
// without a number gives the default and not 0. An integer out of range stops at the nearest
// limit, so "99999999999" gives 2147483647, and a flag is true for a number other than 0.
TEST_F(SaveManagerTest, TypedGettersReadTheNumberAtTheStartOrGiveTheDefault) {
    struct Case {
        const char* text;
        int integer;
        float real;
        bool flag;
    };
    // Defaults: 42, 4.5, true.
    const Case cases[] = {
        {"12abc", 12, 12.0f, true},
        {"  -3", -3, -3.0f, true},
        {"2.75", 2, 2.75f, true},
        {"0", 0, 0.0f, false},
        {"abc", 42, 4.5f, true},
        {"", 42, 4.5f, true},
        {" ", 42, 4.5f, true},
        {"-", 42, 4.5f, true},
        {"99999999999", 2147483647, 99999999999.0f, true},
        {"-99999999999", -2147483647 - 1, -99999999999.0f, true},
    };
    for (const Case& c : cases) {
        store()->setValueForKey("k", c.text);
        EXPECT_EQ(store()->getIntegerForKey("k", 42), c.integer) << c.text;
        EXPECT_FLOAT_EQ(store()->getFloatForKey("k", 4.5f), c.real) << c.text;
        EXPECT_EQ(store()->getBoolForKey("k", true), c.flag) << c.text;
    }
}

TEST_F(SaveManagerTest, CountsStayWithinZeroAndTheMaximum) {
    constexpr int kMax = SaveManager::kMaxCount;
    struct Stored {
        const char* text;
        int count;
    };
    // Default: 7.
    const Stored stored[] = {
        {"5", 5},
        {"0", 0},
        {"-1", 0},
        {"-2147483648", 0},
        {"2147483647", kMax},
        {"999999999", kMax},
        {"1000000000", kMax},
        {"99999999999", kMax},
        {"abc", 7},
    };
    for (const Stored& c : stored) {
        // The text is stored as given, so the limits must be applied when the count is read.
        store()->setValueForKey("count", c.text);
        EXPECT_EQ(store()->getCountForKey("count", 7), c.count) << c.text;
    }
    EXPECT_EQ(store()->getCountForKey("absent", 7), 7);

    struct Sum {
        int count, amount, result;
    };
    // Several of these sums don't fit an int, where overflow is undefined, so addToCount must
    // limit the result without adding in plain int. INT_MAX twice gives kMax, and INT_MIN twice
    // gives 0.
    const Sum sums[] = {
        {5, -3, 2},
        {0, -1, 0},
        {kMax, 1, kMax},
        {kMax, kMax, kMax},
        {INT_MAX, INT_MAX, kMax},
        {INT_MIN, INT_MIN, 0},
        {INT_MIN, -1, 0},
        {INT_MAX, INT_MIN, 0},
        {0, INT_MAX, kMax},
        {kMax - 1, 1, kMax},
    };
    for (const Sum& c : sums)
        EXPECT_EQ(SaveManager::addToCount(c.count, c.amount), c.result) << c.count << " + " << c.amount;
}

// A line feed separates keys from values in the block, so one inside a key or value would shift
// the pairs after it. Such calls, and those with a null key or value, must leave the store
// unchanged.
TEST_F(SaveManagerTest, LineFeedsCannotBeStored) {
    store()->setValueForKey("ok", "1");
    store()->setValueForKey("bad\nkey", "1");
    store()->setValueForKey("key", "bad\nvalue");
    store()->setValueForKey(nullptr, "x");
    store()->setValueForKey("null value", nullptr);
    EXPECT_EQ(all(), (EntryList{{"ok", "1"}}));
}

TEST_F(SaveManagerTest, ValueTextStaysValidUntilChanged) {
    store()->setValueForKey("name", "Blixo");
    const char* text = store()->getValueForKey("name", nullptr);
    // Adding another key must not move or free the text already handed out.
    store()->setValueForKey("other", "x");
    EXPECT_STREQ(text, "Blixo");
    EXPECT_EQ(store()->getValueForKey("missing", nullptr), nullptr);
    EXPECT_STREQ(store()->getValueForKey("missing", "fallback"), "fallback");
}

TEST_F(SaveManagerTest, DebugInfoLogsEveryEntryInKeyOrder) {
    // "b" is set before "a" so that the output shows key order, and the colon inside the value
    // must be printed as it is.
    store()->setValueForKey("b", "2");
    store()->setValueForKey("a", "one: 1");
    testing::internal::CaptureStderr();
    store()->showDebugInfo();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a: one: 1\nb: 2\n");
}

}  // namespace
