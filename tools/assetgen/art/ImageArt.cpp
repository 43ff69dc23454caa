// Stand-alone images: the two dirt textures of the tunnel, the menu's sea, the splash screen
// and the engine credit logo.
//
// The dirt textures are scattered pebbles, clumps and roots over a base colour, placed by a
// fixed-seed generator. They are registered with wrap flags, so the renderer draws each one with
// copies shifted by one image size: whatever crosses an edge continues at the opposite edge and
// the texture repeats without a seam. Both are power-of-two sized because the game repeats them.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

constexpr double kDirtTile = 256;                       // dirt_tileable: 256 x 256 points
constexpr double kBackWidth = 1024, kBackHeight = 512;  // dirt_back: wider than the 640-point screen
constexpr double kWavesSize = 256;
constexpr double kSplashWidth = 640, kSplashHeight = 960;
constexpr double kLogoWidth = 220, kLogoHeight = 90;

// Small deterministic generator (32-bit LCG), so the images are the same on every run.
class Random {
public:
    explicit Random(std::uint32_t seed) : mState(seed) {}
    double next() {
        mState = mState * 1664525u + 1013904223u;
        return (mState >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t mState;
};

void image(Registry& reg, const std::string& name, double w, double h, bool wrapX, bool wrapY, DrawFn draw) {
    ImageDef def;
    def.name = name;
    def.width = w;
    def.height = h;
    def.wrapX = wrapX;
    def.wrapY = wrapY;
    def.draw = std::move(draw);
    reg.addImage(def);
}

// Speckled dirt over w x h; `tone` shifts everything darker for the back wall.
void dirt(cairo_t* cr, double w, double h, Color base, std::uint32_t seed, int pebbles, double tone) {
    Random rnd(seed);
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, base);
    const int clumps = static_cast<int>(w * h / 900);
    for (int i = 0; i < clumps; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(6, 18);
        ellipse(cr, x, y, r, r * rnd.range(0.5, 0.9));
        fill(cr, withAlpha(rnd.next() < 0.5 ? darken(base, 0.18) : lighten(base, 0.1), 0.45));
    }
    const int specks = static_cast<int>(w * h / 120);
    for (int i = 0; i < specks; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(0.8, 2.2);
        ellipse(cr, x, y, r, r);
        fill(cr, withAlpha(rnd.next() < 0.6 ? darken(base, 0.35) : lighten(base, 0.3), 0.7));
    }
    for (int i = 0; i < pebbles / 4; ++i) {  // roots
        double x = rnd.range(0, w), y = rnd.range(0, h);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 3; ++k) {
            const double nx = x + rnd.range(-22, 22), ny = y + rnd.range(8, 22);
            cairo_curve_to(cr, x + rnd.range(-8, 8), y + 6, nx, ny - 6, nx, ny);
            x = nx;
            y = ny;
        }
        set(cr, withAlpha(darken(base, 0.4), 0.8));
        cairo_set_line_width(cr, rnd.range(1.5, 3));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < pebbles; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(3, 9);
        const Color stone = darken(mix(palette::kStone, base, rnd.range(0.1, 0.5)), tone);
        ellipse(cr, x, y, r * rnd.range(1.0, 1.5), r);
        paint(cr, stone, 1.8);
        gloss(cr, x - r * 0.3, y - r * 0.35, r * 0.4, r * 0.25, 0.5);
    }
}

void drawDirtTile(cairo_t* cr, double w, double h) {
    dirt(cr, w, h, palette::kDirt, 0xD1A7u, 14, 0.0);
}

void drawDirtBack(cairo_t* cr, double w, double h) {
    dirt(cr, w, h, palette::kDirtBack, 0xBAC4u, 18, 0.45);
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, withAlpha(hex(0x1A0C06), 0.3));  // the back wall lies in the shade
    // Soft horizontal strata that continue across the vertical seam (a whole number of waves).
    for (int i = 0; i < 4; ++i) {
        const double y0 = h * (i + 0.5) / 4;
        cairo_move_to(cr, 0, y0);
        for (double x = 0; x <= w; x += 16) cairo_line_to(cr, x, y0 + 8 * std::sin(x / w * 6 * M_PI + i));
        set(cr, withAlpha(darken(palette::kDirtBack, 0.25), 0.35));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
}

void drawWaves(cairo_t* cr, double w, double h) {
    // Night sea: three bands of waves, each a whole number of periods across the width.
    const Color bands[] = {hex(0x2E5FB8), hex(0x224A99), hex(0x17367A)};
    const double tops[] = {0.12, 0.36, 0.62};
    for (int b = 0; b < 3; ++b) {
        const double y0 = h * tops[b];
        const int periods = 2 + b;
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w + 0.5; x += 2)
            cairo_line_to(cr, x, y0 + 9 * std::sin(x / w * periods * 2 * M_PI + b));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0 - 10, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, lighten(bands[b], 0.2).r, lighten(bands[b], 0.2).g,
                                         lighten(bands[b], 0.2).b);
        cairo_pattern_add_color_stop_rgb(g, 1, darken(bands[b], 0.4).r, darken(bands[b], 0.4).g,
                                         darken(bands[b], 0.4).b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Foam line on the crest.
        cairo_move_to(cr, 0, y0 + 9 * std::sin(b));
        for (double x = 0; x <= w + 0.5; x += 2)
            cairo_line_to(cr, x, y0 + 9 * std::sin(x / w * periods * 2 * M_PI + b));
        set(cr, withAlpha(hex(0xCFE8FF), 0.85 - b * 0.2));
        cairo_set_line_width(cr, 4 - b);
        cairo_stroke(cr);
    }
    // Moonlight glints.
    Random rnd(0x5EA5u);
    for (int i = 0; i < 18; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(h * 0.2, h * 0.9);
        roundedRect(cr, x, y, rnd.range(8, 20), 2.5, 1.2);
        fill(cr, withAlpha(palette::kWhite, 0.5));
    }
}

void drawSplash(cairo_t* cr, double w, double h) {
    // Sunburst on white, the hero in the middle, the title above.
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, palette::kWhite);
    const double cx = w / 2, cy = h * 0.56;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, w * 0.62, a, a + M_PI / 16);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.62);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.85, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.85, 0.3, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, cx - 150, cy - 210);
    assetgen::hero::drawStanding(cr, "", "", 300, 420);
    cairo_restore(cr);
    TextStyle st;
    st.size = 150;
    st.top = hex(0xFFE94A);
    st.bottom = hex(0xFF7A1F);
    st.outlineWidth = 16;
    st.letterSpacing = 4;
    textFit(cr, "BLIXO", cx, h * 0.2, w - 80, st);
}

void drawEngineLogo(cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 18);
    paint(cr, hex(0x3A3F4E), 3);
    // Gear.
    const double gx = 44, gy = h / 2;
    star(cr, gx, gy, 30, 22, 8, 0);
    paint(cr, palette::kGold, 2.5);
    ellipse(cr, gx, gy, 10, 10);
    paint(cr, hex(0x3A3F4E), 2.5);
    TextStyle small;
    small.size = 16;
    small.outlineWidth = 0;
    small.top = hex(0xC8D0E0);
    small.bottom = hex(0xC8D0E0);
    text(cr, "powered by", 144, 28, small);
    TextStyle big;
    big.size = 30;
    big.outlineWidth = 5;
    big.top = palette::kWhite;
    big.bottom = hex(0xBFE6FF);
    textFit(cr, "BLIXO 2D", 144, 58, 130, big);
}

}  // namespace

ASSETGEN_ART(registerImages) {
    image(reg, "dirt_tileable.png", kDirtTile, kDirtTile, true, true, drawDirtTile);
    image(reg, "dirt_back.png", kBackWidth, kBackHeight, false, true, drawDirtBack);
    image(reg, "waves.png", kWavesSize, kWavesSize, true, false, drawWaves);
    image(reg, "splashscreen.png", kSplashWidth, kSplashHeight, false, false, drawSplash);
    image(reg, "engine_logo.png", kLogoWidth, kLogoHeight, false, false, drawEngineLogo);
}
