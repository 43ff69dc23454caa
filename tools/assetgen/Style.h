#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// The shared look of every generated picture: one palette, dark rounded outlines, soft shading
// lit from the upper left, glossy highlights and outlined text in the display font. All sizes are
// points (the units of a draw callback).
namespace assetgen::style {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Point {
    double x = 0, y = 0;
};

/// Colour from 0xRRGGBB and an opacity 0..1.
constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
/// Linear blend of two colours; t = 0 gives a, 1 gives b.
Color mix(Color a, Color b, double t);
/// Towards white by t (0..1).
Color lighten(Color c, double t);
/// Towards black by t (0..1).
Color darken(Color c, double t);
/// The same colour with another opacity.
Color withAlpha(Color c, double alpha);

namespace palette {
constexpr Color kOutline = hex(0x2A1B14);  // every outline and dark detail
constexpr Color kWhite = hex(0xFFFFFF);
constexpr Color kBlack = hex(0x000000);
constexpr Color kSkin = hex(0xFFC98F);
constexpr Color kCheek = hex(0xFF8A7A);
constexpr Color kShirt = hex(0xFF6A2B);     // the hero's own orange shirt
constexpr Color kTrousers = hex(0x3F7BD8);  // the hero's own blue trousers
constexpr Color kShoe = hex(0x8A4B2A);
constexpr Color kHair = hex(0x6B3A1E);
constexpr Color kGold = hex(0xFFC83A);
constexpr Color kGoldDark = hex(0xD98A12);
constexpr Color kBlue = hex(0x3FB8FF);
constexpr Color kBlueDark = hex(0x1565C9);
constexpr Color kRed = hex(0xFF4A4A);
constexpr Color kRedDark = hex(0xB81E3A);
constexpr Color kGreen = hex(0x7BD943);
constexpr Color kGreenDark = hex(0x3E9A2A);
constexpr Color kYellow = hex(0xFFE94A);
constexpr Color kPurple = hex(0x9B5CF0);
constexpr Color kPink = hex(0xFF7FC8);
constexpr Color kSky = hex(0x7FD3FF);
constexpr Color kSkyHigh = hex(0x3E9BEA);
constexpr Color kGrass = hex(0x6CCB3A);
constexpr Color kDirt = hex(0xA8673A);  // wall dirt
constexpr Color kDirtDark = hex(0x6E3F22);
constexpr Color kDirtBack = hex(0x5A3320);  // the darker back wall of the shaft
constexpr Color kStone = hex(0xB9B1A6);
constexpr Color kBone = hex(0xF4EBD2);
constexpr Color kMetal = hex(0x9AA7B4);
}  // namespace palette

/// Default outline width in points.
constexpr double kOutline = 3.0;

/// Sets the source colour.
void set(cairo_t* cr, Color c);

/// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds a closed polygon to the current path.
void polygon(cairo_t* cr, const std::vector<Point>& pts);
/// Adds a smooth closed curve through the points (a cartoon blob); tension 0 gives the polygon.
void blob(cairo_t* cr, const std::vector<Point>& pts, double tension = 1.0);
/// Adds an ellipse to the current path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Adds a star with `points` tips to the current path.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg = -90);

/// Fills the current path (kept) with base, soft-shaded: lighter to the upper left, darker to
/// the lower right, across the path's extents.
void shade(cairo_t* cr, Color base);
/// Strokes the current path (kept) with the outline colour, round joins.
void outline(cairo_t* cr, double width = kOutline, Color c = palette::kOutline);
/// The standard cartoon shape: shaded fill, a thin inner rim light, outline; consumes the path.
void paint(cairo_t* cr, Color base, double width = kOutline);
/// Like paint() for a path made of overlapping pieces: the outline is drawn behind the fill, so
/// only the outer edge of the union shows; consumes the path.
void paintUnion(cairo_t* cr, Color base, double width = kOutline);
/// Flat fill of the current path (consumed).
void fill(cairo_t* cr, Color c);
/// A soft white highlight ellipse (gloss) of the given opacity.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
/// A radial glow: colour c at the centre fading to transparent at radius.
void glow(cairo_t* cr, double cx, double cy, double radius, Color c);
/// Draws `fn` clipped to the current path (consumed), for patterns inside a shape.
template <class Fn>
void inside(cairo_t* cr, Fn&& fn) {
    cairo_save(cr);
    cairo_clip(cr);
    fn();
    cairo_restore(cr);
}

/// Loads the display font (a TrueType file); false when it cannot be read.
bool loadDisplayFont(const std::string& path);
/// The file the display font was loaded from (empty before loadDisplayFont).
const std::string& displayFontPath();

struct TextStyle {
    double size = 40;                ///< font size in points
    Color top = palette::kWhite;     ///< fill at the top of the letters
    Color bottom = palette::kWhite;  ///< fill at the bottom of the letters
    double outlineWidth = 6;         ///< 0 for none
    Color outlineColor = palette::kOutline;
    double letterSpacing = 0;  ///< extra points between letters
};

/// Width and height (cap height) in points of text in the display font.
Point measureText(cairo_t* cr, const std::string& text, const TextStyle& st);
/// Draws text in the display font centred on (cx, cy), outline behind the fill.
void text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st);
/// Like text(), shrinking the size so the text fits maxWidth.
void textFit(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle st);

}  // namespace assetgen::style
