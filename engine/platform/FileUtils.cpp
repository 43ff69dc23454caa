// File access through the resource root and search paths, and atomic writes.
//
// Lookup: an absolute name is used as it is; a relative one is tried under the resource root
// first, then under each search path in the order added (relative search paths start from the
// root). The first regular file found wins.
//
// Whole-file read: only "no such file" (or a path through something that is not a folder)
// counts as missing; anything else that keeps the bytes from us (no permission, a folder or
// another non-regular file, a failed read) is unreadable, so that callers who would replace a
// missing file never take an unreadable one for it. Non-regular files are never opened (a pipe
// would block), and the descriptor is checked again after opening.
//
// Atomic write: the data goes to "<target>.tmp" beside the target (any stale file of that name,
// left by an interrupted write, is removed first and the new one created exclusively, so a stale
// file or a link under that name is never written through), is flushed to disk with fsync, and
// is renamed over the target; the folder is synced so that the rename itself is durable. On any
// failure the temporary file is removed and the target is left as it was.
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kPrefPathApp = "blixo";
constexpr mode_t kNewFileMode = 0644;
constexpr std::size_t kReadChunk = 16 * 1024;

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isMissingError(int error) {
    return error == ENOENT || error == ENOTDIR;
}

FileUtils::ReadStatus readWholeFile(const std::string& path, std::vector<unsigned char>& data) {
    using ReadStatus = FileUtils::ReadStatus;
    data.clear();
    if (path.empty()) return ReadStatus::Missing;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return isMissingError(errno) ? ReadStatus::Missing : ReadStatus::Unreadable;
    if (!S_ISREG(info.st_mode)) return ReadStatus::Unreadable;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return isMissingError(errno) ? ReadStatus::Missing : ReadStatus::Unreadable;
    ReadStatus status = ReadStatus::Ok;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) status = ReadStatus::Unreadable;
    unsigned char buffer[kReadChunk];
    while (status == ReadStatus::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            status = ReadStatus::Unreadable;
        } else if (n == 0) {
            break;
        } else {
            data.insert(data.end(), buffer, buffer + n);
        }
    }
    ::close(fd);
    if (status != ReadStatus::Ok) data.clear();
    return status;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils* FileUtils::mInstance = nullptr;

FileUtils& FileUtils::getInstance() {
    if (!mInstance) mInstance = new FileUtils();
    return *mInstance;
}

void FileUtils::setResourceRoot(const std::string& folder) {
    mResourceRoot = folder;
}

void FileUtils::addSearchPath(const std::string& path) {
    mSearchPaths.push_back(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    mSearchPaths = paths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return name;
    if (isAbsolute(name)) return name;
    std::string candidate = joinPath(mResourceRoot, name);
    if (isRegularFile(candidate)) return candidate;
    for (const std::string& searchPath : mSearchPaths) {
        std::string folder = isAbsolute(searchPath) ? searchPath : joinPath(mResourceRoot, searchPath);
        candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) return candidate;
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(fullPathForFilename(path));
}

bool FileUtils::isPathInsideFolder(const std::string& path) {
    if (path.empty() || isAbsolute(path)) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (name.empty() || name == "." || name == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& path, bool* ok) const {
    ReadStatus status = ReadStatus::Missing;
    std::vector<unsigned char> data = getFileData(path, &status);
    if (ok) *ok = status == ReadStatus::Ok;
    return data;
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& path, ReadStatus* status) const {
    std::vector<unsigned char> data;
    const ReadStatus result = readWholeFile(fullPathForFilename(path), data);
    if (status) *status = result;
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& path, bool* ok) const {
    std::vector<unsigned char> data = getFileData(path, ok);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getStringFromFile(const std::string& path, ReadStatus* status) const {
    std::vector<unsigned char> data = getFileData(path, status);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    if (!mWritablePath.empty()) return mWritablePath;
    std::string folder;
    if (char* pref = SDL_GetPrefPath("", kPrefPathApp)) {
        folder = pref;
        SDL_free(pref);
    }
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void FileUtils::setWritablePath(const std::string& folder) {
    mWritablePath = folder;
    if (!mWritablePath.empty() && mWritablePath.back() != '/') mWritablePath += '/';
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    if (path.empty()) return false;
    fs::path target(path);
    std::string folder = target.parent_path().string();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);

    std::string tempPath = path + kTempSuffix;
    ::unlink(tempPath.c_str());

    mode_t mode = kNewFileMode;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0) {
        logTagged("FileUtils", "cannot create %s", tempPath.c_str());
        return false;
    }
    bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(tempPath.c_str(), path.c_str()) != 0) {
        logTagged("FileUtils", "cannot write %s", path.c_str());
        ::unlink(tempPath.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace engine
