#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "foundation/Units.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"

// Drawing helpers shared by the hero's art files. Coordinates are metres in a body's frame with
// y up; the helpers flip y for cairo (whose context is scaled to 32 points per metre and centred
// on the body origin), so the polygons can be written exactly as the physics has them.
namespace assetgen::hero::detail {

/// Line width in metres for a width in points.
constexpr double pts(double points) {
    return points / kPointsPerMetre;
}

/// Metres (y up) to the cairo user space of a part picture (y down).
inline style::Point m(double x, double y) {
    return {x, -y};
}

/// Converts a polygon in body metres to user space.
std::vector<style::Point> flip(const std::vector<style::Point>& metres);

/// Grows a polygon away from its centroid by `amount` metres.
std::vector<style::Point> inflate(const std::vector<style::Point>& metres, double amount);

/// Paints a smooth cartoon shape through the body-metre points.
void shape(cairo_t* cr, const std::vector<style::Point>& metres, style::Color c, double tension = 0.8,
           double line = 2.6);

/// A thick rounded limb stroke from a to b (body metres) of `width` metres with an outline.
void limb(cairo_t* cr, style::Point a, style::Point b, double width, style::Color c);

/// A filled, outlined circle at (x, y) body metres.
void dot(cairo_t* cr, double x, double y, double r, style::Color c, double line = 2.2);

/// A plain line in body metres, round caps.
void line(cairo_t* cr, std::vector<style::Point> pts, double widthPoints, style::Color c);

/// Draws the head of an outfit (face features, hair, hats) in the head body's frame.
void drawHead(cairo_t* cr, const std::string& prefix, Face face);
/// Draws the neck of an outfit.
void drawNeck(cairo_t* cr, const std::string& prefix);
/// Extra half-size (metres) a head picture needs beyond its polygon: {x, y} margins.
style::Point headExtras(const std::string& prefix);

}  // namespace assetgen::hero::detail
