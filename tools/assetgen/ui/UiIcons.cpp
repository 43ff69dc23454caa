// Interface pictograms. Every icon is laid out in a unit square (-0.5..0.5 around its centre)
// and scaled to the requested size, so the proportions stay the same at every size; line widths
// are given in points and divided by the scale.
#include "tools/assetgen/ui/UiIcons.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/ui/UiStyle.h"

namespace assetgen::ui::icons {

using namespace style;

namespace {

constexpr double kIconLine = 3.0;  // outline width in points at every icon size
constexpr int kGearTeeth = 8;

// Sets up the unit square and returns the outline width in unit-square units.
double begin(cairo_t* cr, double cx, double cy, double size) {
    // The state saved here is restored by end(), so each icon calls the two as a pair. The move to
    // the centre comes before the scale; the other way round, cx and cy would be multiplied by
    // size too.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // The width is capped at 6% of the icon so small icons don't clog up, then divided by size
    // because the scale multiplies it again. Size 100 gives 3 / 100 = 0.03; size 20 gives 1.2 / 20
    // = 0.06, which is 1.2 points on the sheet. The two limits meet at size 50. Size must be above
    // zero.
    return std::min(kIconLine, size * 0.06) / size;
}

// Besides the scale, this drops the line caps, joins and widths set while drawing, so nothing from
// one icon carries over into the next.
void end(cairo_t* cr) {
    cairo_restore(cr);
}

// A thick stroke with an outline: the path is stroked dark at width + 2 lines, then in colour.
void bar(cairo_t* cr, const std::vector<Point>& pts, double width, double line, Color c, bool closed = false) {
    // cairo_stroke() uses up the path, so it is built once for each of the two strokes. The first
    // point is read without a check, so pts must not be empty.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        if (closed) cairo_close_path(cr);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    set(cr, palette::kOutline);
    cairo_set_line_width(cr, width + 2 * line);
    cairo_stroke(cr);
    path();
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void play(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    roundedPolygon(cr, {{-0.3, -0.42}, {0.44, 0.0}, {-0.3, 0.42}}, 0.12);
    paintScaled(cr, palette::kWhite, line);
    roundedPolygon(cr, {{-0.2, -0.26}, {0.08, -0.1}, {-0.2, 0.0}}, 0.05);
    fill(cr, withAlpha(palette::kWhite, 0.6));
    end(cr);
}

void house(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    roundedRect(cr, 0.16, -0.42, 0.13, 0.3, 0.02);  // chimney
    paintScaled(cr, hex(0xC9573A), line);
    roundedRect(cr, -0.34, -0.08, 0.68, 0.5, 0.06);  // walls
    paintScaled(cr, hex(0xFFF4DC), line);
    // The roof is painted after the chimney and walls so that it overlaps them. At x = 0.34, for
    // instance, its band runs from about -0.13 to 0.02 and covers the wall corner at y = -0.08.
    roundedPolygon(cr, {{-0.5, 0.02}, {0.0, -0.46}, {0.5, 0.02}, {0.42, 0.1}, {0.0, -0.3}, {-0.42, 0.1}}, 0.06);
    paintScaled(cr, palette::kRed, line);
    roundedRect(cr, -0.08, 0.12, 0.2, 0.3, 0.08);  // door
    paintScaled(cr, palette::kShoe, line * 0.8);
    ellipse(cr, 0.07, 0.28, 0.022, 0.022);
    fill(cr, palette::kGold);
    roundedRect(cr, -0.27, 0.04, 0.13, 0.13, 0.02);  // window
    paintScaled(cr, palette::kSky, line * 0.8);
    end(cr);
}

void gear(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    std::vector<Point> pts;
    // Half the angle between two teeth, 22.5 degrees for eight. Each tooth has its root corners at
    // 0.62 of that (about 14 degrees) and its tip corners at 0.36 (about 8 degrees) on either side
    // of its middle, so it narrows outwards and leaves a gap of about 17 degrees at the root.
    const double outer = 0.48, inner = 0.36, half = M_PI / kGearTeeth;
    for (int i = 0; i < kGearTeeth; ++i) {
        const double a = i * 2 * M_PI / kGearTeeth;
        pts.push_back({inner * std::cos(a - half * 0.62), inner * std::sin(a - half * 0.62)});
        pts.push_back({outer * std::cos(a - half * 0.36), outer * std::sin(a - half * 0.36)});
        pts.push_back({outer * std::cos(a + half * 0.36), outer * std::sin(a + half * 0.36)});
        pts.push_back({inner * std::cos(a + half * 0.62), inner * std::sin(a + half * 0.62)});
    }
    cairo_save(cr);
    // Wheel and hub circle are painted as one path, and the even-odd rule turns the circle into a
    // hole whichever way it is wound. The inner save keeps this rule from the ring drawn
    // afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedPolygon(cr, pts, 0.035);
    ellipse(cr, 0, 0, 0.14, 0.14);
    paintScaled(cr, hex(0xE9EEF6), line);
    cairo_restore(cr);
    ellipse(cr, 0, 0, 0.25, 0.25);
    set(cr, withAlpha(hex(0x8A94A6), 0.8));
    cairo_set_line_width(cr, line * 0.8);
    cairo_stroke(cr);
    end(cr);
}

void trophy(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    // Handles behind the cup.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        bar(cr, {{side * 0.2, -0.3}, {side * 0.42, -0.3}, {side * 0.4, -0.1}, {side * 0.16, 0.06}}, 0.07, line,
            palette::kGoldDark);
    }
    // The parts go on from the bottom up, each overlapping the one before so that no gap shows:
    // the collar reaches 0.03 into the base, the stem 0.02 into the collar and the bowl 0.04 over
    // the stem.
    roundedRect(cr, -0.24, 0.3, 0.48, 0.16, 0.04);  // base
    paintScaled(cr, hex(0x8A4B2A), line);
    roundedRect(cr, -0.14, 0.24, 0.28, 0.09, 0.03);
    paintScaled(cr, palette::kGoldDark, line);
    roundedRect(cr, -0.06, 0.08, 0.12, 0.18, 0.03);  // stem
    paintScaled(cr, palette::kGold, line);
    cairo_new_sub_path(cr);
    // Half of the bowl runs from the rim corner down to the foot at (0, 0.12), and the second
    // curve mirrors it. Being painted after the handles, the bowl hides their upper ends at x =
    // 0.2 and -0.2.
    cairo_move_to(cr, -0.3, -0.42);
    cairo_line_to(cr, 0.3, -0.42);
    cairo_curve_to(cr, 0.3, -0.05, 0.16, 0.12, 0.0, 0.12);
    cairo_curve_to(cr, -0.16, 0.12, -0.3, -0.05, -0.3, -0.42);
    cairo_close_path(cr);
    paintScaled(cr, palette::kGold, line);
    star(cr, 0, -0.16, 0.13, 0.06, 5);
    fill(cr, hex(0xFFF3B0));
    gloss(cr, -0.15, -0.26, 0.06, 0.11, 0.7);
    end(cr);
}

void cart(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    // Handle from the upper left down to the basket.
    bar(cr, {{-0.48, -0.36}, {-0.36, -0.36}, {-0.24, 0.2}, {0.3, 0.2}}, 0.07, line, hex(0xD8DEE8));
    // The coin is drawn before the basket, whose top edge at y = -0.16 then hides its lower part,
    // so it seems to lie inside.
    coin(cr, 0.05, -0.24, 0.17, line);
    const std::vector<Point> basket = {{-0.36, -0.16}, {0.46, -0.16}, {0.36, 0.12}, {-0.28, 0.12}};
    roundedPolygon(cr, basket, 0.04);
    paintScaled(cr, palette::kRed, line);
    cairo_new_path(cr);
    // paintScaled() has emptied the path, so the basket shape is built again, this time to bound
    // the grid.
    roundedPolygon(cr, basket, 0.04);
    inside(cr, [&] {
        set(cr, withAlpha(palette::kRedDark, 0.8));
        cairo_set_line_width(cr, line * 0.7);
        for (double x : {-0.14, 0.06, 0.26}) {
            // The grid lines run 0.04 past the basket at both ends, so their ends fall outside its
            // shape. Each upright leans 0.03 to the left on its way down.
            cairo_move_to(cr, x, -0.2);
            cairo_line_to(cr, x - 0.03, 0.16);
        }
        cairo_move_to(cr, -0.4, -0.02);
        cairo_line_to(cr, 0.5, -0.02);
        cairo_stroke(cr);
    });
    for (double x : {-0.16, 0.26}) {
        ellipse(cr, x, 0.34, 0.09, 0.09);
        paintScaled(cr, hex(0x3A3F4E), line);
        ellipse(cr, x, 0.34, 0.03, 0.03);
        fill(cr, hex(0xC8D0E0));
    }
    end(cr);
}

void backArrow(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    roundedPolygon(cr, {{-0.46, 0.0}, {0.0, -0.4}, {0.0, -0.16}, {0.44, -0.16}, {0.44, 0.16}, {0.0, 0.16}, {0.0, 0.4}},
                   0.07);
    paintScaled(cr, palette::kWhite, line);
    roundedRect(cr, 0.02, -0.1, 0.36, 0.07, 0.035);
    fill(cr, withAlpha(palette::kWhite, 0.7));
    end(cr);
}

void coinHeap(cairo_t* cr, double cx, double cy, double size) {
    const double line = begin(cr, cx, cy, size);
    // A short stack on the right, loose coins in front.
    for (int i = 0; i < 3; ++i) {
        // The discs are stacked upwards, at y = 0.24, 0.14 and 0.04, so each new one covers the
        // back of the one below and leaves its front edge in view.
        const double y = 0.24 - i * 0.1;
        ellipse(cr, 0.2, y + 0.04, 0.22, 0.1);
        paintScaled(cr, palette::kGoldDark, line);
        ellipse(cr, 0.2, y, 0.22, 0.1);
        paintScaled(cr, palette::kGold, line);
    }
    coin(cr, -0.18, 0.06, 0.26, line);
    coin(cr, 0.1, -0.18, 0.22, line);
    end(cr);
    // sparkle() sets up its own unit square from sizes in points, so it has to come after end();
    // before it, the scale would apply twice. It reaches 0.34 + 0.15 = 0.49 of the size from the
    // centre and stays within the icon's square.
    sparkle(cr, cx - size * 0.34, cy - size * 0.34, size * 0.3, palette::kWhite);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Color c) {
    const double line = begin(cr, cx, cy, size);
    const double a = 0.5, b = 0.12;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -a);
    // The control points lie close to the centre, which bends the four sides inwards and leaves
    // sharp points at distance a. A larger b makes the sparkle fatter.
    cairo_curve_to(cr, b * 0.3, -b, b, -b * 0.3, a, 0);
    cairo_curve_to(cr, b, b * 0.3, b * 0.3, b, 0, a);
    cairo_curve_to(cr, -b * 0.3, b, -b, b * 0.3, -a, 0);
    cairo_curve_to(cr, -b, -b * 0.3, -b * 0.3, -b, 0, -a);
    cairo_close_path(cr);
    paintScaled(cr, c, line * 0.7);
    end(cr);
}

}  // namespace assetgen::ui::icons
