// Light effects of the run on "blixo.plist": the head-hit flash (five frames), the particle
// textures (white, so the particle presets can tint them) and the magnet glow. The flash grows
// from a hot white star to a ring of flying sparks and fades: frame k uses t = k / 4 for its
// size, ring radius and opacity.
#include <cmath>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

constexpr double kHitSize = 48;
constexpr double kParticleSize = 32;
constexpr double kMagnetSize = 88;
// Sets both the number of registered frames and the time scale in drawHit(); it must be at least
// 2, since that scale divides by one less.
constexpr int kHitFrames = 5;

/// Every frame of this file is on the main sheet.
void addFrame(Registry& reg, const std::string& name, double w, double h, DrawFn draw) {
    reg.addFrame("blixo.plist", name, w, h, std::move(draw));
}

void drawHit(cairo_t* cr, int frame, double size) {
    const double t = static_cast<double>(frame) / (kHitFrames - 1);
    const double c = size / 2;
    // Squaring t holds the early frames bright and drops the late ones: 1 at frame 0, 0.81 at
    // frame 2, 0.25 at frame 4.
    const double fade = 1.0 - 0.75 * t * t;
    glow(cr, c, c, c * (0.5 + 0.5 * t), hex(0xFFF4B0, 0.9 * fade));
    // Burst star, biggest in the middle frames.
    const double burst = c * (0.55 + 0.4 * std::sin(std::min(1.0, t * 1.6) * M_PI * 0.5)) * (1 - 0.5 * t);
    // In the 48-point picture the burst radius runs 13.2, 16.5, 16.7, 14.25 over frames 0 to 3.
    // The last frame has no star, leaving just the glow and sparks.
    if (frame < kHitFrames - 1) {
        // Tips are 45 degrees apart, so 11 degrees per frame reads as a slow turn.
        star(cr, c, c, burst, burst * 0.42, 8, -90 + frame * 11);
        cairo_set_source_rgba(cr, 1, 0.85, 0.25, fade);
        cairo_fill_preserve(cr);
        set(cr, withAlpha(hex(0xE0701A), fade));
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The white core uses the same rotation, so its tips line up with those of the larger
        // star.
        star(cr, c, c, burst * 0.6, burst * 0.3, 8, -90 + frame * 11);
        cairo_set_source_rgba(cr, 1, 1, 1, fade);
        cairo_fill(cr);
    }
    // Sparks flying out.
    constexpr int kSparks = 8;
    for (int i = 0; i < kSparks; ++i) {
        // The half step puts the first spark at 22.5 degrees, with the others 45 degrees apart.
        const double a = (i + 0.5) * 2 * M_PI / kSparks;
        const double r0 = c * (0.35 + 0.55 * t), r1 = r0 + c * 0.22 * (1 - 0.4 * t);
        cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
        // The limit leaves 2 points for the round cap, at most 1.6 in radius, so no spark is cut
        // by the picture's edge. It takes effect in the last frame, where r1 would be 24.8 against
        // a limit of 22.
        cairo_line_to(cr, c + std::min(r1, c - 2) * std::cos(a), c + std::min(r1, c - 2) * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.2 * (1 - 0.5 * t));
    cairo_set_source_rgba(cr, 1, 1, 0.85, fade);
    // All the sparks share one path and are stroked together, thinning from 3.2 to 1.6 points over
    // the flash.
    cairo_stroke(cr);
}

void drawSparkle(cairo_t* cr, double size) {
    const double c = size / 2;
    glow(cr, c, c, c, hex(0xFFFFFF, 0.7));
    star(cr, c, c, c * 0.95, c * 0.16, 4, -90);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    // The second star is turned by 45 degrees and about half as long, so its tips fall between the
    // main ones.
    star(cr, c, c, c * 0.5, c * 0.12, 4, -45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

void drawPuff(cairo_t* cr, double size) {
    const double c = size / 2;
    // Lobe centres are fractions of the half size. The farthest lobe reaches about 0.81 of it, so
    // the soft edges end inside the picture.
    const Point lobes[] = {{0, 0}, {-0.35, 0.1}, {0.35, 0.12}, {0.05, -0.32}, {-0.2, -0.2}, {0.25, -0.18}};
    for (const Point& l : lobes) {
        // The lobe at the exact centre is the larger one and is drawn first; the others overlap
        // it, and their slightly grey edges give the puff its relief.
        const double r = c * (l.x == 0 && l.y == 0 ? 0.62 : 0.44);
        cairo_pattern_t* g = cairo_pattern_create_radial(c + l.x * c, c + l.y * c, 0, c + l.x * c, c + l.y * c, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.95, 0.95, 0.95, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.9, 0.9, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, c + l.x * c, c + l.y * c, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void drawMagnetGlow(cairo_t* cr, double size) {
    const double c = size / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.55, 0.9, 1.0, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.55, 0.9, 1.0, 0.25);
    // Opacity peaks at 0.8 of the radius and falls to nothing at the edge, which makes a ring with
    // a nearly clear middle.
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.7, 0.95, 1.0, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.9, 0.55, 0.85, 1.0, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.4, 0.7, 1.0, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, c, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Little sparks on the ring.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.3;
        // The sparks sit on that brightest radius, 35.2 points from the centre of an 88-point
        // picture; with tips of 4.5 they reach 39.7, inside the 44 available.
        const double x = c + 0.8 * c * std::cos(a), y = c + 0.8 * c * std::sin(a);
        star(cr, x, y, 4.5, 1.2, 4, 0);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

ASSETGEN_ART(registerRunEffects) {
    // The frame number is captured by value, so each callback keeps its own and does not refer to
    // the loop variable.
    for (int i = 0; i < kHitFrames; ++i)
        addFrame(reg, "ui_hit_head_" + std::to_string(i) + ".png", kHitSize, kHitSize,
                 [i](cairo_t* cr, double w, double) { drawHit(cr, i, w); });
    addFrame(reg, "ui_sparkle.png", kParticleSize, kParticleSize,
             [](cairo_t* cr, double w, double) { drawSparkle(cr, w); });
    addFrame(reg, "ui_puff.png", kParticleSize, kParticleSize, [](cairo_t* cr, double w, double) { drawPuff(cr, w); });
    addFrame(reg, "ui_magnet_effect.png", kMagnetSize, kMagnetSize,
             [](cairo_t* cr, double w, double) { drawMagnetGlow(cr, w); });
}
