// Heads and necks of every outfit, and the drawing helpers of the hero's art. The head is seen
// in profile looking towards +x (the front of the body), built in layers: things behind the
// head (long hair, ponytail), the head shape, the ear, the face of the current expression, then
// hair, hats and props in front. The three expressions share one layout: normal (open eye,
// smile), hurt (squeezed eye, grimace, sweat drop) and knocked out (crossed eye, tongue out,
// circling stars).
#include <cmath>

#include "tools/assetgen/art/HeroDrawing.h"

namespace assetgen::hero::detail {

using namespace style;

namespace {

// Equals the default outline width of shape(), so limbs and heads get the same outline as the
// other parts.
constexpr double kLine = 2.6;  // points

struct HeadLook {
    Color skin = palette::kSkin;
    bool faceFeatures = true;  // false for the pumpkin, which has a carved face
};

// Prefixes not listed keep the normal skin and face. The neck uses this colour too, so "cast_"
// yields a bandage-coloured neck under the wrapped head.
HeadLook lookOf(const std::string& p) {
    HeadLook look;
    if (p == "et_") look.skin = hex(0x7CE05A);
    if (p == "zombie_") look.skin = hex(0x9DB58A);
    if (p == "cast_") look.skin = hex(0xF7F4EA);
    if (p == "pumpkin_") {
        look.skin = hex(0xFF8C1A);
        look.faceFeatures = false;
    }
    return look;
}

const std::vector<Point>& headPolygon() {
    return polygon(Part::Head);
}

// The expression is tested before the outfit, so hurt and knocked-out eyes look alike on every
// head that uses this function. ex and ey are body metres with y up: line() takes them as they
// are, while ellipse() and gloss() need -ey.
void eye(cairo_t* cr, const std::string& p, Face face) {
    const double ex = 0.34, ey = 0.13;
    if (face == Face::KnockedOut) {
        line(cr, {{ex - 0.1, ey + 0.1}, {ex + 0.1, ey - 0.1}}, 3, palette::kOutline);
        line(cr, {{ex - 0.1, ey - 0.1}, {ex + 0.1, ey + 0.1}}, 3, palette::kOutline);
        return;
    }
    if (face == Face::Hurt) {
        // An arrowhead pointing forward: both strokes meet at (0.42, 0.13), which looks like an
        // eye squeezed shut.
        line(cr, {{ex - 0.1, ey + 0.09}, {ex + 0.08, ey}, {ex - 0.1, ey - 0.09}}, 3, palette::kOutline);
        line(cr, {{ex - 0.14, ey + 0.2}, {ex + 0.1, ey + 0.13}}, 2.4, palette::kOutline);
        return;
    }
    if (p == "et_") {
        cairo_save(cr);
        cairo_translate(cr, ex + 0.02, -ey);
        cairo_rotate(cr, -0.5);
        ellipse(cr, 0, 0, 0.19, 0.11);
        // cairo's save and restore do not cover the current path, so the ellipse keeps its tilt
        // while paint() runs under the unrotated matrix. The negative angle raises the front end,
        // as y points down.
        cairo_restore(cr);
        paint(cr, hex(0x151520), pts(2));
        gloss(cr, ex + 0.06, -ey - 0.04, 0.05, 0.03, 0.9);
        return;
    }
    ellipse(cr, ex, -ey, 0.14, 0.17);
    paint(cr, palette::kWhite, pts(2.2));
    // Added to a downward y, so it lowers the pupil. The zombie's pupil centre moves from 0.12 to
    // 0.05 m above the origin, and its lower edge still ends above the bottom of the white at
    // -0.04.
    const double droop = p == "zombie_" ? 0.07 : 0.0;
    ellipse(cr, ex + 0.05, -ey + 0.01 + droop, 0.06, 0.075);
    fill(cr, palette::kOutline);
    gloss(cr, ex + 0.07, -ey - 0.03 + droop, 0.025, 0.025, 1.0);
    if (p == "zombie_")
        line(cr, {{ex - 0.13, ey + 0.03}, {ex + 0.13, ey - 0.02}}, 2.4, palette::kOutline);  // heavy lid
    if (p == "cindy_") {
        // Three lashes take the place of the brow. Their tips are spaced 0.07 m apart and their
        // roots 0.05 m, so they fan out towards the front.
        for (int i = 0; i < 3; ++i)
            line(cr, {{ex + 0.02 + i * 0.05, ey + 0.14}, {ex + 0.06 + i * 0.07, ey + 0.24}}, 1.8, palette::kOutline);
    } else {
        line(cr, {{ex - 0.1, ey + 0.22}, {ex + 0.12, ey + 0.24}}, 2.4, palette::kOutline);  // brow
    }
}

// The cairo and ellipse calls here use downward y, so positive values lie below the body origin.
// As in eye(), the outfit matters only for the normal expression.
void mouth(cairo_t* cr, const std::string& p, Face face) {
    if (face == Face::Normal) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.27, 0.2);
        // Both control points lie 0.1 m below the corners, so the middle sags to y 0.275 and forms
        // a smile. Closing the path for "cindy_" turns the same curve into filled lips.
        cairo_curve_to(cr, 0.34, 0.3, 0.47, 0.3, 0.54, 0.2);
        if (p == "cindy_") {
            cairo_close_path(cr);
            paint(cr, hex(0xE8245A), pts(1.6));
        } else {
            outline(cr, pts(2.6));
            // outline() leaves the path in place, which antennae() relies on. Here it must be
            // dropped, because cairo_rectangle appends to the current path and the smile would be
            // painted along with the first tooth.
            cairo_new_path(cr);
        }
        if (p == "zombie_") {
            for (double x : {0.36, 0.44}) {
                cairo_rectangle(cr, x, 0.24, 0.05, 0.06);
                paint(cr, palette::kWhite, pts(1.2));
            }
        }
        return;
    }
    if (face == Face::Hurt) {
        ellipse(cr, 0.42, 0.24, 0.12, 0.07);
        paint(cr, hex(0x5A1420), pts(2.2));
        // line() flips y, so -0.24 is the same height as the ellipse's 0.24. The stroke runs from
        // 0.31 to 0.53, just within the mouth's 0.30 to 0.54.
        line(cr, {{0.31, -0.24}, {0.53, -0.24}}, 1.6, palette::kWhite);
        return;
    }
    ellipse(cr, 0.42, 0.25, 0.1, 0.08);
    paint(cr, hex(0x5A1420), pts(2.2));
    // Painted after the mouth and placed lower and further forward, so the tongue hangs over its
    // edge.
    ellipse(cr, 0.47, 0.33, 0.06, 0.07);
    paint(cr, hex(0xFF6F8A), pts(1.8));  // tongue out
}

// The highest star reaches 0.69 m above the origin, plus its outline. The lowest head frames
// ("cast_" and "underpants_") have a half-height of about 0.728 m, so little room is left to move
// the stars up.
void koStars(cairo_t* cr) {
    for (Point s : {Point{-0.2, 0.52}, Point{0.15, 0.6}, Point{0.5, 0.5}}) {
        star(cr, s.x, -s.y, 0.09, 0.04, 5);
        paint(cr, palette::kYellow, pts(1.4));
    }
}

void sweat(cairo_t* cr) {
    cairo_new_path(cr);
    // Raw cairo coordinates with y down: the pointed tip is at the top, and two curves mirrored
    // around x -0.2 meet in the round bottom at -0.32.
    cairo_move_to(cr, -0.2, -0.5);
    cairo_curve_to(cr, -0.26, -0.4, -0.3, -0.34, -0.2, -0.32);
    cairo_curve_to(cr, -0.1, -0.34, -0.14, -0.4, -0.2, -0.5);
    cairo_close_path(cr);
    paint(cr, hex(0x9FE2FF), pts(1.6));
}

void hairTuft(cairo_t* cr, Color c) {
    shape(cr,
          {{-0.38, 0.05},
           {-0.42, 0.32},
           {-0.25, 0.5},
           {-0.05, 0.6},
           {0.1, 0.56},
           {0.3, 0.5},
           {0.38, 0.36},
           {0.15, 0.4},
           {-0.05, 0.35},
           {-0.2, 0.2},
           {-0.25, 0.02}},
          c, 0.7, kLine);
}

// The crown comes first, then the band, then the brim, which hides the lower edges of both. Its
// highest point is y 0.8, and headExtras reserves the room for it.
void fedora(cairo_t* cr) {
    const Color felt = hex(0x3B3F4C);
    shape(cr, {{-0.3, 0.36}, {-0.22, 0.72}, {0.08, 0.8}, {0.42, 0.7}, {0.48, 0.38}}, felt, 0.5);
    shape(cr, {{-0.29, 0.5}, {0.47, 0.5}, {0.48, 0.38}, {-0.3, 0.38}}, hex(0x15151A), 0.2, 2);
    shape(cr, {{-0.55, 0.38}, {0.78, 0.42}, {0.8, 0.32}, {0.1, 0.28}, {-0.56, 0.3}}, felt, 0.6);
    line(cr, {{0.0, 0.76}, {0.12, 0.66}}, 1.6, darken(felt, 0.4));
}

// Same layering as the fedora. The top at y 1.08 is the reason for the large vertical extra of
// "gentle_" in headExtras: 0.461 + 0.1875 + 0.64 gives a half-height of about 1.288 m.
void topHat(cairo_t* cr) {
    const Color silk = hex(0x24222B);
    shape(cr, {{-0.25, 0.38}, {-0.28, 1.08}, {0.46, 1.08}, {0.44, 0.38}}, silk, 0.15);
    shape(cr, {{-0.26, 0.56}, {0.45, 0.56}, {0.45, 0.44}, {-0.25, 0.44}}, hex(0xB0243A), 0.1, 2);
    shape(cr, {{-0.5, 0.4}, {0.7, 0.42}, {0.7, 0.32}, {-0.5, 0.3}}, silk, 0.5);
    gloss(cr, -0.12, -0.8, 0.05, 0.2, 0.35);
}

void monocle(cairo_t* cr) {
    // Shares its centre with the eye and is slightly larger than the white, so it frames it. If
    // the eye moves, this has to move with it.
    ellipse(cr, 0.34, -0.13, 0.17, 0.19);
    outline(cr, pts(2.8), palette::kGoldDark);
    cairo_new_path(cr);
    line(cr, {{0.3, -0.06}, {0.2, -0.3}, {0.05, -0.35}}, 1.4, palette::kGold);
}

void moustache(cairo_t* cr) {
    const Color c = hex(0x3A2210);
    shape(cr,
          {{0.44, -0.06},
           {0.62, -0.02},
           {0.78, -0.08},
           {0.86, 0.02},
           {0.8, -0.2},
           {0.62, -0.2},
           {0.48, -0.16},
           {0.32, -0.2},
           {0.18, -0.12},
           {0.16, -0.02},
           {0.26, -0.1}},
          c, 0.6, 2);
}

// Called twice by drawHead: with front false before the head shape, so the head covers the long
// hair, and with front true after the face, for the headband and flower.
void hippieHair(cairo_t* cr, bool front) {
    const Color hair = hex(0xA0622A);
    if (!front) {
        shape(cr,
              {{-0.42, 0.35},
               {-0.2, 0.55},
               {0.2, 0.56},
               {0.2, 0.3},
               {-0.12, 0.1},
               {-0.28, -0.3},
               {-0.25, -0.58},
               {-0.5, -0.62},
               {-0.58, -0.2}},
              hair, 0.8);
        return;
    }
    shape(cr, {{-0.34, 0.34}, {0.5, 0.38}, {0.52, 0.26}, {-0.36, 0.2}}, hex(0xE8333F), 0.3, 2);  // headband
    line(cr, {{-0.34, 0.27}, {-0.48, 0.05}}, 3, hex(0xE8333F));
    for (int i = 0; i < 6; ++i) {
        // Six petals at 60-degree steps, 0.1 m from the flower's centre at (-0.12, 0.32). The sine
        // is subtracted because ellipse() takes downward y: petal 1 lands at (-0.07, -0.407). The
        // yellow centre follows and covers their inner ends.
        const double a = i * M_PI / 3;
        ellipse(cr, -0.12 + 0.1 * std::cos(a), -0.32 - 0.1 * std::sin(a), 0.07, 0.07);
        paint(cr, palette::kWhite, pts(1.4));
    }
    dot(cr, -0.12, 0.32, 0.065, palette::kYellow, 1.4);
}

// Two passes, like hippieHair. The ponytail of the back pass reaches x -0.78, which is why
// headExtras gives this outfit the widest horizontal extra.
void cindyHair(cairo_t* cr, bool front) {
    const Color hair = hex(0xFFD84A);
    if (!front) {
        shape(cr,
              {{-0.3, 0.4}, {-0.62, 0.35}, {-0.78, 0.05}, {-0.72, -0.35}, {-0.55, -0.15}, {-0.45, 0.1}, {-0.28, 0.15}},
              hair, 0.8);
        return;
    }
    shape(cr,
          {{-0.4, 0.0},
           {-0.4, 0.32},
           {-0.2, 0.52},
           {0.1, 0.58},
           {0.38, 0.46},
           {0.5, 0.3},
           {0.3, 0.34},
           {0.1, 0.4},
           {-0.15, 0.28},
           {-0.25, 0.0}},
          hair, 0.7);
    // Bow holding the ponytail.
    shape(cr, {{-0.3, 0.38}, {-0.48, 0.52}, {-0.5, 0.26}}, palette::kPink, 0.3, 2);
    shape(cr, {{-0.3, 0.38}, {-0.12, 0.54}, {-0.12, 0.26}}, palette::kPink, 0.3, 2);
    dot(cr, -0.3, 0.38, 0.05, darken(palette::kPink, 0.2), 1.6);
}

void antennae(cairo_t* cr) {
    const Color skin = hex(0x7CE05A);
    for (Point tip : {Point{-0.15, 0.92}, Point{0.32, 0.88}}) {
        // Chooses the root by the side of the tip: the tip at -0.15 grows from -0.05, the one at
        // 0.32 from 0.2. The roots, at 0.4 m above the origin, are hidden by the head shape that
        // drawHead paints afterwards.
        const double bx = tip.x > 0 ? 0.2 : -0.05;
        cairo_new_path(cr);
        cairo_move_to(cr, bx, -0.4);
        // The control points sit straight above the root and straight below the tip, so the stalk
        // leaves and arrives vertically.
        cairo_curve_to(cr, bx, -0.6, tip.x, -0.7, tip.x, -tip.y);
        // The dark 5.5-point stroke is drawn first, and the same path is then stroked 2.5 points
        // wide in the skin colour, which leaves a dark rim of 1.5 points on each side.
        outline(cr, pts(5.5));
        cairo_set_line_width(cr, pts(2.5));
        set(cr, skin);
        cairo_stroke(cr);
        dot(cr, tip.x, tip.y, 0.09, palette::kYellow);
    }
}

void zombieDetails(cairo_t* cr) {
    shape(cr,
          {{-0.38, 0.1},
           {-0.36, 0.38},
           {-0.15, 0.5},
           {0.0, 0.56},
           {0.1, 0.45},
           {0.22, 0.5},
           {0.3, 0.4},
           {0.1, 0.36},
           {-0.15, 0.25}},
          hex(0x3A2A36), 0.6);
    line(cr, {{0.12, 0.33}, {0.4, 0.36}}, 1.6, palette::kOutline);
    // Four ticks at x 0.15, 0.23, 0.31 and 0.39 cross the line drawn just before, turning it into
    // a stitched scar.
    for (int i = 0; i < 4; ++i) {
        const double x = 0.15 + i * 0.08;
        line(cr, {{x, 0.39}, {x, 0.30}}, 1.4, palette::kOutline);
    }
    dot(cr, -0.05, -0.25, 0.06, hex(0x6E8A5A), 1.2);
}

void castWraps(cairo_t* cr) {
    // Must grow by the same amount as the head shape in drawHead, so that the bandage lines reach
    // the edge of the painted head.
    const auto outline = inflate(headPolygon(), 0.1);
    cairo_new_path(cr);
    blob(cr, flip(outline), 0.8);
    inside(cr, [&] {
        for (double y = -0.5; y <= 0.6; y += 0.13) {
            // Of the heights visited, from -0.5 to 0.54 in steps of 0.13, only 0.15 is within 0.1
            // m of the eye's height, so exactly one line is left out. The neighbours at 0.02 and
            // 0.28 are 0.11 and 0.15 away.
            if (std::fabs(y - 0.13) < 0.1) continue;  // the gap for the eye
            line(cr, {{-0.6, y - 0.05}, {0.8, y + 0.05}}, 1.2, hex(0xBFB8A2));
        }
    });
    // A sticking plaster across the forehead.
    cairo_save(cr);
    cairo_translate(cr, 0.1, -0.38);
    cairo_rotate(cr, -0.4);
    // The rectangle is centred on the translated origin, so the rotation turns the plaster about
    // its own middle.
    roundedRect(cr, -0.16, -0.05, 0.32, 0.1, 0.04);
    paint(cr, hex(0xF2B36F), pts(1.6));
    cairo_restore(cr);
}

// Replaces the whole layering of drawHead, so it also has to draw the expressions, stars and sweat
// itself.
void pumpkinHead(cairo_t* cr, Face face) {
    const Color orange = hex(0xFF8C1A);
    const Point c{0.15, 0.0};
    // Ribbed body: overlapping lobes.
    for (double dx : {-0.32, 0.32, -0.16, 0.16, 0.0}) {
        ellipse(cr, c.x + dx, -c.y, 0.3, 0.46);
        // The lobes run from the outer ones to the middle, so the brighter central lobe ends up on
        // top. The exact comparison with 0.0 works because dx takes its values straight from the
        // list of literals.
        paint(cr, dx == 0.0 ? orange : darken(orange, 0.08), pts(2.4));
    }
    gloss(cr, c.x - 0.1, -c.y - 0.22, 0.12, 0.08, 0.45);
    // Stem.
    shape(cr, {{0.08, 0.4}, {0.05, 0.65}, {0.16, 0.72}, {0.24, 0.62}, {0.2, 0.4}}, hex(0x5A8A2A), 0.5);
    // Carved face, lit from inside.
    const Color glowC = hex(0xFFE36A);
    if (face == Face::KnockedOut) {
        line(cr, {{0.26, 0.22}, {0.44, 0.04}}, 3.5, palette::kOutline);
        line(cr, {{0.26, 0.04}, {0.44, 0.22}}, 3.5, palette::kOutline);
    } else if (face == Face::Hurt) {
        line(cr, {{0.26, 0.2}, {0.42, 0.12}, {0.26, 0.04}}, 3.5, palette::kOutline);
    } else {
        polygon(cr, flip({{0.24, 0.04}, {0.48, 0.06}, {0.36, 0.26}}));
        paint(cr, glowC, pts(2));
    }
    std::vector<Point> grin = {{0.14, -0.14}, {0.54, -0.12}, {0.5, -0.3},   {0.44, -0.24},
                               {0.38, -0.32}, {0.31, -0.25}, {0.24, -0.33}, {0.18, -0.26}};
    // The jagged grin belongs to the normal face. The other two get a plain four-cornered mouth,
    // filled with brown below, so the light seems to have gone out.
    if (face != Face::Normal) grin = {{0.2, -0.2}, {0.5, -0.18}, {0.46, -0.34}, {0.24, -0.36}};
    polygon(cr, flip(grin));
    paint(cr, face == Face::Normal ? glowC : hex(0x7A3A10), pts(2));
    if (face == Face::KnockedOut) koStars(cr);
    if (face == Face::Hurt) sweat(cr);
}

}  // namespace

// Negates y and keeps the order of the points, which reverses the winding on paper but not the
// shape. Applying it twice gives the input back.
std::vector<Point> flip(const std::vector<Point>& metres) {
    std::vector<Point> out;
    out.reserve(metres.size());
    for (const Point& p : metres) out.push_back({p.x, -p.y});
    return out;
}

// Moves each vertex along the ray from the average of all vertices; it does not offset the edges
// evenly. A vertex 0.5 m from the centre grown by 0.1 gets k = 1.2. A negative amount shrinks, and
// must stay smaller than the distance to the nearest vertex or that vertex crosses the centre. An
// empty polygon gives an empty result.
std::vector<Point> inflate(const std::vector<Point>& metres, double amount) {
    Point c{0, 0};
    const auto count = static_cast<double>(metres.size());
    for (const Point& p : metres) {
        c.x += p.x / count;
        c.y += p.y / count;
    }
    std::vector<Point> out;
    for (const Point& p : metres) {
        const double dx = p.x - c.x, dy = p.y - c.y, len = std::hypot(dx, dy);
        // A vertex exactly at the centre has no direction to move in, so it stays there instead of
        // dividing by zero.
        const double k = len > 0 ? (len + amount) / len : 1.0;
        out.push_back({c.x + dx * k, c.y + dy * k});
    }
    return out;
}

void shape(cairo_t* cr, const std::vector<Point>& metres, Color c, double tension, double line) {
    cairo_new_path(cr);
    blob(cr, flip(metres), tension);
    // The points are metres but the outline width is in points, so it is converted here. The
    // parameter hides the function line() inside this body.
    paint(cr, c, pts(line));
}

void limb(cairo_t* cr, Point a, Point b, double width, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, -a.y);
    cairo_line_to(cr, b.x, -b.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, palette::kOutline);
    // The same path is stroked three times, each narrower: outline, colour, then a faint highlight
    // at 30 percent of the width. For a 0.24 m limb the first stroke is 0.24 + 0.1625 = 0.4025 m,
    // leaving 2.6 points of outline on each side. The preserving calls keep the path until the
    // last one consumes it.
    cairo_set_line_width(cr, width + pts(2 * kLine));
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    set(cr, withAlpha(palette::kWhite, 0.25));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

void dot(cairo_t* cr, double x, double y, double r, Color c, double line) {
    ellipse(cr, x, -y, r, r);
    paint(cr, c, pts(line));
}

void line(cairo_t* cr, std::vector<Point> points, double widthPoints, Color c) {
    // A single point or an empty list draws nothing, and points[0] below is never read from an
    // empty vector.
    if (points.size() < 2) return;
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, -points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, -points[i].y);
    set(cr, c);
    cairo_set_line_width(cr, pts(widthPoints));
    // The round caps reach half the line width beyond both end points. Cap, join, width and colour
    // stay set on the context until the caller restores it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// frameSize adds these to each half of a head picture, so a taller hat or longer hair needs a
// larger value here. standingExtent also uses half of y, so such a change resizes the standing
// preview too. Unlisted prefixes, "" among them, get the last line.
Point headExtras(const std::string& p) {
    if (p == "hippie_") return {0.14, 0.14};
    if (p == "mobster_") return {0.2, 0.36};
    if (p == "gentle_") return {0.1, 0.64};
    if (p == "et_") return {0.06, 0.52};
    if (p == "cindy_") return {0.38, 0.14};
    if (p == "pumpkin_") return {0.1, 0.3};
    if (p == "zombie_") return {0.08, 0.12};
    if (p == "cast_" || p == "underpants_") return {0.06, 0.08};
    return {0.08, 0.16};
}

// Later calls paint over earlier ones, so the order of the steps is what places hair, face and
// props in depth.
void drawHead(cairo_t* cr, const std::string& p, Face face) {
    const HeadLook look = lookOf(p);
    if (!look.faceFeatures) {
        pumpkinHead(cr, face);
        return;
    }
    if (p == "hippie_") hippieHair(cr, false);
    if (p == "cindy_") cindyHair(cr, false);
    if (p == "et_") antennae(cr);
    // The skin reaches 0.1 m past the polygon and covers the inner ends of the hair and antennae
    // drawn above.
    shape(cr, inflate(headPolygon(), 0.1), look.skin, 1.0, kLine);
    if (p == "cast_") castWraps(cr);
    if (p == "underpants_") gloss(cr, -0.02, -0.3, 0.16, 0.08, 0.75);  // shiny bald scalp
    // Ear.
    if (p != "cast_") {
        // Left out for "cast_", whose ear would lie on top of the bandages.
        dot(cr, -0.12, -0.02, 0.095, look.skin);
        line(cr, {{-0.14, 0.02}, {-0.1, -0.04}}, 1.6, darken(look.skin, 0.35));
    }
    // Nose and cheek.
    ellipse(cr, 0.64, 0.02, 0.115, 0.085);
    paint(cr, look.skin, pts(2.2));
    if (p != "et_" && p != "zombie_") {
        ellipse(cr, 0.4, 0.06, 0.08, 0.05);
        fill(cr, withAlpha(palette::kCheek, 0.45));
    }
    eye(cr, p, face);
    mouth(cr, p, face);
    // Follows mouth() so that the hair lies over the lip; the monocle likewise has to come after
    // eye().
    if (p == "gentle_") moustache(cr);
    if (p == "mobster_") {
        for (Point s : {Point{0.3, -0.32}, Point{0.4, -0.36}, Point{0.5, -0.33}, Point{0.2, -0.3}, Point{0.45, -0.28}})
            dot(cr, s.x, s.y, 0.015, darken(look.skin, 0.5), 0);
    }
    // Hair and hats in front.
    if (p.empty()) hairTuft(cr, palette::kHair);
    if (p == "hippie_") hippieHair(cr, true);
    if (p == "cindy_") cindyHair(cr, true);
    if (p == "zombie_") zombieDetails(cr);
    if (p == "mobster_") fedora(cr);
    if (p == "gentle_") {
        topHat(cr);
        monocle(cr);
    }
    // Last of all, so hats and hair cannot cover the stars or the sweat drop.
    if (face == Face::KnockedOut) koStars(cr);
    if (face == Face::Hurt) sweat(cr);
}

void drawNeck(cairo_t* cr, const std::string& p) {
    const auto& poly = polygon(Part::Neck);
    Color c = lookOf(p).skin;
    // The same green as the pumpkin's stem, so the neck looks like part of the plant instead of
    // orange skin.
    if (p == "pumpkin_") c = hex(0x5A8A2A);
    shape(cr, inflate(poly, 0.02), c, 0.4, 2.2);
    if (p == "hippie_") {
        // Three beads on the neck's centre line; the middle one is yellow. y comes straight from
        // the literals, so comparing it with 0.0 is exact.
        for (double y : {-0.1, 0.0, 0.1}) dot(cr, 0.0, y, 0.035, y == 0.0 ? palette::kYellow : palette::kPink, 1.0);
    }
    if (p == "gentle_") {
        shape(cr, {{-0.14, -0.08}, {0.14, -0.08}, {0.14, -0.24}, {-0.14, -0.24}}, palette::kWhite, 0.2, 1.8);
    }
    if (p == "zombie_") line(cr, {{-0.08, 0.05}, {0.08, 0.0}}, 1.4, palette::kOutline);
    if (p == "pumpkin_") line(cr, {{0.0, 0.2}, {0.03, -0.2}}, 1.2, hex(0x3A6A1A));
}

}  // namespace assetgen::hero::detail
