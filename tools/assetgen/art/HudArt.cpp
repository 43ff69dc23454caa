// The run's heads-up display and prompts: pause button, heart counter, continue offer, the
// knocked-out thermometer (an empty tube and, as a separate frame of the same size, only its
// red liquid, which the game reveals from the bottom up), the tapping hand, and the text
// pictures of the knock-out message, the stretch button and the tilt prompt.
#include <cmath>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

// Both thermometer frames are registered with this one size, and tube() places everything from it,
// so the red liquid lines up with the glass when one is laid over the other.
constexpr double kTermWidth = 48, kTermHeight = 120;
constexpr double kTubeWidth = 18;
constexpr double kBulbRadius = 17;

// Only builds the path; the caller paints it. Two mirrored curves run from the bottom tip at cy +
// 0.95s up to the notch at cy - 0.45s and back down.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.35, cy + s * 0.05, cx - s * 1.1, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.1, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void drawHeart(cairo_t* cr, double w, double h) {
    // The tighter side sets the scale, so the heart keeps its proportions: 56 x 52 gives min(20,
    // 24.8) = 20, and 72 x 64 gives 25.7.
    const double s = std::min(w / 2.8, h / 2.1);
    heartPath(cr, w / 2, h / 2 + s * 0.05, s);
    paint(cr, palette::kRed, std::max(2.5, s * 0.14));
    gloss(cr, w / 2 - s * 0.5, h / 2 - s * 0.35, s * 0.3, s * 0.2, 0.8);
}

void drawPause(cairo_t* cr, double w, double h) {
    ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    paint(cr, hex(0xFF9A1F), 3.5);
    for (double x : {w / 2 - 11, w / 2 + 4}) {
        roundedRect(cr, x, h * 0.28, 8, h * 0.44, 3);
        paint(cr, palette::kWhite, 2.5);
    }
    gloss(cr, w * 0.36, h * 0.28, w * 0.16, h * 0.09, 0.7);
}

void drawContinue(cairo_t* cr, double w, double h) {
    roundedRect(cr, 4, 10, w - 8, h - 16, 28);
    paint(cr, palette::kGreen, 4);
    gloss(cr, w * 0.4, h * 0.28, w * 0.3, h * 0.08, 0.55);
    TextStyle st;
    st.size = 46;
    st.top = palette::kWhite;
    st.bottom = hex(0xFFF2A0);
    st.outlineWidth = 7;
    textFit(cr, "CONTINUE?", w / 2, h / 2 + 3, w - 56, st);
}

// One closed outline for both glass and liquid: round the bulb, up the left side, over the cap,
// and down the right side through the close. `inset` shrinks it evenly and must stay below half
// the tube width (9), or the stem vanishes.
void tube(cairo_t* cr, double w, double h, double inset) {
    const double cx = w / 2, bulbY = h - kBulbRadius - 3;
    cairo_new_path(cr);
    // Angles grow clockwise on screen, so the sweep takes the long way round through the bottom.
    // The 0.58 rad left open on each side of the top is 17 * sin(0.58) = 9.3 wide, close to the
    // stem's half width of 9.
    cairo_arc(cr, cx, bulbY, kBulbRadius - inset, -M_PI / 2 + 0.58, -M_PI / 2 - 0.58 + 2 * M_PI);
    const double tw = kTubeWidth / 2 - inset;
    cairo_line_to(cr, cx - tw, 10 + tw + inset);
    // tw + inset is 9 whatever the inset, so the cap's centre stays at y = 19 and its top moves
    // from 10 to 10 + inset.
    cairo_arc(cr, cx, 10 + tw + inset, tw, M_PI, 2 * M_PI);
    cairo_close_path(cr);
}

void drawTerm(cairo_t* cr, double w, double h) {
    tube(cr, w, h, 0);
    paint(cr, hex(0xEAF6FF), 3);
    for (int i = 0; i < 5; ++i) {
        // Marks sit at y = 22, 36, 50, 64 and 78, above the bulb's top at 83; the even ones are
        // longer.
        const double y = 22 + i * 14;
        cairo_move_to(cr, w / 2 + kTubeWidth / 2 + 2, y);
        cairo_line_to(cr, w / 2 + kTubeWidth / 2 + (i % 2 ? 6 : 10), y);
    }
    outline(cr, 2);
    cairo_new_path(cr);
    gloss(cr, w / 2 - 4, h * 0.35, 2.5, h * 0.25, 0.8);
}

void drawTermRed(cairo_t* cr, double w, double h) {
    // With this inset the liquid has a 9-point stem and a 12.5-point bulb, and spans y = 14.5 to
    // 112.5 of the 120-point frame.
    tube(cr, w, h, 4.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(w / 2 - kBulbRadius, 0, w / 2 + kBulbRadius, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.45, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.95, 0.15, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.05, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this releases only the one from the create call.
    cairo_pattern_destroy(g);
    gloss(cr, w / 2 - 5, h - kBulbRadius - 8, 4, 4, 0.8);
}

void drawHand(cairo_t* cr, double w, double h, bool pressed) {
    const double dy = pressed ? 8 : 0;
    // The rings stay where the fingertip lands while the hand itself moves down by dy. They are
    // drawn first so that the finger covers them.
    if (pressed) {
        for (double r : {12.0, 20.0}) {
            ellipse(cr, 22, 16, r, r * 0.6);
            outline(cr, 3, withAlpha(palette::kWhite, 0.9));
            cairo_new_path(cr);
        }
    }
    const Color skin = hex(0xFFE0C0);
    cairo_new_path(cr);
    roundedRect(cr, 14, 12 + dy, 16, 46, 8);              // pointing finger
    // The palm loses half of dy in height, so its bottom edge moves only from 86 to 90 and stays
    // behind the fixed cuff, which covers y = 82 to 94.
    roundedRect(cr, 14, 40 + dy, 48, 46 - dy * 0.5, 16);  // palm and curled fingers
    roundedRect(cr, 46, 52 + dy, 26, 18, 9);              // thumb
    // The three overlapping shapes are collected in one path and painted together as a single
    // hand.
    paintUnion(cr, skin, 3);
    for (double x : {34.0, 46.0}) {
        cairo_move_to(cr, x, 44 + dy);
        cairo_line_to(cr, x, 56 + dy);
    }
    outline(cr, 2);
    cairo_new_path(cr);
    roundedRect(cr, 17, 15 + dy, 10, 9, 4);
    fill(cr, withAlpha(palette::kWhite, 0.7));  // fingernail
    roundedRect(cr, 16, h - 14, 50, 12, 4);
    paint(cr, palette::kBlue, 2.5);  // sleeve cuff
}

void drawBrokenNeck(cairo_t* cr, double w, double h) {
    for (const Point& s : {Point{28, 24}, Point{w - 30, 30}, Point{w - 60, h - 20}}) {
        star(cr, s.x, s.y, 14, 6, 5);
        paint(cr, palette::kYellow, 2.5);
    }
    TextStyle st;
    st.size = 84;
    st.top = hex(0xFFE94A);
    st.bottom = hex(0xFF5A2A);
    st.outlineWidth = 10;
    textFit(cr, "OUCH!", w / 2, h / 2, w - 60, st);
}

void drawStretch(cairo_t* cr, double w, double h) {
    for (int side : {-1, 1}) {
        // `side` mirrors the arrowhead: at width 180 the tips are at x = 6 and 174 and the bases
        // at 26 and 154, just outside the 124 points given to the text.
        const double x = w / 2 + side * (w / 2 - 6);
        polygon(cr, {{x, h / 2}, {x - side * 20, h / 2 - 18}, {x - side * 20, h / 2 + 18}});
        paint(cr, palette::kYellow, 3);
    }
    TextStyle st;
    st.size = 44;
    st.outlineWidth = 7;
    st.top = palette::kWhite;
    st.bottom = hex(0xDFF4FF);
    textFit(cr, "STRETCH", w / 2, h / 2, w - 56, st);
}

void drawTilt(cairo_t* cr, double w, double h) {
    // A phone tipped sideways between two curved arrows.
    cairo_save(cr);
    // The phone is drawn around its own centre so that it tilts in place; the restore below
    // returns to frame coordinates for the arrow.
    cairo_translate(cr, 52, h / 2);
    cairo_rotate(cr, -0.35);
    roundedRect(cr, -20, -36, 40, 72, 8);
    paint(cr, hex(0x3A3F4E), 3);
    roundedRect(cr, -14, -28, 28, 52, 3);
    paint(cr, palette::kSky, 2);
    ellipse(cr, 0, 30, 3, 3);
    fill(cr, palette::kWhite);
    cairo_restore(cr);
    // A curved double arrow over the phone: it rocks both ways.
    const double ax = 52, ay = h / 2 + 10, r = 48, a0 = M_PI + 0.55, a1 = 2 * M_PI - 0.55;
    cairo_new_path(cr);
    // The line stops 0.12 rad (about 6 points) short of each end, leaving the ends to the
    // arrowheads.
    cairo_arc(cr, ax, ay, r, a0 + 0.12, a1 - 0.12);
    outline(cr, 9);
    set(cr, palette::kYellow);
    cairo_set_line_width(cr, 4.5);
    // Strokes the same arc again, narrower, so the wider outline shows as a rim. This relies on
    // outline() leaving the path in place.
    cairo_stroke(cr);
    for (const double a : {a0, a1}) {
        const double tx = ax + r * std::cos(a), ty = ay + r * std::sin(a);
        const double dir = a == a0 ? -1.0 : 1.0;  // tangent pointing away along the arc
        const double tanX = -std::sin(a) * dir, tanY = std::cos(a) * dir;
        const double nx = std::cos(a), ny = std::sin(a);
        // The tip lies 12 points ahead along the tangent; the two base corners lie 3 points behind
        // and 9 to either side along the radius.
        polygon(cr, {{tx + tanX * 12, ty + tanY * 12},
                     {tx + nx * 9 - tanX * 3, ty + ny * 9 - tanY * 3},
                     {tx - nx * 9 - tanX * 3, ty - ny * 9 - tanY * 3}});
        paint(cr, palette::kYellow, 2.5);
    }
    TextStyle st;
    st.size = 60;
    st.outlineWidth = 8;
    st.top = hex(0xFFE94A);
    st.bottom = hex(0xFF9A1F);
    textFit(cr, "TILT!", 158, h / 2, w - 112, st);
}

}  // namespace

// The sizes given here reach the draw functions as w and h. Several of them, such as drawHand and
// drawTilt, also use fixed coordinates, so a new size means checking their numbers too.
ASSETGEN_ART(registerRunHud) {
    // The run-start review picture looks up this frame and the heart counter by name, and leaves
    // out its whole display if either is not found.
    reg.addFrame("gui.plist", "ui_btn_pause.png", 72, 72, drawPause);
    reg.addFrame("gui.plist", "ui_heart_counter.png", 56, 52, drawHeart);
    reg.addFrame("gui.plist", "ui_heart_continue.png", 72, 64, drawHeart);
    reg.addFrame("gui.plist", "ui_continue.png", 300, 110, drawContinue);
    reg.addFrame("gui.plist", "ui_ko_term.png", kTermWidth, kTermHeight, drawTerm);
    reg.addFrame("gui.plist", "ui_ko_term_red.png", kTermWidth, kTermHeight, drawTermRed);
    // drawHand takes an extra flag, so a lambda fixes it for each frame. Both frames share one
    // size, which keeps the hand aligned when they alternate.
    reg.addFrame("gui.plist", "tap_tap_anim1.png", 80, 96,
                 [](cairo_t* cr, double w, double h) { drawHand(cr, w, h, false); });
    reg.addFrame("gui.plist", "tap_tap_anim2.png", 80, 96,
                 [](cairo_t* cr, double w, double h) { drawHand(cr, w, h, true); });
    reg.addFrame("ui_text.plist", "ui_broken_neck.png", 320, 120, drawBrokenNeck);
    reg.addFrame("ui_text.plist", "ui_stretch.png", 180, 80, drawStretch);
    reg.addFrame("ui_text.plist", "ui_tilt.png", 260, 110, drawTilt);
}
