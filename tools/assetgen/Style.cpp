// Shading model: one light from the upper left. A shape's fill is a linear gradient across its
// extents from a lightened to a darkened version of its base colour, then a thin light rim is
// stroked inside the upper-left part of the outline, then the dark outline goes on top. Text
// uses the display font through cairo's FreeType face, stroked with a round-joined outline
// under a vertical two-colour gradient fill.
#include "tools/assetgen/Style.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace assetgen::style {

namespace {

constexpr double kLightAmount = 0.28;
constexpr double kDarkAmount = 0.24;
constexpr double kRimAlpha = 0.35;

// A null cairoFace means no display font is loaded, and selectFont() falls back to a bold
// sans-serif. The FreeType library and face stay open here because the cairo face draws through
// them.
struct FontState {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    std::string path;
};

// The one font state shared by loading, drawing and displayFontPath(), built on first use so that
// static initialisation order does not matter.
FontState& font() {
    static FontState state;
    return state;
}

void selectFont(cairo_t* cr, double size) {
    if (font().cairoFace)
        cairo_set_font_face(cr, font().cairoFace);
    else
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting would snap outlines and advances to whole pixels, so width would no longer grow in
    // proportion to size, which textFit() relies on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Adds the text's outlines to the path starting at (x, baseline), honouring letter spacing.
void textPath(cairo_t* cr, const std::string& s, double x, double baseline, double spacing) {
    // Without spacing the whole string goes to cairo at once as UTF-8. The loop below goes byte by
    // byte, so spaced text must be plain ASCII.
    if (spacing == 0) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, s.c_str());
        return;
    }
    for (char c : s) {
        const char one[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, one);
        // With advances 10 and 12 and spacing 2, the third letter starts at x + 26.
        x += e.x_advance + spacing;
    }
}

}  // namespace

// Opacity is blended like the other channels, and t is not clamped. lighten() and darken() pass
// the colour's own opacity as the target so that it stays unchanged: a channel of 0.5 lightened by
// 0.28 becomes 0.64.
Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color lighten(Color c, double t) {
    return mix(c, Color{1, 1, 1, c.a}, t);
}
Color darken(Color c, double t) {
    return mix(c, Color{0, 0, 0, c.a}, t);
}
Color withAlpha(Color c, double alpha) {
    return {c.r, c.g, c.b, alpha};
}

void set(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners cannot overlap: a 10 x 40 box
    // with r = 8 uses 5 and gets semicircular ends.
    r = std::min({r, w / 2, h / 2});
    // Starting a new sub-path keeps cairo from joining the first arc to whatever point the path
    // ended on. The straight sides come from cairo linking each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// A closed Catmull-Rom spline turned into Bezier segments, one for each point. The handles at a
// point follow the line between its two neighbours: with tension 1 and neighbours (0, 0) and (6,
// 0), they reach one unit to either side. Fewer than three points fall back to polygon().
void blob(cairo_t* cr, const std::vector<Point>& p, double tension) {
    const std::size_t n = p.size();
    if (n < 3) return polygon(cr, p);
    const double k = tension / 6.0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0.
        const Point& p0 = p[(i + n - 1) % n];
        const Point& p1 = p[i];
        const Point& p2 = p[(i + 1) % n];
        const Point& p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k, p2.x - (p3.x - p1.x) * k,
                       p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix non-invertible and put the whole cairo context into an
    // error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path keeps its shape after the restore, and a later stroke then has even width instead
    // of being stretched by the scale.
    cairo_restore(cr);
}

// Tips and notches alternate every 180 / points degrees, 36 for five points, starting with a tip
// at rotationDeg; -90 points it upwards.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = (rotationDeg + i * 180.0 / points) * M_PI / 180.0;
        const double r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(cr, pts);
}

void shade(cairo_t* cr, Color base) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The slanted axis gives the diagonal light: for a 100 x 50 box at the origin it runs from
    // (20, 0) to (80, 50).
    cairo_pattern_t* g = cairo_pattern_create_linear(x0 + (x1 - x0) * 0.2, y0, x0 + (x1 - x0) * 0.8, y1);
    const Color light = lighten(base, kLightAmount);
    const Color dark = darken(base, kDarkAmount);
    cairo_pattern_add_color_stop_rgba(g, 0.0, light.r, light.g, light.b, light.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, dark.r, dark.g, dark.b, dark.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so releasing ours here is correct even
    // while it is still the source.
    cairo_pattern_destroy(g);
}

void outline(cairo_t* cr, double width, Color c) {
    if (width <= 0) return;
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void paint(cairo_t* cr, Color base, double width) {
    shade(cr, base);
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // Rim light: a light stroke kept inside the shape and faded towards the lower right.
    cairo_save(cr);
    // Clipping removes the outer half of the rim stroke. At width 3 the stroke is 6.6 wide, 3.3 of
    // it inside; the outline then covers 1.5, leaving 1.8 of rim visible.
    cairo_clip_preserve(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.6, y0 + (y1 - y0) * 0.6);
    cairo_pattern_add_color_stop_rgba(rim, 0.0, 1, 1, 1, kRimAlpha * base.a);
    cairo_pattern_add_color_stop_rgba(rim, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, std::max(width, 1.0) * 2.2);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(rim);
    // The clip must go before outline(), or the outer half of the outline would be cut off; the
    // path itself survives the restore.
    cairo_restore(cr);
    outline(cr, width);
    cairo_new_path(cr);
}

// The fill drawn second hides the inner half of the doubled stroke and every line between pieces,
// so width 3 leaves 3 points outside the edge, where paint() leaves 1.5. A translucent base would
// let the hidden lines show through.
void paintUnion(cairo_t* cr, Color base, double width) {
    // Under this rule overlapping pieces stay solid, provided they run in the same direction;
    // opposite directions would cancel into holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    outline(cr, width * 2);
    shade(cr, base);
    cairo_new_path(cr);
}

void fill(cairo_t* cr, Color c) {
    set(cr, c);
    cairo_fill(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling a unit circle makes the round gradient elliptical along with the shape.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Expects an empty path, since anything already on it would be filled with the glow as well.
void glow(cairo_t* cr, double cx, double cy, double radius, Color c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The state changes only after the new face has opened, so a failed load leaves the previous font
// in use. The library is initialised once and kept for later calls.
bool loadDisplayFont(const std::string& path) {
    FontState& f = font();
    if (!f.library && FT_Init_FreeType(&f.library) != 0) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(f.library, path.c_str(), 0, &face) != 0) return false;
    f.face = face;
    f.cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    f.path = path;
    return true;
}

const std::string& displayFontPath() {
    return font().path;
}

namespace {

/// Selects the font of `st` and gives the ink extents of `s` set at the origin (x0, y0, x1, y1),
/// leaving no path behind.
void inkExtents(cairo_t* cr, const std::string& s, const TextStyle& st, double& x0, double& y0, double& x1,
                double& y1) {
    selectFont(cr, st.size);
    cairo_new_path(cr);
    textPath(cr, s, 0, 0, st.letterSpacing);
    // Fill extents cover the letters alone; callers add the outline width themselves.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
}

}  // namespace

Point measureText(cairo_t* cr, const std::string& s, const TextStyle& st) {
    // Saving protects the font and source but not the path, so a path the caller has begun is
    // lost.
    cairo_save(cr);
    double x0, y0, x1, y1;
    inkExtents(cr, s, st, x0, y0, x1, y1);
    cairo_restore(cr);
    // Half the outline lies outside each edge, adding one full width per axis: ink of 100 x 30
    // with outline 6 measures 106 x 36.
    return {x1 - x0 + st.outlineWidth, y1 - y0 + st.outlineWidth};
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st) {
    cairo_save(cr);
    double x0, y0, x1, y1;
    inkExtents(cr, s, st, x0, y0, x1, y1);
    // Centres the ink, not the advance box: ink from 2 to 42 has its middle at 22, so cx = 100
    // puts the origin at 78. The baseline therefore depends on which letters are used.
    const double ox = cx - (x0 + x1) / 2, oy = cy - (y0 + y1) / 2;
    textPath(cr, s, ox, oy, st.letterSpacing);
    if (st.outlineWidth > 0) {
        set(cr, st.outlineColor);
        cairo_set_line_width(cr, st.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which then covers the inner half and keeps the letters at full
        // weight.
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, oy + y0, 0, oy + y1);
    cairo_pattern_add_color_stop_rgba(g, 0, st.top.r, st.top.g, st.top.b, st.top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, st.bottom.r, st.bottom.g, st.bottom.b, st.bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void textFit(cairo_t* cr, const std::string& s, double cx, double cy, double maxWidth, TextStyle st) {
    const Point size = measureText(cr, s, st);
    if (size.x > maxWidth && size.x > 0) {
        const double k = maxWidth / size.x;
        // Outline and spacing shrink with the size, so the whole measured width scales by k: 200
        // points into 100 turns size 40 and outline 6 into 20 and 3. Text that already fits is not
        // enlarged.
        st.size *= k;
        st.outlineWidth *= k;
        st.letterSpacing *= k;
    }
    text(cr, s, cx, cy, st);
}

}  // namespace assetgen::style
