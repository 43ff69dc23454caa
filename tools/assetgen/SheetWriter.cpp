// The property list is written as plain text with frames in name order, so the same sheet
// always gives the same bytes.
#include "tools/assetgen/SheetWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Handles only the characters that matter in element text; quotes pass through, so the result must
// not be used inside an attribute. Working one character at a time keeps an ampersand that an
// escape has added from being escaped again.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

// Searching from the end keeps earlier dots in the base name: "a.b.plist" with "-hd" gives
// "a.b-hd.plist". A name without a dot gets the suffix at its end.
std::string withSuffix(const std::string& name, const std::string& suffix) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

bool writeSheet(const std::string& outDir, const std::string& plistName, const PackedSheet& sheet) {
    const std::string pngName = plistName.substr(0, plistName.rfind('.')) + ".png";
    // Sorting pointers leaves the caller's sheet in its own order and copies no rectangles.
    std::vector<const PackedRect*> rects;
    for (const auto& r : sheet.rects) rects.push_back(&r);
    std::sort(rects.begin(), rects.end(), [](const PackedRect* a, const PackedRect* b) { return a->name < b->name; });

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // A 32 x 32 rectangle at (2, 4) becomes {{2,4},{32,32}} with source size {32,32}. Offset and
    // rotation are fixed text, so the rectangles must be untrimmed and upright.
    for (const PackedRect* r : rects) {
        xml << "\t\t<key>" << xmlEscape(r->name) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << r->x << ',' << r->y << "},{" << r->width << ','
            << r->height << "}}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << r->width << ',' << r->height << "}</string>\n"
            << "\t\t</dict>\n";
    }
    xml << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << xmlEscape(pngName) << "</string>\n"
        << "\t\t<key>size</key>\n\t\t<string>{" << sheet.texture.width << ',' << sheet.texture.height
        << "}</string>\n\t</dict>\n</dict>\n</plist>\n";

    const std::filesystem::path dir(outDir);
    // Binary mode stops newline translation, which would make the bytes differ between platforms.
    std::ofstream out(dir / plistName, std::ios::binary | std::ios::trunc);
    out << xml.str();
    // A failed open also ends here, because the stream stays in its failed state through the
    // write; the texture is then not attempted.
    if (!out) return false;
    return writePng((dir / pngName).string(), sheet.texture);
}

}  // namespace assetgen
