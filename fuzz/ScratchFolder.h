#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzsupport {

/// The folder of this fuzz process for the files its reader writes, with a trailing '/': in
/// memory (/dev/shm) where there is one, else the system's temporary folder, named after `name`
/// and the process, created at the first call and removed when the process ends. One folder a
/// process: later calls return the first folder whatever their `name`.
inline const std::string& scratchFolder(const char* name) {
    static const std::string folder = [name] {
        const std::filesystem::path shm("/dev/shm");
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        static std::filesystem::path dir;
        dir = base / ("blixo_fuzz_" + std::string(name) + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        return dir.string() + "/";
    }();
    return folder;
}

}  // namespace fuzzsupport
