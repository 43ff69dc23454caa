/*
 * Checks the key-value settings store against real files in a temporary folder. Values that are
 * set stay in memory until a flush writes them to settings.plist, and a purge drops the loaded
 * state, so the next read comes from disk again; tests use that to imitate a restart. The damage
 * and fault tests put something bad at the settings path, at its ".damaged" copy or at its ".tmp"
 * file, and then check what the flush returns, what the disk holds and what memory still answers.
 * The store and FileUtils are shared objects, so the fixture redirects and resets both around each
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

// Points the shared writable path at a folder of its own for each test, so no test reads or writes
// the settings of another. The folder is a member and therefore outlives TearDown.
class PlatformUserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        mOldWritable = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(mDir.path().string());
        // Purging after the path change makes sure that nothing loaded from an earlier folder is
        // carried into this test.
        UserDefault::purge();
    }
    void TearDown() override {
        FileUtils::getInstance().setWritablePath(mOldWritable);
        // Without this, values set here but never flushed would still be in memory for the next
        // user of the store.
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
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(PlatformUserDefaultTest, FlushedValuesSurviveAReload) {
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    // Beyond markup and line ends, the entries include text that is not valid UTF-8: a lone FF, a
    // two-byte sequence broken off after C3, and an encoded surrogate. The store has to treat
    // values as plain bytes and return them unchanged.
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
    // The reference taken before the purge stays usable, and this read loads the file again. The
    // default "absent" tells a lost key apart from the entry whose stored value really is empty.
    for (const auto& [key, value] : entries) EXPECT_EQ(store.getStringForKey(key, "absent"), value) << key;
    std::optional<engine::PlistValue> root = engine::plist::parse(readFile(settingsFile()));
    ASSERT_TRUE(root && root->isDict());
    // The number of keys must match exactly, so the store may not add bookkeeping entries of its
    // own to the file.
    EXPECT_EQ(root->asDict().size(), std::size(entries));
}

TEST_F(PlatformUserDefaultTest, DamagedFileReadsEmptyAndIsKeptAsideBeforeTheFirstWrite) {
    // Damage covers more than broken XML: an empty file, a well-formed list whose root is an
    // array, a key without a value and an integer that does not parse all count. The last entry
    // gives its length because it contains a zero byte.
    const std::string damaged[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><plist><dict><key>SavedDataKey</key><string>abc",
        "<plist><array><string>a</string></array></plist>",
        "<plist><dict><key>SavedDataKey</key></dict></plist>",
        "<plist><dict><key>SavedDataKey</key><integer>x</integer></dict></plist>",
        std::string("\x01\x00\x02\xff", 4),
    };
    const std::string aside = settingsFile() + ".damaged";
    UserDefault& store = UserDefault::getInstance();
    EXPECT_EQ(store.damagedFilePath(), aside);
    // An older copy is already there, so keeping the damaged file aside has to work by replacing,
    // in the first round and in the later ones.
    writeFile(aside, "an older damaged file");
    for (const std::string& content : damaged) {
        writeFile(settingsFile(), content);
        // The purge comes after the file is written; otherwise the store would go on answering
        // from what it loaded in the round before.
        UserDefault::purge();
        EXPECT_EQ(store.getStringForKey("SavedDataKey", "none"), "none") << content;
        store.setStringForKey("SavedDataKey", "fresh");
        // Setting a value changes memory only. The damaged file must still be in its place until
        // the flush.
        EXPECT_EQ(readFile(settingsFile()), content) << "nothing is moved before a write";

        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.flush());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(readFile(aside), content) << "the damaged file replaces the older copy";
        EXPECT_NE(log.find(aside), std::string::npos) << log;

        // Later flushes of the same session do not touch the copy again.
        writeFile(aside, "copy");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(readFile(aside), "copy");
        // After a reload the settings file is a good one, which shows that the flush wrote the new
        // content as well as moving the old.
        UserDefault::purge();
        EXPECT_EQ(store.getStringForKey("SavedDataKey"), "fresh") << content;
    }
}

TEST_F(PlatformUserDefaultTest, DamagedFileThatCannotBeKeptIsNotWrittenOver) {
    writeFile(settingsFile(), "damaged");
    // A folder with something in it cannot be replaced by the damaged file.
    writeFile(settingsFile() + ".damaged/inside.txt", "x");
    UserDefault& store = UserDefault::getInstance();
    store.setStringForKey("k", "v");
    // When the damaged file cannot be moved aside, the flush has to fail, because writing would
    // destroy the only copy of it.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readFile(settingsFile()), "damaged");
    EXPECT_EQ(store.getStringForKey("k"), "v");

    fs::remove_all(settingsFile() + ".damaged");
    // The failed flush must leave both the new value and the pending move in place, so the same
    // store succeeds once the obstacle is gone, without a purge or another set.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(settingsFile() + ".damaged"), "damaged");
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("k"), "v");
}

TEST_F(PlatformUserDefaultTest, FileThatExistsButCannotBeReadStaysUnchangedAfterAFlush) {
    // A save of many entries whose bytes the store cannot get at.
    std::string save = "<plist><dict>";
    for (int i = 0; i < 300; ++i) save += "<key>k" + std::to_string(i) + "</key><string>v</string>";
    save += "</dict></plist>";
    const std::string other = mDir.file("other");
    fs::create_directories(other);

    // Each make function builds one fault at the settings path, which the loop has cleared
    // beforehand, and returns false where the system cannot produce that fault.
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: the fault cannot be made here
    };
    const Case cases[] = {
        {"no read permission",
         [&] {
             writeFile(settingsFile(), save);
             fs::permissions(settingsFile(), fs::perms::none);
             return ::geteuid() != 0;  // root reads it anyway
         }},
        {"an I/O error while reading",
         [&] {
             // On Linux this file opens normally, but reading from its start fails because nothing
             // is mapped at address zero. That exercises an error after a successful open. Systems
             // without /proc skip the case.
             fs::create_symlink("/proc/self/mem", settingsFile());
             return fs::exists("/proc/self/mem");
         }},
        {"a folder in its place",
         [&] {
             writeFile(settingsFile() + "/inside.txt", save);
             return true;
         }},
        {"a link to itself",
         [&] {
             // Opening a link that leads back to itself fails although something is there, so the
             // store must not mistake it for a missing file and start afresh.
             fs::create_symlink(settingsFile(), settingsFile());
             return true;
         }},
    };
    // Names, link targets, sizes and every byte that can be read, of everything in the folder.
    auto snapshot = [&] {
        std::string state;
        for (const auto& entry : fs::recursive_directory_iterator(mDir.path())) {
            std::error_code ec;
            const fs::path& path = entry.path();
            state += path.string();
            // Links are tested first because is_regular_file follows them: the link to
            // /proc/self/mem would otherwise be read like an ordinary file.
            if (entry.is_symlink(ec))
                state += " -> " + fs::read_symlink(path, ec).string();
            else if (entry.is_regular_file(ec))
                state += " " + std::to_string(entry.file_size(ec)) + " = " + readFile(path.string());
            state += "\n";
        }
        return state;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a link itself and not its target, so this clears whatever the
        // previous case left, including one that was skipped.
        fs::remove_all(settingsFile());
        if (!c.make()) continue;
        // Taken after the fault is made and before the store touches it, so any difference later
        // comes from the store.
        const std::string before = snapshot();

        testing::internal::CaptureStderr();
        UserDefault::purge();
        UserDefault& store = UserDefault::getInstance();
        EXPECT_EQ(store.getStringForKey("k0", "none"), "none");
        store.setStringForKey("k0", "changed");
        EXPECT_FALSE(store.flush());
        // The second flush has to fail too: the first failure must not make the store believe that
        // the path is now free to write.
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.getStringForKey("k0"), "changed") << "the value stays in memory";
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(snapshot(), before);
        // One load and two failed flushes together may report just one line, so a game that saves
        // often does not flood its log.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("[UserDefault]"), std::string::npos) << log;
        EXPECT_NE(log.find(settingsFile()), std::string::npos) << log;
        // Among these cases only the file without read permission passes this test. Its content
        // was out of reach for the store, so it is made readable here and compared directly.
        // Asking is_symlink first also matters because is_regular_file would throw on the link to
        // itself.
        if (!fs::is_symlink(settingsFile()) && fs::is_regular_file(settingsFile())) {
            fs::permissions(settingsFile(), fs::perms::owner_read);
            EXPECT_EQ(readFile(settingsFile()), save);
        }
    }
}

TEST_F(PlatformUserDefaultTest, NonStringEntriesAreSkipped) {
    // A dictionary with other value types is not damage: the string entry loads, and the integer
    // and the array behave like absent keys and give the caller's default.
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
    // Forty characters end inside the opening string tag, like a write that was cut off, so the
    // leftover is not even a complete document.
    writeFile(temp, newer.substr(0, 40));
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("SavedDataKey"), "committed");
    store.setStringForKey("other", "x");
    ASSERT_TRUE(store.flush());
    // A successful flush must leave no temporary file behind, even when an old one was in the way.
    EXPECT_FALSE(fs::exists(temp));
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("other"), "x");
    // The key that was not changed is still there, so a flush writes the whole store and not just
    // the latest change.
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
    // No value is set again before this flush, so the failed one must not have marked the change
    // as saved.
    EXPECT_TRUE(store.flush());
    UserDefault::purge();
    EXPECT_EQ(store.getStringForKey("k"), "v2");
}

}  // namespace
