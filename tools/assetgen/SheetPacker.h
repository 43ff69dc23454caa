#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Raster.h"

namespace assetgen {

/// One picture to place on a texture.
struct PackItem {
    std::string name;
    Bitmap bitmap;
    Edge edge = Edge::Clear;
};

/// Where a picture landed, in pixels of the texture (origin top left).
struct PackedRect {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

/// A packed texture: the pixels and the rectangle of every item in input order.
struct PackedSheet {
    Bitmap texture;
    std::vector<PackedRect> rects;
};

/// Transparent (or extruded) border around every item, in pixels.
constexpr int kFramePadding = 2;

/// Packs the items (no rotation, no trimming) onto the smallest power-of-two texture that
/// holds them, up to maxSide pixels a side, each with kFramePadding pixels of border filled as
/// its Edge says. Returns false when they do not fit.
bool packSheet(std::vector<PackItem>& items, int maxSide, PackedSheet& out);

}  // namespace assetgen
