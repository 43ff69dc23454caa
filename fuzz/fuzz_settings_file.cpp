// The user-settings file ("settings.plist") on arbitrary bytes: the input is the file the store
// finds in its folder. Every string entry of a dict property list must be read as it is; after a
// value is set and flushed, a file that was not such a property list must be kept byte for byte
// as "settings.plist.damaged", and a new start-up must read every entry read before and the value
// set.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/platform/UserDefault.h"
#include "fuzz/ScratchFolder.h"

namespace {

constexpr const char* kSetKey = "SetByTheGame";
constexpr const char* kSetValue = "set <&> value";

const std::string& folder() {
    return fuzzsupport::scratchFolder("settings");
}

std::optional<std::string> fileContent(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string content;
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, n);
    std::fclose(file);
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::FileUtils::getInstance().setWritablePath(folder());
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::remove(store.damagedFilePath().c_str());
    std::FILE* file = std::fopen(store.filePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);
    engine::UserDefault::purge();

    const std::optional<engine::PlistValue> root = engine::plist::parse(input);
    const bool usable = root && root->isDict();
    std::map<std::string, std::string> entries;
    if (usable)
        for (const auto& [key, value] : root->asDict())
            if (value.isString()) entries[key] = value.asString();
    const std::string absent = "\x01(absent)";
    for (const auto& [key, value] : entries)
        if (store.getStringForKey(key, absent) != value) std::abort();

    store.setStringForKey(kSetKey, kSetValue);
    entries[kSetKey] = kSetValue;
    if (!store.flush()) std::abort();
    const std::optional<std::string> kept = fileContent(store.damagedFilePath());
    if (usable ? kept.has_value() : kept != input) std::abort();

    engine::UserDefault::purge();
    for (const auto& [key, value] : entries)
        if (store.getStringForKey(key, absent) != value) std::abort();
    return 0;
}
