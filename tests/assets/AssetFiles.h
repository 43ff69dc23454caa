#pragma once

#include <map>
#include <string>
#include <vector>

// Readers for the built assets and the manifest, shared by the asset tests.
namespace assettest {

/// A rectangle in pixels, origin top left.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// One parsed sprite sheet (property list plus texture facts).
struct Sheet {
    bool loaded = false;
    std::string textureFileName;
    int width = 0, height = 0;            ///< metadata "size"
    std::map<std::string, Rect> frames;   ///< "frame" rectangles
    std::map<std::string, Rect> sources;  ///< "sourceSize" as w, h
    std::map<std::string, bool> rotated;
    std::map<std::string, std::string> offsets;
};

/// RGBA pixels of a PNG with the file's own bit depth and colour type.
struct Png {
    bool loaded = false;
    int width = 0, height = 0;
    int bitDepth = 0, colorType = 0;  ///< from the IHDR chunk; RGBA 8 bit is 8, 6
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Names listed in a manifest file (one a line; blank lines and '#' comments skipped).
std::vector<std::string> manifestList(const std::string& file);
/// The sheets of the manifest: "blixo.plist" -> frame names.
std::map<std::string, std::vector<std::string>> manifestSheets();

/// "name.ext" -> "name-hd.ext".
std::string hdName(const std::string& name);
/// Full path of a built asset.
std::string assetPath(const std::string& name);

/// Parses a built sheet property list.
Sheet loadSheet(const std::string& plistName);
/// Loads a built PNG.
Png loadPng(const std::string& name);

/// Parses "{{x,y},{w,h}}" or "{w,h}" (then x = y = 0).
Rect parseRect(const std::string& text);

}  // namespace assettest
