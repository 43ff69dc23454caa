// The window's settings file (window.ini in the data folder, parseWindowSettings) on arbitrary
// bytes: what it reads is a window of 64 to 8192 pixels a side (the defaults for anything
// damaged), and written back the settings read again to the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/desktop/WindowSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const WindowSettings settings = parseWindowSettings(text);
    if (settings.width < kMinWindowSide || settings.width > kMaxWindowSide || settings.height < kMinWindowSide ||
        settings.height > kMaxWindowSide)
        std::abort();
    if (!(parseWindowSettings(formatWindowSettings(settings)) == settings)) std::abort();
    return 0;
}
