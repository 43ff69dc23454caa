#pragma once

#include <string>

/// The window as the player left it, kept in "window.ini" in the data folder (apart from the
/// game's save block) and restored at the next windowed start unless --window is given.
struct WindowSettings {
    /// The window's size in window coordinates (when not full screen).
    int width = 540;
    int height = 960;
    bool fullscreen = false;

    bool operator==(const WindowSettings& other) const {
        return width == other.width && height == other.height && fullscreen == other.fullscreen;
    }
};

/// The file's name in the data folder.
constexpr const char* kWindowSettingsFile = "window.ini";
/// The sizes a window may have, in window coordinates (--window takes the same).
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

/// The settings a file's `text` holds ("width=W", "height=H", "fullscreen=0|1" lines; '#'
/// comments): the defaults when any of them is missing, malformed or out of range.
WindowSettings parseWindowSettings(const std::string& text);
/// The file's text for `settings`.
std::string formatWindowSettings(const WindowSettings& settings);
/// The settings kept in `path`; the defaults when it is missing, unreadable, too long or damaged.
WindowSettings readWindowSettings(const std::string& path);
/// Keeps `settings` in `path`, replaced atomically; false when it cannot be written.
bool writeWindowSettings(const std::string& path, const WindowSettings& settings);
