#include "app/desktop/WindowSettings.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/FileUtils.h"

namespace {

/// A longer file is not one the host wrote.
constexpr std::size_t kMaxFileBytes = 4096;

std::optional<int> sideValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

WindowSettings parseWindowSettings(const std::string& text) {
    std::optional<int> width, height;
    std::optional<bool> fullscreen;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) return {};
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "width") {
            width = sideValue(value);
            if (!width) return {};
        } else if (key == "height") {
            height = sideValue(value);
            if (!height) return {};
        } else if (key == "fullscreen") {
            if (value != "0" && value != "1") return {};
            fullscreen = value == "1";
        }
    }
    if (!width || !height || !fullscreen) return {};
    WindowSettings settings;
    settings.width = *width;
    settings.height = *height;
    settings.fullscreen = *fullscreen;
    return settings;
}

std::string formatWindowSettings(const WindowSettings& settings) {
    return "# The Blixo window, restored at the next start unless --window is given\n"
           "width=" +
           std::to_string(settings.width) + "\nheight=" + std::to_string(settings.height) +
           "\nfullscreen=" + (settings.fullscreen ? "1" : "0") + "\n";
}

WindowSettings readWindowSettings(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string text;
    char chunk[kMaxFileBytes + 1];
    file.read(chunk, sizeof chunk);
    if (file.bad() || static_cast<std::size_t>(file.gcount()) > kMaxFileBytes) return {};
    text.assign(chunk, static_cast<std::size_t>(file.gcount()));
    return parseWindowSettings(text);
}

bool writeWindowSettings(const std::string& path, const WindowSettings& settings) {
    return engine::FileUtils::getInstance().writeFileAtomically(path, formatWindowSettings(settings));
}
