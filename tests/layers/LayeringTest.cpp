// The layers point one way: every `#include "..."` in the game's folders and the hosts names a
// header of its own layer or of a layer below it, root-relative; every header has #pragma once.
//
// The layers, bottom first, as cmake/Game.cmake links them:
//   engine <- engine_ext <- foundation <- bridge <- audio <- ui <- pickups <- progression <- run
//          <- screens <- bridge/natives <- app/desktop, app/android
// The generated build settings ("blixo/BuildSettings.h") sit beside the engine at the bottom:
// every game layer may include them, the engine may not (it includes only itself). A folder
// belongs to the longest layer folder it starts with, so bridge/natives/ is not bridge/. Two
// folders of the same rank (the two hosts) may not include each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    int rank;
};

const Layer kLayers[] = {
    {"engine", 0},       {"blixo", 0},        {"engine_ext", 1}, {"foundation", 2},
    {"bridge", 3},       {"audio", 4},        {"ui", 5},         {"pickups", 6},
    {"progression", 7},  {"run", 8},          {"screens", 9},    {"bridge/natives", 10},
    {"app/desktop", 11}, {"app/android", 11},
};

/// Folders of the root that hold C++ but are no layer of the game.
const std::set<std::string> kOtherFolders = {"tests", "bench", "fuzz", "tools", "cmake"};

/// The layer `path` (root-relative, "/"-separated) lies in: the longest layer folder it starts
/// with, or null.
const Layer* layerOf(const std::string& path) {
    const Layer* found = nullptr;
    std::size_t longest = 0;
    for (const Layer& layer : kLayers) {
        const std::string prefix = std::string(layer.folder) + "/";
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > longest) {
            found = &layer;
            longest = prefix.size();
        }
    }
    return found;
}

/// The directive of a preprocessor line ("include" or "pragma", with what follows it after the
/// blanks), or "" for any other line.
std::string directiveOf(const std::string& line, std::string& rest) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos) return "";
    std::size_t end = at;
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
    const std::size_t restAt = line.find_first_not_of(" \t", end);
    rest = restAt == std::string::npos ? "" : line.substr(restAt);
    return line.substr(at, end - at);
}

/// The header named by `line`'s #include "...", or "" when the line is none.
std::string quotedInclude(const std::string& line) {
    std::string rest;
    if (directiveOf(line, rest) != "include" || rest.empty() || rest[0] != '"') return "";
    const std::size_t end = rest.find('"', 1);
    return end == std::string::npos ? "" : rest.substr(1, end - 1);
}

bool isPragmaOnce(const std::string& line) {
    std::string rest;
    return directiveOf(line, rest) == "pragma" && rest.compare(0, 4, "once") == 0;
}

bool isSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".cpp";
}

/// What is wrong with `source`'s include of `header` (both root-relative), or "".
std::string judgeInclude(const Layer& source, const std::string& header) {
    const Layer* target = layerOf(header);
    if (!target) return "names no layer of the game (includes are root-relative, \"<layer folder>/<file>\")";
    if (target == &source) return "";
    if (std::string(source.folder) == "engine") return "is a game header; the engine includes only engine/";
    if (target->rank < source.rank) return "";
    if (target->rank == source.rank)
        return std::string("points sideways: ") + target->folder + " and " + source.folder + " are peers";
    return std::string("points upward: ") + target->folder + " (layer " + std::to_string(target->rank) + ") is above " +
           source.folder + " (layer " + std::to_string(source.rank) + ")";
}

/// Every fault of the tree under `root`, one "file:line: ..." text each.
std::vector<std::string> checkTree(const fs::path& root) {
    std::vector<std::string> faults;
    std::vector<std::string> files;
    for (const Layer& layer : kLayers) {
        const fs::path folder = root / layer.folder;
        if (std::string(layer.folder) == "blixo" || !fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const std::string& file : files) {
        const Layer* layer = layerOf(file);
        std::ifstream in(root / file);
        std::string line;
        int number = 0;
        bool once = false;
        while (std::getline(in, line)) {
            ++number;
            if (isPragmaOnce(line)) once = true;
            const std::string header = quotedInclude(line);
            if (header.empty()) continue;
            const std::string fault = judgeInclude(*layer, header);
            if (!fault.empty()) faults.push_back(file + ":" + std::to_string(number) + ": \"" + header + "\" " + fault);
        }
        if (fs::path(file).extension() == ".h" && !once) faults.push_back(file + ":1: has no #pragma once");
    }
    return faults;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

TEST(LayeringTest, EveryIncludeOfTheGameAndItsHostsPointsDownward) {
    const std::vector<std::string> faults = checkTree(testsupport::sourceDir());
    EXPECT_TRUE(faults.empty()) << faults.size() << " include(s) break the layering:" << listed(faults);
}

TEST(LayeringTest, EveryFolderWithCodeIsALayerOrKnownToBeNone) {
    std::set<std::string> layerRoots;
    for (const Layer& layer : kLayers) {
        const std::string folder = layer.folder;
        layerRoots.insert(folder.substr(0, folder.find('/')));
    }
    std::vector<std::string> unknown;
    for (const auto& entry : fs::directory_iterator(testsupport::sourceDir())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.front() == '.' || name.rfind("build", 0) == 0) continue;
        if (layerRoots.count(name) || kOtherFolders.count(name)) continue;
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            if (file.is_regular_file() && isSource(file.path())) {
                unknown.push_back(name + "/");
                break;
            }
        }
    }
    EXPECT_TRUE(unknown.empty()) << "folders with C++ that have no place in the layers (add them to the layering "
                                    "test and cmake/Game.cmake):"
                                 << listed(unknown);
}

TEST(LayeringTest, TheCheckNamesFileAndLineOfEveryIncludeThatBreaksTheOrder) {
    struct Case {
        const char* file;
        const char* header;
        const char* fault;  ///< the start of the fault's text after the header, or "" when allowed
    };
    const Case cases[] = {
        {"run/A.cpp", "run/Game.h", ""},
        {"run/A.cpp", "pickups/Coin.h", ""},
        {"run/A.cpp", "engine/scene/Node.h", ""},
        {"foundation/A.cpp", "blixo/BuildSettings.h", ""},
        {"bridge/natives/A.cpp", "screens/Config.h", ""},
        {"bridge/natives/A.cpp", "bridge/B.h", ""},
        {"app/desktop/A.cpp", "bridge/natives/B.h", ""},
        {"app/android/A.cpp", "screens/AppDelegate.h", ""},
        {"pickups/A.cpp", "run/Game.h", "points upward: run (layer 8) is above pickups (layer 6)"},
        {"ui/A.h", "screens/Config.h", "points upward: screens (layer 9) is above ui (layer 5)"},
        {"engine_ext/A.cpp", "foundation/SaveManager.h", "points upward: foundation"},
        {"bridge/A.cpp", "bridge/natives/B.h", "points upward: bridge/natives (layer 10) is above bridge (layer 3)"},
        {"screens/A.cpp", "bridge/natives/B.h", "points upward: bridge/natives"},
        {"app/desktop/A.cpp", "app/android/B.h", "points sideways: app/android and app/desktop are peers"},
        {"engine/scene/A.cpp", "engine_ext/NotificationCenter.h", "is a game header"},
        {"engine/A.cpp", "blixo/BuildSettings.h", "is a game header"},
        {"run/A.cpp", "Tunnel.h", "names no layer"},
        {"ui/A.cpp", "tests/support/TestSupport.h", "names no layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.header);
        testsupport::TempDir root;
        testsupport::writeFile(root.file(c.file), std::string("#pragma once\n// A file of ") + c.file +
                                                      "\n#include <vector>\n  #  include \"" + c.header + "\"\n");
        const std::vector<std::string> faults = checkTree(root.path());
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << listed(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << listed(faults);
        const std::string expected = std::string(c.file) + ":4: \"" + c.header + "\" " + c.fault;
        EXPECT_EQ(faults[0].substr(0, expected.size()), expected);
    }
}

TEST(LayeringTest, AHeaderWithoutPragmaOnceIsNamed) {
    testsupport::TempDir root;
    testsupport::writeFile(root.file("audio/Guarded.h"), "#pragma once\n#include \"foundation/Utils.h\"\n");
    testsupport::writeFile(root.file("audio/Bare.h"), "#include \"foundation/Utils.h\"\n");
    testsupport::writeFile(root.file("audio/Bare.cpp"), "#include \"audio/Bare.h\"\n");
    EXPECT_EQ(checkTree(root.path()), std::vector<std::string>{"audio/Bare.h:1: has no #pragma once"});
}

}  // namespace
