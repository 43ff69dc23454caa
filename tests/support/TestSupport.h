#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it
/// when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    /// The path of `name` inside the folder.
    std::string file(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

/// The path of a file under tests/fixtures.
std::string fixturePath(const std::string& name);
/// The built assets folder (build/assets).
std::string assetsDir();
/// The source tree's root.
std::string sourceDir();
/// The built desktop host.
std::string hostPath();

/// Writes `data` to `path`, creating folders as needed.
void writeFile(const std::string& path, const std::string& data);
/// The whole content of `path`; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace testsupport
