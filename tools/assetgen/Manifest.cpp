/*
 * Reads the lists of expected names from a folder and reports where the registered art differs
 * from them. loadManifest takes each sheet's name from its file name and fills the lists through
 * readList. compareWithManifest then checks both ways, from the lists to the registry and back. It
 * needs the registration functions to have run first, or every listed name counts as missing art.
 * Font names are loaded but take no part in the comparison.
 */
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace assetgen {

namespace {

constexpr const char* kSheetSuffix = ".plist.txt";

// Appends to out without clearing it. A file holding only comments or blank lines still succeeds,
// with nothing added; false means that the file could not be opened.
bool readList(const std::filesystem::path& file, std::vector<std::string>& out) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        out.push_back(line.substr(start));
    }
    return true;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first, because the unsigned subtraction would wrap around for a
    // string shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool loadManifest(const std::string& folder, Manifest& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // With ec passed, a folder that cannot be opened gives an empty loop and sets ec instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    if (ec) {
        error = "cannot read the manifest folder " + folder;
        return false;
    }
    // Directory order is unspecified; sorting makes the files load, and the first error appear, in
    // a fixed order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        // This also passes over images.txt and fonts.txt, which are read separately below.
        if (!endsWith(name, kSheetSuffix)) continue;
        // Removes just ".txt", so "blixo.plist.txt" becomes "blixo.plist", the form that
        // FrameDef::sheet uses.
        const std::string sheet = name.substr(0, name.size() - std::string(".txt").size());
        if (!readList(file, out.sheets[sheet])) {
            error = "cannot read " + file.string();
            return false;
        }
    }
    if (out.sheets.empty()) {
        error = "the manifest folder " + folder + " lists no sprite sheet";
        return false;
    }
    if (!readList(fs::path(folder) / "images.txt", out.images) ||
        !readList(fs::path(folder) / "fonts.txt", out.fonts)) {
        error = "the manifest folder " + folder + " needs images.txt and fonts.txt";
        return false;
    }
    return true;
}

std::vector<std::string> compareWithManifest(const Manifest& manifest, const Registry& registry) {
    std::vector<std::string> problems;
    // Shared by all sheets, so a name listed on two sheets counts as listed twice, and the sheet
    // it is not drawn on gives a second message.
    std::set<std::string> listed;
    for (const auto& [sheet, names] : manifest.sheets) {
        for (const auto& name : names) {
            if (!listed.insert(name).second) problems.push_back("manifest lists " + name + " twice");
            const FrameDef* def = registry.findFrame(name);
            if (!def)
                problems.push_back("no art for " + name + " (" + sheet + ")");
            else if (def->sheet != sheet)
                problems.push_back(name + " is drawn on " + def->sheet + " but the manifest puts it on " + sheet);
        }
    }
    for (const FrameDef* def : registry.frames())
        if (!listed.count(def->name)) problems.push_back(def->name + " (" + def->sheet + ") is not in the manifest");
    std::set<std::string> images(manifest.images.begin(), manifest.images.end());
    for (const auto& name : manifest.images) {
        bool found = false;
        for (const ImageDef* def : registry.images()) found = found || def->name == name;
        if (!found) problems.push_back("no art for the image " + name);
    }
    for (const ImageDef* def : registry.images())
        if (!images.count(def->name)) problems.push_back("the image " + def->name + " is not in the manifest");
    return problems;
}

}  // namespace assetgen
