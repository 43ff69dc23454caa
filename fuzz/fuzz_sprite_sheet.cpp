// The sprite-sheet reader on arbitrary bytes: the input is parsed as a property list and its
// frames are read for the texture size the sheet's metadata gives (2048 x 2048 when it gives
// none that a texture could have). Every frame kept must lie on the texture as stored, rotated
// or not, with finite numbers, and the frames written back as a sheet must read again to the
// same frames.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Plist.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {

using engine::PlistValue;
using Frames = engine::SpriteFrameCache::SheetFrames;

constexpr float kDefaultTextureSide = 2048.0f;
constexpr float kLargestTextureSide = 8192.0f;

engine::Size textureSizeOf(const PlistValue& root) {
    float width = 0.0f;
    float height = 0.0f;
    const std::string size = root["metadata"]["size"].asString();
    if (std::sscanf(size.c_str(), "{%f,%f}", &width, &height) == 2 && width >= 1.0f && height >= 1.0f &&
        width <= kLargestTextureSide && height <= kLargestTextureSide)
        return engine::Size(std::floor(width), std::floor(height));
    return engine::Size(kDefaultTextureSide, kDefaultTextureSide);
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string pair(float a, float b) {
    return "{" + number(a) + "," + number(b) + "}";
}

/// The frames as a sheet in the format the asset pipeline writes.
std::string sheetOf(const Frames& frames, const engine::Size& texture) {
    PlistValue::Dict entries;
    for (const auto& [name, frame] : frames) {
        const engine::Rect& r = frame.rect;
        entries[name] = PlistValue::makeDict({
            {"frame", PlistValue::makeString("{" + pair(r.origin.x, r.origin.y) + "," +
                                             pair(r.size.width, r.size.height) + "}")},
            {"offset", PlistValue::makeString(pair(frame.offset.x, frame.offset.y))},
            {"rotated", PlistValue::makeBool(frame.rotated)},
            {"sourceSize", PlistValue::makeString(pair(frame.originalSize.width, frame.originalSize.height))},
        });
    }
    PlistValue::Dict metadata{{"size", PlistValue::makeString(pair(texture.width, texture.height))},
                              {"textureFileName", PlistValue::makeString("sheet.png")}};
    return engine::plist::write(PlistValue::makeDict({{"frames", PlistValue::makeDict(std::move(entries))},
                                                      {"metadata", PlistValue::makeDict(std::move(metadata))}}));
}

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

bool same(const Frames& a, const Frames& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !(i->second.rect == j->second.rect) || i->second.rotated != j->second.rotated ||
            !(i->second.offset == j->second.offset) || !(i->second.originalSize == j->second.originalSize))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<PlistValue> root = engine::plist::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!root) return 0;
    const engine::Size texture = textureSizeOf(*root);
    const Frames frames = engine::SpriteFrameCache::readSheetFrames(*root, texture, "fuzz");
    for (const auto& [name, frame] : frames) {
        if (!root->hasKey("frames") || !(*root)["frames"].hasKey(name)) std::abort();
        const engine::Rect& r = frame.rect;
        if (!finite(r.origin.x, r.origin.y) || !finite(r.size.width, r.size.height) ||
            !finite(frame.offset.x, frame.offset.y) || !finite(frame.originalSize.width, frame.originalSize.height))
            std::abort();
        const float storedWidth = frame.rotated ? r.size.height : r.size.width;
        const float storedHeight = frame.rotated ? r.size.width : r.size.height;
        if (r.origin.x < 0.0f || r.origin.y < 0.0f || r.size.width < 0.0f || r.size.height < 0.0f ||
            r.origin.x + storedWidth > texture.width || r.origin.y + storedHeight > texture.height ||
            frame.originalSize.width < 0.0f || frame.originalSize.height < 0.0f)
            std::abort();
    }

    const std::optional<PlistValue> again = engine::plist::parse(sheetOf(frames, texture));
    if (!again || !same(engine::SpriteFrameCache::readSheetFrames(*again, texture, "fuzz"), frames)) std::abort();
    return 0;
}
