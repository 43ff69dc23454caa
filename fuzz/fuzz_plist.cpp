// The property list reader on arbitrary bytes. Whatever it accepts must be written back as a
// property list that reads again and writes out identically.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::PlistValue> root =
        engine::plist::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!root) return 0;
    const std::string written = engine::plist::write(*root);
    std::optional<engine::PlistValue> again = engine::plist::parse(written);
    if (!again || engine::plist::write(*again) != written) std::abort();
    return 0;
}
