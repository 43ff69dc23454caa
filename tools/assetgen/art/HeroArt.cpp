// The hero's body: polygons, frame sizes, the torso and the legs of every outfit, and the
// registration of all part frames on "blixo.plist". A frame is symmetric around the body origin
// (the sprite's anchor is its centre), sized from the polygon's farthest vertex plus a margin
// for outlines and outfit extras. The standing pose used for previews chains the bodies through
// their joint anchors with every joint at 0 rad (the stretched pose).
#include "tools/assetgen/art/HeroArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/art/HeroDrawing.h"

namespace assetgen::hero {

using namespace style;
using namespace detail;

namespace {

// At 32 points per metre this is 0.1875 m. margins() adds it to each half of a frame, so every
// picture ends up at least 12 points wider and 12 points higher than the symmetric box around its
// polygon.
constexpr double kMarginPts = 6;
// Used twice: as the x of the toe in drawLowerLeg and as extra half-width in margins(). Changing
// it moves the toe and widens the lower leg's frame together, which keeps the shoe inside the
// picture.
constexpr double kShoeReach = 0.26;  // metres the shoe sticks out in front of the shin polygon

// Built on the first call and kept for the rest of the program, so the references handed out by
// polygon() stay valid. Lookups use at(), which throws for a part without an entry, so a new Part
// needs a polygon here. Moving a vertex changes both the drawing and the result of frameSize().
const std::map<Part, std::vector<Point>>& polygons() {
    static const std::map<Part, std::vector<Point>> table = {
        {Part::UpperLeg,
         {{0.2401092, 0.284028},
          {0.143588, 0.4577268},
          {-0.1857588, 0.4666063},
          {-0.2980305, 0.2702025},
          {-0.2815784, -0.2147489},
          {-0.1869688, -0.5357654},
          {0.07258397, -0.5677531},
          {0.176123, -0.4512463}}},
        {Part::Neck,
         {{0.08738614, -0.2351107}, {0.08218485, 0.2266579}, {-0.08465542, 0.2241874}, {-0.08218491, -0.2321195}}},
        {Part::Pelvis,
         {{0.314625, 0.3769293},
          {-0.001748979, 0.4894947},
          {-0.3244064, 0.3795062},
          {-0.3844488, 0.02605709},
          {-0.4104022, -0.312048},
          {-0.242328, -0.4894946},
          {0.1390313, -0.4227604},
          {0.2948519, -0.2330592}}},
        {Part::Torso,
         {{0.5036831, -0.2651817},
          {0.3867007, 0.3167222},
          {-0.003683112, 0.45212},
          {-0.5229746, 0.2835745},
          {-0.4152892, -0.3793571},
          {-0.0294646, -0.5883939},
          {0.3572371, -0.6481993}}},
        {Part::Head,
         {{0.6418492, 0.1320664},
          {0.353553, 0.353553},
          {0.03423951, 0.4608692},
          {-0.2899653, 0.3242049},
          {-0.3434767, -0.166306},
          {-0.201921, -0.2704},
          {0.2592416, -0.4608692},
          {0.573665, -0.3877924}}},
        {Part::LowerLeg,
         {{0.01726413, 0.5442308},
          {-0.1138091, 0.7348221},
          {-0.2675033, 0.7429053},
          {-0.3965996, 0.5810845},
          {-0.4231311, -0.1721862},
          {-0.2818159, -0.5831415},
          {-0.04713892, -0.5778434},
          {0.003032446, -0.3105065}}},
    };
    return table;
}

// Filled by position in legsOf: cloth, its darker shade, shoe, skin. Entries that stop after four
// colours keep bareShins false.
struct Legs {
    Color cloth, clothDark, shoe, skin;
    bool bareShins = false;
};

// Matches the whole prefix, underscore included. The hero's own "" and every prefix not listed
// fall through to the default trousers. The skin colours of "et_" and "zombie_" repeat those in
// lookOf in HeroHeads.cpp, so change them in both places or the legs will no longer match the
// head.
Legs legsOf(const std::string& p) {
    if (p == "hippie_") return {hex(0xE0569B), hex(0x9B2F6A), hex(0x8A5A2A), palette::kSkin};
    if (p == "mobster_") return {hex(0x3A3F4E), hex(0x22252F), hex(0x1E1E22), palette::kSkin};
    if (p == "et_") return {hex(0xB9C6D6), hex(0x7C8BA0), hex(0x5ED14A), hex(0x7CE05A)};
    if (p == "cast_") return {hex(0xF7F4EA), hex(0xC9C2AE), hex(0x8A4B2A), palette::kSkin};
    // The bare shins make drawLowerLeg paint a naked foot with the shoe colour, so that colour is
    // a skin tone here.
    if (p == "underpants_") return {hex(0xFFFFFF), hex(0xD8D8E8), hex(0xFFC98F), palette::kSkin, true};
    if (p == "gentle_") return {hex(0xA5794A), hex(0x6E4C2C), hex(0x2A2020), palette::kSkin};
    if (p == "cindy_") return {hex(0xFF6FB5), hex(0xC23A86), hex(0xE8336F), palette::kSkin, true};
    if (p == "zombie_") return {hex(0x6B7A5A), hex(0x465239), hex(0x4A3A2E), hex(0x9DB58A)};
    return {palette::kTrousers, hex(0x244E94), palette::kShoe, palette::kSkin};
}

// The blob path has to be laid down before inside() is called, since the stripes run from y -1 to
// 1, well past the ends of any leg polygon. x goes from -0.6 to 0.5 in steps of 0.11, giving
// eleven stripes that each lean 0.05 m forward on the way up.
void pinstripes(cairo_t* cr, const std::vector<Point>& poly, Color stripe) {
    cairo_new_path(cr);
    blob(cr, flip(poly), 0.8);
    inside(cr, [&] {
        for (double x = -0.6; x <= 0.6; x += 0.11) line(cr, {{x, -1}, {x + 0.05, 1}}, 1.0, stripe);
    });
}

// Half-transparent dark verticals come first and light horizontals cross them, so the colours mix
// at the crossings. The steps of 0.16 m give nine verticals (x -0.7 to 0.58) and twelve
// horizontals (y -0.9 to 0.86).
void tweed(cairo_t* cr, const std::vector<Point>& poly) {
    cairo_new_path(cr);
    blob(cr, flip(poly), 0.8);
    inside(cr, [&] {
        for (double x = -0.7; x <= 0.7; x += 0.16) line(cr, {{x, -1}, {x, 1}}, 1.2, withAlpha(hex(0x4A2E17), 0.45));
        for (double y = -0.9; y <= 0.9; y += 0.16) line(cr, {{-1, y}, {1, y}}, 1.2, withAlpha(hex(0xE8C27A), 0.45));
    });
}

// Eleven bands, 0.17 m apart from y -0.9 to 0.8, each rising 0.1 m from back to front so that they
// look wound around the limb.
void castBands(cairo_t* cr, const std::vector<Point>& poly) {
    cairo_new_path(cr);
    blob(cr, flip(poly), 0.8);
    inside(cr, [&] {
        for (double y = -0.9; y <= 0.9; y += 0.17)
            line(cr, {{-0.8, y}, {0.8, y + 0.1}}, 1.2, withAlpha(hex(0xB5AE9A), 0.8));
        line(cr, {{-0.1, 0.3}, {0.05, 0.1}, {-0.05, -0.1}}, 1.0, hex(0x3A7BD5));  // a doodle on the cast
    });
}

// Draws the seam from a to b and five ticks across it, at t = 0, 0.25, 0.5, 0.75 and 1. The points
// must differ, because the tick direction is divided by the distance between them.
void stitches(cairo_t* cr, Point a, Point b) {
    line(cr, {a, b}, 1.4, palette::kOutline);
    const int n = 4;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const Point c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        // (dx, dy) is the seam turned by 90 degrees, and k scales it to 0.05 m on either side. For
        // the pelvis seam from (-0.3, 0.1) to (-0.05, -0.25) it is (0.35, 0.25) with length 0.43,
        // so the first tick runs from about (-0.341, 0.071) to (-0.259, 0.129).
        const double dx = -(b.y - a.y), dy = b.x - a.x, len = std::hypot(dx, dy);
        const double k = 0.05 / len;
        line(cr, {{c.x - dx * k, c.y - dy * k}, {c.x + dx * k, c.y + dy * k}}, 1.2, palette::kOutline);
    }
}

/// The cloth of the legs' parts over `poly`, with the mobster's pinstripes and the gentleman's tweed.
void trouserCloth(cairo_t* cr, const std::vector<Point>& poly, const std::string& p, const Legs& L) {
    // The cloth reaches slightly past the physics polygon. It has to be painted before the
    // patterns below, which would otherwise be covered.
    shape(cr, inflate(poly, 0.02), L.cloth);
    if (p == "mobster_") pinstripes(cr, poly, withAlpha(hex(0xD8D8E0), 0.5));
    if (p == "gentle_") tweed(cr, poly);
}

// The skirt and the underpants are complete pictures of their own and return early, so they get
// neither the trouser cloth nor the belt. The other outfits share the cloth, add their details and
// finish with the belt.
void drawPelvis(cairo_t* cr, const std::string& p) {
    const auto& poly = polygons().at(Part::Pelvis);
    const Legs L = legsOf(p);
    if (p == "cindy_") {
        // A flared pink skirt over the hips.
        shape(cr, {{-0.34, 0.45}, {0.3, 0.42}, {0.46, -0.48}, {0.1, -0.58}, {-0.3, -0.6}, {-0.55, -0.5}}, L.cloth, 0.5);
        // Multiplying the lower x by 1.4 fans the folds out with the flare: -0.25 ends at -0.35
        // and 0.22 at 0.308, while the middle fold stays vertical.
        for (double x : {-0.25, 0.0, 0.22}) line(cr, {{x, 0.3}, {x * 1.4, -0.5}}, 1.4, L.clothDark);
        shape(cr, {{-0.34, 0.48}, {0.31, 0.45}, {0.32, 0.3}, {-0.36, 0.3}}, hex(0xFFFFFF), 0.4);
        return;
    }
    if (p == "underpants_") {
        shape(cr, poly, L.skin);
        // Goes over the skin painted just before, which stays visible where this shape is narrower
        // than the pelvis polygon. The dots and then the waistband follow on top.
        shape(cr, {{-0.38, 0.36}, {0.3, 0.36}, {0.33, -0.2}, {0.12, -0.44}, {-0.25, -0.48}, {-0.42, -0.25}}, L.cloth,
              0.6);
        for (Point d : {Point{-0.2, 0.1}, Point{0.1, 0.15}, Point{-0.05, -0.2}, Point{0.2, -0.15}, Point{-0.28, -0.25}})
            dot(cr, d.x, d.y, 0.055, palette::kRed, 0);
        shape(cr, {{-0.38, 0.38}, {0.3, 0.38}, {0.3, 0.26}, {-0.38, 0.26}}, hex(0xE8E8F0), 0.3, 2);
        return;
    }
    trouserCloth(cr, poly, p, L);
    if (p == "cast_") castBands(cr, poly);
    if (p == "hippie_") {
        dot(cr, 0.05, -0.15, 0.12, palette::kYellow, 1.6);
        dot(cr, 0.05, -0.15, 0.05, hex(0xFF8A2A), 0);
    }
    if (p == "zombie_") {
        // A patch in the skin colour painted over the cloth reads as a hole in the trousers, so it
        // must come after trouserCloth.
        shape(cr, {{0.12, -0.1}, {0.28, -0.05}, {0.26, -0.3}, {0.1, -0.32}}, L.skin, 0.5, 1.6);
        stitches(cr, {-0.3, 0.1}, {-0.05, -0.25});
    }
    if (p == "et_") line(cr, {{-0.35, -0.05}, {0.28, -0.05}}, 2.5, hex(0x5ED14A));
    // Belt and buckle.
    const Color belt = p == "cast_" ? hex(0xD9D2BE) : p == "et_" ? hex(0x4C5A70) : hex(0x4A2A18);
    // Painted after the outfit details, so the belt hides the tops of bands and patterns that run
    // up to the waist. The buckle follows at the front end of the belt, because the hero faces +x.
    shape(cr, {{-0.34, 0.46}, {0.31, 0.44}, {0.3, 0.28}, {-0.37, 0.3}}, belt, 0.3, 2);
    shape(cr, {{0.14, 0.45}, {0.3, 0.44}, {0.29, 0.29}, {0.13, 0.3}}, palette::kGold, 0.2, 1.8);
}

void drawUpperLeg(cairo_t* cr, const std::string& p) {
    const auto& poly = polygons().at(Part::UpperLeg);
    const Legs L = legsOf(p);
    // Bare legs are drawn slightly thinner than the polygon, trousers slightly thicker. This
    // branch returns before the cloth, patterns and seam.
    if (L.bareShins) {
        shape(cr, inflate(poly, -0.02), L.skin);
        gloss(cr, -0.1, 0.0, 0.08, 0.25, 0.35);
        if (p == "underpants_") {  // the underpants' leg opening
            shape(cr, {{-0.3, 0.47}, {0.24, 0.47}, {0.26, 0.2}, {-0.31, 0.18}}, L.cloth, 0.4, 2);
            dot(cr, -0.1, 0.33, 0.05, palette::kRed, 0);
        }
        return;
    }
    trouserCloth(cr, poly, p, L);
    if (p == "cast_") castBands(cr, poly);
    if (p == "hippie_") {
        for (Point d : {Point{-0.12, 0.15}, Point{0.05, -0.3}}) {
            // star() takes cairo's downward y, unlike shape, line and dot, which flip y
            // themselves; hence the minus sign. It only builds the path, and paint() then fills
            // and outlines it.
            star(cr, d.x, -d.y, 0.11, 0.05, 5);
            paint(cr, palette::kYellow, pts(1.6));
        }
    }
    if (p == "zombie_") {
        shape(cr, {{-0.05, -0.05}, {0.2, 0.0}, {0.18, -0.3}, {-0.02, -0.28}}, L.skin, 0.5, 1.6);
        line(cr, {{-0.25, 0.3}, {-0.05, 0.25}}, 1.4, L.clothDark);
    }
    if (p == "et_") line(cr, {{0.0, 0.45}, {0.0, -0.55}}, 2.2, hex(0x5ED14A));
    // Comes last so that it stays visible over stripes, tweed and bands.
    line(cr, {{-0.2, 0.35}, {-0.17, -0.45}}, 1.2, withAlpha(L.clothDark, 0.8));  // seam
}

// Three cases return early with a foot of their own: the bell-bottoms, the bare shins and the
// cast. All others get trouser cloth, their details and then the shared shoe.
void drawLowerLeg(cairo_t* cr, const std::string& p) {
    const auto& poly = polygons().at(Part::LowerLeg);
    const Legs L = legsOf(p);
    // Body metres, listed from the back of the ankle over the instep to the toe and back along the
    // sole at y -0.66. kStandBottom depends on that sole height.
    const std::vector<Point> shoe = {{-0.44, -0.28},      {-0.12, -0.26}, {0.08, -0.36}, {kShoeReach, -0.46},
                                     {kShoeReach, -0.66}, {-0.32, -0.66}, {-0.46, -0.52}};
    if (p == "hippie_") {
        // Bell-bottoms: the trouser widens to a big flare over the sandal.
        shape(cr, {{0.0, 0.55}, {-0.12, 0.74}, {-0.28, 0.75}, {-0.4, 0.58}, {-0.55, -0.45}, {0.15, -0.5}}, L.cloth,
              0.5);
        shape(cr, {{-0.44, -0.5}, {0.22, -0.52}, {0.24, -0.66}, {-0.44, -0.66}}, L.shoe, 0.4, 2);
        // Painted after the sandal on purpose: the flare ends at about y -0.55, covers the
        // sandal's upper part and leaves a strip down to -0.66 showing.
        shape(cr, {{-0.6, -0.25}, {0.22, -0.28}, {0.3, -0.55}, {-0.66, -0.5}}, L.cloth, 0.6);
        line(cr, {{-0.6, -0.38}, {0.26, -0.42}}, 1.4, palette::kYellow);
        return;
    }
    if (L.bareShins) {
        shape(cr, inflate(poly, -0.03), L.skin);
        // legsOf sets bareShins for "cindy_" and "underpants_" only, so the else branch is the
        // barefoot outfit. Another outfit with bare shins would also get the bare foot unless it
        // is handled here.
        if (p == "cindy_") {
            shape(cr, shoe, L.shoe, 0.6);
            line(cr, {{-0.4, -0.66}, {-0.42, -0.78}}, 3, palette::kOutline);  // heel
            // gloss() uses cairo's downward y, so 0.52 is 0.52 m below the body origin, on the
            // shoe. The same value in shape() would land near the knee.
            gloss(cr, 0.0, 0.52, 0.12, 0.05, 0.5);
        } else {
            shape(cr, {{-0.42, -0.34}, {-0.05, -0.34}, {-0.03, -0.48}, {-0.42, -0.48}}, hex(0xFFFFFF), 0.3, 2);
            shape(cr, shoe, L.shoe, 0.7);  // bare foot
            for (double x : {0.08, 0.16}) line(cr, {{x, -0.55}, {x + 0.03, -0.64}}, 1.0, darken(L.shoe, 0.35));
        }
        return;
    }
    trouserCloth(cr, poly, p, L);
    if (p == "cast_") {
        castBands(cr, poly);
        // The plastered foot takes the place of the shoe and reaches the same kShoeReach. The toes
        // are dotted on its front afterwards.
        shape(cr, {{-0.44, -0.4}, {0.0, -0.4}, {kShoeReach, -0.5}, {kShoeReach, -0.66}, {-0.44, -0.66}}, L.cloth, 0.6);
        for (double x : {0.05, 0.12, 0.19}) dot(cr, x + 0.02, -0.52, 0.04, palette::kSkin, 1.2);  // toes
        return;
    }
    if (p == "zombie_") {
        shape(cr, {{-0.35, -0.05}, {-0.05, 0.05}, {-0.02, -0.3}, {-0.38, -0.3}}, L.skin, 0.5, 1.6);
        stitches(cr, {-0.3, 0.45}, {-0.08, 0.3});
    }
    if (p == "et_") line(cr, {{-0.2, 0.7}, {-0.2, -0.3}}, 2.2, hex(0x5ED14A));
    // Covers the lower end of the trouser cloth, so it has to follow every cloth detail above.
    shape(cr, shoe, L.shoe, 0.7);
    if (p == "gentle_") shape(cr, {{-0.44, -0.26}, {0.0, -0.26}, {0.08, -0.42}, {-0.46, -0.44}}, hex(0xF2EEE2), 0.4, 2);
    gloss(cr, 0.05, 0.5, 0.1, 0.04, 0.6);
}

// Takes no prefix: all outfits share this torso, and it is registered once as "torso.png".
void drawTorso(cairo_t* cr) {
    const auto& poly = polygons().at(Part::Torso);
    shape(cr, inflate(poly, 0.02), palette::kShirt);
    // A stripe across the chest and the collar.
    cairo_new_path(cr);
    blob(cr, flip(poly), 0.8);
    inside(cr, [&] { line(cr, {{-0.8, -0.05}, {0.8, 0.02}}, 7, palette::kYellow); });
    shape(cr, {{-0.22, 0.46}, {0.2, 0.44}, {0.12, 0.3}, {-0.16, 0.3}}, hex(0xFFFFFF), 0.4, 2);
    // Arm hanging forward, hand at the front.
    limb(cr, {0.02, 0.24}, {0.06, -0.2}, 0.24, darken(palette::kShirt, 0.06));
    // Starts next to the lower end of the upper arm and is painted over it, which hides the joint;
    // the hand then covers the wrist. The hand reaches x 0.55, inside the frame's half-width of
    // about 0.71 m.
    limb(cr, {0.06, -0.22}, {0.38, -0.36}, 0.18, palette::kSkin);
    dot(cr, 0.43, -0.37, 0.12, palette::kSkin);
}

// Metres added to each half of a frame beyond the polygon's farthest vertex. Anything drawn
// further out than this needs a larger value here. The skirt is an example: it reaches x -0.55 and
// y -0.6 where the pelvis polygon ends at 0.41 and 0.49.
Point margins(Part part, const std::string& prefix) {
    const double base = kMarginPts / kPointsPerMetre;
    if (part == Part::Head) {
        const Point e = headExtras(prefix);
        return {base + e.x, base + e.y};
    }
    if (part == Part::LowerLeg) return {base + kShoeReach, base + 0.1};
    if (part == Part::Pelvis && prefix == "cindy_") return {base + 0.15, base + 0.12};
    return {base, base};
}

}  // namespace

// registerHeroParts makes four pictures for every entry, and the entry becomes the start of their
// frame names, as in "hippie_head.png".
const std::vector<std::string>& headPrefixes() {
    static const std::vector<std::string> p = {"",    "hippie_", "mobster_", "cast_",  "gentle_", "underpants_",
                                               "et_", "cindy_",  "pumpkin_", "zombie_"};
    return p;
}

// Every entry yields a pelvis, an upper leg and a lower leg picture. "pumpkin_" is absent, and
// drawStanding skips the leg parts for it.
const std::vector<std::string>& legPrefixes() {
    static const std::vector<std::string> p = {"",        "hippie_", "mobster_", "et_", "cast_", "underpants_",
                                               "gentle_", "cindy_",  "zombie_"};
    return p;
}

const std::vector<Point>& polygon(Part part) {
    return polygons().at(part);
}

// Takes the largest |x| and |y| of the vertices and doubles them, so the body origin stays in the
// centre even for a lopsided polygon. The torso has 0.523 and 0.648; with 0.1875 m of margin on
// each side this gives about 45.5 x 53.5 points.
Point frameSize(Part part, const std::string& prefix) {
    double mx = 0, my = 0;
    for (const Point& v : polygon(part)) {
        mx = std::max(mx, std::fabs(v.x));
        my = std::max(my, std::fabs(v.y));
    }
    const Point extra = margins(part, prefix);
    return {2 * (mx + extra.x) * kPointsPerMetre, 2 * (my + extra.y) * kPointsPerMetre};
}

void drawPart(cairo_t* cr, Part part, const std::string& prefix, Face face, double width, double height) {
    cairo_save(cr);
    // After these two calls one unit is a metre and (0, 0) is the body origin, with y still
    // pointing down. Width and height only place the centre; they do not scale the art, so callers
    // should pass the result of frameSize().
    cairo_translate(cr, width / 2, height / 2);
    cairo_scale(cr, kPointsPerMetre, kPointsPerMetre);
    switch (part) {
        case Part::Neck:
            drawNeck(cr, prefix);
            break;
        case Part::LowerLeg:
            drawLowerLeg(cr, prefix);
            break;
        case Part::UpperLeg:
            drawUpperLeg(cr, prefix);
            break;
        case Part::Pelvis:
            drawPelvis(cr, prefix);
            break;
        case Part::Torso:
            drawTorso(cr);
            break;
        case Part::Head:
            drawHead(cr, prefix, face);
            break;
    }
    cairo_restore(cr);
}

namespace {

// A box in metres: left, right and bottom are relative to the lower leg's origin, the headroom to
// the head's. The bottom leaves room for the sole at -0.66 and half of its 2.6-point outline,
// about 0.04 m.
constexpr double kStandLeft = -0.75, kStandRight = 0.95, kStandBottom = -0.72, kStandHeadroom = 0.9;

// Body origins with each body turned by its angle (radians, counter-clockwise; 0 for a body
// not listed), chained through the joint anchors from the lower leg (at the origin) up: the
// stretched pose when every angle is 0.
std::map<Part, Point> chainedPositions(const std::map<Part, double>& angles) {
    struct Link {
        Point onA, onB;
    };
    const Link links[] = {
        {{-0.198419, 0.613312}, {-0.0211192, -0.447626}},    // lower leg -> upper leg
        {{-0.0102733, 0.35409}, {-0.0636201, -0.31579}},     // upper leg -> pelvis
        {{-0.0158629, 0.318247}, {0.0661434, -0.315261}},    // pelvis -> torso
        {{-0.00926769, 0.405151}, {0.00182509, -0.209989}},  // torso -> neck
        {{-0.00153005, 0.160464}, {0.245904, -0.316641}},    // neck -> head
    };
    const Part chain[] = {Part::LowerLeg, Part::UpperLeg, Part::Pelvis, Part::Torso, Part::Neck, Part::Head};
    auto angle = [&angles](Part p) {
        const auto it = angles.find(p);
        return it == angles.end() ? 0.0 : it->second;
    };
    auto turned = [](Point v, double a) {
        return Point{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
    };
    std::map<Part, Point> pos;
    pos[Part::LowerLeg] = {0, 0};
    for (int i = 0; i < 5; ++i) {
        const Point a = pos[chain[i]];
        const Point onA = turned(links[i].onA, angle(chain[i]));
        const Point onB = turned(links[i].onB, angle(chain[i + 1]));
        pos[chain[i + 1]] = {a.x + onA.x - onB.x, a.y + onA.y - onB.y};
    }
    return pos;
}

std::map<Part, Point> standingPositions() {
    return chainedPositions({});
}

}  // namespace

Extent standingExtent(const std::string& headPrefix) {
    // Only half of the outfit's extra head height is added to the fixed headroom. For "" the top
    // is 3.457 + 0.9 + 0.08 = 4.437 m, which makes the box 1.7 x 5.157 m, or about 54 x 165
    // points.
    const double top = standingPositions()[Part::Head].y + kStandHeadroom + headExtras(headPrefix).y * 0.5;
    return {kStandLeft, top, kStandRight - kStandLeft, top - kStandBottom};
}

void drawOutfitPart(cairo_t* cr, const std::string& prefix, bool legs, double width, double height) {
    std::map<Part, Point> pos = standingPositions();
    // Metre box of the shown parts: the head frame, or the legs from the sole to the belt.
    const Point head = frameSize(Part::Head, prefix);
    const double left = legs ? -0.8 : pos[Part::Head].x - head.x / kPointsPerMetre / 2;
    const double right = legs ? 0.8 : pos[Part::Head].x + head.x / kPointsPerMetre / 2;
    const double top = legs ? pos[Part::Pelvis].y + 0.55 : pos[Part::Head].y + head.y / kPointsPerMetre / 2;
    const double bottom = legs ? kStandBottom - 0.05 : pos[Part::Head].y - head.y / kPointsPerMetre / 2;
    // The smaller ratio keeps the proportions and fits both directions. For legs in a 100 x 100
    // box, 100 / 1.6 = 62.5 and 100 / 3.051 = 32.8, so the height decides.
    const double scale = std::min(width / (right - left), height / (top - bottom));
    cairo_save(cr);
    // Centres the scaled box and moves the lower leg's origin to its place in it. Top is added
    // because y points down in cairo: in the 100 x 100 example the origin lands at (50, 74.8) and
    // the bottom edge at 100.
    cairo_translate(cr, (width - (right - left) * scale) / 2 - left * scale,
                    (height - (top - bottom) * scale) / 2 + top * scale);
    cairo_scale(cr, scale, scale);
    const std::vector<Part> parts =
        legs ? std::vector<Part>{Part::Pelvis, Part::LowerLeg, Part::UpperLeg} : std::vector<Part>{Part::Head};
    for (Part p : parts) {
        cairo_save(cr);
        cairo_translate(cr, pos[p].x, -pos[p].y);
        // drawPart expects points and scales by kPointsPerMetre itself, so this cancels that
        // factor. The shift by half the frame size below likewise cancels drawPart's move to the
        // picture's centre, leaving the body origin exactly at pos[p].
        cairo_scale(cr, 1.0 / kPointsPerMetre, 1.0 / kPointsPerMetre);
        const Point size = frameSize(p, prefix);
        cairo_translate(cr, -size.x / 2, -size.y / 2);
        drawPart(cr, p, prefix, Face::Normal, size.x, size.y);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawStanding(cairo_t* cr, const std::string& headPrefix, const std::string& legsPrefix, double width,
                  double height, Face face) {
    std::map<Part, Point> pos = standingPositions();
    const Extent e = standingExtent(headPrefix);
    const double scale = std::min(width / e.width, height / e.height);
    cairo_save(cr);
    cairo_translate(cr, (width - e.width * scale) / 2 - e.left * scale,
                    (height - e.height * scale) / 2 + e.top * scale);
    cairo_scale(cr, scale, scale);
    // Painting order, back to front: the torso covers the top of the pelvis and the lower neck,
    // the head covers the upper neck, and the upper leg covers the knee and the hip.
    const Part order[] = {Part::Pelvis, Part::Neck, Part::LowerLeg, Part::UpperLeg, Part::Torso, Part::Head};
    for (Part p : order) {
        // Without this, legsOf would fall back to the default trousers for "pumpkin_".
        if (legsPrefix == "pumpkin_" && (p == Part::Pelvis || p == Part::LowerLeg || p == Part::UpperLeg)) continue;
        // One branch creates a temporary string, so the whole expression yields a temporary.
        // Binding it to a const reference keeps it alive until the end of this pass of the loop.
        const std::string& prefix =
            (p == Part::Head || p == Part::Neck) ? headPrefix : (p == Part::Torso ? std::string() : legsPrefix);
        cairo_save(cr);
        cairo_translate(cr, pos[p].x, -pos[p].y);
        cairo_scale(cr, 1.0 / kPointsPerMetre, 1.0 / kPointsPerMetre);
        const Point size = frameSize(p, prefix);
        cairo_translate(cr, -size.x / 2, -size.y / 2);
        drawPart(cr, p, prefix, face, size.x, size.y);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void drawPosed(cairo_t* cr, const std::map<Part, double>& angles, Face face) {
    const std::map<Part, Point> pos = chainedPositions(angles);
    const Part order[] = {Part::Pelvis, Part::Neck, Part::LowerLeg, Part::UpperLeg, Part::Torso, Part::Head};
    for (Part p : order) {
        const auto it = angles.find(p);
        cairo_save(cr);
        cairo_translate(cr, pos.at(p).x, -pos.at(p).y);
        cairo_rotate(cr, it == angles.end() ? 0.0 : -it->second);
        cairo_scale(cr, 1.0 / kPointsPerMetre, 1.0 / kPointsPerMetre);
        const Point size = frameSize(p, "");
        cairo_translate(cr, -size.x / 2, -size.y / 2);
        drawPart(cr, p, "", face, size.x, size.y);
        cairo_restore(cr);
    }
}

std::map<Part, Point> posedOrigins(const std::map<Part, double>& angles) {
    return chainedPositions(angles);
}

}  // namespace assetgen::hero

ASSETGEN_ART(registerHeroParts) {
    using namespace assetgen::hero;
    // The drawing callback captures part, prefix and face by value, so it does not depend on add's
    // arguments or the loop variables still existing when it runs. The frame size is worked out
    // here, at registration.
    auto add = [&reg](Part part, const std::string& prefix, const std::string& name, Face face) {
        const assetgen::style::Point size = frameSize(part, prefix);
        reg.addFrame("blixo.plist", prefix + name, size.x, size.y,
                     [part, prefix, face](cairo_t* cr, double w, double h) { drawPart(cr, part, prefix, face, w, h); });
    };
    add(Part::Torso, "", "torso.png", Face::Normal);
    // The neck goes with the head outfit because its colour and ornaments follow the head. Only
    // heads have variants for the expressions.
    for (const auto& p : headPrefixes()) {
        add(Part::Head, p, "head.png", Face::Normal);
        add(Part::Head, p, "head_hurt.png", Face::Hurt);
        add(Part::Head, p, "head_ko.png", Face::KnockedOut);
        add(Part::Neck, p, "neck.png", Face::Normal);
    }
    for (const auto& p : legPrefixes()) {
        add(Part::Pelvis, p, "pelvis.png", Face::Normal);
        add(Part::UpperLeg, p, "leg_up.png", Face::Normal);
        add(Part::LowerLeg, p, "leg_down.png", Face::Normal);
    }
}
