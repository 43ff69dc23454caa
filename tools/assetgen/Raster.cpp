// Pictures are drawn by cairo into premultiplied ARGB32 surfaces and converted to straight RGBA
// for the PNG files; converting back (for the contact sheet) premultiplies again. PNGs are
// written by stb_image_write, which adds no time stamps, so equal pixels give equal files.
#include "tools/assetgen/Raster.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

// Reads whole 32-bit words, so the shifts give the same channels on any byte order. Dividing by
// alpha undoes the premultiplication, and adding a / 2 rounds to nearest: red 64 at alpha 128
// gives (16320 + 64) / 128 = 128.
Bitmap fromCairo(cairo_surface_t* surface) {
    // Cairo may still hold pending drawing; flushing completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows are found by the stride in bytes, which cairo may make larger than w * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* o = out.at(x, y);
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            o[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

cairo_surface_t* toCairo(const Bitmap& bitmap) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* p = bitmap.at(x, y);
            const unsigned a = p[3];
            // Adding 127 rounds to nearest: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
            const unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back, so it does not use stale cached
    // content.
    cairo_surface_mark_dirty(s);
    return s;
}

Bitmap renderPicture(const DrawFn& draw, double widthPt, double heightPt, double scale, bool wrapX, bool wrapY) {
    // Rounds to whole pixels but keeps at least one: 25 points at scale 0.5 make 13 pixels.
    const int w = std::max(1, static_cast<int>(std::lround(widthPt * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(heightPt * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    const int rx = wrapX ? 1 : 0, ry = wrapY ? 1 : 0;
    // One wrapped direction draws three copies and both draw nine. The copy shifted left by a full
    // width brings whatever crossed the right edge back in at the left.
    for (int j = -ry; j <= ry; ++j) {
        for (int i = -rx; i <= rx; ++i) {
            cairo_save(cr);
            // Uses the rounded size rather than `scale`, so the picture fills the bitmap exactly:
            // 13 pixels for 25 points give 0.52, not 0.5.
            cairo_scale(cr, static_cast<double>(w) / widthPt, static_cast<double>(h) / heightPt);
            cairo_translate(cr, i * widthPt, j * heightPt);
            draw(cr, widthPt, heightPt);
            cairo_restore(cr);
            cairo_new_path(cr);
        }
    }
    cairo_destroy(cr);
    Bitmap out = fromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

// Overwrites pixels, alpha included, without blending or clipping; src must lie wholly inside dst.
void blit(Bitmap& dst, const Bitmap& src, int x, int y) {
    for (int row = 0; row < src.height; ++row)
        std::memcpy(dst.at(x, y + row), src.at(0, row), static_cast<std::size_t>(src.width) * 4);
}

// Needs pad free pixels inside dst on all four sides, which packSheet reserves as kFramePadding.
void extrude(Bitmap& dst, int x, int y, int w, int h, int pad) {
    for (int row = 0; row < h; ++row) {
        for (int k = 1; k <= pad; ++k) {
            std::memcpy(dst.at(x - k, y + row), dst.at(x, y + row), 4);
            std::memcpy(dst.at(x + w - 1 + k, y + row), dst.at(x + w - 1, y + row), 4);
        }
    }
    // Runs after the sides are filled and copies rows of w + 2 * pad pixels, so the corners
    // receive the nearest corner pixel.
    for (int k = 1; k <= pad; ++k) {
        std::memcpy(dst.at(x - pad, y - k), dst.at(x - pad, y), static_cast<std::size_t>(w + 2 * pad) * 4);
        std::memcpy(dst.at(x - pad, y + h - 1 + k), dst.at(x - pad, y + h - 1),
                    static_cast<std::size_t>(w + 2 * pad) * 4);
    }
}

bool writePng(const std::string& path, const Bitmap& bitmap) {
    return stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4) != 0;
}

}  // namespace assetgen
