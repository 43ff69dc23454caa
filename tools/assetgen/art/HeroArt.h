#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Style.h"

// The ragdoll hero's pictures. Every part is drawn in its body's own frame (metres, x to the
// front of the hero, y towards his head) around the body origin, from the same polygons the
// physics uses, so the sprites sit exactly on the bodies. Exposed so that other art (store
// icons, splash pictures) can show the hero and his outfits.
namespace assetgen::hero {

/// The six parts, in the order the game keeps them.
enum class Part { Neck, LowerLeg, UpperLeg, Pelvis, Torso, Head };

/// Face shown by a head picture.
enum class Face { Normal, Hurt, KnockedOut };

/// Outfit prefixes for heads ("" is the hero's own look) and for legs (pumpkin has none).
const std::vector<std::string>& headPrefixes();
const std::vector<std::string>& legPrefixes();

/// The body polygon of a part (metres, body frame, counter-clockwise).
const std::vector<style::Point>& polygon(Part part);

/// Size in points of the frame of a part of an outfit: symmetric around the body origin,
/// large enough for the polygon plus the outfit's extras (hats, hair, antennae).
style::Point frameSize(Part part, const std::string& prefix);

/// Draws a part of an outfit into a `width` x `height` point picture whose centre is the body
/// origin. `face` matters only for the head.
void drawPart(cairo_t* cr, Part part, const std::string& prefix, Face face, double width, double height);

/// Draws the whole hero standing upright, with the given head and legs outfits, fitted into a
/// `width` x `height` point box (for icons and splash pictures).
void drawStanding(cairo_t* cr, const std::string& headPrefix, const std::string& legsPrefix, double width,
                  double height, Face face = Face::Normal);

/// Draws an outfit's head (legs false) or legs (pelvis and both leg parts, legs true) upright,
/// fitted into a `width` x `height` point box: the picture of a character part in the store.
void drawOutfitPart(cairo_t* cr, const std::string& prefix, bool legs, double width, double height);

/// Draws the hero in his own look with each part turned by its angle (radians, counter-clockwise
/// as the physics turns bodies; 0 for a part not listed), the parts joined at their joints, in
/// metres: the lower leg's origin at (0, 0), y down as cairo has it (a ragdoll pose for icons).
void drawPosed(cairo_t* cr, const std::map<Part, double>& angles, Face face);
/// The body origins (metres, y up, lower leg at the origin) of the pose drawPosed draws.
std::map<Part, style::Point> posedOrigins(const std::map<Part, double>& angles);

/// The box drawStanding fits (metres around the lower leg's origin): x = left, y = top,
/// and the width and height in metres; 32 points per metre gives the hero's true size.
struct Extent {
    double left, top, width, height;
};
/// Draws the hero in his own look with each part turned by its angle (radians, counter-clockwise
/// as the physics turns bodies; 0 for a part not listed), the parts joined at their joints, in
/// metres: the lower leg's origin at (0, 0), y down as cairo has it (a ragdoll pose for icons).
void drawPosed(cairo_t* cr, const std::map<Part, double>& angles, Face face);
/// The body origins (metres, y up, lower leg at the origin) of the pose drawPosed draws.
std::map<Part, style::Point> posedOrigins(const std::map<Part, double>& angles);

/// The box drawStanding fits for the outfit with `headPrefix`.
Extent standingExtent(const std::string& headPrefix);

}  // namespace assetgen::hero
