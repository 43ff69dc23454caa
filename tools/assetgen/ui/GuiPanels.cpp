// The stretchable panels and the small mission pieces on "gui.plist".
//
// Four frames are nine-slice images whose centre rectangles the widget factory fixes (in
// points): "ui_custom_button.png" 20,20,1,1, "go_shadebox.png" 18,12,1,1,
// "go_objective_slot.png" 40,40,1,1 and "go_obj_back.png" 30,26,1,1. Each is as wide and tall
// as its centre rectangle mirrored (2x + 1, rounded up to the even sizes the sheets use), and
// every rounded corner, bevel and gloss stays well inside the fixed corners, so the stretched
// middle row and column are plain and the panels can take any size. Their edges are extruded
// into the sheet padding so filtering at the seams samples the panel itself.
//
// The tinted box ("go_shadebox.png") is drawn in light greys: the game colours it (blue behind
// the scores, yellow behind message titles, green as the selection glow), and a light base
// keeps those colours true while its bevel still shows.
#include <cmath>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/ui/UiPalette.h"
#include "tools/assetgen/ui/UiStyle.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using namespace assetgen::ui;

// Nine-slice centre rectangles (x, y; 1 x 1) and the frame sizes they give.
constexpr double kButtonCentre = 20;
constexpr double kShadeCentreX = 18, kShadeCentreY = 12;
constexpr double kSlotCentre = 40;
constexpr double kBackCentreX = 30, kBackCentreY = 26;
constexpr double mirrored(double centre) {
    return 2 * centre + 1;
}

constexpr double kCheckboxSize = 56;
constexpr double kCheckWidth = 64, kCheckHeight = 60;
constexpr double kObjectiveCoin = 48;

// The caption button: a face on a darker lip, both outlined, a gold band around the face.
void drawCaptionButton(cairo_t* cr, double w, double h) {
    const double o = kOutline;
    const double lip = 5;
    const double r = 12;
    roundedRect(cr, o / 2, o / 2 + lip, w - o, h - o - lip, r);
    set(cr, darken(colors::kButtonFace, 0.45));
    cairo_fill_preserve(cr);
    outline(cr, o);
    cairo_new_path(cr);
    PanelLook look;
    look.face = colors::kButtonFace;
    look.border = colors::kButtonBorder;
    look.radius = r;
    look.borderWidth = 4;
    look.outline = o;
    look.highlight = 0.4;
    look.shadow = 0.3;
    look.bevel = 8;
    look.gloss = 0.28;
    stretchPanel(cr, 0, 0, w, h - lip, look);
}

void drawShadeBox(cairo_t* cr, double w, double h) {
    PanelLook look;
    look.face = hex(0xEDEDED);
    look.radius = 8;
    look.outline = 2.5;
    look.highlight = 0.8;
    look.shadow = 0.22;
    look.bevel = 7;
    look.gloss = 0.45;
    stretchPanel(cr, 0, 0, w, h, look);
}

void drawSlot(cairo_t* cr, double w, double h) {
    PanelLook look;
    look.face = colors::kPanelFace;
    look.border = colors::kPanelBorder;
    look.radius = 18;
    look.borderWidth = 6;
    look.outline = 3.5;
    look.highlight = 0.35;
    look.shadow = 0.3;
    look.bevel = 12;
    look.gloss = 0.16;
    stretchPanel(cr, 0, 0, w, h, look);
}

void drawObjectivesBack(cairo_t* cr, double w, double h) {
    PanelLook look;
    look.face = colors::kFrameFace;
    look.border = colors::kFrameBorder;
    look.radius = 20;
    look.borderWidth = 8;
    look.outline = 3.5;
    look.highlight = 0.5;
    look.shadow = 0.25;
    look.bevel = 12;
    look.gloss = 0.3;
    stretchPanel(cr, 0, 0, w, h, look);
}

// An empty tick box, sunk into the panel: darker at the top inside, light below.
void drawCheckbox(cairo_t* cr, double w, double h) {
    const double o = kOutline;
    const double x = o / 2 + 1, y = o / 2 + 1, s = std::min(w, h) - o - 2, r = s * 0.24;
    roundedRect(cr, x, y + 2, s, s, r);
    fill(cr, withAlpha(palette::kOutline, 0.3));
    roundedRect(cr, x, y, s, s, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + s);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.83, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.97, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 1, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, o);
    cairo_new_path(cr);
    roundedRect(cr, x + 5, y + 4, s - 10, s - 10, r * 0.7);
    set(cr, withAlpha(hex(0x9AA7B4), 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

ASSETGEN_ART(registerGuiPanels) {
    const char* gui = "gui.plist";
    addFrame(reg, gui, "ui_custom_button.png", mirrored(kButtonCentre), mirrored(kButtonCentre), drawCaptionButton,
             Edge::Extrude);
    addFrame(reg, gui, "go_shadebox.png", mirrored(kShadeCentreX), mirrored(kShadeCentreY), drawShadeBox,
             Edge::Extrude);
    addFrame(reg, gui, "go_objective_slot.png", mirrored(kSlotCentre), mirrored(kSlotCentre), drawSlot, Edge::Extrude);
    addFrame(reg, gui, "go_obj_back.png", mirrored(kBackCentreX), mirrored(kBackCentreY), drawObjectivesBack,
             Edge::Extrude);
    addFrame(reg, gui, "go_objective_checkbox.png", kCheckboxSize, kCheckboxSize, drawCheckbox);
    addFrame(reg, gui, "go_check.png", kCheckWidth, kCheckHeight,
             [](cairo_t* cr, double w, double h) { tick(cr, w / 2, h / 2, std::min(w, h) - 10, palette::kGreen); });
    addFrame(reg, gui, "go_objective_coin.png", kObjectiveCoin, kObjectiveCoin,
             [](cairo_t* cr, double w, double h) { coin(cr, w / 2, h / 2, std::min(w, h) / 2 - 3); });
}
