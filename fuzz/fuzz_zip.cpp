// ZipManager on arbitrary archive bytes: the input is written to a file, opened, and every
// member it lists is read, once uncached and once from the cache. No memory image may stay open
// once the manager is gone.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ZipManager.h"

namespace {

constexpr int kMaxMembers = 64;
constexpr std::size_t kMaxNameLength = 256;

const std::string& archivePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("blixo_fuzz_zip_" + std::to_string(getpid()) + ".zip")).string();
    return path;
}

std::vector<std::string> memberNames(ZipManager* zips) {
    std::vector<std::string> names;
    unzFile handle = zips->openZipFile(archivePath());
    if (!handle) return names;
    for (int status = unzGoToFirstFile(handle); status == UNZ_OK && names.size() < kMaxMembers;
         status = unzGoToNextFile(handle)) {
        char name[kMaxNameLength + 1] = {};
        unz_file_info info{};
        if (unzGetCurrentFileInfo(handle, &info, name, kMaxNameLength, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        names.emplace_back(name);
    }
    unzClose(handle);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(archivePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ZipManager* zips = ZipManager::getInstance();
    const std::vector<std::string> names = memberNames(zips);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) zips->addToCache(archivePath());
        for (const std::string& name : names) {
            unsigned long length = 0;
            unsigned char* content = zips->getFileDataFromZip(archivePath(), name, &length);
            if (!content && length != 0) std::abort();
            std::free(content);
        }
    }
    ZipManager::release();
    if (ZipManager::getOpenImageCount() != 0) std::abort();
    std::remove(archivePath().c_str());
    return 0;
}
