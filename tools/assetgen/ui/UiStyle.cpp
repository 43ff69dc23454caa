// Interface building blocks.
//
// Stretchable panels are built only from pieces whose colour depends on one coordinate at a
// time: flat fills, vertical gradients for the top and bottom bevels, horizontal ones for the
// sides, and a glossy strip that is straight between its rounded ends. Along the middle row and
// column of such a panel nothing changes, so the nine-slice renderer can repeat them freely.
//
// Raised buttons are a darker copy of the face shifted down (the lip, the button's side seen
// from slightly above) under the face, which carries a light bezel ring, a shaded inner disc
// and a gloss. Icons on buttons get a soft drop shadow so they stand off the face.
#include "tools/assetgen/ui/UiStyle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen::ui {

using namespace style;

namespace {

constexpr double kLipShare = 0.055;   // lip depth as a share of the button's size
constexpr double kBezelShare = 0.86;  // inner face radius as a share of the outer face
constexpr double kLipDarken = 0.42;
constexpr double kBezelLighten = 0.3;
constexpr double kShadowAlpha = 0.35;
constexpr double kCornerPull = 0.55;  // control-point pull of a rounded polygon corner
constexpr double kTitleShadowAlpha = 0.55;
constexpr double kRimAlpha = 0.35;  // rim light of paintScaled(), as style::paint() has it
constexpr double kRimWidth = 2.2;

// Opacity goes from a0 at y0 to a1 at y1, and y1 may lie above y0. The gradient keeps the given
// order while the rectangle is put in order with min and fabs: y0 = 100, y1 = 88 fills 88 to 100
// and is at a0 along the bottom. The bottom bevel depends on this.
void verticalBand(cairo_t* cr, double x, double y0, double y1, double w, Color c, double a0, double a1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, a1);
    cairo_rectangle(cr, x, std::min(y0, y1), w, std::fabs(y1 - y0));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The same as verticalBand() turned on its side, with x1 allowed to lie left of x0 for the
// right-hand bevel. Note that y and h follow the pair of x values here.
void horizontalBand(cairo_t* cr, double x0, double x1, double y, double h, Color c, double a0, double a1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, a1);
    cairo_rectangle(cr, std::min(x0, x1), y, std::fabs(x1 - x0), h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Text with its drop shadow: a dark copy `drop` points lower, faded as a whole.
void dropText(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st, double drop) {
    TextStyle shadow = st;
    shadow.top = shadow.bottom = shadow.outlineColor = palette::kOutline;
    // Outline and fill of the shadow overlap, so they are drawn opaque into a group and faded
    // together. Drawn see-through one by one, they would show darker where they overlap.
    cairo_push_group(cr);
    text(cr, s, cx, cy + drop, shadow);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, kTitleShadowAlpha);
    text(cr, s, cx, cy, st);
}

}  // namespace

void addFrame(Registry& reg, const std::string& sheet, const std::string& name, double w, double h, DrawFn draw,
              Edge edge) {
    FrameDef def;
    def.sheet = sheet;
    def.name = name;
    def.width = w;
    def.height = h;
    def.draw = std::move(draw);
    def.edge = edge;
    reg.addFrame(def);
}

void stretchPanel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look) {
    const double o = look.outline;
    // Half the outline is taken off each side because the stroke is centred on the edge. With x =
    // 0, w = 100 and an outline of 4, the shape runs from 2 to 98 and the stroke from 0 to 100, so
    // nothing spills out of the frame.
    const double x0 = x + o / 2, y0 = y + o / 2, w0 = w - o, h0 = h - o;
    const double r = look.radius;
    roundedRect(cr, x0, y0, w0, h0, r);
    fill(cr, look.borderWidth > 0 ? look.border : look.face);
    const double bw = look.borderWidth;
    // The inner radius shrinks by the border width so the band stays even around the corners:
    // radius 20 with border 6 gives 14. It never goes below 2. The panel must be larger than its
    // outline and both borders together, or the inner size turns negative.
    const double ix = x0 + bw, iy = y0 + bw, iw = w0 - 2 * bw, ih = h0 - 2 * bw, ir = std::max(2.0, r - bw);
    if (bw > 0) {
        roundedRect(cr, ix, iy, iw, ih, ir);
        fill(cr, look.face);
    }
    cairo_save(cr);
    roundedRect(cr, x0, y0, w0, h0, r);
    // The bevel bands are plain rectangles, and the clip keeps them inside the rounded corners. It
    // is lifted again before the seam and the outline are drawn.
    cairo_clip(cr);
    verticalBand(cr, x0, y0, y0 + look.bevel, w0, palette::kWhite, look.highlight, 0);
    // Start and end are swapped against the top band, so the shadow is strongest at the bottom
    // edge and fades upwards.
    verticalBand(cr, x0, y0 + h0, y0 + h0 - look.bevel, w0, palette::kBlack, look.shadow, 0);
    horizontalBand(cr, x0, x0 + look.bevel, y0, h0, palette::kWhite, look.highlight * 0.5, 0);
    horizontalBand(cr, x0 + w0, x0 + w0 - look.bevel, y0, h0, palette::kBlack, look.shadow * 0.6, 0);
    cairo_restore(cr);
    if (bw > 0) {
        // The seam between border band and face: a thin dark groove with a light lower lip.
        roundedRect(cr, ix, iy, iw, ih, ir);
        set(cr, withAlpha(palette::kOutline, 0.45));
        cairo_set_line_width(cr, std::max(1.0, o * 0.45));
        cairo_stroke(cr);
    }
    if (look.gloss > 0) {
        // The strip starts 0.7 of the inner radius in from each side, clear of most of the corner
        // curve. A panel narrower than 1.4 inner radii gives a width of zero or less, and the test
        // below then leaves the gloss out.
        const double gx = ix + ir * 0.7, gw = iw - ir * 1.4, gy = iy + std::max(2.0, bw > 0 ? 2.0 : ir * 0.25);
        const double gh = std::min(look.bevel * 0.8, ih * 0.3);
        if (gw > 0 && gh > 0) {
            roundedRect(cr, gx, gy, gw, gh, gh / 2);
            fill(cr, withAlpha(palette::kWhite, look.gloss));
        }
    }
    // The outline comes last so that it covers the ends of the bands and the edge of the fill.
    roundedRect(cr, x0, y0, w0, h0, r);
    outline(cr, o);
    cairo_new_path(cr);
}

Circle roundButton(cairo_t* cr, double w, double h, Color face) {
    const double size = std::min(w, h);
    const double o = std::max(2.5, size * 0.03);
    const double lip = size * kLipShare;
    // The radius leaves room for outline, lip and half a point of margin. For a 100 by 100 button,
    // o = 3, lip = 5.5, r = 45.25 and cy = 47.25, so the drawing reaches from 0.5 at the top to
    // 99.5 at the bottom of the lip. Changing one term without the others cuts off an edge.
    const double r = size / 2 - o / 2 - lip / 2 - 0.5;
    const double cx = w / 2, cy = h / 2 - lip / 2;
    ellipse(cr, cx, cy + lip, r, r);
    set(cr, darken(face, kLipDarken));
    cairo_fill_preserve(cr);
    outline(cr, o);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r, r);
    paint(cr, lighten(face, kBezelLighten), o);
    const double ri = r * kBezelShare;
    ellipse(cr, cx, cy, ri, ri);
    // The path is still there after shade(), and the thin dark ring below is stroked on it.
    shade(cr, face);
    set(cr, withAlpha(darken(face, 0.35), 0.8));
    cairo_set_line_width(cr, o * 0.5);
    cairo_stroke(cr);
    gloss(cr, cx - ri * 0.3, cy - ri * 0.55, ri * 0.55, ri * 0.28, 0.5);
    // The caller gets the inner disc rather than the whole button, so it can place an icon on the
    // face, whose centre sits half a lip above the middle of the frame.
    return {cx, cy, ri};
}

void pillButton(cairo_t* cr, double x, double y, double w, double h, Color face, double* faceX, double* faceY,
                double* faceW, double* faceH) {
    const double o = std::max(2.5, h * 0.035);
    const double lip = h * kLipShare * 1.4;
    // The body gives up the lip's depth so that the copy shifted down still fits. For h = 100, o =
    // 3.5 and lip = 7.7 leave bh = 88.8, and the lip's outline ends at 1.75 + 7.7 + 88.8 + 1.75 =
    // 100.
    const double bx = x + o / 2, by = y + o / 2, bw = w - o, bh = h - o - lip;
    roundedRect(cr, bx, by + lip, bw, bh, bh / 2);
    set(cr, darken(face, kLipDarken));
    cairo_fill_preserve(cr);
    outline(cr, o);
    cairo_new_path(cr);
    roundedRect(cr, bx, by, bw, bh, bh / 2);
    paint(cr, lighten(face, kBezelLighten), o);
    // The same inset is used on all four sides, taken from the height, so the bezel is equally
    // wide along the long edges and round the ends. With bh = 88.8 it is about 6.2.
    const double inset = bh * (1 - kBezelShare) / 2;
    const double fx = bx + inset, fy = by + inset, fw = bw - 2 * inset, fh = bh - 2 * inset;
    roundedRect(cr, fx, fy, fw, fh, fh / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, fy, 0, fy + fh);
    const Color top = lighten(face, 0.18), bottom = darken(face, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient, so ours can be released as soon as it
    // is set.
    cairo_pattern_destroy(g);
    set(cr, withAlpha(darken(face, 0.35), 0.8));
    cairo_set_line_width(cr, o * 0.5);
    cairo_stroke(cr);
    roundedRect(cr, fx + fh * 0.35, fy + fh * 0.08, fw - fh * 0.7, fh * 0.34, fh * 0.17);
    fill(cr, withAlpha(palette::kWhite, 0.3));
    // The inner face is handed back for placing captions or icons; a caller may pass null for each
    // value it doesn't need.
    if (faceX) *faceX = fx;
    if (faceY) *faceY = fy;
    if (faceW) *faceW = fw;
    if (faceH) *faceH = fh;
}

// Expects the shape as the current path and leaves the path empty. Both rim and outline are
// measured in `line`, so inside an icon's unit square the line must be given in that square's
// units, as begin() returns it.
void paintScaled(cairo_t* cr, Color base, double line) {
    shade(cr, base);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The rim light starts at the top left of the shape's bounding box and has faded out 60% of
    // the way to the opposite corner, so the lower right edge gets none.
    cairo_pattern_t* rim = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.6, y0 + (y1 - y0) * 0.6);
    cairo_pattern_add_color_stop_rgba(rim, 0.0, 1, 1, 1, kRimAlpha * base.a);
    cairo_pattern_add_color_stop_rgba(rim, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, line * kRimWidth);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(rim);
    // This lifts the clip, which would cut away the outer half of the outline. The path is not
    // part of cairo's saved state, so it survives for outline().
    cairo_restore(cr);
    outline(cr, line);
    cairo_new_path(cr);
}

void iconPaint(cairo_t* cr, Color c, double line, double drop) {
    // The shape is needed twice, for the shadow and for the icon, so it is copied and the current
    // path cleared. The copy holds plain coordinates, so appending it after the translate puts it
    // `drop` lower. It belongs to this function and is freed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_translate(cr, 0, drop);
    cairo_append_path(cr, path);
    set(cr, palette::kOutline);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    // Stroke and fill were drawn opaque in the group, so fading them here gives one even shadow,
    // as in dropText().
    cairo_paint_with_alpha(cr, kShadowAlpha);
    cairo_restore(cr);
    cairo_append_path(cr, path);
    paintScaled(cr, c, line);
    cairo_path_destroy(path);
}

void unionPaint(cairo_t* cr, Color c, double line) {
    set(cr, palette::kOutline);
    // Stroking comes before filling so that shapes which overlap in one path look like a single
    // piece: the fill covers every line inside the union and the inner half of the outer one. That
    // is why the width is doubled, leaving `line` visible outside. Under cairo's default winding
    // rule the shapes should all run the same way round, or overlaps can cancel out.
    cairo_set_line_width(cr, line * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    shade(cr, c);
    cairo_new_path(cr);
}

void roundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double radius) {
    const std::size_t n = pts.size();
    // Fewer than three points add nothing to the path. Neighbouring points must differ, because
    // corner() divides by the length of the edge between them.
    if (n < 3) return;
    auto corner = [&](std::size_t i, Point& in, Point& out) {
        const Point& v = pts[i];
        const Point& a = pts[(i + n - 1) % n];
        const Point& b = pts[(i + 1) % n];
        const double la = std::hypot(a.x - v.x, a.y - v.y), lb = std::hypot(b.x - v.x, b.y - v.y);
        // A corner takes at most half of each edge it touches, so two neighbouring corners can't
        // overlap. With radius 0.07 and an edge 0.1 long, the cut is 0.05.
        const double t = std::min({radius, la / 2, lb / 2});
        in = {v.x + (a.x - v.x) / la * t, v.y + (a.y - v.y) / la * t};
        out = {v.x + (b.x - v.x) / lb * t, v.y + (b.y - v.y) / lb * t};
    };
    cairo_new_sub_path(cr);
    Point in0, out0;
    corner(0, in0, out0);
    cairo_move_to(cr, out0.x, out0.y);
    // The path starts where corner 0 ends, so the loop runs through corners 1 to n - 1 and
    // finishes with corner 0, reached through k % n. A triangle goes 1, 2, 0.
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t i = k % n;
        Point in, out;
        corner(i, in, out);
        const Point& v = pts[i];
        cairo_line_to(cr, in.x, in.y);
        // Both control points lie 55% of the way from the cut to the true corner, which comes
        // close to a quarter circle at a right angle.
        cairo_curve_to(cr, in.x + (v.x - in.x) * kCornerPull, in.y + (v.y - in.y) * kCornerPull,
                       out.x + (v.x - out.x) * kCornerPull, out.y + (v.y - out.y) * kCornerPull, out.x, out.y);
    }
    cairo_close_path(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r, double line) {
    // Rim and face are the same disc set 0.07 r below and above cy, so the coin is r wide to each
    // side but 1.07 r high, before the outline. Both r and line must be in the units of the
    // current scale.
    const double edge = r * 0.14;
    // Edge of the coin, seen from slightly above.
    ellipse(cr, cx, cy + edge * 0.5, r, r);
    set(cr, palette::kGoldDark);
    cairo_fill_preserve(cr);
    outline(cr, line);
    cairo_new_path(cr);
    const double fy = cy - edge * 0.5;
    ellipse(cr, cx, fy, r, r);
    paintScaled(cr, palette::kGold, line);
    ellipse(cr, cx, fy, r * 0.7, r * 0.7);
    set(cr, withAlpha(palette::kGoldDark, 0.8));
    // The ring has a floor of 9% of the radius, so it stays visible on large coins with thin
    // lines: r = 20 and line = 3 give 1.8 rather than 1.05.
    cairo_set_line_width(cr, std::max(line * 0.35, r * 0.09));
    cairo_stroke(cr);
    star(cr, cx, fy + r * 0.02, r * 0.45, r * 0.2, 5);
    fill(cr, hex(0xFFF3B0));
    gloss(cr, cx - r * 0.3, fy - r * 0.4, r * 0.28, r * 0.18, 0.75);
}

void tick(cairo_t* cr, double cx, double cy, double size, Color c) {
    const double s = size / 2;
    const std::vector<Point> pts = {
        {cx - s * 0.78, cy + s * 0.02}, {cx - s * 0.28, cy + s * 0.55}, {cx + s * 0.82, cy - s * 0.62}};
    const double width = size * 0.24;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        cairo_line_to(cr, pts[1].x, pts[1].y);
        cairo_line_to(cr, pts[2].x, pts[2].y);
    };
    // Set before the save below, so the round ends also hold for the strokes after the restore.
    // They stay set for the caller too.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 0, size * 0.05);
    path();
    set(cr, withAlpha(palette::kOutline, kShadowAlpha));
    cairo_set_line_width(cr, width + kOutline * 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    path();
    set(cr, palette::kOutline);
    // The outline is a fixed kOutline on each side whatever the size, so this is meant for
    // coordinates in points, not for an icon's unit square.
    cairo_set_line_width(cr, width + kOutline * 2);
    cairo_stroke(cr);
    path();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - s, 0, cy + s);
    const Color top = lighten(c, 0.3), bottom = darken(c, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    // Highlight along the long stroke.
    cairo_move_to(cr, pts[1].x + s * 0.12, pts[1].y - s * 0.3);
    cairo_line_to(cr, pts[2].x - s * 0.12, pts[2].y + s * 0.08);
    set(cr, withAlpha(palette::kWhite, 0.45));
    cairo_set_line_width(cr, width * 0.28);
    cairo_stroke(cr);
}

void title(cairo_t* cr, const std::string& s, double cx, double cy, double maxWidth, TextStyle st, double drop) {
    const Point size = measureText(cr, s, st);
    // Text is only ever shrunk, never enlarged. Outline, spacing and drop shrink along with the
    // letters to keep the look: a width of 400 against a limit of 300 gives k = 0.75, and size 40
    // becomes 30. st is a copy, so the caller's style is unchanged.
    if (size.x > maxWidth && size.x > 0) {
        const double k = maxWidth / size.x;
        st.size *= k;
        st.outlineWidth *= k;
        st.letterSpacing *= k;
        drop *= k;
    }
    dropText(cr, s, cx, cy, st, drop);
}

void bouncyTitle(cairo_t* cr, const std::string& s, double cx, double cy, double maxWidth, TextStyle st, double drop,
                 double tiltDeg, double gap) {
    std::vector<double> widths;
    double total = 0;
    for (char c : s) {
        // Letters are measured one char at a time, so the string must use single-byte characters.
        // The outline is taken off each letter and added once to the total, as neighbouring
        // outlines may overlap.
        const double w = measureText(cr, std::string(1, c), st).x - st.outlineWidth;
        widths.push_back(w);
        total += w;
    }
    total += gap * static_cast<double>(s.size() - 1) + st.outlineWidth;
    // Five letters of 50 with gap 4 and outline 10 make 250 + 16 + 10 = 276; a limit of 207 gives
    // k = 0.75. The tilt is not counted, so the caller should leave some room at the sides.
    const double k = total > maxWidth ? maxWidth / total : 1.0;
    st.size *= k;
    st.outlineWidth *= k;
    drop *= k;
    gap *= k;
    // st.outlineWidth is already scaled here, while total and widths are not and still need k. In
    // the example above the first letter starts at cx - 103.5 + 3.75.
    double x = cx - total * k / 2 + st.outlineWidth / 2;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double w = widths[i] * k;
        const double tilt = (i % 2 == 0 ? -tiltDeg : tiltDeg) * M_PI / 180;
        cairo_save(cr);
        // The origin moves to the middle of the letter, so it turns about its own centre and the
        // spacing is not disturbed. With a positive tiltDeg the first letter leans left, the next
        // right, and so on.
        cairo_translate(cr, x + w / 2, cy);
        cairo_rotate(cr, tilt);
        dropText(cr, std::string(1, s[i]), 0, 0, st, drop);
        cairo_restore(cr);
        x += w + gap;
    }
}

}  // namespace assetgen::ui
