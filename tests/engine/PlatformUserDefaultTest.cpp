#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

class PlatformUserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        mOldWritable = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(mDir.path().string());
        UserDefault::purge();
    }
    void TearDown() override {
        FileUtils::getInstance().setWritablePath(mOldWritable);
        UserDefault::purge();
    }
    std::string settingsFile() const { return mDir.file("settings.plist"); }

    TempDir mDir;
    std::string mOldWritable;
};

TEST_F(PlatformUserDefaultTest, FileLivesInWritableFolder) {
    EXPECT_EQ(UserDefault::getInstance().filePath(), settingsFile());
}

TEST_F(PlatformUserDefaultTest, MissingFileReadsEmptyAndGivesDefaults) {
    UserDefault& store = UserDefault::getInstance();
    EXPECT_EQ(store.getStringForKey("SavedDataKey"), "");
    EXPECT_EQ(store.getStringForKey("SavedDataKey", "fallback"), "fallback");
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(PlatformUserDefaultTest, FlushedValuesSurviveAReload) {
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    const std::pair<std::string, std::string> entries[] = {
        {"SavedDataKey", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"markup", "<dict>&amp; \"quoted\" 'single' </dict>"},
        {"line ends", "a\r\nb\rc\n"},
        {"spaces", "   "},
        {"empty", ""},
        {"utf8", "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"invalid utf8", "\xFF\xC3(\xED\xA0\x80"},
        {"every byte", everyByte},
    };
    UserDefault& store = UserDefault::getInstance();
    for (const auto& [key, value] : entries) store.setStringForKey(key, value);
    ASSERT_TRUE(store.flush());

    UserDefault::purge();
    for (const auto& [key, value] : entries) EXPECT_EQ(store.getStringForKey(key, "absent"), value) << key;
    std::optional<engine::PlistValue> root = engine::plist::parse(readFile(settingsFile()));
    ASSERT_TRUE(root && root->isDict());
    EXPECT_EQ(root->asDict().size(), std::size(entries));
}

TEST_F(PlatformUserDefaultTest, DamagedFileReadsEmptyAndNextFlushRepairsIt) {
    const char* damaged[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><plist><dict><key>SavedDataKey</key><string>abc",
        "<plist><array><string>a</string></array></plist>",
        "<plist><dict><key>SavedDataKey</key></dict></plist>",
        "<plist><dict><key>SavedDataKey</key><integer>x</integer></dict></plist>",
        "\x01\x02\xff",
    };
    for (const char* content : damaged) {
        writeFile(settingsFile(), content);
        UserDefault::purge();
        UserDefault& store = UserDefault::getInstance();
        EXPECT_EQ(store.getStringForKey("SavedDataKey", "none"), "none") << content;
        store.setStringForKey("SavedDataKey", "fresh");
        ASSERT_TRUE(store.flush());
        UserDefault::purge();
        EXPECT_EQ(store.getStringForKey("SavedDataKey"), "fresh") << content;
    }
}

TEST_F(PlatformUserDefaultTest, NonStringEntriesAreSkipped) {
    writeFile(settingsFile(),
              "<plist><dict><key>a</key><string>1</string><key>b</key><integer>2</integer>"
              "<key>c</key><array/></dict></plist>");
    UserDefault& store = UserDefault::getInstance();
    EXPECT_EQ(store.getStringForKey("a"), "1");
    EXPECT_EQ(store.getStringForKey("b", "none"), "none");
    EXPECT_EQ(store.getStringForKey("c", "none"), "none");
}

TEST_F(PlatformUserDefaultTest, LeftoverTemporaryFileIsNeverRead) {
    UserDefault& store = UserDefault::getInstance();
    const std::string temp = settingsFile() + ".tmp";
    const std::string newer =
        "<plist><dict><key>SavedDataKey</key><string>from the interrupted write</string></dict></plist>";

    // Only the temporary file exists: the store is empty.
    writeFile(temp, newer);
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("SavedDataKey", "none"), "none");

    // Both exist: the real file wins; the next flush replaces the leftover.
    store.setStringForKey("SavedDataKey", "committed");
    ASSERT_TRUE(store.flush());
    writeFile(temp, newer.substr(0, 40));
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("SavedDataKey"), "committed");
    store.setStringForKey("other", "x");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(temp));
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("other"), "x");
    EXPECT_EQ(store.getStringForKey("SavedDataKey"), "committed");
}

TEST_F(PlatformUserDefaultTest, FailedFlushKeepsOldFileAndValuesInMemory) {
    UserDefault& store = UserDefault::getInstance();
    store.setStringForKey("k", "v1");
    ASSERT_TRUE(store.flush());
    const std::string before = readFile(settingsFile());

    // A folder in the temporary file's place makes the write fail.
    fs::create_directories(settingsFile() + ".tmp/blocker");
    store.setStringForKey("k", "v2");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readFile(settingsFile()), before);
    EXPECT_EQ(store.getStringForKey("k"), "v2");

    fs::remove_all(settingsFile() + ".tmp");
    EXPECT_TRUE(store.flush());
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("k"), "v2");
}

}  // namespace
