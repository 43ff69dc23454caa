#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// File access through resource search paths.
///
/// Names are looked up in the search paths in the order they were added; a relative search
/// path is taken relative to the resource root (the assets folder), and the root itself is
/// always tried first. Absolute names are used as they are.
class FileUtils {
public:
    /// How a whole-file read ended.
    enum class ReadStatus {
        Ok,          ///< the whole file was read
        Missing,     ///< no file of that name exists
        Unreadable,  ///< something exists under that name but cannot be read: no permission, not a
                     ///< regular file (a folder), an I/O error
    };

    /// The process-wide file services.
    static FileUtils& getInstance();

    /// The folder relative search paths and names start from (the built assets folder).
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return mResourceRoot; }

    /// Appends a search path (relative to the resource root, or absolute).
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }

    /// The full path of the first existing file called `name` in the root or the search paths;
    /// `name` itself when none exists.
    std::string fullPathForFilename(const std::string& name) const;
    /// True when `path` (a full path, or a name found through the search paths) is a file.
    bool isFileExist(const std::string& path) const;
    /// True when `path`, a name read from a data file, stays inside the folder it is taken
    /// relative to: not absolute, made of names separated by '/', none of them empty, "." or
    /// "..", and no backslash or NUL anywhere.
    static bool isPathInsideFolder(const std::string& path);
    /// The whole content of the file (looked up as `fullPathForFilename` does); empty and
    /// `ok` false when it cannot be read.
    std::vector<unsigned char> getFileData(const std::string& path, bool* ok = nullptr) const;
    /// The same, with `status` telling a missing file from one that exists but cannot be read;
    /// empty unless the status is Ok.
    std::vector<unsigned char> getFileData(const std::string& path, ReadStatus* status) const;
    /// The same as text.
    std::string getStringFromFile(const std::string& path, bool* ok = nullptr) const;
    std::string getStringFromFile(const std::string& path, ReadStatus* status) const;

    /// The folder where the game may write (the data folder), with a trailing slash. Unless set,
    /// the platform's per-user data folder for the game (created on first use).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    /// Writes `data` to `path` atomically: a temporary file beside it, flushed to disk, then
    /// renamed over the old file, so a crash never leaves a half-written file. Creates the
    /// folder if needed. Returns false (and leaves the old file alone) on failure.
    [[nodiscard]] bool writeFileAtomically(const std::string& path, const std::string& data) const;

private:
    FileUtils() = default;

    static FileUtils* mInstance;
    std::string mResourceRoot;
    std::vector<std::string> mSearchPaths;
    std::string mWritablePath;
};

}  // namespace engine
