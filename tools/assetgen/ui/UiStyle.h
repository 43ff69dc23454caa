#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"

// Building blocks of the interface art (menus, pop-ups, store): stretchable panels, raised round
// buttons, icon painting, coins, ticks and title lettering, all in the shared cartoon look of
// Style.h. Sizes are points, the units of a draw callback.
namespace assetgen::ui {

/// Registers one interface frame of `w` x `h` points on `sheet`.
void addFrame(Registry& reg, const std::string& sheet, const std::string& name, double w, double h, DrawFn draw,
              Edge edge = Edge::Clear);

/// Colours and proportions of a stretchable panel.
struct PanelLook {
    style::Color face;       ///< flat middle
    style::Color border;     ///< inner band along the edge (used when borderWidth > 0)
    double radius = 16;      ///< corner radius of the outer edge
    double borderWidth = 0;  ///< width of the inner band
    double outline = style::kOutline;
    double highlight = 0.45;  ///< opacity of the light bevel along the top inside
    double shadow = 0.25;     ///< opacity of the dark bevel along the bottom inside
    double bevel = 10;        ///< depth of both bevels
    double gloss = 0.22;      ///< opacity of the glossy strip under the top edge (0 for none)
};

/// Paints a panel into the rectangle whose look depends only on the distance to its edges: along
/// any row or column farther than `radius + borderWidth + bevel` from the edges it is constant,
/// so a nine-slice centre placed there stretches without seams. Consumes no path.
void stretchPanel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look);

/// A circle: centre and radius.
struct Circle {
    double cx = 0, cy = 0, r = 0;
};

/// Paints a raised round button filling the w x h frame: a darker lip below a glossy face with a
/// light bezel. Returns the inner face on which the icon goes.
Circle roundButton(cairo_t* cr, double w, double h, style::Color face);

/// Paints a raised pill (rounded bar) button in the rectangle, with the same lip, bezel and gloss
/// as roundButton(); returns the face rectangle through the out parameters.
void pillButton(cairo_t* cr, double x, double y, double w, double h, style::Color face, double* faceX = nullptr,
                double* faceY = nullptr, double* faceW = nullptr, double* faceH = nullptr);

/// The standard cartoon shape of style::paint() for contexts that are scaled away from points
/// (unit-square icons): the rim light is sized from `line` alone. Consumes the path.
void paintScaled(cairo_t* cr, style::Color base, double line);

/// Paints the current path as an icon standing on a button: a soft drop shadow `drop` points
/// below, then the standard shaded shape with outline width `line`. Consumes the path.
void iconPaint(cairo_t* cr, style::Color c, double line, double drop);

/// Paints the current path, which may consist of overlapping pieces, with one outline around
/// the union (outline behind a shaded fill) and a rim light. Consumes the path.
void unionPaint(cairo_t* cr, style::Color c, double line);

/// Adds a closed polygon with corners rounded to `radius` to the path.
void roundedPolygon(cairo_t* cr, const std::vector<style::Point>& pts, double radius);

/// Paints a gold coin of radius r at (cx, cy), the same coin the run shows (rim, ring, star).
void coin(cairo_t* cr, double cx, double cy, double r, double line = style::kOutline);

/// Paints a fat check mark whose bounding box is about `size` points, centred at (cx, cy).
void tick(cairo_t* cr, double cx, double cy, double size, style::Color c);

/// Title lettering: display-font text centred on (cx, cy) with a dark drop shadow, fitted into
/// maxWidth. `drop` is the shadow offset in points.
void title(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, style::TextStyle st,
           double drop);

/// Capital lettering set letter by letter on a line centred on (cx, cy), every other letter
/// tilted by `tiltDeg` the other way, each with the drop shadow of title(); the whole line is
/// shrunk to fit maxWidth. `gap` is the space between letters in points before fitting.
void bouncyTitle(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, style::TextStyle st,
                 double drop, double tiltDeg, double gap);

/// Runs `fn` twice: first into a soft dark silhouette `drop` points lower (its drop shadow),
/// then normally on top.
template <class Fn>
void shadowed(cairo_t* cr, double drop, Fn&& fn) {
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_translate(cr, 0, drop);
    fn();
    cairo_pattern_t* silhouette = cairo_pop_group(cr);
    style::set(cr, style::withAlpha(style::palette::kOutline, 0.35));
    cairo_mask(cr, silhouette);
    cairo_pattern_destroy(silhouette);
    cairo_restore(cr);
    fn();
}

}  // namespace assetgen::ui
