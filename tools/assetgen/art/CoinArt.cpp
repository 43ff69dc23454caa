// Coins, letters and the letter halo, all on "blixo.plist" (the tunnel draws them in one batch).
//
// A coin spins about its vertical axis: frame k (1..5) shows it turned by (k - 1) x 22.5
// degrees, so frame 1 faces the viewer and frame 5 shows the edge; the game plays 1-5 and then
// 4, 3, 2 mirrored. A turned coin is its face squeezed horizontally by cos(angle), with the
// rim's thickness showing as a darker band of sin(angle) x thickness on one side. The three
// kinds differ in outline as well as colour: gold is round, blue a rounded square gem-coin,
// red a chunky star.
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

constexpr double kCoinSize = 32;      // points; sets the coins' spacing and radius in the tunnel
constexpr double kCoinThickness = 5;  // points of rim seen edge-on
constexpr double kSmallLetter = 40;
constexpr double kBigLetter = 56;
constexpr double kHaloSize = 72;
constexpr double kSpinStepDeg = 22.5;

enum class CoinKind { Gold, Blue, Red };

struct CoinColors {
    Color face, rim, emblem;
};

CoinColors colorsOf(CoinKind k) {
    switch (k) {
        case CoinKind::Blue:
            return {palette::kBlue, palette::kBlueDark, hex(0xCFF2FF)};
        case CoinKind::Red:
            return {palette::kRed, palette::kRedDark, hex(0xFFE0E0)};
        default:
            return {palette::kGold, palette::kGoldDark, hex(0xFFF3B0)};
    }
}

// Adds the coin's outline, in a unit box (-1..1), to the path.
void coinOutline(cairo_t* cr, CoinKind k) {
    switch (k) {
        case CoinKind::Gold:
            ellipse(cr, 0, 0, 1, 1);
            break;
        case CoinKind::Blue:
            roundedRect(cr, -0.88, -0.88, 1.76, 1.76, 0.42);
            break;
        case CoinKind::Red: {
            std::vector<Point> pts;
            for (int i = 0; i < 10; ++i) {
                const double a = (-90 + i * 36) * M_PI / 180;
                const double r = i % 2 == 0 ? 1.05 : 0.62;
                pts.push_back({r * std::cos(a), r * std::sin(a) + 0.06});
            }
            blob(cr, pts, 0.35);
            break;
        }
    }
}

void coinEmblem(cairo_t* cr, CoinKind k, const CoinColors& c) {
    switch (k) {
        case CoinKind::Gold:
            ellipse(cr, 0, 0, 0.7, 0.7);
            cairo_set_line_width(cr, 0.09);
            set(cr, withAlpha(c.rim, 0.8));
            cairo_stroke(cr);
            star(cr, 0, 0.02, 0.45, 0.2, 5);
            fill(cr, c.emblem);
            break;
        case CoinKind::Blue:
            polygon(cr, {{0, -0.55}, {0.5, -0.1}, {0, 0.6}, {-0.5, -0.1}});
            fill(cr, c.emblem);
            polygon(cr, {{0, -0.55}, {0.5, -0.1}, {0, 0.05}, {-0.5, -0.1}});
            fill(cr, palette::kWhite);
            break;
        case CoinKind::Red:
            ellipse(cr, 0, 0.06, 0.3, 0.3);
            fill(cr, c.emblem);
            break;
    }
}

// Draws coin frame `frame` (1..5) into a size x size picture.
void drawCoin(cairo_t* cr, CoinKind kind, int frame, double size) {
    const CoinColors c = colorsOf(kind);
    const double angle = (frame - 1) * kSpinStepDeg * M_PI / 180;
    const double squeeze = std::cos(angle);
    const double radius = size / 2 - 2.5;
    const double lw = 2.2 / radius;
    const double band = std::sin(angle) * kCoinThickness / radius;
    cairo_save(cr);
    cairo_translate(cr, size / 2, size / 2);
    cairo_scale(cr, radius, radius);
    if (squeeze < 0.05) {
        // Edge-on: only the rim.
        roundedRect(cr, -kCoinThickness / radius / 2, -1, kCoinThickness / radius, 2, 0.15);
        paint(cr, c.rim, lw);
        cairo_restore(cr);
        return;
    }
    const double sx = squeeze * (1 - band / 2);
    // Rim: the outline swept from the back face to the front face, outlined as one solid.
    constexpr int kRimSteps = 8;
    for (int i = 0; i <= kRimSteps; ++i) {
        cairo_save(cr);
        cairo_translate(cr, -band / 2 + band * i / kRimSteps, 0);
        cairo_scale(cr, sx, 1);
        coinOutline(cr, kind);
        cairo_restore(cr);
    }
    paintUnion(cr, c.rim, lw);
    // Face.
    cairo_save(cr);
    cairo_translate(cr, band / 2, 0);
    cairo_scale(cr, sx, 1);
    coinOutline(cr, kind);
    paint(cr, c.face, lw / sx);
    coinEmblem(cr, kind, c);
    cairo_restore(cr);
    gloss(cr, band / 2 - 0.3 * sx, -0.4, 0.28 * sx, 0.18, 0.75);
    cairo_restore(cr);
}

Color letterColor(char letter) {
    switch (letter) {
        case 'b':
            return palette::kRed;
        case 'l':
            return hex(0xFF9A1F);
        case 'i':
            return palette::kGreen;
        case 'x':
            return palette::kBlue;
        default:
            return palette::kPurple;
    }
}

void drawLetter(cairo_t* cr, char letter, double size) {
    const double r = size / 2 - 2;
    // Glassy bubble so the letter reads on the dirt.
    ellipse(cr, size / 2, size / 2, r, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(size * 0.4, size * 0.35, 0, size / 2, size / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.98, 0.85, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.55, 0.9);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, size / 20);
    cairo_new_path(cr);
    const Color c = letterColor(letter);
    TextStyle st;
    st.size = size * 0.82;
    st.top = lighten(c, 0.35);
    st.bottom = darken(c, 0.15);
    st.outlineWidth = size / 9;
    const std::string s(1, static_cast<char>(letter - 'a' + 'A'));
    text(cr, s, size / 2, size / 2 + size * 0.02, st);
    gloss(cr, size * 0.36, size * 0.26, size * 0.16, size * 0.08, 0.8);
}

void drawHalo(cairo_t* cr, double size) {
    const double c = size / 2;
    glow(cr, c, c, c, hex(0xFFF2A0, 0.9));
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
        const double a = i * 2 * M_PI / kRays;
        const double w = 0.16;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + c * std::cos(a - w), c + c * std::sin(a - w));
        cairo_line_to(cr, c + c * std::cos(a + w), c + c * std::sin(a + w));
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, c * 0.2, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

/// Every frame of this file is on the main sheet.
void addFrame(Registry& reg, const std::string& name, double w, double h, DrawFn draw) {
    reg.addFrame("blixo.plist", name, w, h, std::move(draw));
}

}  // namespace

ASSETGEN_ART(registerCoinsAndLetters) {
    const struct {
        const char* base;
        CoinKind kind;
    } kinds[] = {{"ui_coin_normal", CoinKind::Gold}, {"ui_coin_blue", CoinKind::Blue}, {"ui_coin_red", CoinKind::Red}};
    for (const auto& k : kinds) {
        for (int frame = 1; frame <= 5; ++frame) {
            const CoinKind kind = k.kind;
            addFrame(reg, std::string(k.base) + std::to_string(frame) + ".png", kCoinSize, kCoinSize,
                     [kind, frame](cairo_t* cr, double w, double) { drawCoin(cr, kind, frame, w); });
        }
    }
    addFrame(reg, "ui_coin_normal.png", kCoinSize, kCoinSize,
             [](cairo_t* cr, double w, double) { drawCoin(cr, CoinKind::Gold, 1, w); });
    for (char letter : std::string("blixo")) {
        addFrame(reg, std::string("ui_") + letter + "_small.png", kSmallLetter, kSmallLetter,
                 [letter](cairo_t* cr, double w, double) { drawLetter(cr, letter, w); });
        addFrame(reg, std::string("ui_") + letter + "_big.png", kBigLetter, kBigLetter,
                 [letter](cairo_t* cr, double w, double) { drawLetter(cr, letter, w); });
    }
    addFrame(reg, "ui_halo.png", kHaloSize, kHaloSize, [](cairo_t* cr, double w, double) { drawHalo(cr, w); });
}
