#include "app/desktop/ResourceFolders.h"

// BLIXO_DATA_FROM_BINARY: the installed data folder relative to the installed binary's folder,
// "../share/blixo" with the usual install directories (the build sets it from them).

namespace fs = std::filesystem;

std::vector<fs::path> resourceFolders(const fs::path& binaryDir) {
    return {binaryDir, (binaryDir / BLIXO_DATA_FROM_BINARY).lexically_normal()};
}

fs::path binaryDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

fs::path findInFolders(const std::vector<fs::path>& folders, const fs::path& entry) {
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (fs::is_regular_file(folder / entry, ec)) return folder;
    }
    return {};
}

std::string describeFolders(const std::vector<fs::path>& folders) {
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0) text += i + 1 == folders.size() ? " or " : ", ";
        text += "'" + folders[i].string() + "'";
    }
    return text;
}
