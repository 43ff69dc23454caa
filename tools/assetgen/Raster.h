#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Registry.h"

namespace assetgen {

/// An RGBA image, 8 bits per channel, straight (not premultiplied) alpha, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    /// The four bytes of pixel (x, y), x from the left, y from the top.
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// Renders a draw callback of `widthPt` x `heightPt` points at `scale` pixels per point into a
/// bitmap of round(size x scale) pixels. With wrapX/wrapY the drawing is repeated one picture
/// size to each side, so shapes that cross an edge come back in at the opposite one.
Bitmap renderPicture(const DrawFn& draw, double widthPt, double heightPt, double scale, bool wrapX = false,
                     bool wrapY = false);

/// Copies src into dst with its top-left corner at (x, y).
void blit(Bitmap& dst, const Bitmap& src, int x, int y);
/// Repeats the outermost pixels of the w x h rectangle at (x, y) outwards by `pad` pixels.
void extrude(Bitmap& dst, int x, int y, int w, int h, int pad);

/// Writes a PNG (RGBA, 8 bit); false when the file cannot be written.
bool writePng(const std::string& path, const Bitmap& bitmap);

/// Converts a cairo ARGB32 (premultiplied, native-endian words) surface to a straight bitmap.
Bitmap fromCairo(cairo_surface_t* surface);
/// A new cairo image surface holding the bitmap (premultiplied); the caller destroys it.
cairo_surface_t* toCairo(const Bitmap& bitmap);

}  // namespace assetgen
