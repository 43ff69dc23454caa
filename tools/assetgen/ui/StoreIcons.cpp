// The article icons on "store.plist": the three powerups (head start drill, coin magnet,
// continue heart), which the item pop-up also uses as its buttons, and the 17 character parts.
//
// Every icon is a round badge, so the square corners stay clear for the green selection box the
// pop-up puts behind a chosen powerup. Part icons show the hero's own art of the outfit: heads
// are the outfit's head picture; legs are the pelvis and both legs of the outfit in a walking
// pose, built from the part pictures and joint anchors of the ragdoll (the back leg darkened,
// the pelvis in front so shorts and skirts show), fitted to the badge from the bodies' polygons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Units.h"
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"
#include "tools/assetgen/ui/UiStyle.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using namespace assetgen::ui;
namespace hero = assetgen::hero;

// The frame size passed to the drawing functions as w and h. drawDrill places its shapes at fixed
// heights that assume 100 points, so changing this size means moving those numbers too.
constexpr double kIconSize = 100;
// In the 100-point frame the centre is at 50, so the badge's shadow, drawn 2 lower, ends at 97 and
// just stays inside.
constexpr double kBadgeRadius = 45;
constexpr double kHeadBox = 80;      // the head picture fits this width...
constexpr double kHeadTallBox = 90;  // ...and this height (hats and antennae)
constexpr double kLegsBox = 84;

// Joint anchors of the legs chain, in metres in each body's own frame (y up).
constexpr Point kHipOnPelvis = {-0.0636201, -0.31579};
// The same hip joint seen from the leg. Its y is positive because the leg's origin lies below the
// hip. Each joint has two anchors, one for each body that meets there, and both must describe the
// same spot or the limbs come apart.
constexpr Point kHipOnUpperLeg = {-0.0102733, 0.35409};
constexpr Point kKneeOnUpperLeg = {-0.0211192, -0.447626};
constexpr Point kKneeOnLowerLeg = {-0.198419, 0.613312};

// Both angles are measured from the vertical, so the lower leg does not inherit the turn of the
// upper one. The front leg's 0.42 and 0.12 therefore bend the knee by 0.3. A positive angle swings
// the foot to the right.
struct Pose {
    double upper, lower;  // radians, counter-clockwise, 0 = hanging straight
};
constexpr Pose kFrontLeg = {0.42, 0.12};
constexpr Pose kBackLeg = {-0.3, -0.62};
constexpr double kBackLegShade = 0.28;

enum class Badge { Powerup, Head, Legs };

// Paints from back to front: shadow, coloured rim, then a lighter face 6 points smaller. It must
// run before the icon, which it would otherwise cover.
void badge(cairo_t* cr, double w, double h, Badge kind) {
    const double cx = w / 2, cy = h / 2;
    ellipse(cr, cx, cy + 2, kBadgeRadius, kBadgeRadius);
    fill(cr, withAlpha(palette::kOutline, 0.3));
    ellipse(cr, cx, cy, kBadgeRadius, kBadgeRadius);
    const Color rim = kind == Badge::Powerup ? palette::kGold : kind == Badge::Head ? palette::kBlue : palette::kGreen;
    paint(cr, rim, kOutline);
    const double r = kBadgeRadius - 6;
    ellipse(cr, cx, cy, r, r);
    // The inner circle of the gradient sits up and to the left of the centre, so the face looks
    // lit from there.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    const Color inner = kind == Badge::Powerup ? hex(0xFFF8D8) : kind == Badge::Head ? hex(0xE4F5FF) : hex(0xEAFBDD);
    const Color outer = kind == Badge::Powerup ? hex(0xFFD86A) : kind == Badge::Head ? hex(0x9ED6FA) : hex(0xA8E07E);
    cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(g, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, g);
    // Keeps the circle's path, so the thin darker line below can be stroked along it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, withAlpha(darken(rim, 0.3), 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Called after the icon so that the highlight lies over it, like a reflection on glass. In a
// 100-point frame its centre is at (34.25, 23).
void badgeGloss(cairo_t* cr, double w, double h) {
    gloss(cr, w / 2 - kBadgeRadius * 0.35, h / 2 - kBadgeRadius * 0.6, kBadgeRadius * 0.4, kBadgeRadius * 0.18, 0.5);
}

// --- powerups -----------------------------------------------------------------------------

void drawDrill(cairo_t* cr, double w, double h) {
    badge(cr, w, h, Badge::Powerup);
    const double cx = w / 2;
    // Later shapes overlap earlier ones: the bit covers the dirt, the collar covers the flat top
    // of the bit, and the body covers the top of the collar.
    shadowed(cr, 2.5, [&] {
        // Dirt thrown up around the tip.
        for (const Point& p : {Point{cx - 26, 80}, Point{cx + 25, 78}, Point{cx - 17, 88}, Point{cx + 18, 87}}) {
            blob(cr, {{p.x - 5, p.y}, {p.x, p.y - 4}, {p.x + 5, p.y - 1}, {p.x + 2, p.y + 4}, {p.x - 3, p.y + 4}});
            paint(cr, palette::kDirt, 2);
        }
        // The bit: a cone with spiral flutes.
        const std::vector<Point> cone = {{cx - 19, 44}, {cx + 19, 44}, {cx + 3, 88}, {cx - 3, 88}};
        roundedPolygon(cr, cone, 3);
        paint(cr, palette::kMetal, kOutline);
        cairo_new_path(cr);
        // The cone is built a second time to bound the flutes. Their lines run 22 points to each
        // side, while the cone is at most 19 wide on a side and narrows to 3.
        roundedPolygon(cr, cone, 3);
        inside(cr, [&] {
            for (double y = 44; y < 92; y += 10) {
                cairo_move_to(cr, cx - 22, y);
                cairo_line_to(cr, cx + 22, y + 9);
            }
            set(cr, withAlpha(darken(palette::kMetal, 0.45), 0.9));
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            // The light lines start 3 points below the dark ones and run parallel to them, so each
            // flute gets a bright edge beside its groove instead of on top of it.
            for (double y = 47; y < 92; y += 10) {
                cairo_move_to(cr, cx - 22, y);
                cairo_line_to(cr, cx + 22, y + 9);
            }
            set(cr, withAlpha(palette::kWhite, 0.55));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
        // Collar and body.
        roundedRect(cr, cx - 22, 36, 44, 11, 3);
        paint(cr, hex(0x4A5260), kOutline);
        roundedRect(cr, cx - 20, 12, 40, 26, 8);
        paint(cr, hex(0xFFB020), kOutline);
        roundedRect(cr, cx - 14, 16, 10, 18, 3);
        fill(cr, withAlpha(palette::kWhite, 0.35));
        roundedRect(cr, cx + 2, 19, 13, 5, 2);
        fill(cr, withAlpha(palette::kOutline, 0.55));
        roundedRect(cr, cx + 2, 27, 13, 5, 2);
        fill(cr, withAlpha(palette::kOutline, 0.55));
    });
    // Speed lines.
    set(cr, withAlpha(palette::kWhite, 0.9));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    for (double dx : {-32.0, 32.0}) {
        // The lines lean inwards towards the tip: with cx at 50 the right one runs from x 82 down
        // to 78.8, and the left one mirrors it.
        cairo_move_to(cr, cx + dx, 30);
        cairo_line_to(cr, cx + dx * 0.9, 50);
    }
    cairo_stroke(cr);
    badgeGloss(cr, w, h);
}

void drawMagnet(cairo_t* cr, double w, double h) {
    badge(cr, w, h, Badge::Powerup);
    const double cx = w / 2 - 10, cy = h / 2 - 10, tilt = 0.7, r = 15, width = 14, reach = 21;
    // Pull waves spreading from between the tips towards the coins.
    const Point gap = {cx + reach * std::sin(tilt), cy + reach * std::cos(tilt)};
    // The angle of the direction in which the magnet opens, in cairo's frame where y points down.
    // For a tilt of 0.7 it is about 0.87, down and to the right, and the arcs spread 0.55 to
    // either side of it.
    const double facing = std::atan2(std::cos(tilt), std::sin(tilt));
    set(cr, withAlpha(hex(0x2F9BEA), 0.9));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double radius : {9.0, 15.0}) {
        // Without a new sub-path, cairo would join the end of the first arc to the start of the
        // second with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, gap.x, gap.y, radius, facing - 0.55, facing + 0.55);
    }
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here the magnet is drawn upright, with its opening towards positive y. The turn by
    // -tilt sends the local point (0, reach) to the gap computed above, so the waves and coins,
    // drawn outside this frame, line up with the tips.
    cairo_rotate(cr, -tilt);
    shadowed(cr, 2.5, [&] {
        // A stroke uses up the path, so the shape is rebuilt for each of the two passes: a wide
        // one in the outline colour, then a narrower one in red that leaves kOutline showing on
        // both sides.
        auto horseshoe = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, -r, reach - 3);
            cairo_line_to(cr, -r, 0);
            cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
            cairo_line_to(cr, r, reach - 3);
        };
        // Replaces the round caps set for the waves, which would bulge past the ends of the legs.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        horseshoe();
        set(cr, palette::kOutline);
        cairo_set_line_width(cr, width + 2 * kOutline);
        cairo_stroke(cr);
        horseshoe();
        set(cr, palette::kRed);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r - width * 0.22, M_PI * 1.1, M_PI * 1.6);
        set(cr, withAlpha(palette::kWhite, 0.5));
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        for (double side : {-1.0, 1.0}) {
            // The tips run from y 14 to 26 and so hide the cut ends of the legs at 18. They are 2
            // points wider than the red stroke.
            roundedRect(cr, side * r - width / 2 - 1, reach - 7, width + 2, 12, 2);
            paint(cr, hex(0xE8ECF2), kOutline);
        }
    });
    cairo_restore(cr);
    shadowed(cr, 2, [&] {
        // Unit vectors along the pull and at right angles to it, so the coins follow the magnet if
        // the tilt changes. The first coin lands near (73.8, 67.7).
        const Point dir = {std::sin(tilt), std::cos(tilt)}, across = {dir.y, -dir.x};
        coin(cr, gap.x + 22 * dir.x + 8 * across.x, gap.y + 22 * dir.y + 8 * across.y, 8, 2.2);
        coin(cr, gap.x + 18 * dir.x - 12 * across.x, gap.y + 18 * dir.y - 12 * across.y, 7, 2.0);
    });
    badgeGloss(cr, w, h);
}

void drawContinue(cairo_t* cr, double w, double h) {
    badge(cr, w, h, Badge::Powerup);
    const double cx = w / 2, cy = h / 2 + 2;
    shadowed(cr, 2.5, [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy + 30);
        // Two curves climb the left side from the bottom point to the notch, and two come back
        // down the right. The sides mirror each other about cx, so a change to one needs the same
        // change to the other.
        cairo_curve_to(cr, cx - 14, cy + 18, cx - 36, cy + 4, cx - 34, cy - 14);
        cairo_curve_to(cr, cx - 32, cy - 34, cx - 6, cy - 36, cx, cy - 18);
        cairo_curve_to(cr, cx + 6, cy - 36, cx + 32, cy - 34, cx + 34, cy - 14);
        cairo_curve_to(cr, cx + 36, cy + 4, cx + 14, cy + 18, cx, cy + 30);
        cairo_close_path(cr);
        paint(cr, palette::kRed, kOutline);
        gloss(cr, cx - 17, cy - 18, 9, 6, 0.7);
    });
    // One more go: "+1" on the heart.
    TextStyle st;
    st.size = 34;
    st.top = palette::kWhite;
    st.bottom = hex(0xFFE3E3);
    st.outlineWidth = 6;
    text(cr, "+1", cx + 1, cy - 3, st);
    badgeGloss(cr, w, h);
}

// --- character parts ---------------------------------------------------------------------

// Draws a hero part picture so that its body origin lands at `at` (points), turned by `angle`
// (radians, counter-clockwise), at `k` points per point of the picture.
void placePart(cairo_t* cr, hero::Part part, const std::string& prefix, Point at, double angle, double k) {
    const Point size = hero::frameSize(part, prefix);
    cairo_save(cr);
    // Cairo applies these steps to the picture in reverse order: its centre moves to the origin,
    // then it is scaled, turned and carried to `at`. The body origin is thus taken to be the
    // centre of the picture.
    cairo_translate(cr, at.x, at.y);
    // Negated because cairo's positive angles turn clockwise on screen, while poses count
    // counter-clockwise.
    cairo_rotate(cr, -angle);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -size.x / 2, -size.y / 2);
    hero::drawPart(cr, part, prefix, hero::Face::Normal, size.x, size.y);
    cairo_restore(cr);
}

// Counter-clockwise only with y pointing up, so use it on metres and not on canvas points.
Point rotate(Point p, double a) {
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}
Point add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

struct LegBodies {
    Point upper, lower;  // body origins in metres (y up), the pelvis at the origin
};

// Walks down the chain from the pelvis: each body's origin is placed so that its turned anchor
// meets the joint above. For the front leg the hip at (-0.06, -0.32) gives an upper leg origin of
// (0.09, -0.63), a knee at (0.25, -1.05) and a lower leg origin of (0.52, -1.64).
LegBodies legBodies(const Pose& pose) {
    const Point hip = kHipOnPelvis;
    const Point upper = sub(hip, rotate(kHipOnUpperLeg, pose.upper));
    const Point knee = add(upper, rotate(kKneeOnUpperLeg, pose.upper));
    const Point lower = sub(knee, rotate(kKneeOnLowerLeg, pose.lower));
    return {upper, lower};
}

// Extent of the walking pose in metres, from the body polygons plus the shoe's reach.
void legsExtent(double& minX, double& maxX, double& minY, double& maxY) {
    // The limits start inside out, so the first vertex replaces them all.
    minX = minY = 1e9;
    maxX = maxY = -1e9;
    // `grow` widens the box around every vertex, for art that reaches beyond the polygon. The
    // outfit plays no part here, so all legs icons share one scale and position.
    auto take = [&](hero::Part part, Point origin, double angle, double grow) {
        for (const Point& v : hero::polygon(part)) {
            const Point p = add(origin, rotate(v, angle));
            minX = std::min(minX, p.x - grow);
            maxX = std::max(maxX, p.x + grow);
            minY = std::min(minY, p.y - grow);
            maxY = std::max(maxY, p.y + grow);
        }
    };
    take(hero::Part::Pelvis, {0, 0}, 0, 0.12);
    for (const Pose& pose : {kFrontLeg, kBackLeg}) {
        const LegBodies b = legBodies(pose);
        take(hero::Part::UpperLeg, b.upper, pose.upper, 0.08);
        take(hero::Part::LowerLeg, b.lower, pose.lower, 0.2);
    }
}

void drawLegsPose(cairo_t* cr, const std::string& prefix, double w, double h) {
    double minX, maxX, minY, maxY;
    legsExtent(minX, maxX, minY, maxY);
    // The tighter direction decides, so the whole pose fits. An extent 2.1 metres tall and
    // narrower than that would give 40 points per metre.
    const double scale = std::min(kLegsBox / (maxX - minX), kLegsBox / (maxY - minY));  // points per metre
    // Shrinks the pictures by the same factor as the distances between joints; otherwise the parts
    // would not meet.
    const double k = scale / kPointsPerMetre;
    const Point centre = {(minX + maxX) / 2, (minY + maxY) / 2};
    // Maps metres to canvas points with the middle of the pose at the middle of the icon, and
    // flips y because the canvas counts downwards.
    auto at = [&](Point m) { return Point{w / 2 + (m.x - centre.x) * scale, h / 2 - (m.y - centre.y) * scale}; };
    auto leg = [&](const Pose& pose) {
        const LegBodies b = legBodies(pose);
        placePart(cr, hero::Part::UpperLeg, prefix, at(b.upper), pose.upper, k);
        placePart(cr, hero::Part::LowerLeg, prefix, at(b.lower), pose.lower, k);
    };
    // Back leg in a group, darkened as a whole.
    cairo_push_group(cr);
    leg(kBackLeg);
    // Tints only what the group already holds. Painted straight onto the canvas, the shade would
    // also darken the badge. Popping the group brings back the previous operator, so the front leg
    // is drawn normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    set(cr, withAlpha(palette::kOutline, kBackLegShade));
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    leg(kFrontLeg);
    placePart(cr, hero::Part::Pelvis, prefix, at({0, 0}), 0, k);
}

void drawHead(cairo_t* cr, const std::string& prefix, double w, double h) {
    const Point size = hero::frameSize(hero::Part::Head, prefix);
    // The smaller ratio keeps the picture within both limits: one of 160 by 100 points is scaled
    // by 0.5, because its width is the tighter fit.
    const double k = std::min(kHeadBox / size.x, kHeadTallBox / size.y);
    placePart(cr, hero::Part::Head, prefix, {w / 2, h / 2 + 2}, 0, k);
}

struct PartIcon {
    const char* name;
    const char* prefix;
    bool head;
};

// File names are written out because they cannot be derived from the prefix: the word order
// varies, and store_head_bald.png shows the head of "underpants_".
constexpr PartIcon kPartIcons[] = {
    {"store_head_hippie.png", "hippie_", true},
    {"store_legs_hippie.png", "hippie_", false},
    {"store_head_mobster.png", "mobster_", true},
    {"store_legs_mobster.png", "mobster_", false},
    {"store_legs_et.png", "et_", false},
    {"store_cast_head.png", "cast_", true},
    {"store_legs_cast.png", "cast_", false},
    {"store_head_gentle.png", "gentle_", true},
    {"store_legs_underpants.png", "underpants_", false},
    {"store_legs_gentle.png", "gentle_", false},
    {"store_head_bald.png", "underpants_", true},
    {"store_head_et.png", "et_", true},
    {"store_cindy_head.png", "cindy_", true},
    {"store_cindy_legs.png", "cindy_", false},
    {"store_head_pumpkin.png", "pumpkin_", true},
    {"store_zombie_legs.png", "zombie_", false},
    {"store_zombie_head.png", "zombie_", true},
};

}  // namespace

ASSETGEN_ART(registerStoreIcons) {
    const char* sheet = "store.plist";
    addFrame(reg, sheet, "store_drill.png", kIconSize, kIconSize, drawDrill);
    addFrame(reg, sheet, "store_magnet.png", kIconSize, kIconSize, drawMagnet);
    addFrame(reg, sheet, "store_continue.png", kIconSize, kIconSize, drawContinue);
    for (const PartIcon& icon : kPartIcons) {
        const std::string prefix = icon.prefix;
        const bool head = icon.head;
        // Captures copies, so the function stays valid after the loop has moved on to the next
        // icon.
        addFrame(reg, sheet, icon.name, kIconSize, kIconSize, [prefix, head](cairo_t* cr, double w, double h) {
            badge(cr, w, h, head ? Badge::Head : Badge::Legs);
            // Only the part is inside the shadow group, so its shadow falls on the badge already
            // painted beneath it.
            shadowed(cr, 2.5, [&] {
                if (head)
                    drawHead(cr, prefix, w, h);
                else
                    drawLegsPose(cr, prefix, w, h);
            });
            badgeGloss(cr, w, h);
        });
    }
}
