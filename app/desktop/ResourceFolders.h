#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// The folders the host looks in, in order, for what it loads that is not in the data folder
/// (the assets folder, the Java side's jar): first the folder of the binary (the build tree:
/// build/blixo beside build/assets), then the installed data folder relative to it
/// (PREFIX/bin/blixo and PREFIX/share/blixo). No absolute path of the build or of the prefix is
/// kept in the binary, so an installed tree can be moved.
std::vector<std::filesystem::path> resourceFolders(const std::filesystem::path& binaryDir);

/// The folder of the running binary, symbolic links resolved (/proc/self/exe, else `argv0`).
std::filesystem::path binaryDir(const char* argv0);

/// The first of `folders` that holds a regular file at the relative path `entry`; empty when
/// none does.
std::filesystem::path findInFolders(const std::vector<std::filesystem::path>& folders,
                                    const std::filesystem::path& entry);

/// The folders as a list for a message: 'A' or 'B'.
std::string describeFolders(const std::vector<std::filesystem::path>& folders);
