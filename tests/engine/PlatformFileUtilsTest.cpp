/*
 * Checks how FileUtils finds, reads and atomically writes files, using real files in a temporary
 * folder. FileUtils is one shared instance, so the fixture points its root and search paths at
 * that folder for each test and puts the old values back afterwards. The tests lay out files,
 * links and folders first and then compare resolved paths, contents and statuses. The write tests
 * also look at what is left on disk, above all the temporary file beside the target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

class PlatformFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils& files = FileUtils::getInstance();
        mOldRoot = files.getResourceRoot();
        mOldPaths = files.getSearchPaths();
        // Set only after the old values are saved. With the search paths emptied too, short names
        // resolve inside this test's own folder.
        files.setResourceRoot(mDir.file("root"));
        files.setSearchPaths({});
    }
    // Runs even after a failed ASSERT in the test body, so the changed settings do not leak into
    // later tests.
    void TearDown() override {
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(mOldRoot);
        files.setSearchPaths(mOldPaths);
    }

    TempDir mDir;
    std::string mOldRoot;
    std::vector<std::string> mOldPaths;
};

TEST_F(PlatformFileUtilsTest, LooksInRootFirstThenSearchPathsInOrderAdded) {
    FileUtils& files = FileUtils::getInstance();
    TempDir elsewhere;
    // Each name settles one question: both.txt is in the root and in hd, first.txt in both search
    // folders, and second.txt only in the later one.
    writeFile(mDir.file("root/both.txt"), "root");
    writeFile(mDir.file("root/hd/both.txt"), "hd");
    writeFile(mDir.file("root/hd/first.txt"), "hd");
    writeFile(mDir.file("root/sd/first.txt"), "sd");
    writeFile(mDir.file("root/sd/second.txt"), "sd");
    writeFile(elsewhere.file("absolute.txt"), "abs");
    // A relative search path is taken from the resource root, so "hd" means root/hd, whereas the
    // absolute one below is used as it stands.
    files.addSearchPath("hd");
    files.addSearchPath("sd");
    files.addSearchPath(elsewhere.path().string());

    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"both.txt", mDir.file("root/both.txt")},
        {"first.txt", mDir.file("root/hd/first.txt")},
        {"second.txt", mDir.file("root/sd/second.txt")},
        {"absolute.txt", elsewhere.file("absolute.txt")},
        {"missing.txt", "missing.txt"},
    };
    // A name that is found nowhere comes back unchanged, so the result alone does not prove that a
    // file exists.
    for (const Case& c : cases) EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name;

    // Replaces the whole list. The name already looked up above must now resolve to sd, so an
    // earlier result must not stick.
    files.setSearchPaths({"sd", "hd"});
    EXPECT_EQ(files.fullPathForFilename("first.txt"), mDir.file("root/sd/first.txt"));
}

TEST_F(PlatformFileUtilsTest, ExistenceMeansARegularFile) {
    FileUtils& files = FileUtils::getInstance();
    writeFile(mDir.file("root/sub/file.bin"), "x");
    files.addSearchPath("sub");
    EXPECT_TRUE(files.isFileExist("file.bin"));
    EXPECT_TRUE(files.isFileExist(mDir.file("root/sub/file.bin")));
    // "sub" does exist under the root, but as a folder.
    EXPECT_FALSE(files.isFileExist("sub"));
    EXPECT_FALSE(files.isFileExist("nothing.bin"));
    EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(PlatformFileUtilsTest, ReadsWholeFilesByteForByte) {
    FileUtils& files = FileUtils::getInstance();
    std::string content;
    // 7 and 256 share no factor, so the pattern runs through all 256 byte values, including zero
    // and line ends, which text handling would spoil.
    for (int i = 0; i < 100000; ++i) content += static_cast<char>(i * 7 % 256);
    writeFile(mDir.file("root/data.bin"), content);

    bool ok = false;
    std::vector<unsigned char> data = files.getFileData("data.bin", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(data.begin(), data.end()), content);
    EXPECT_EQ(files.getStringFromFile("data.bin"), content);

    writeFile(mDir.file("root/empty.bin"), "");
    // The flag is set to the opposite of the expected result before the call, so the function has
    // to write it.
    ok = false;
    EXPECT_TRUE(files.getFileData("empty.bin", &ok).empty());
    // An empty file is a success; only the flag tells it from a file that is not there.
    EXPECT_TRUE(ok);

    ok = true;
    EXPECT_TRUE(files.getFileData("missing.bin", &ok).empty());
    EXPECT_FALSE(ok);
    fs::create_directories(mDir.file("root/folder"));
    ok = true;
    EXPECT_TRUE(files.getStringFromFile("folder", &ok).empty());
    EXPECT_FALSE(ok);
}

TEST_F(PlatformFileUtilsTest, ReadStatusTellsAMissingFileFromOneThatCannotBeRead) {
    using ReadStatus = FileUtils::ReadStatus;
    FileUtils& files = FileUtils::getInstance();
    writeFile(mDir.file("root/data.bin"), "bytes");
    writeFile(mDir.file("root/not-a-folder"), "x");
    writeFile(mDir.file("root/folder/inside.txt"), "x");
    fs::create_symlink(mDir.file("root/nowhere"), mDir.file("root/dangling"));
    // A link to itself never resolves. The name exists, so this counts as unreadable, unlike the
    // dangling link, whose destination does not exist.
    fs::create_symlink(mDir.file("root/loop"), mDir.file("root/loop"));
    // Reading the process's own memory at offset 0 fails with an I/O error, also for root.
    fs::create_symlink("/proc/self/mem", mDir.file("root/io-error"));
    writeFile(mDir.file("root/no-permission"), "secret");
    fs::permissions(mDir.file("root/no-permission"), fs::perms::none);
    // Permission bits do not stop root from reading, so the expected status depends on who runs
    // the test.
    const bool permissionsBindUs = ::geteuid() != 0;

    struct Case {
        const char* name;
        ReadStatus expected;
    };
    const Case cases[] = {
        {"data.bin", ReadStatus::Ok},
        {"missing.bin", ReadStatus::Missing},
        {"dangling", ReadStatus::Missing},
        {"not-a-folder/file", ReadStatus::Missing},
        {"folder", ReadStatus::Unreadable},
        {"loop", ReadStatus::Unreadable},
        {"io-error", ReadStatus::Unreadable},
        {"no-permission", permissionsBindUs ? ReadStatus::Unreadable : ReadStatus::Ok},
    };
    for (const Case& c : cases) {
        // Starts as Ok, so a failure that leaves the status unwritten is noticed.
        ReadStatus status = ReadStatus::Ok;
        std::vector<unsigned char> data = files.getFileData(mDir.file("root/") + c.name, &status);
        EXPECT_EQ(status, c.expected) << c.name;
        if (status != ReadStatus::Ok) {
            // A failed read must not hand back partial data.
            EXPECT_TRUE(data.empty()) << c.name;
        }
        // The bool form folds Missing and Unreadable into false.
        bool ok = false;
        files.getStringFromFile(mDir.file("root/") + c.name, &ok);
        EXPECT_EQ(ok, c.expected == ReadStatus::Ok) << c.name;
    }
    ReadStatus status = ReadStatus::Missing;
    EXPECT_EQ(files.getStringFromFile("data.bin", &status), "bytes");
    EXPECT_EQ(status, ReadStatus::Ok);
}

TEST_F(PlatformFileUtilsTest, WritablePathEndsWithSlash) {
    FileUtils& files = FileUtils::getInstance();
    // The fixture does not save the writable path, so this test restores it itself. The checks in
    // between are EXPECTs, which let it reach the last line even when one fails.
    std::string old = files.getWritablePath();
    files.setWritablePath(mDir.file("data"));
    EXPECT_EQ(files.getWritablePath(), mDir.file("data") + "/");
    // A slash that is already there must not be doubled.
    files.setWritablePath(mDir.file("data") + "/");
    EXPECT_EQ(files.getWritablePath(), mDir.file("data") + "/");
    files.setWritablePath(old);
}

TEST_F(PlatformFileUtilsTest, AtomicWriteCreatesFolderAndReplacesOldFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string target = mDir.file("deep/er/settings.plist");
    ASSERT_TRUE(files.writeFileAtomically(target, "first"));
    EXPECT_EQ(readFile(target), "first");
    // The explicit length is needed because the literal contains a zero byte, at which a plain C
    // string would end after "a".
    std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(files.writeFileAtomically(target, binary));
    EXPECT_EQ(readFile(target), binary);
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    // Counting the entries also catches a temporary file left under some other name.
    EXPECT_EQ(std::distance(fs::directory_iterator(mDir.file("deep/er")), fs::directory_iterator()), 1);
}

TEST_F(PlatformFileUtilsTest, StaleTemporaryFileDoesNotBreakTheWrite) {
    FileUtils& files = FileUtils::getInstance();
    std::string target = mDir.file("settings.plist");
    std::string bystander = mDir.file("bystander.txt");
    writeFile(target, "old");
    writeFile(bystander, "keep me");

    // A half-written temporary file of an interrupted write, then a link under the temporary name:
    // neither may end up in the target, and the link's destination must stay untouched.
    writeFile(target + ".tmp", std::string(5000, 'z'));
    ASSERT_TRUE(files.writeFileAtomically(target, "new"));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(fs::exists(target + ".tmp"));

    // Writing through this link would overwrite the bystander, and renaming the link itself would
    // turn the target into a link. The checks below cover both.
    fs::create_symlink(bystander, target + ".tmp");
    ASSERT_TRUE(files.writeFileAtomically(target, "newer"));
    EXPECT_EQ(readFile(target), "newer");
    EXPECT_EQ(readFile(bystander), "keep me");
    EXPECT_FALSE(fs::is_symlink(target));
}

TEST_F(PlatformFileUtilsTest, FailedRenameLeavesTargetAndNoTemporaryFile) {
    FileUtils& files = FileUtils::getInstance();
    // A non-empty folder in the target's place cannot be renamed over.
    std::string target = mDir.file("settings.plist");
    // The file inside makes the target a non-empty folder.
    writeFile(target + "/inside.txt", "precious");
    EXPECT_FALSE(files.writeFileAtomically(target, "data"));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(readFile(target + "/inside.txt"), "precious");
    // The failed write has to clean up after itself.
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_FALSE(files.writeFileAtomically("", "data"));
}

TEST_F(PlatformFileUtilsTest, AtomicWriteKeepsThePermissionsOfTheOldFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string target = mDir.file("settings.plist");
    writeFile(target, "old");
    // Owner-only access is narrower than what a new file usually gets, so the mode must be carried
    // over from the old file to pass.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(files.writeFileAtomically(target, "new"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
