// Layout: sheets one after another, each with a title bar; frames flow left to right in rows of
// at most kWidth pixels, each on a checkerboard cell with its name below. Frames are drawn by
// calling their draw callbacks again at 1 pixel per point, so the sheet shows the high
// definition look. Images follow, scaled to fit kImageBox.
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/Raster.h"
#include "tools/assetgen/Style.h"

namespace assetgen {

namespace {

// The row arithmetic works in pixels of the sheet: minimum-size cells advance by 156 + 8 = 164, so
// twelve of them fit between the margins (8 + 11 * 164 + 156 = 1968, while a thirteenth would end
// at 2132, past 2040).
constexpr int kWidth = 2048;
constexpr int kMargin = 8;
// Space under each picture for two text lines, whose baselines sit 14 and 28 pixels below it.
constexpr int kLabel = 40;
constexpr int kTitle = 40;
constexpr int kMinCell = 156;
constexpr double kImageBox = 320;

// One picture with its place on the sheet. One of frame and image is set, and a null frame means
// image throughout the drawing. The pointers refer to definitions owned by the registry, so cells
// must not outlive it. x and y stay 0 until the layout pass.
struct Cell {
    const FrameDef* frame = nullptr;
    const ImageDef* image = nullptr;
    double scale = 1;
    int x = 0, y = 0, w = 0, h = 0;
};

// Squares are drawn whole even where they pass the right or bottom edge; the clip cuts them to w x
// h, and the restore lifts it again for the caller.
void checker(cairo_t* cr, int x, int y, int w, int h) {
    constexpr int kSquare = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * kSquare < h; ++j) {
        for (int i = 0; i * kSquare < w; ++i) {
            const double v = ((i + j) % 2) ? 0.62 : 0.72;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * kSquare, y + j * kSquare, kSquare, kSquare);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// Works in two passes, because cairo needs the surface height before anything can be drawn: the
// first pass places every cell and adds up the height, the second draws at the stored positions.
bool writeContactSheet(const std::string& path, const Registry& registry) {
    std::vector<std::pair<std::string, std::vector<Cell>>> groups;
    for (const auto& sheet : registry.sheets()) {
        std::vector<Cell> cells;
        for (const FrameDef* f : registry.framesOfSheet(sheet)) {
            Cell c;
            c.frame = f;
            // The casts lose nothing, since Registry::addFrame has already rounded frame sizes up
            // to even whole numbers.
            c.w = std::max(kMinCell, static_cast<int>(f->width));
            c.h = static_cast<int>(f->height) + kLabel;
            cells.push_back(c);
        }
        groups.emplace_back(sheet, std::move(cells));
    }
    std::vector<Cell> images;
    for (const ImageDef* img : registry.images()) {
        Cell c;
        c.image = img;
        // Shrinks the longer side to kImageBox and never enlarges: 640 x 480 gets scale 0.5 and
        // shows as 320 x 240, while 100 x 50 keeps scale 1.
        c.scale = std::min(1.0, kImageBox / std::max(img->width, img->height));
        c.w = std::max(kMinCell, static_cast<int>(std::ceil(img->width * c.scale)));
        c.h = static_cast<int>(std::ceil(img->height * c.scale)) + kLabel;
        images.push_back(c);
    }
    groups.emplace_back("images", std::move(images));

    int y = 0;
    for (auto& [title, cells] : groups) {
        y += kTitle;
        int x = kMargin, rowH = 0;
        for (Cell& c : cells) {
            // The second test keeps a group's first cell at the left margin even if it is wider
            // than the sheet; wrapping there would only open a gap above it.
            if (x + c.w > kWidth - kMargin && x > kMargin) {
                x = kMargin;
                y += rowH + kMargin;
                rowH = 0;
            }
            c.x = x;
            c.y = y;
            x += c.w + kMargin;
            rowH = std::max(rowH, c.h);
        }
        y += rowH + kMargin;
    }
    const int height = y + kMargin;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.24);
    cairo_paint(cr);
    y = 0;
    for (const auto& [title, cells] : groups) {
        // The layout pass put the first row kTitle below the top of its title bar, so subtracting
        // it finds the bar again.
        const int titleY = cells.empty() ? y : cells.front().y - kTitle;
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 24);
        cairo_set_source_rgb(cr, 1, 0.85, 0.3);
        cairo_move_to(cr, kMargin, titleY + 30);
        cairo_show_text(cr, title.c_str());
        for (const Cell& c : cells) {
            const double w = c.frame ? c.frame->width : c.image->width * c.scale;
            const double h = c.frame ? c.frame->height : c.image->height * c.scale;
            // The checkerboard spans the full cell width but stops at the picture's height,
            // leaving the label on the plain background.
            checker(cr, c.x, c.y, c.w, static_cast<int>(std::ceil(h)));
            cairo_save(cr);
            // Centres pictures narrower than the cell: a 100-point frame in a 156-pixel cell moves
            // 28 pixels right.
            cairo_translate(cr, c.x + (c.w - w) / 2, c.y);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_clip(cr);
            // Scaling comes after the clip, so the clip is measured in sheet pixels while the
            // callback still draws in its own points.
            cairo_scale(cr, c.scale, c.scale);
            if (c.frame)
                c.frame->draw(cr, c.frame->width, c.frame->height);
            else
                c.image->draw(cr, c.image->width, c.image->height);
            cairo_restore(cr);
            // cairo_restore does not drop the current path, so anything a callback left unfilled
            // would otherwise join the next shape.
            cairo_new_path(cr);
            char size[64];
            const std::string& name = c.frame ? c.frame->name : c.image->name;
            const double pw = c.frame ? c.frame->width : c.image->width;
            const double ph = c.frame ? c.frame->height : c.image->height;
            const bool placeholder = c.frame && c.frame->placeholder;
            std::snprintf(size, sizeof size, "%gx%g pt%s", pw, ph, placeholder ? " (placeholder)" : "");
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 11);
            cairo_set_source_rgb(cr, placeholder ? 1.0 : 0.92, placeholder ? 0.55 : 0.92, placeholder ? 0.55 : 0.92);
            cairo_move_to(cr, c.x, c.y + h + 14);
            cairo_show_text(cr, name.c_str());
            cairo_move_to(cr, c.x, c.y + h + 28);
            cairo_show_text(cr, size);
        }
        y = cells.empty() ? y + kTitle : cells.back().y + cells.back().h + kMargin;
    }
    cairo_destroy(cr);
    // The bitmap holds its own copy of the pixels, so the surface can be destroyed before the PNG
    // is written.
    const Bitmap bitmap = fromCairo(surface);
    cairo_surface_destroy(surface);
    return writePng(path, bitmap);
}

}  // namespace assetgen
