#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Registry.h"

namespace assetgen {

/// Every name the game loads, read from the manifest folder: one "<sheet>.txt" per sprite sheet
/// (for example "blixo.plist.txt", one frame name a line), "images.txt" and "fonts.txt". Empty
/// lines and lines starting with '#' are ignored.
struct Manifest {
    std::map<std::string, std::vector<std::string>> sheets;  ///< sheet file -> frame names
    std::vector<std::string> images;
    std::vector<std::string> fonts;
};

/// Reads the manifest folder; false with a message in `error` when a file is missing or unreadable.
bool loadManifest(const std::string& folder, Manifest& out, std::string& error);

/// Compares the registered frames and images with the manifest; one message per difference
/// (a frame missing, an unlisted frame, a frame on the wrong sheet, a missing or extra image).
std::vector<std::string> compareWithManifest(const Manifest& manifest, const Registry& registry);

}  // namespace assetgen
