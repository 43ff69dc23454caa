// Plain POSIX calls, so that each failing step (open, every write, close) is seen with its errno;
// a buffered stream would report a full disk only at a flush nobody checks.
#include "app/desktop/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr mode_t kNewFileMode = 0666;

bool failWith(const std::string& path, const char* step, int errorNumber, std::string& error) {
    error = std::string("cannot ") + step + " '" + path + "': " + std::strerror(errorNumber);
    return false;
}

bool writeAll(int fd, const std::string& bytes, int& writeError) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            writeError = n < 0 ? errno : ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeOutputFile(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (fd < 0) return failWith(path, "create", errno, error);
    int writeError = 0;
    if (!writeAll(fd, bytes, writeError)) {
        ::close(fd);
        return failWith(path, "write", writeError, error);
    }
    if (::close(fd) != 0) return failWith(path, "write", errno, error);
    return true;
}

OutputLineFile::~OutputLineFile() {
    if (mFd >= 0) ::close(mFd);
}

bool OutputLineFile::open(const std::string& path, std::string& error) {
    mPath = path;
    mError.clear();
    mFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (mFd < 0) return failWith(path, "create", errno, error);
    return true;
}

void OutputLineFile::writeLine(const std::string& line) {
    if (mFd < 0 || !mError.empty()) return;
    int writeError = 0;
    if (!writeAll(mFd, line + "\n", writeError)) failWith(mPath, "write", writeError, mError);
}

bool OutputLineFile::close(std::string& error) {
    if (mFd >= 0 && ::close(mFd) != 0 && mError.empty()) failWith(mPath, "write", errno, mError);
    mFd = -1;
    if (mError.empty()) return true;
    error = mError;
    return false;
}
