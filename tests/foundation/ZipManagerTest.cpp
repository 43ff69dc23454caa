/*
 * Tests reading ZIP members through ZipManager, against archives that minizip writes into a
 * temporary folder. The fixture points the resource root at that folder, so bare names such as
 * "pack.zip" resolve there, and it puts the old root back afterwards. The count of open images
 * runs through the tests as a leak check: it must return to 0 after an uncached read, and stay at
 * 1 while an archive is cached. The last test drives the I/O callbacks directly, without an
 * archive around them.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "foundation/ZipManager.h"
#include "tests/support/TestSupport.h"

namespace {

struct Member {
    std::string name;
    std::string data;
    int method;  // 0 stored, Z_DEFLATED compressed
};

/// Writes a ZIP archive with minizip's writer.
void writeArchive(const std::string& path, const std::vector<Member>& members) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    // A failed ASSERT returns from the function it stands in, which therefore has to return void;
    // the caller carries on.
    ASSERT_NE(zip, nullptr);
    for (const Member& m : members) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zip, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, m.method,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, m.data.data(), static_cast<unsigned>(m.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

/// The content of a member, read through the manager; `found` tells whether it was.
std::string readMember(const std::string& archive, const std::string& name, bool* found) {
    // The odd starting value shows that a failed read really writes 0 to the size and does not
    // just leave it alone.
    unsigned long size = 12345;
    unsigned char* data = ZipManager::getInstance()->getFileDataFromZip(archive, name, &size);
    *found = data != nullptr;
    std::string out;
    if (data)
        out.assign(reinterpret_cast<char*>(data), size);
    else
        EXPECT_EQ(size, 0u);
    // The buffer belongs to the caller and is released with free, not delete[]. After a failed
    // read it is null, which free ignores.
    std::free(data);
    return out;
}

class ZipManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is shared by the whole process, so an archive cached by an earlier test has
        // to go before this one counts images.
        ZipManager::release();
        mOldRoot = engine::FileUtils::getInstance().getResourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(mDir.path().string());
        // At least 260,000 bytes that repeat every 97 rows, so the member is large when unpacked
        // but compresses well.
        for (int i = 0; i < 20000; ++i) mLarge += "tunnel row " + std::to_string(i % 97) + "\n";
        // Holds the byte values 0 to 255 and then 0 to 43, so zero bytes occur inside the data and
        // a read that stopped at one would come back short.
        for (int i = 0; i < 300; ++i) mBinary += static_cast<char>(i % 256);
        // The order matters to the damage test, which takes the first entry by index. Two names
        // differ only in case, and the empty member must be reported as found with size 0, unlike
        // a missing one.
        mMembers = {
            {"Data/Hello.txt", "Hello from inside the package\n", Z_DEFLATED},
            {"stored.bin", mBinary, 0},
            {"empty.txt", "", Z_DEFLATED},
            {"large.txt", mLarge, Z_DEFLATED},
            {"data/hello.txt", "lower case twin", 0},
        };
        writeArchive(mDir.file("pack.zip"), mMembers);
    }
    void TearDown() override {
        ZipManager::release();
        EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
        engine::FileUtils::getInstance().setResourceRoot(mOldRoot);
    }

    testsupport::TempDir mDir;
    std::string mOldRoot;
    std::string mLarge;
    std::string mBinary;
    std::vector<Member> mMembers;
};

TEST_F(ZipManagerTest, ReadsEveryMemberWithoutLeavingHandlesOpen) {
    // The same archive is named once relative to the resource root and once by its full path.
    for (const std::string& archive : {std::string("pack.zip"), mDir.file("pack.zip")}) {
        for (const Member& m : mMembers) {
            bool found = false;
            EXPECT_EQ(readMember(archive, m.name, &found), m.data) << m.name;
            EXPECT_TRUE(found) << m.name;
            EXPECT_EQ(ZipManager::getOpenImageCount(), 0) << m.name;
        }
    }
}

TEST_F(ZipManagerTest, NamesAreCaseSensitiveAndMissingThingsGiveNothing) {
    testsupport::writeFile(mDir.file("not_a_zip.zip"), std::string(4000, 'P'));
    // "Data/hello.txt" mixes the spelling of the two twins and must match neither of them.
    const std::pair<std::string, std::string> cases[] = {
        {"pack.zip", "DATA/HELLO.TXT"}, {"pack.zip", "Data/hello.txt"},  {"pack.zip", "missing.txt"}, {"pack.zip", ""},
        {"missing.zip", "stored.bin"},  {"not_a_zip.zip", "stored.bin"},
    };
    for (const auto& [archive, name] : cases) {
        bool found = true;
        readMember(archive, name, &found);
        EXPECT_FALSE(found) << archive << " " << name;
    }
    EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
    unsigned char* withoutSize = ZipManager::getInstance()->getFileDataFromZip("pack.zip", "stored.bin", nullptr);
    EXPECT_NE(withoutSize, nullptr);
    std::free(withoutSize);
}

TEST_F(ZipManagerTest, CachedArchiveStaysOpenAndNeedsNoFileAccess) {
    ZipManager* zips = ZipManager::getInstance();
    zips->addToCache("pack.zip");
    EXPECT_EQ(ZipManager::getOpenImageCount(), 1);
    // Adding an archive a second time must not open a second image, and a missing one must not add
    // an entry.
    zips->addToCache("pack.zip");
    EXPECT_EQ(ZipManager::getOpenImageCount(), 1);
    zips->addToCache("missing.zip");
    EXPECT_EQ(ZipManager::getOpenImageCount(), 1);

    // With the file deleted, reads can only be served from what addToCache kept. The second round
    // also makes the cached handle go back from the last member to the first.
    std::filesystem::remove(mDir.file("pack.zip"));
    for (int round = 0; round < 2; ++round) {
        for (const Member& m : mMembers) {
            bool found = false;
            EXPECT_EQ(readMember("pack.zip", m.name, &found), m.data) << m.name;
            EXPECT_TRUE(found);
        }
    }
    EXPECT_EQ(ZipManager::getOpenImageCount(), 1);
    ZipManager::release();
    EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
}

TEST_F(ZipManagerTest, OpenedArchiveIsTheCallersToClose) {
    // This archive was not cached, so the handle is the caller's: the image stays counted until
    // unzClose, with no call to release.
    unzFile handle = ZipManager::getInstance()->openZipFile("pack.zip");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(ZipManager::getOpenImageCount(), 1);
    unz_global_info info{};
    EXPECT_EQ(unzGetGlobalInfo(handle, &info), UNZ_OK);
    EXPECT_EQ(info.number_entry, mMembers.size());
    unzClose(handle);
    EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
    EXPECT_EQ(ZipManager::getInstance()->openZipFile("missing.zip"), nullptr);
    EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
}

TEST_F(ZipManagerTest, DamagedArchivesGiveNothing) {
    std::string bytes = testsupport::readFile(mDir.file("pack.zip"));
    // A changed byte inside the stored member's data fails its CRC check.
    std::string corrupt = bytes;
    // The member is stored uncompressed, so its bytes 100 to 149 stand in the archive as they are
    // and can be searched for. The flip then turns the value 110 into 111.
    const std::size_t at = corrupt.find(mBinary.substr(100, 50));
    ASSERT_NE(at, std::string::npos);
    corrupt[at + 10] ^= 0x01;
    testsupport::writeFile(mDir.file("corrupt.zip"), corrupt);
    bool found = true;
    readMember("corrupt.zip", "stored.bin", &found);
    EXPECT_FALSE(found);
    // The damage stays local: another member of the same archive still reads correctly.
    EXPECT_EQ(readMember("corrupt.zip", "Data/Hello.txt", &found), mMembers[0].data);
    EXPECT_TRUE(found);

    // Cut short: the central directory at the end is gone.
    testsupport::writeFile(mDir.file("short.zip"), bytes.substr(0, bytes.size() / 2));
    readMember("short.zip", "Data/Hello.txt", &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
}

TEST_F(ZipManagerTest, MemoryImageCallbacks) {
    testsupport::writeFile(mDir.file("ten.bin"), "0123456789");
    void* stream = ZipManager::open_file(nullptr, "ten.bin", 0);
    ASSERT_NE(stream, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(ZipManager::read_file(nullptr, stream, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(ZipManager::tell_file(nullptr, stream), 4);
    // Six of the ten bytes are left, so a request for 16 returns a short count, and the next one
    // returns 0.
    EXPECT_EQ(ZipManager::read_file(nullptr, stream, buffer, 16), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(ZipManager::read_file(nullptr, stream, buffer, 16), 0u);

    struct Seek {
        unsigned long offset;
        int origin;
        long result, position;
    };
    // The rows build on each other, starting from position 10. Origin 0 counts from the start, 1
    // from the current position (2 + 3 = 5) and 2 from the end. Seeking past the end to 20
    // succeeds, while the unknown origin 7 returns -1 and leaves the position at 20.
    const Seek seeks[] = {{2, 0, 0, 2}, {3, 1, 0, 5}, {0, 2, 0, 10}, {20, 0, 0, 20}, {1, 7, -1, 20}, {0, 0, 0, 0}};
    for (const Seek& s : seeks) {
        EXPECT_EQ(ZipManager::seek_file(nullptr, stream, s.offset, s.origin), s.result) << s.origin;
        EXPECT_EQ(ZipManager::tell_file(nullptr, stream), s.position) << s.origin;
    }
    // Ten bytes past the end, the remaining length must count as 0; an unsigned 10 - 20 would
    // become a huge number.
    ZipManager::seek_file(nullptr, stream, 20, 0);
    EXPECT_EQ(ZipManager::read_file(nullptr, stream, buffer, 4), 0u);
    EXPECT_EQ(ZipManager::testerror_file(nullptr, stream), 0);
    EXPECT_EQ(ZipManager::close_file(nullptr, stream), 0);
    EXPECT_EQ(ZipManager::getOpenImageCount(), 0);
    EXPECT_EQ(ZipManager::open_file(nullptr, "missing.bin", 0), nullptr);
}

}  // namespace
