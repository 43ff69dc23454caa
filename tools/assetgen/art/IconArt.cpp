// The application icon "blixo.png": the ragdoll hero tumbling down the shaft of the tunnel, the
// sky and the grass of the surface above him and coins below, on a rounded square.
//
// Drawn in a 256-point square and written at every icon size (48 to 256 pixels). So that it
// still reads at 48 pixels the picture keeps to a few large shapes: the hero fills the middle,
// the dark shaft behind him against light dirt walls gives the contrast, and the fine texture of
// the game's dirt images is left out (it would turn to noise at that size).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using assetgen::hero::Part;

constexpr double kSize = 256;      // points a side
constexpr double kMargin = 10;     // transparent border around the rounded square
constexpr double kCorner = 46;     // corner radius of the square
constexpr double kSkyBottom = 66;  // where the grass meets the dirt
constexpr double kShaftHalf = 54;  // half the width of the shaft
constexpr double kHeroScale = 50;  // points per metre of the hero
constexpr double kCoinSide = 34;   // points of a coin

/// The ragdoll's pose (radians, counter-clockwise): falling with his body tipped to the right,
/// the shoe braking on the left wall and the head nearly at the right one, the knee loose.
const std::map<Part, double>& fallingPose() {
    static const std::map<Part, double> pose = {
        {Part::LowerLeg, -1.2}, {Part::UpperLeg, -0.7}, {Part::Pelvis, -0.5},
        {Part::Torso, -0.45},   {Part::Neck, -0.2},     {Part::Head, 0.1},
    };
    return pose;
}

void drawPebbles(cairo_t* cr, double left, double right) {
    const Point pebbles[] = {{0.25, 0.2}, {0.7, 0.45}, {0.3, 0.72}, {0.62, 0.9}};
    for (const Point p : pebbles) {
        const double x = left + p.x * (right - left);
        const double y = kSkyBottom + p.y * (kSize - kSkyBottom);
        ellipse(cr, x, y, 9, 6.5);
        paint(cr, palette::kStone, 2.5);
    }
}

void drawCoin(const Registry& reg, cairo_t* cr, double cx, double cy) {
    const FrameDef* coin = reg.findFrame("ui_coin_normal.png");
    if (!coin) return;
    cairo_save(cr);
    cairo_translate(cr, cx - kCoinSide / 2, cy - kCoinSide / 2);
    cairo_scale(cr, kCoinSide / coin->width, kCoinSide / coin->height);
    coin->draw(cr, coin->width, coin->height);
    cairo_restore(cr);
    cairo_new_path(cr);
}

/// Draws the hero in `pose` centred on (cx, cy), the body origins' box scaled to kHeroScale.
void drawHero(cairo_t* cr, const std::map<Part, double>& pose, hero::Face face, double cx, double cy) {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const auto& entry : hero::posedOrigins(pose)) {
        left = std::min(left, entry.second.x);
        right = std::max(right, entry.second.x);
        bottom = std::min(bottom, entry.second.y);
        top = std::max(top, entry.second.y);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, kHeroScale, kHeroScale);
    cairo_translate(cr, -(left + right) / 2, (bottom + top) / 2);
    hero::drawPosed(cr, pose, face);
    cairo_restore(cr);
}

void drawIcon(cairo_t* cr, double w, double h) {
    const Registry& reg = Registry::instance();
    const double mid = w / 2;
    roundedRect(cr, kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin, kCorner);
    cairo_path_t* square = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Dirt walls, then the darker shaft between them, widening a little towards the bottom.
    cairo_rectangle(cr, 0, kSkyBottom, w, h - kSkyBottom);
    fill(cr, palette::kDirt);
    drawPebbles(cr, 0, mid - kShaftHalf);
    drawPebbles(cr, mid + kShaftHalf, w);
    polygon(cr, {{mid - kShaftHalf, kSkyBottom},
                 {mid + kShaftHalf, kSkyBottom},
                 {mid + kShaftHalf + 10, h},
                 {mid - kShaftHalf - 10, h}});
    cairo_pattern_t* depth = cairo_pattern_create_linear(0, kSkyBottom, 0, h);
    cairo_pattern_add_color_stop_rgb(depth, 0, palette::kDirtBack.r, palette::kDirtBack.g, palette::kDirtBack.b);
    const Color deep = darken(palette::kDirtBack, 0.55);
    cairo_pattern_add_color_stop_rgb(depth, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, depth);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(depth);
    outline(cr, 4);
    cairo_new_path(cr);
    // Sky and the grass edge of the surface.
    cairo_rectangle(cr, 0, 0, w, kSkyBottom);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kSkyBottom);
    cairo_pattern_add_color_stop_rgb(sky, 0, palette::kSkyHigh.r, palette::kSkyHigh.g, palette::kSkyHigh.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, palette::kSky.r, palette::kSky.g, palette::kSky.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    for (const double side : {-1.0, 1.0}) {
        const double inner = mid + side * kShaftHalf, outer = mid + side * (w / 2);
        polygon(cr,
                {{inner, kSkyBottom + 4}, {inner, kSkyBottom - 10}, {outer, kSkyBottom - 14}, {outer, kSkyBottom + 4}});
        paint(cr, palette::kGrass, 3.5);
    }
    // Coins falling with him, then speed lines above him and the hero himself.
    drawCoin(reg, cr, mid + 28, 200);
    drawCoin(reg, cr, mid + 12, 232);
    for (const double x : {mid - 34, mid - 14}) {
        cairo_move_to(cr, x, 76);
        cairo_line_to(cr, x, 112);
        outline(cr, 5, withAlpha(palette::kWhite, 0.6));
        cairo_new_path(cr);
    }
    drawHero(cr, fallingPose(), hero::Face::Normal, mid + 4, 158);
    cairo_restore(cr);
    // Rim light and outline of the square.
    cairo_append_path(cr, square);
    outline(cr, 7);
    cairo_new_path(cr);
    cairo_path_destroy(square);
}

}  // namespace

ASSETGEN_ART(registerApplicationIcon) {
    ImageDef icon;
    icon.name = "blixo.png";
    icon.width = kSize;
    icon.height = kSize;
    icon.draw = drawIcon;
    reg.addIcon(icon);
}
