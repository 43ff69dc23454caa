#pragma once

#include <string>

#include "tools/assetgen/SheetPacker.h"

namespace assetgen {

/// Inserts a definition suffix before the last dot: ("gui.plist", "-hd") -> "gui-hd.plist".
std::string withSuffix(const std::string& name, const std::string& suffix);

/// Writes `sheet` as the property list `plistName` and its texture (same base name, ".png")
/// into outDir: "frames" -> name -> frame, offset, rotated, sourceSize; "metadata" ->
/// textureFileName, size. False when a file cannot be written.
bool writeSheet(const std::string& outDir, const std::string& plistName, const PackedSheet& sheet);

}  // namespace assetgen
