// The store's fixtures on "store.plist": the three sheet pieces that frame the scrolling lists,
// the tabs and their highlight, the article slot, the back and free-coins buttons, coins, the
// wallet plate and the owned-count badge.
//
// The store covers the window, 640 points wide. The top sheet is a shop front: a striped
// awning with the name sign, then the tab row standing on the frame's top rail. The middle
// sheet is one row of the frame (walls and papered inside) that the store stretches over the
// height between the rail and the bottom sheet, which closes the frame with rounded inner
// corners; every row of the middle sheet is the same, and the top and bottom sheets continue
// its walls and inside exactly, so the three pieces join without seams at any window height.
// Below the frame the store's own lavender shows, with the back and free-coins buttons.
#include <cmath>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"
#include "tools/assetgen/ui/UiIcons.h"
#include "tools/assetgen/ui/UiPalette.h"
#include "tools/assetgen/ui/UiStyle.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using namespace assetgen::ui;

constexpr double kScreenWidth = 640;
constexpr double kTopHeight = 180, kMiddleHeight = 24, kBottomHeight = 40;
constexpr double kWall = 20;         // frame wall width on both sides
constexpr double kWallShadow = 16;   // width of the shadow the walls cast on the inside
constexpr double kRailTop = 154;     // top rail of the frame in the top sheet
constexpr double kRailBottom = 166;  // where the papered inside starts under the rail
constexpr double kInnerRadius = 12;  // rounded inner corners of the frame
constexpr double kOuterRadius = 16;  // rounded outer corners at the bottom
constexpr double kAwningBand = 56, kStripe = 40;
constexpr double kTabWidth = 188, kTabHeight = 72;
constexpr double kTabGlowWidth = 212, kTabGlowHeight = 96;
constexpr double kSlotWidth = 576, kSlotHeight = 130;
constexpr double kBackWidth = 200, kButtonHeight = 90, kFreeWidth = 330;
constexpr double kCoinSize = 40;
constexpr double kBalanceWidth = 240, kBalanceHeight = 64;
constexpr double kBadgeSize = 56;

constexpr Color kFrame = hex(0x6C5CE7);
constexpr Color kInside = hex(0xFFF6E3);
constexpr Color kInsideStripe = hex(0xF6E7C8);
constexpr Color kHeaderWall = hex(0xAEB8F6);
constexpr Color kAwningRed = hex(0xE8423A);
constexpr Color kAwningCream = hex(0xFFF4DC);
constexpr Color kWood = hex(0x9A5B32);

// The papered inside of the frame over the rows y0..y1, with the soft shadow of the walls.
void insideRows(cairo_t* cr, double y0, double y1) {
    const double h = y1 - y0;
    cairo_rectangle(cr, kWall, y0, kScreenWidth - 2 * kWall, h);
    fill(cr, kInside);
    for (double x = kWall + kStripe / 2; x < kScreenWidth - kWall; x += kStripe) {
        cairo_rectangle(cr, x, y0, std::min(kStripe / 2, kScreenWidth - kWall - x), h);
        fill(cr, kInsideStripe);
    }
    for (double side : {0.0, 1.0}) {
        const double x0 = side == 0 ? kWall : kScreenWidth - kWall;
        const double x1 = side == 0 ? kWall + kWallShadow : kScreenWidth - kWall - kWallShadow;
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.16, 0.1, 0.08, side == 0 ? 0.28 : 0.22);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.1, 0.08, 0);
        cairo_rectangle(cr, std::min(x0, x1), y0, kWallShadow, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// The two walls of the frame over the rows y0..y1: shaded across, outlined on the window's
// edges and, when `innerEdges` is set, along the opening.
void wallRows(cairo_t* cr, double y0, double y1, bool innerEdges) {
    for (double side : {0.0, 1.0}) {
        const double x = side == 0 ? 0 : kScreenWidth - kWall;
        cairo_pattern_t* w = cairo_pattern_create_linear(x, 0, x + kWall, 0);
        const Color a = lighten(kFrame, 0.3), b = darken(kFrame, 0.2);
        cairo_pattern_add_color_stop_rgb(w, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(w, 1, b.r, b.g, b.b);
        cairo_rectangle(cr, x, y0, kWall, y1 - y0);
        cairo_set_source(cr, w);
        cairo_fill(cr);
        cairo_pattern_destroy(w);
    }
    set(cr, palette::kOutline);
    cairo_set_line_width(cr, kOutline);
    for (double x : {kOutline / 2, kScreenWidth - kOutline / 2}) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    if (innerEdges) {
        for (double x : {kWall, kScreenWidth - kWall}) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
    }
    cairo_stroke(cr);
}

// Adds the outline of the frame's opening from the left wall at `yStart` round the corners at
// `yEdge` to the right wall (a U when yStart > yEdge opens downwards, otherwise upwards).
void openingPath(cairo_t* cr, double yStart, double yEdge) {
    const double l = kWall, r = kScreenWidth - kWall, k = kInnerRadius;
    const double dir = yStart > yEdge ? 1 : -1;  // +1: the edge is above the start
    cairo_move_to(cr, l, yStart);
    cairo_line_to(cr, l, yEdge + dir * k);
    cairo_curve_to(cr, l, yEdge + dir * k * 0.45, l + k * 0.45, yEdge, l + k, yEdge);
    cairo_line_to(cr, r - k, yEdge);
    cairo_curve_to(cr, r - k * 0.45, yEdge, r, yEdge + dir * k * 0.45, r, yEdge + dir * k);
    cairo_line_to(cr, r, yStart);
}

void drawAwning(cairo_t* cr, double w) {
    const double top = 8;
    // Stripes with their scalloped hems.
    for (int i = 0; i * kStripe < w; ++i) {
        const double x = i * kStripe;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + kStripe, 0);
        cairo_line_to(cr, x + kStripe, kAwningBand);
        cairo_arc(cr, x + kStripe / 2, kAwningBand, kStripe / 2, 0, M_PI);
        cairo_close_path(cr);
        set(cr, i % 2 == 0 ? kAwningRed : kAwningCream);
        cairo_fill(cr);
    }
    // Shading: darker under the roof, a light fold across the middle.
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i * kStripe < w; ++i) {
        const double x = i * kStripe;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + kStripe, 0);
        cairo_line_to(cr, x + kStripe, kAwningBand);
        cairo_arc(cr, x + kStripe / 2, kAwningBand, kStripe / 2, 0, M_PI);
        cairo_close_path(cr);
    }
    cairo_path_t* hem = cairo_copy_path(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kAwningBand + kStripe / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.62, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.15);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, hem);
    outline(cr, kOutline);
    cairo_new_path(cr);
    cairo_path_destroy(hem);
    // The rod the awning hangs from.
    roundedRect(cr, -4, 0, w + 8, top, 3);
    paint(cr, kFrame, kOutline);
}

void drawNameSign(cairo_t* cr) {
    const double x = 34, y = 12, w = 232, h = 62;
    for (double rx : {x + 30, x + w - 30}) {  // hanging cords
        cairo_move_to(cr, rx, 4);
        cairo_line_to(cr, rx, y + 6);
        set(cr, palette::kOutline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    roundedRect(cr, x, y + 4, w, h, 14);
    fill(cr, withAlpha(palette::kOutline, 0.3));
    roundedRect(cr, x, y, w, h, 14);
    paint(cr, kWood, kOutline);
    roundedRect(cr, x + 6, y + 6, w - 12, h - 12, 9);
    set(cr, withAlpha(darken(kWood, 0.35), 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double nx : {x + 14, x + w - 14}) {
        ellipse(cr, nx, y + h / 2, 3.5, 3.5);
        paint(cr, palette::kMetal, 1.5);
    }
    TextStyle st;
    st.size = 50;
    st.top = colors::kTitleTop;
    st.bottom = colors::kTitleBottom;
    st.outlineWidth = 6;
    bouncyTitle(cr, "STORE", x + w / 2, y + h / 2 - 1, w - 44, st, 3, 3, 2);
}

void drawSheetTop(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, kRailTop + 2);
    fill(cr, kHeaderWall);
    // Shadow of the awning on the wall.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kAwningBand, 0, kAwningBand + 40);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.3, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.3, 0);
    cairo_rectangle(cr, 0, kAwningBand, w, 40);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Wallpaper: rows of small diamonds on the wall behind the tabs.
    for (int row = 0; row < 4; ++row) {
        for (double x = (row % 2) * 16.0 + 8; x < w; x += 32) {
            const double y = 88 + row * 18;
            polygon(cr, {{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}});
            fill(cr, withAlpha(palette::kWhite, 0.28));
        }
    }
    // The rail across the window, in the frame colour down into the corners of the opening.
    cairo_rectangle(cr, 0, kRailTop, w, h - kRailTop);
    cairo_pattern_t* rail = cairo_pattern_create_linear(0, kRailTop, 0, kRailBottom);
    const Color a = lighten(kFrame, 0.3), b = darken(kFrame, 0.15);
    cairo_pattern_add_color_stop_rgb(rail, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(rail, 1, b.r, b.g, b.b);
    cairo_set_source(cr, rail);
    cairo_fill(cr);
    cairo_pattern_destroy(rail);
    wallRows(cr, kRailBottom, h, false);
    cairo_save(cr);
    cairo_new_path(cr);
    openingPath(cr, h + 1, kRailBottom);
    cairo_close_path(cr);
    cairo_clip(cr);
    insideRows(cr, kRailBottom - 1, h);
    cairo_restore(cr);
    cairo_new_path(cr);
    openingPath(cr, h, kRailBottom);
    outline(cr, kOutline);
    cairo_new_path(cr);
    set(cr, palette::kOutline);
    cairo_set_line_width(cr, kOutline);
    cairo_move_to(cr, kOutline / 2, kRailTop);
    cairo_line_to(cr, kOutline / 2, kRailBottom);
    cairo_move_to(cr, w - kOutline / 2, kRailTop);
    cairo_line_to(cr, w - kOutline / 2, kRailBottom);
    cairo_move_to(cr, 0, kRailTop);
    cairo_line_to(cr, w, kRailTop);
    cairo_stroke(cr);
    drawAwning(cr, w);
    drawNameSign(cr);
}

void drawSheetMiddle(cairo_t* cr, double, double h) {
    insideRows(cr, 0, h);
    wallRows(cr, 0, h, true);
}

void drawSheetBottom(cairo_t* cr, double w, double h) {
    const double o = kOutline, edge = h - 16;  // the inside ends at `edge`
    // Frame colour for the walls and the bottom bar, with rounded outer corners.
    cairo_new_path(cr);
    cairo_move_to(cr, o / 2, 0);
    cairo_line_to(cr, o / 2, h - o / 2 - kOuterRadius);
    cairo_curve_to(cr, o / 2, h - o / 2 - kOuterRadius * 0.45, o / 2 + kOuterRadius * 0.45, h - o / 2,
                   o / 2 + kOuterRadius, h - o / 2);
    cairo_line_to(cr, w - o / 2 - kOuterRadius, h - o / 2);
    cairo_curve_to(cr, w - o / 2 - kOuterRadius * 0.45, h - o / 2, w - o / 2, h - o / 2 - kOuterRadius * 0.45,
                   w - o / 2, h - o / 2 - kOuterRadius);
    cairo_line_to(cr, w - o / 2, 0);
    cairo_close_path(cr);
    cairo_path_t* outer = cairo_copy_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, edge, 0, h);
    const Color a = lighten(kFrame, 0.1), b = darken(kFrame, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    wallRows(cr, 0, edge, false);
    cairo_save(cr);
    cairo_new_path(cr);
    openingPath(cr, -1, edge);
    cairo_close_path(cr);
    cairo_clip(cr);
    insideRows(cr, -1, edge + 1);
    cairo_restore(cr);
    cairo_new_path(cr);
    openingPath(cr, 0, edge);
    outline(cr, o);
    cairo_new_path(cr);
    // Outer edge: left side, bottom, right side (not the top, which joins the middle sheet).
    cairo_append_path(cr, outer);
    cairo_path_destroy(outer);
    cairo_save(cr);
    cairo_rectangle(cr, -1, 0.5, w + 2, h);
    cairo_clip(cr);
    outline(cr, o);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawTab(cairo_t* cr, double w, double h, const char* label, Color face, bool head) {
    double fx, fy, fw, fh;
    pillButton(cr, 1, 1, w - 2, h - 2, face, &fx, &fy, &fw, &fh);
    const double iconSize = fh * 0.74, ix = fx + fh * 0.44, iy = fy + fh / 2;
    shadowed(cr, 2, [&] {
        if (head) {
            const Point size = hero::frameSize(hero::Part::Head, "");
            const double k = iconSize / std::max(size.x, size.y) * 1.05;
            cairo_save(cr);
            cairo_translate(cr, ix - size.x * k / 2, iy - size.y * k / 2);
            cairo_scale(cr, k, k);
            hero::drawPart(cr, hero::Part::Head, "", hero::Face::Normal, size.x, size.y);
            cairo_restore(cr);
        } else {
            roundedPolygon(cr,
                           {{ix + iconSize * 0.12, iy - iconSize * 0.5},
                            {ix - iconSize * 0.3, iy + iconSize * 0.06},
                            {ix - iconSize * 0.02, iy + iconSize * 0.06},
                            {ix - iconSize * 0.14, iy + iconSize * 0.5},
                            {ix + iconSize * 0.3, iy - iconSize * 0.08},
                            {ix + iconSize * 0.02, iy - iconSize * 0.08}},
                           2);
            paint(cr, palette::kYellow, 2.5);
        }
    });
    TextStyle st;
    st.size = fh * 0.6;
    st.outlineWidth = 5;
    const double textLeft = ix + iconSize * 0.5 + 3, textRight = fx + fw - fh * 0.2;
    textFit(cr, label, (textLeft + textRight) / 2, iy, textRight - textLeft, st);
}

void drawTabGlow(cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.97, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.75, 0.2, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, 3);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        const double x = i < 2 ? 12 + i * 14 : w - 12 - (i - 2) * 14;
        icons::sparkle(cr, x, i % 2 == 0 ? 14 : h - 14, 16, palette::kWhite);
    }
}

void drawSlot(cairo_t* cr, double w, double h) {
    const double o = 3.5, lip = 6, r = 20;
    roundedRect(cr, o / 2, o / 2 + lip, w - o, h - o - lip, r);
    set(cr, darken(colors::kPanelFace, 0.45));
    cairo_fill_preserve(cr);
    outline(cr, o);
    cairo_new_path(cr);
    PanelLook look;
    look.face = colors::kPanelFace;
    look.border = colors::kPanelBorder;
    look.radius = r;
    look.borderWidth = 5;
    look.outline = o;
    look.bevel = 12;
    look.gloss = 0.14;
    stretchPanel(cr, 0, 0, w, h - lip, look);
    const double fh = h - lip;
    // Well behind the icon and a raised price pad on the right.
    roundedRect(cr, w * 0.05 - 8, 11, 116, fh - 22, 18);
    fill(cr, withAlpha(darken(colors::kPanelFace, 0.5), 0.45));
    const double px = w * 0.72, pw = w * 0.97 - px;
    roundedRect(cr, px, 12, pw, fh - 24, 16);
    paint(cr, lighten(colors::kPanelFace, 0.12), 2.5);
    roundedRect(cr, px + 10, 16, pw - 20, 8, 4);
    fill(cr, withAlpha(palette::kWhite, 0.2));
}

void drawBalance(cairo_t* cr, double w, double h) {
    const double r = h / 2 - 2;
    const double px = r * 0.9, ph = h * 0.7, py = (h - ph) / 2;
    roundedRect(cr, px, py, w - px - 2, ph, ph / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, py, 0, py + ph);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.08, 0.12, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.23, 0.52);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, kOutline);
    cairo_new_path(cr);
    roundedRect(cr, px + r, py + 4, w - px - r - 14, ph * 0.22, ph * 0.11);
    fill(cr, withAlpha(palette::kWhite, 0.16));
    coin(cr, r + 2, h / 2, r);
}

void drawBadge(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 3;
    ellipse(cr, w / 2, h / 2 + 1.5, r, r);
    fill(cr, withAlpha(palette::kOutline, 0.35));
    ellipse(cr, w / 2, h / 2, r, r);
    paint(cr, palette::kWhite, kOutline);
    ellipse(cr, w / 2, h / 2, r - 4, r - 4);
    shade(cr, palette::kRed);
    cairo_new_path(cr);
    gloss(cr, w / 2 - r * 0.25, h / 2 - r * 0.5, r * 0.45, r * 0.22, 0.45);
}

DrawFn captionButton(Color face, bool iconLeft) {
    return [face, iconLeft](cairo_t* cr, double w, double h) {
        double fx, fy, fw, fh;
        pillButton(cr, 0, 0, w, h, face, &fx, &fy, &fw, &fh);
        const double size = fh * 0.9;
        if (iconLeft)
            shadowed(cr, 2.5, [&] { icons::backArrow(cr, fx + fh * 0.62, fy + fh / 2, size * 0.85); });
        else
            shadowed(cr, 2.5, [&] { icons::coinHeap(cr, fx + fw - fh * 0.62, fy + fh / 2 + 1, size); });
    };
}

}  // namespace

ASSETGEN_ART(registerStoreSheet) {
    const char* sheet = "store.plist";
    addFrame(reg, sheet, "store_sheet_top.png", kScreenWidth, kTopHeight, drawSheetTop);
    addFrame(reg, sheet, "store_sheet_middle.png", kScreenWidth, kMiddleHeight, drawSheetMiddle, Edge::Extrude);
    addFrame(reg, sheet, "store_sheet_bottom.png", kScreenWidth, kBottomHeight, drawSheetBottom);
    addFrame(reg, sheet, "store_powers_tab.png", kTabWidth, kTabHeight,
             [](cairo_t* cr, double w, double h) { drawTab(cr, w, h, "POWERUPS", hex(0xFF8A2B), false); });
    addFrame(reg, sheet, "store_characters.png", kTabWidth, kTabHeight,
             [](cairo_t* cr, double w, double h) { drawTab(cr, w, h, "CHARACTERS", hex(0x2FB5A8), true); });
    addFrame(reg, sheet, "store_selected_tab.png", kTabGlowWidth, kTabGlowHeight, drawTabGlow);
    addFrame(reg, sheet, "store_slot.png", kSlotWidth, kSlotHeight, drawSlot);
    addFrame(reg, sheet, "store_back.png", kBackWidth, kButtonHeight, captionButton(palette::kBlueDark, true));
    addFrame(reg, sheet, "store_freecoins.png", kFreeWidth, kButtonHeight, captionButton(hex(0x2E9A2A), false));
    addFrame(reg, sheet, "store_coin.png", kCoinSize, kCoinSize,
             [](cairo_t* cr, double w, double h) { coin(cr, w / 2, h / 2, std::min(w, h) / 2 - 2.5, 2.5); });
    addFrame(reg, sheet, "store_coin_balace.png", kBalanceWidth, kBalanceHeight, drawBalance);
    addFrame(reg, sheet, "store_inventory.png", kBadgeSize, kBadgeSize, drawBadge);
}
