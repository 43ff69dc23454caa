#pragma once

#include <string>

#include "tools/assetgen/Registry.h"

namespace assetgen {

/// Writes a review picture of every registered frame (at 1 pixel per point, with its name and
/// size, grouped by sheet; placeholders marked) and of every image (scaled down) to `path`.
bool writeContactSheet(const std::string& path, const Registry& registry);

}  // namespace assetgen
