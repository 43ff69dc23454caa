#pragma once

#include <cairo.h>

#include "tools/assetgen/Style.h"

// Pictograms of the interface, each drawn in full colour with dark outlines, centred on (cx, cy)
// and filling a square of about `size` points. They cast no shadow themselves; buttons wrap them
// in shadowed() so they stand off the button face.
namespace assetgen::ui::icons {

/// A rounded "play" triangle pointing right.
void play(cairo_t* cr, double cx, double cy, double size);
/// A little house with a red roof, chimney, door and window.
void house(cairo_t* cr, double cx, double cy, double size);
/// A cog wheel with eight teeth and a hub.
void gear(cairo_t* cr, double cx, double cy, double size);
/// A gold cup with two handles on a stepped base, a star on the bowl.
void trophy(cairo_t* cr, double cx, double cy, double size);
/// A shopping cart holding a coin.
void cart(cairo_t* cr, double cx, double cy, double size);
/// A chunky arrow pointing left.
void backArrow(cairo_t* cr, double cx, double cy, double size);
/// A small heap of gold coins with a sparkle.
void coinHeap(cairo_t* cr, double cx, double cy, double size);
/// A four-pointed sparkle of the given colour.
void sparkle(cairo_t* cr, double cx, double cy, double size, style::Color c);

}  // namespace assetgen::ui::icons
