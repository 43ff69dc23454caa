// ZIP archives read from memory images.
//
// unzOpen2 is given the callback table open, read, write (none), tell, seek, close, error test,
// opaque (none); open_file loads the whole archive through the file utilities into a memory
// image, the other callbacks work on it. An entry is read in chunks up to its declared size, so
// a header that claims more than the data holds costs no more memory than the data; an entry
// whose data ends early or whose CRC does not match gives no result.
#include "foundation/ZipManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace {

// Origins as the ZIP reader passes them to seek_file.
constexpr int kSeekSet = 0;
constexpr int kSeekCurrent = 1;
constexpr int kSeekEnd = 2;
constexpr int kCaseSensitive = 1;

// The position may lie beyond size after a seek; read_file then delivers nothing.
struct MemoryFile {
    std::uint32_t position = 0;
    std::uint32_t size = 0;
    std::vector<unsigned char> data;
};

}  // namespace

// Static because the callbacks receive no manager: open_file raises it, close_file lowers it, and
// it outlives release().
int ZipManager::mOpenImages = 0;

ZipManager::~ZipManager() {
    // unzClose ends in close_file, which frees each archive's memory image.
    for (auto& [path, handle] : mCache) unzClose(handle);
    mCache.clear();
}

void ZipManager::addToCache(const std::string& path) {
    // The new handle is opened before the cache is touched, so a failed reopen leaves the earlier
    // entry usable.
    unzFile handle = openZipFile(path);
    if (!handle) return;
    auto it = mCache.find(path);
    if (it != mCache.end()) {
        unzClose(it->second);
        it->second = handle;
    } else {
        mCache.emplace(path, handle);
    }
}

unzFile ZipManager::openZipFile(const std::string& path) {
    // The table may be local, since unzOpen2 copies it into the handle.
    zlib_filefunc_def callbacks{};
    callbacks.zopen_file = open_file;
    callbacks.zread_file = read_file;
    callbacks.zwrite_file = nullptr;
    callbacks.ztell_file = tell_file;
    callbacks.zseek_file = seek_file;
    callbacks.zclose_file = close_file;
    callbacks.zerror_file = testerror_file;
    callbacks.opaque = nullptr;
    return unzOpen2(path.c_str(), &callbacks);
}

unsigned char* ZipManager::getFileDataFromZip(const std::string& archivePath, const std::string& fileName,
                                              unsigned long* size) {
    // Cleared first, so that every failure path below reports length 0.
    if (size) *size = 0;
    unzFile handle = nullptr;
    // Tells a handle of this call, closed at the end, from a cached one, which must stay open for
    // later calls.
    bool openedHere = false;
    auto cached = mCache.find(archivePath);
    if (cached != mCache.end()) {
        handle = cached->second;
    } else {
        handle = openZipFile(archivePath);
        openedHere = true;
    }
    if (!handle) return nullptr;

    unsigned char* result = nullptr;
    unz_file_info info{};
    // The order matters: locating makes the entry current, and the other two calls act on the
    // current entry.
    if (unzLocateFile(handle, fileName.c_str(), kCaseSensitive) == UNZ_OK &&
        unzGetCurrentFileInfo(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        unzOpenCurrentFile(handle) == UNZ_OK) {
        std::vector<unsigned char> data;
        std::vector<unsigned char> chunk(kReadChunk);
        bool failed = false;
        // An entry of 150000 bytes is asked for as 65536, 65536 and 18928; an empty entry skips
        // the loop.
        while (data.size() < info.uncompressed_size) {
            const unsigned want =
                static_cast<unsigned>(std::min<unsigned long>(kReadChunk, info.uncompressed_size - data.size()));
            const int n = unzReadCurrentFile(handle, chunk.data(), want);
            // 0 means the data ended before the declared size, a negative value a read or inflate
            // error.
            if (n <= 0) {
                failed = true;
                break;
            }
            data.insert(data.end(), chunk.begin(), chunk.begin() + n);
        }
        // Needed after a failed read too, to release the entry's inflate state; after a full read
        // it also reports a CRC mismatch.
        if (unzCloseCurrentFile(handle) != UNZ_OK) failed = true;
        if (!failed) {
            // At least one byte, because malloc(0) may return null and an empty entry would then
            // look like a failure.
            result = static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(data.size(), 1)));
            if (result) {
                if (!data.empty()) std::memcpy(result, data.data(), data.size());
                if (size) *size = data.size();
            }
        }
    }
    if (openedHere) unzClose(handle);
    return result;
}

voidpf ZipManager::open_file(voidpf opaque, const char* path, int mode) {
    if (!path) return nullptr;
    bool ok = false;
    std::vector<unsigned char> data = engine::FileUtils::getInstance().getFileData(path, &ok);
    // Position and size are 32-bit, so a larger archive is refused rather than truncated.
    if (!ok || data.size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    auto* file = new MemoryFile();
    // Taken before the move below, which empties data.
    file->size = static_cast<std::uint32_t>(data.size());
    file->data = std::move(data);
    ++mOpenImages;
    return file;
}

uLong ZipManager::read_file(voidpf opaque, voidpf stream, void* buffer, uLong count) {
    auto* file = static_cast<MemoryFile*>(stream);
    // This test also keeps the subtraction below from wrapping when a seek went past the end.
    if (!file || file->position >= file->size) return 0;
    const uLong available = file->size - file->position;
    // With size 100 and position 90, a request for 20 bytes copies 10.
    const uLong n = std::min(count, available);
    std::memcpy(buffer, file->data.data() + file->position, n);
    file->position += static_cast<std::uint32_t>(n);
    return n;
}

long ZipManager::tell_file(voidpf opaque, voidpf stream) {
    auto* file = static_cast<MemoryFile*>(stream);
    return file ? static_cast<long>(file->position) : -1;
}

long ZipManager::seek_file(voidpf opaque, voidpf stream, uLong offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    if (!file) return -1;
    // Positions are not checked against size. Unsigned arithmetic wraps at 2^32, so a negative
    // offset moves backwards: position 100 with offset -22 gives 78.
    const std::uint32_t delta = static_cast<std::uint32_t>(offset);
    switch (origin) {
        case kSeekSet:
            file->position = delta;
            break;
        case kSeekCurrent:
            file->position += delta;
            break;
        case kSeekEnd:
            file->position = file->size + delta;
            break;
        default:
            return -1;
    }
    return 0;
}

int ZipManager::close_file(voidpf opaque, voidpf stream) {
    auto* file = static_cast<MemoryFile*>(stream);
    // A null stream was never counted, so it must not lower the count.
    if (file) {
        delete file;
        --mOpenImages;
    }
    return 0;
}

int ZipManager::testerror_file(voidpf opaque, voidpf stream) {
    // No error state is kept; a failed read shows only as a short count.
    return 0;
}
