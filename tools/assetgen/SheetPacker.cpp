// Packing: every item becomes a rectangle of its size plus the padding on each side; stb_rect_pack
// (skyline, bottom-left heuristic) places them on candidate power-of-two textures tried from the
// smallest area upwards, wider before taller at equal area. The first candidate that holds every
// rectangle wins. The same items in the same order always give the same layout.
#include "tools/assetgen/SheetPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <utility>

namespace assetgen {

namespace {

constexpr int kMinSide = 64;

std::vector<std::pair<int, int>> candidateSizes(int maxSide) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = kMinSide; w <= maxSide; w *= 2)
        for (int h = kMinSide; h <= maxSide; h *= 2)
            if (h <= w * 2 && w <= h * 2) sizes.emplace_back(w, h);
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second, areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) return areaA < areaB;
        return a.first > b.first;
    });
    return sizes;
}

}  // namespace

bool packSheet(std::vector<PackItem>& items, int maxSide, PackedSheet& out) {
    long area = 0;
    for (const auto& item : items)
        area += static_cast<long>(item.bitmap.width + 2 * kFramePadding) * (item.bitmap.height + 2 * kFramePadding);
    for (const auto& [w, h] : candidateSizes(maxSide)) {
        if (static_cast<long>(w) * h < area) continue;
        std::vector<stbrp_rect> rects(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = items[i].bitmap.width + 2 * kFramePadding;
            rects[i].h = items[i].bitmap.height + 2 * kFramePadding;
        }
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), w);
        if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) continue;
        out.texture = Bitmap(w, h);
        out.rects.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int x = rects[i].x + kFramePadding, y = rects[i].y + kFramePadding;
            const Bitmap& b = items[i].bitmap;
            blit(out.texture, b, x, y);
            if (items[i].edge == Edge::Extrude) extrude(out.texture, x, y, b.width, b.height, kFramePadding);
            out.rects.push_back({items[i].name, x, y, b.width, b.height});
        }
        return true;
    }
    return false;
}

}  // namespace assetgen
