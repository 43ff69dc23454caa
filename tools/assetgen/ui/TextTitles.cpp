// Title pictures on "ui_text.plist", set in the display font: "PAUSE" above the pause buttons,
// "OBJECTIVES" on a ribbon that sits across the top edge of the missions board, "WARNING!" for
// the leave-the-run question (drawn on the message box's yellow title box) and "SCORE" at the
// top of the game-over panel. Frames are cut close around the lettering because the screens
// place them by their edges and size backgrounds from them.
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/ui/UiPalette.h"
#include "tools/assetgen/ui/UiStyle.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using namespace assetgen::ui;

constexpr double kPauseWidth = 340, kPauseHeight = 110;
constexpr double kObjectivesWidth = 360, kObjectivesHeight = 58;
constexpr double kWarningWidth = 300, kWarningHeight = 76;
constexpr double kScoreWidth = 230, kScoreHeight = 84;
constexpr double kTilt = 4;  // degrees every other letter leans

TextStyle bigTitle(double size) {
    TextStyle st;
    st.size = size;
    st.top = colors::kTitleTop;
    st.bottom = colors::kTitleBottom;
    st.outlineWidth = size * 0.12;
    return st;
}

void drawPause(cairo_t* cr, double w, double h) {
    bouncyTitle(cr, "PAUSE", w / 2, h / 2 - 3, w - 12, bigTitle(h * 0.78), h * 0.06, kTilt, h * 0.04);
}

void drawScore(cairo_t* cr, double w, double h) {
    bouncyTitle(cr, "SCORE", w / 2, h / 2 - 3, w - 12, bigTitle(h * 0.76), h * 0.06, kTilt, h * 0.04);
}

void drawWarning(cairo_t* cr, double w, double h) {
    TextStyle st = bigTitle(h * 0.72);
    st.top = hex(0xFF7A5A);
    st.bottom = hex(0xC8102E);
    bouncyTitle(cr, "WARNING!", w / 2, h / 2 - 2, w - 10, st, h * 0.06, kTilt * 0.6, h * 0.02);
}

// A red ribbon with folded tails behind white lettering.
void drawObjectives(cairo_t* cr, double w, double h) {
    const double o = kOutline;
    const double tail = h * 0.7, bandTop = o / 2 + 1, bandBottom = h - h * 0.18;
    const Color red = hex(0xE8423A), redDark = hex(0x9E1F2A);
    for (double side : {-1.0, 1.0}) {
        const double outer = side < 0 ? o / 2 : w - o / 2, inner = side < 0 ? tail : w - tail;
        const double notch = side < 0 ? outer + h * 0.22 : outer - h * 0.22;
        polygon(cr, {{inner, bandTop + h * 0.18},
                     {outer, bandTop + h * 0.18},
                     {notch, (bandTop + h * 0.18 + h - o / 2) / 2},
                     {outer, h - o / 2},
                     {inner, h - o / 2}});
        paint(cr, redDark, o);
        // The fold where the tail tucks under the band.
        const double fold = side < 0 ? tail + h * 0.25 : w - tail - h * 0.25;
        polygon(cr, {{fold, bandBottom}, {inner, bandBottom}, {inner, h - o / 2}});
        paint(cr, darken(redDark, 0.35), o * 0.8);
    }
    const double bx = tail - h * 0.25, bw = w - 2 * bx;
    roundedRect(cr, bx, bandTop, bw, bandBottom - bandTop, 6);
    paint(cr, red, o);
    roundedRect(cr, bx + 8, bandTop + 4, bw - 16, (bandBottom - bandTop) * 0.28, 4);
    fill(cr, withAlpha(palette::kWhite, 0.22));
    TextStyle st;
    st.size = (bandBottom - bandTop) * 0.78;
    st.top = palette::kWhite;
    st.bottom = hex(0xFFE07A);
    st.outlineWidth = st.size * 0.16;
    title(cr, "OBJECTIVES", w / 2, (bandTop + bandBottom) / 2, bw - 24, st, 2.5);
}

}  // namespace

ASSETGEN_ART(registerTextTitles) {
    const char* sheet = "ui_text.plist";
    addFrame(reg, sheet, "pause_txt_pause.png", kPauseWidth, kPauseHeight, drawPause);
    addFrame(reg, sheet, "pause_txt_objectives.png", kObjectivesWidth, kObjectivesHeight, drawObjectives);
    addFrame(reg, sheet, "pause_txt_warning.png", kWarningWidth, kWarningHeight, drawWarning);
    addFrame(reg, sheet, "score.png", kScoreWidth, kScoreHeight, drawScore);
}
