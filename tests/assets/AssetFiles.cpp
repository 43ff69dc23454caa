/*
 * Reads the asset manifests, sprite sheets and PNG images into plain structures that tests can
 * compare. Manifest lists come from the source tree, while sheets and images are found through
 * assetPath in the assets folder. A sheet or image that cannot be read comes back with its loaded
 * flag unset instead of raising an error, so callers check that flag before using the rest.
 */
#include "tests/assets/AssetFiles.h"

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/platform/Plist.h"
#include "tests/support/TestSupport.h"

namespace assettest {

std::vector<std::string> manifestList(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(std::filesystem::path(testsupport::sourceDir()) / "assets" / "manifest" / file);
    std::string line;
    // Strips trailing carriage returns and spaces, so lists with Windows line ends read the same;
    // blank lines and those starting with # are skipped.
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        out.push_back(line);
    }
    return out;
}

// Keys are the file names without the final ".txt", so "a.plist.txt" is stored under "a.plist".
std::map<std::string, std::vector<std::string>> manifestSheets() {
    std::map<std::string, std::vector<std::string>> out;
    const std::string suffix = ".plist.txt";
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(testsupport::sourceDir()) / "assets" / "manifest")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out[name.substr(0, name.size() - 4)] = manifestList(name);
    }
    return out;
}

// Puts the suffix before the last dot: "a.b.png" becomes "a.b-hd.png". The name must contain a
// dot, otherwise the second substr throws.
std::string hdName(const std::string& name) {
    const auto dot = name.rfind('.');
    return name.substr(0, dot) + "-hd" + name.substr(dot);
}

std::string assetPath(const std::string& name) {
    return (std::filesystem::path(testsupport::assetsDir()) / name).string();
}

// Accepts "{{x,y},{w,h}}" or a bare "{w,h}", where x and y stay at their defaults. The reset
// clears numbers left by a partial first match.
Rect parseRect(const std::string& text) {
    Rect r;
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4) return r;
    r = Rect{};
    std::sscanf(text.c_str(), "{%d,%d}", &r.w, &r.h);
    return r;
}

Sheet loadSheet(const std::string& plistName) {
    Sheet sheet;
    const auto root = engine::plist::parseFile(assetPath(plistName));
    if (!root || !root->isDict()) return sheet;
    const auto& top = root->asDict();
    const auto frames = top.find("frames");
    const auto meta = top.find("metadata");
    if (frames == top.end() || meta == top.end()) return sheet;
    for (const auto& [name, value] : frames->second.asDict()) {
        const auto& d = value.asDict();
        auto get = [&d](const char* key) {
            const auto it = d.find(key);
            return it == d.end() ? engine::PlistValue() : it->second;
        };
        sheet.frames[name] = parseRect(get("frame").asString());
        sheet.sources[name] = parseRect(get("sourceSize").asString());
        sheet.offsets[name] = get("offset").asString();
        const engine::PlistValue rotated = get("rotated");
        // Anything but a boolean false counts as rotated, so a value of the wrong type is not
        // taken for an upright frame.
        sheet.rotated[name] = rotated.getType() != engine::PlistValue::Type::Bool || rotated.asString() == "1";
    }
    const auto& m = meta->second.asDict();
    if (m.count("textureFileName")) sheet.textureFileName = m.at("textureFileName").asString();
    if (m.count("size")) {
        const Rect size = parseRect(m.at("size").asString());
        sheet.width = size.w;
        sheet.height = size.h;
    }
    sheet.loaded = true;
    return sheet;
}

Png loadPng(const std::string& name) {
    Png png;
    std::ifstream in(assetPath(name), std::ios::binary);
    // 26 bytes reach just past the PNG header's bit depth (byte 24) and colour type (byte 25).
    // They are read here because the decoder below is asked for four channels whatever the file
    // holds.
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return png;
    png.bitDepth = header[24];
    png.colorType = header[25];
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(assetPath(name).c_str(), &w, &h, &channels, 4);
    if (!data) return png;
    png.width = w;
    png.height = h;
    // Widening before the multiplication keeps the byte count from overflowing int on large
    // images.
    png.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    png.loaded = true;
    return png;
}

}  // namespace assettest
