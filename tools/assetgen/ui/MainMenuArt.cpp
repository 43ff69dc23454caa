// The main menu's night landscape on "mainmenu.plist": the sky, two twinkling stars, the moon,
// the cliff the buttons stand on, the title logo and the two caption buttons.
//
// The menu stacks, from the back: the sky (anchored at the bottom and stretched to the window),
// the stars, the sea ("waves.png", 256 points high, tiled along the bottom), the moon, the cliff
// (its foot 0.4 of the sea's height above the bottom, in front of the sea), the logo at the top
// and the buttons on the cliff face: play at 0.6 of the cliff's height, scores and options beside
// it, store and more games below. The cliff is tall enough that the lowest button clears the best
// score line at the bottom; its outline dips on the right so the moon, centred on the cliff
// frame's top edge, stands clear in the sky. The sky carries a faint field of fixed stars, the
// horizon glow and a strip of distant sea above the waves, with the moon's reflection.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/ui/UiIcons.h"
#include "tools/assetgen/ui/UiPalette.h"
#include "tools/assetgen/ui/UiStyle.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using namespace assetgen::ui;

constexpr double kScreenWidth = 640;
constexpr double kBackHeight = 960;
constexpr double kHorizon = 700;            // sky frame y of the horizon (260 points above the bottom)
constexpr double kMoonX = 640 - 0.9 * 120;  // where the menu puts the moon's centre
constexpr double kCliffHeight = 560;
constexpr double kMoonSize = 120, kMoonRadius = 40;
constexpr double kStarSmall = 24, kStarBig = 40;
constexpr double kLogoWidth = 520, kLogoHeight = 200;
constexpr double kStoreWidth = 260, kStoreHeight = 96;
constexpr double kMoreWidth = 320, kMoreHeight = 90;
constexpr int kSkyStars = 140;
constexpr double kGrassDepth = 18, kGrassScallop = 9, kGrassStep = 26;

constexpr Color kRock = hex(0x464C7E);
constexpr Color kRockDark = hex(0x2E3260);
constexpr Color kSoil = hex(0x5B3C52);
constexpr Color kGrassNight = hex(0x2F8A5E);
constexpr Color kMoonlight = hex(0xFFF6C8);

// Fixed-seed generator so the pictures are the same on every run.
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

void verticalGradient(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Color>>& stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawBack(cairo_t* cr, double w, double h) {
    // The glow low in the sky sits where the cliff's top cuts the sky off (about 400 points
    // above the bottom of the window).
    cairo_rectangle(cr, 0, 0, w, kHorizon);
    verticalGradient(cr, 0, kHorizon,
                     {{0, colors::kNightTop},
                      {0.42, hex(0x1E2A6E)},
                      {0.62, colors::kNightLow},
                      {0.76, hex(0x7A52A6)},
                      {1, hex(0x9A62A8)}});
    // Faint clouds of light in the sky.
    glow(cr, w * 0.22, h * 0.3, 260, hex(0x6A4FC0, 0.16));
    glow(cr, w * 0.8, h * 0.12, 200, hex(0x3F7BD8, 0.14));
    glow(cr, kMoonX, kHorizon - 300, 240, hex(0xFFE6A0, 0.12));
    Random rnd(0xB11C0u);
    for (int i = 0; i < kSkyStars; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, kHorizon - 30), r = rnd.range(0.7, 1.9);
        const double a = rnd.range(0.25, 0.85) * (1 - y / kHorizon * 0.6);
        ellipse(cr, x, y, r, r);
        fill(cr, withAlpha(kMoonlight, a));
    }
    // The far sea between the horizon and the waves, with the moon's reflection.
    cairo_rectangle(cr, 0, kHorizon, w, h - kHorizon);
    verticalGradient(cr, kHorizon, h, {{0, hex(0x4A4F9E)}, {0.2, hex(0x2B4A9A)}, {1, hex(0x17367A)}});
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, w, kHorizon);
    set(cr, withAlpha(hex(0xC8B8FF), 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 26; ++i) {
        const double y = kHorizon + 4 + i * 2.6, spread = 10 + i * 2.2;
        const double x = kMoonX + rnd.range(-spread, spread), len = rnd.range(6, 16) * (1 - i / 40.0);
        roundedRect(cr, x - len / 2, y, len, 1.6, 0.8);
        fill(cr, withAlpha(kMoonlight, 0.65 - i * 0.018));
    }
}

void drawStar(cairo_t* cr, double w, double h, bool big) {
    const double c = w / 2;
    glow(cr, c, h / 2, c, hex(0xFFF2B0, big ? 0.55 : 0.45));
    icons::sparkle(cr, c, h / 2, w * (big ? 0.95 : 0.9), kMoonlight);
    if (big) {
        ellipse(cr, c, h / 2, w * 0.07, w * 0.07);
        fill(cr, palette::kWhite);
    }
}

void drawMoon(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    glow(cr, cx, cy, w / 2, hex(0xFFF0B0, 0.5));
    ellipse(cr, cx, cy, kMoonRadius, kMoonRadius);
    paint(cr, hex(0xFFEFA8), kOutline);
    // Craters, then the shadowed side away from the sun.
    struct Crater {
        double x, y, r;
    };
    for (const Crater& k : {Crater{-14, -12, 8}, Crater{12, 8, 10}, Crater{-10, 16, 5}, Crater{16, -16, 4}}) {
        ellipse(cr, cx + k.x, cy + k.y, k.r, k.r);
        fill(cr, withAlpha(hex(0xD9B85A), 0.55));
        ellipse(cr, cx + k.x + k.r * 0.2, cy + k.y + k.r * 0.25, k.r * 0.75, k.r * 0.7);
        fill(cr, withAlpha(hex(0xFFF8D0), 0.4));
    }
    cairo_save(cr);
    ellipse(cr, cx, cy, kMoonRadius - 1, kMoonRadius - 1);
    cairo_clip(cr);
    ellipse(cr, cx + kMoonRadius * 0.55, cy + kMoonRadius * 0.35, kMoonRadius * 1.05, kMoonRadius * 1.05);
    ellipse(cr, cx + kMoonRadius * 0.2, cy, kMoonRadius * 1.2, kMoonRadius * 1.2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, withAlpha(hex(0xC8953A), 0.3));
    cairo_restore(cr);
    ellipse(cr, cx, cy, kMoonRadius, kMoonRadius);
    outline(cr, kOutline);
    cairo_new_path(cr);
    gloss(cr, cx - 14, cy - 20, 14, 8, 0.6);
}

// Outline of the cliff's top, left to right (frame points, y down).
std::vector<Point> cliffTop() {
    return {{-4, 150},  {26, 112},  {58, 98},   {92, 100},  {124, 120}, {190, 132},
            {300, 126}, {400, 130}, {450, 136}, {510, 158}, {570, 180}, {644, 200}};
}

// Height of the cliff's top at x: the outline points joined by smooth steps.
double topY(double x) {
    const std::vector<Point> top = cliffTop();
    if (x <= top.front().x) return top.front().y;
    for (std::size_t k = 1; k < top.size(); ++k) {
        if (x <= top[k].x) {
            const double t = (x - top[k - 1].x) / (top[k].x - top[k - 1].x);
            return top[k - 1].y + (top[k].y - top[k - 1].y) * (3 * t * t - 2 * t * t * t);
        }
    }
    return top.back().y;
}

void cliffPath(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, h + 4);
    for (double x = -4; x <= w + 4; x += 2) cairo_line_to(cr, x, topY(x));
    cairo_line_to(cr, w + 4, h + 4);
    cairo_close_path(cr);
}

// The grass cap: from the top edge down to a scalloped lower edge.
void grassPath(cairo_t* cr, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, -4, topY(-4) - 2);
    for (double x = -4; x <= w + 4; x += 2) cairo_line_to(cr, x, topY(x) - 2);
    for (double x = w + 4; x >= -4; x -= 2)
        cairo_line_to(cr, x, topY(x) + kGrassDepth + kGrassScallop * std::fabs(std::sin(x * M_PI / kGrassStep)));
    cairo_close_path(cr);
}

void drawLighthouse(cairo_t* cr) {
    const double x = 64, base = 104, top = 26;
    // Beam sweeping to the left.
    cairo_move_to(cr, x, top + 8);
    cairo_line_to(cr, -4, top - 18);
    cairo_line_to(cr, -4, top + 40);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glow(cr, x, top + 8, 30, hex(0xFFF2A0, 0.7));
    polygon(cr, {{x - 14, base}, {x - 9, top + 18}, {x + 9, top + 18}, {x + 14, base}});
    paint(cr, palette::kWhite, 2.5);
    cairo_new_path(cr);
    polygon(cr, {{x - 14, base}, {x - 9, top + 18}, {x + 9, top + 18}, {x + 14, base}});
    inside(cr, [&] {
        for (double y = top + 30; y < base; y += 22) {
            cairo_rectangle(cr, x - 20, y, 40, 10);
            fill(cr, palette::kRed);
        }
    });
    polygon(cr, {{x - 14, base}, {x - 9, top + 18}, {x + 9, top + 18}, {x + 14, base}});
    outline(cr, 2.5);
    cairo_new_path(cr);
    roundedRect(cr, x - 8, top + 4, 16, 14, 3);
    paint(cr, hex(0xFFE66A), 2.5);
    polygon(cr, {{x - 11, top + 5}, {x, top - 6}, {x + 11, top + 5}});
    paint(cr, palette::kRed, 2.5);
    roundedRect(cr, x - 13, top + 17, 26, 5, 2);
    paint(cr, hex(0x3A3F4E), 2);
}

void drawMine(cairo_t* cr) {
    const double x = 560, y = 300, w = 70, h = 80;
    roundedRect(cr, x, y, w, h + 10, 30);
    fill(cr, hex(0x14122E));
    // Timber frame.
    for (double px : {x - 4, x + w - 6}) {
        roundedRect(cr, px, y + 10, 10, h, 2);
        paint(cr, palette::kShoe, 2.5);
    }
    roundedRect(cr, x - 10, y + 4, w + 20, 12, 3);
    paint(cr, hex(0x9A5B32), 2.5);
    // A lamp by the entrance.
    glow(cr, x + w / 2, y + 32, 22, hex(0xFFD27A, 0.6));
    ellipse(cr, x + w / 2, y + 32, 5, 6);
    paint(cr, hex(0xFFE66A), 2);
}

void drawCliff(cairo_t* cr, double w, double h) {
    cliffPath(cr, w, h);
    cairo_path_t* body = cairo_copy_path(cr);
    verticalGradient(cr, 90, h, {{0, kSoil}, {0.12, kRock}, {0.7, kRockDark}, {1, hex(0x1E2148)}});
    Random rnd(0xC11FFu);
    cairo_new_path(cr);
    cairo_append_path(cr, body);
    inside(cr, [&] {
        // Strata across the face, stones and cracks.
        for (int i = 0; i < 9; ++i) {
            const double y0 = 190 + i * 44 + rnd.range(-6, 6);
            cairo_move_to(cr, -10, y0);
            for (double x = 0; x <= w + 20; x += 40) cairo_line_to(cr, x, y0 + 7 * std::sin(x / 90 + i * 1.7));
            set(cr, withAlpha(hex(0x6A70A8), 0.35));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 26; ++i) {
            const double x = rnd.range(0, w), y = rnd.range(180, h - 20), r = rnd.range(7, 15);
            blob(cr, {{x - r, y},
                      {x - r * 0.3, y - r * 0.7},
                      {x + r * 0.8, y - r * 0.5},
                      {x + r, y + r * 0.3},
                      {x, y + r * 0.6}});
            set(cr, withAlpha(hex(0x5C6298), 0.55));
            cairo_fill_preserve(cr);
            set(cr, withAlpha(hex(0x1E2148), 0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 6; ++i) {
            const double x = rnd.range(30, w - 30), y = rnd.range(200, h - 60);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rnd.range(-10, 10), y + 14);
            cairo_line_to(cr, x + rnd.range(-14, 14), y + 30);
            set(cr, withAlpha(hex(0x14122E), 0.6));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        // Glinting gems in the rock.
        const Color gems[] = {palette::kBlue, palette::kPink, palette::kGreen, palette::kGold};
        for (int i = 0; i < 7; ++i) {
            const double x = rnd.range(20, w - 20), y = rnd.range(230, h - 40), s = rnd.range(6, 9);
            polygon(cr, {{x, y - s}, {x + s * 0.8, y}, {x, y + s}, {x - s * 0.8, y}});
            paint(cr, gems[i % 4], 2);
        }
        // Moonlight on the right side of the face.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.55, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.75, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.75, 0.16);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Wet foot in the sea.
        cairo_rectangle(cr, 0, h - 50, w, 50);
        verticalGradient(cr, h - 50, h, {{0, withAlpha(hex(0x0E1C4A), 0)}, {1, withAlpha(hex(0x0E1C4A), 0.7)}});
    });
    // Grass along the top, vines with flowers hanging from it, and tufts.
    for (int i = 0; i < 7; ++i) {
        const double x = 40 + i * 90 + rnd.range(-20, 20), y = topY(x) + kGrassDepth;
        const double len = rnd.range(26, 58);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 7, y + len * 0.4, x - 7, y + len * 0.7, x + 2, y + len);
        set(cr, palette::kOutline);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        set(cr, darken(kGrassNight, 0.1));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        ellipse(cr, x + 2, y + len, 4.5, 4.5);
        paint(cr, i % 2 ? palette::kPink : palette::kYellow, 1.5);
    }
    grassPath(cr, w);
    cairo_path_t* grass = cairo_copy_path(cr);
    verticalGradient(cr, 90, 230, {{0, lighten(kGrassNight, 0.2)}, {1, darken(kGrassNight, 0.35)}});
    cairo_append_path(cr, grass);
    outline(cr, kOutline);
    cairo_new_path(cr);
    cairo_path_destroy(grass);
    cairo_move_to(cr, -4, topY(-4) + 2);
    for (double x = -4; x <= w + 4; x += 2) cairo_line_to(cr, x, topY(x) + 2);
    set(cr, withAlpha(hex(0xB8F0A0), 0.7));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        const double x = 14 + i * 54 + rnd.range(-10, 10), y = topY(x) - 1;
        blob(cr, {{x - 9, y + 2}, {x - 6, y - 8}, {x - 1, y - 3}, {x + 3, y - 11}, {x + 6, y - 4}, {x + 10, y + 2}},
             0.5);
        paint(cr, lighten(kGrassNight, 0.1), 2);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, body);
    cairo_save(cr);
    cairo_rectangle(cr, -10, 0, w + 20, h - 1);
    cairo_clip(cr);
    outline(cr, kOutline);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_path_destroy(body);
    drawLighthouse(cr);
    drawMine(cr);
    // Foam where the sea meets the rock.
    for (double x = -10; x < w + 10; x += 26) {
        const double r = rnd.range(10, 16);
        ellipse(cr, x, h - 4 + rnd.range(-3, 3), r, r * 0.55);
        fill(cr, withAlpha(hex(0xDDEBFF), 0.85));
    }
}

void drawLogo(cairo_t* cr, double w, double h) {
    const std::string word = "BLIXO";
    const Color letters[] = {palette::kRed, hex(0xFF9A1F), palette::kGreen, palette::kBlue, palette::kPurple};
    const double size = h * 0.86, outlineWidth = size * 0.1, drop = size * 0.05, gap = size * 0.02;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 1, h / w);
    glow(cr, 0, 0, w / 2 - 2, hex(0xFFF2B0, 0.22));
    cairo_restore(cr);
    TextStyle st;
    st.size = size;
    st.outlineWidth = outlineWidth;
    std::vector<double> widths;
    double total = 0;
    for (char c : word) {
        widths.push_back(measureText(cr, std::string(1, c), st).x - outlineWidth);
        total += widths.back();
    }
    total += gap * static_cast<double>(word.size() - 1) + outlineWidth;
    const double k = std::min(1.0, (w - 30) / total);
    double x = w / 2 - total * k / 2 + outlineWidth * k / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        TextStyle ls = st;
        ls.size *= k;
        ls.outlineWidth *= k;
        ls.top = lighten(letters[i], 0.45);
        ls.bottom = darken(letters[i], 0.1);
        const double lw = widths[i] * k;
        const double lift = (i % 2 == 0 ? -1 : 1) * h * 0.035;
        cairo_save(cr);
        cairo_translate(cr, x + lw / 2, h / 2 + lift);
        cairo_rotate(cr, (i % 2 == 0 ? -5.0 : 5.0) * M_PI / 180);
        title(cr, std::string(1, word[i]), 0, 0, w, ls, drop * k);
        cairo_restore(cr);
        x += lw + gap * k;
    }
    icons::sparkle(cr, w * 0.08, h * 0.2, 30, palette::kWhite);
    icons::sparkle(cr, w * 0.93, h * 0.78, 24, palette::kWhite);
    icons::sparkle(cr, w * 0.86, h * 0.12, 18, kMoonlight);
}

void drawStoreButton(cairo_t* cr, double w, double h) {
    double fx, fy, fw, fh;
    pillButton(cr, 0, 0, w, h, palette::kPurple, &fx, &fy, &fw, &fh);
    shadowed(cr, 2.5, [&] { icons::cart(cr, fx + fh * 0.78, fy + fh / 2, fh * 0.95); });
}

void drawMoreGamesButton(cairo_t* cr, double w, double h) {
    double fx, fy, fw, fh;
    pillButton(cr, 0, 0, w, h, hex(0xFFE27A), &fx, &fy, &fw, &fh);
    for (double x : {fx + fh * 0.3, fx + fw - fh * 0.3}) {
        star(cr, x, fy + fh / 2, fh * 0.18, fh * 0.08, 5);
        paint(cr, hex(0xFF7A3A), 2.5);
    }
}

}  // namespace

ASSETGEN_ART(registerMainMenu) {
    const char* sheet = "mainmenu.plist";
    addFrame(reg, sheet, "main_back.png", kScreenWidth, kBackHeight, drawBack);
    addFrame(reg, sheet, "main_star1.png", kStarSmall, kStarSmall,
             [](cairo_t* cr, double w, double h) { drawStar(cr, w, h, false); });
    addFrame(reg, sheet, "main_star2.png", kStarBig, kStarBig,
             [](cairo_t* cr, double w, double h) { drawStar(cr, w, h, true); });
    addFrame(reg, sheet, "main_moon.png", kMoonSize, kMoonSize, drawMoon);
    addFrame(reg, sheet, "main_cliff.png", kScreenWidth, kCliffHeight, drawCliff);
    addFrame(reg, sheet, "main_logo.png", kLogoWidth, kLogoHeight, drawLogo);
    addFrame(reg, sheet, "main_btn_store.png", kStoreWidth, kStoreHeight, drawStoreButton);
    addFrame(reg, sheet, "main_btn_moregames.png", kMoreWidth, kMoreHeight, drawMoreGamesButton);
}
