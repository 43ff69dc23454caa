// The surface scene and the buried decorations.
//
// "scene_top.png" is the landscape above the shaft (the run places its bottom edge at the
// surface, y = 0, centred on the screen): sky, hills, a tree and a fence, a grass line and a
// band of soil cut by the 300-point shaft mouth between x = 170 and 470. Its top row is a single
// sky colour, the same as the bottom of "scene_top_strip.png", which the run stretches to fill
// the screen above; both have their edges extruded on the sheet, so that the seam between them
// samples no transparent border and shows no line when the frames are drawn scaled. "scene_pipe.png" is a short
// vertical pipe standing in the shaft mouth; the hero waits on its upper rim and drops through it. The seven
// decorations live on the same sheet as the coins ("blixo.plist"): the tunnel draws them in one batch.
#include <cmath>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

// The frame sizes are handed to the draw functions as w and h when the frames are registered, but
// drawTop also uses literal positions laid out for 640 by 360: the hills end at x = 640 and the
// fence rail at 634. A change of the width here therefore needs those numbers moved too.
constexpr double kTopWidth = 640, kTopHeight = 360;
constexpr double kStripWidth = 16, kStripHeight = 128;
constexpr double kPipeWidth = 256, kPipeHeight = 128;
constexpr double kMouthLeft = 170, kMouthRight = 470;  // the walls at the surface
// Measured downwards, as y grows downwards in the frame. The hills are closed along this line and
// the soil fills what is left below it, 360 - 318 = 42 points.
constexpr double kGrassY = 318;                        // grass line, points from the top
// Shared by drawTop and drawStrip. Giving one of them its own value would bring back a visible
// seam where the two frames meet.
constexpr Color kSkyTop = hex(0x4FB4F2);               // scene_top's top row and the strip's bottom
constexpr Color kSkyZenith = hex(0x2F86E0);

// Draws one cloud around (x, y), with s as its unit of size. The five lobes reach 0.9 + 0.75 =
// 1.65 times s to either side, so the cloud with s = 30 is about 99 points wide before its
// outline.
void cloud(cairo_t* cr, double x, double y, double s) {
    const Point lobes[] = {{0, 0}, {-0.9, 0.25}, {0.9, 0.25}, {-0.4, -0.35}, {0.45, -0.3}};
    cairo_new_path(cr);
    for (const Point& l : lobes) ellipse(cr, x + l.x * s, y + l.y * s, s * 0.75, s * 0.6);
    // The lobes overlap in one path. The winding rule fills the overlaps as well, where the
    // even-odd rule would leave holes in them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The outline is stroked before the white fill, so that the fill covers its inner half and the
    // parts that cross between lobes. What remains is a single rim around the whole cloud.
    outline(cr, 5, withAlpha(hex(0x9FD4F5), 0.9));
    set(cr, palette::kWhite);
    cairo_fill(cr);
    ellipse(cr, x, y + s * 0.45, s * 1.4, s * 0.2);
    fill(cr, withAlpha(hex(0xD6EEFF), 0.8));
}

// Paints from back to front, so the order of the blocks is what hides the lower ends of things:
// hills, tree and sign post go on before the soil, the mouth is laid over the soil, and the grass
// edge comes last over both.
void drawTop(cairo_t* cr, double w, double h) {
    // Sky.
    cairo_rectangle(cr, 0, 0, w, h);
    // The first two stops have the same colour, which keeps the top 0.08 * 318 = 25 points or so
    // flat. A gradient starting right at y = 0 would tint the top row, and it would no longer
    // match the strip above.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kGrassY);
    cairo_pattern_add_color_stop_rgb(sky, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 0.08, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.78, 0.93, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so the one from
    // the create call has to be dropped here or it leaks. The other gradients follow the same
    // steps.
    cairo_pattern_destroy(sky);
    // Sun.
    glow(cr, 520, 90, 70, hex(0xFFF6B0, 0.8));
    ellipse(cr, 520, 90, 34, 34);
    paint(cr, palette::kYellow, 3);
    cloud(cr, 120, 80, 30);
    cloud(cr, 380, 130, 22);
    cloud(cr, 600, 190, 18);
    // Far hills, then near hills.
    cairo_move_to(cr, 0, kGrassY);
    cairo_curve_to(cr, 60, 210, 170, 200, 260, 250);
    cairo_curve_to(cr, 340, 290, 420, 190, 520, 210);
    cairo_curve_to(cr, 580, 220, 620, 240, 640, 250);
    cairo_line_to(cr, 640, kGrassY);
    cairo_close_path(cr);
    paint(cr, hex(0x8FD96A), 3);
    // The near hills leave out x = 230 to 410, so the far hills show through in the middle, behind
    // the shaft mouth.
    cairo_move_to(cr, 0, 270);
    cairo_curve_to(cr, 80, 245, 160, 265, 230, 290);
    cairo_line_to(cr, 230, kGrassY);
    cairo_line_to(cr, 0, kGrassY);
    cairo_close_path(cr);
    paint(cr, palette::kGrass, 3);
    cairo_move_to(cr, 410, 295);
    cairo_curve_to(cr, 470, 255, 560, 250, 640, 268);
    cairo_line_to(cr, 640, kGrassY);
    cairo_line_to(cr, 410, kGrassY);
    cairo_close_path(cr);
    paint(cr, palette::kGrass, 3);
    // Tree on the left.
    roundedRect(cr, 62, 215, 18, 80, 6);
    paint(cr, hex(0x8A5A32), 3);
    // The four crown ellipses are gathered in one path and painted as a union, which gives the
    // tree one outline instead of four crossing ones.
    cairo_new_path(cr);
    for (const Point& l : {Point{71, 190}, Point{48, 212}, Point{94, 212}, Point{71, 226}})
        ellipse(cr, l.x, l.y, 30, 26);
    paintUnion(cr, hex(0x4FB83A), 3);
    for (const Point& a : {Point{56, 200}, Point{86, 214}, Point{70, 186}}) {
        ellipse(cr, a.x, a.y, 5, 5);
        paint(cr, palette::kRed, 2);
    }
    // Fence on the right.
    for (int i = 0; i < 5; ++i) {
        // Five pickets, 14 points wide and 28 apart, stand at x = 500 to 612, so the last one ends
        // at 626. The rail runs from 494 to 634 and goes on after them, so it passes in front and
        // sticks out at both ends.
        const double x = 500 + i * 28;
        polygon(cr, {{x, 312}, {x, 270}, {x + 7, 262}, {x + 14, 270}, {x + 14, 312}});
        paint(cr, hex(0xF2E3C4), 2.5);
    }
    roundedRect(cr, 494, 280, 140, 9, 3);
    paint(cr, hex(0xE0CBA0), 2.5);
    // Sign post by the hole.
    roundedRect(cr, 120, 262, 8, 54, 3);
    paint(cr, hex(0x8A5A32), 2.5);
    cairo_save(cr);
    // Moves the origin to the top of the post, so that the board and its text tilt together around
    // that point. The board spans y = -22 to 18 there, which is why the text is centred at -2. The
    // restore below is needed before the soil, which is placed in frame coordinates again.
    cairo_translate(cr, 124, 258);
    cairo_rotate(cr, -0.08);
    roundedRect(cr, -46, -22, 92, 40, 8);
    paint(cr, hex(0xFFD36B), 3);
    TextStyle st;
    st.size = 24;
    st.top = palette::kRed;
    st.bottom = palette::kRedDark;
    st.outlineWidth = 0;
    text(cr, "DIG!", 0, -2, st);
    cairo_restore(cr);
    // Soil band with the shaft mouth.
    cairo_rectangle(cr, 0, kGrassY, w, h - kGrassY);
    fill(cr, palette::kDirt);
    for (int i = 0; i < 24; ++i) {
        // Scatters the stones by remainders instead of random numbers, so each run gives the same
        // picture. Stone 5 lands at x = 685 mod 640 = 45 and y = 318 + 14 + (265 mod 24 = 1) =
        // 333. The 18 taken off the range keeps them inside the frame: the lowest centre is 355,
        // and with a radius of 5 it just reaches 360.
        const double x = std::fmod(i * 137.0, w), y = kGrassY + 14 + std::fmod(i * 53.0, h - kGrassY - 18);
        ellipse(cr, x, y, 4 + (i % 3) * 2, 3 + (i % 2) * 2);
        fill(cr, (i % 2) ? palette::kDirtDark : lighten(palette::kDirt, 0.15));
    }
    // Covers the stones that fell between the walls, so it has to follow the loop above. Its
    // straight top edge at y = 322 disappears under the grass, whose lower edge hangs to between
    // 326 and 332.
    cairo_rectangle(cr, kMouthLeft, kGrassY + 4, kMouthRight - kMouthLeft, h - kGrassY - 4);
    cairo_pattern_t* hole = cairo_pattern_create_linear(0, kGrassY, 0, h);
    cairo_pattern_add_color_stop_rgb(hole, 0, 0.18, 0.1, 0.06);
    cairo_pattern_add_color_stop_rgb(hole, 1, palette::kDirtBack.r, palette::kDirtBack.g, palette::kDirtBack.b);
    cairo_set_source(cr, hole);
    cairo_fill(cr);
    cairo_pattern_destroy(hole);
    // Grass edge with tufts, hanging over the soil and the mouth's rim.
    cairo_new_path(cr);
    // One closed outline: spikes from left to right along the top, then scallops 22 points wide
    // back along the bottom. It runs at least 4 points past both sides of the frame, so the
    // outline of its two ends falls outside the picture and the grass looks continuous.
    cairo_move_to(cr, -4, kGrassY - 6);
    for (double x = -4; x <= w + 4; x += 16) {
        cairo_line_to(cr, x + 5, kGrassY - 12);
        cairo_line_to(cr, x + 10, kGrassY - 5);
    }
    cairo_line_to(cr, w + 4, kGrassY + 8);
    for (double x = w + 4; x >= -4; x -= 22)
        cairo_curve_to(cr, x - 6, kGrassY + 16, x - 14, kGrassY + 16, x - 22, kGrassY + 8);
    cairo_close_path(cr);
    paint(cr, palette::kGrass, 3);
    for (double x : {30.0, 230.0, 300.0, 440.0, 610.0}) {
        ellipse(cr, x, kGrassY - 12, 5, 5);
        // The flowers at 30 and 230 are yellow. The one at exactly 300 already counts as pink,
        // like 440 and 610.
        paint(cr, x < 300 ? palette::kYellow : palette::kPink, 2);
    }
}

// The colour changes with y alone, so stretching the frame sideways alters nothing. The lower end
// must stay kSkyTop.
void drawStrip(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0, kSkyZenith.r, kSkyZenith.g, kSkyZenith.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, kSkyTop.r, kSkyTop.g, kSkyTop.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

// Builds the pipe from simple shapes that hide each other's edges, so the order matters: body,
// bottom lip, collar, rim, highlights. In the 128-point frame the body is a plain rectangle from y
// = 13 to 114; the rim ellipse covers its top edge and the lip ellipse, centred on 114, its bottom
// edge.
void drawPipe(cairo_t* cr, double w, double h) {
    const Color green = hex(0x3FBF5A);
    const double rimH = 26, bodyInset = 14;
    // Body: a cylinder lit from the left.
    cairo_rectangle(cr, bodyInset, rimH / 2, w - 2 * bodyInset, h - rimH / 2 - 14);
    // The gradient runs across the body, from x = 14 to 242, and its lightest stop at 0.25 falls
    // at x = 71. The highlight stripe further down, at x = 61 to 71, is placed on that light part.
    cairo_pattern_t* body = cairo_pattern_create_linear(bodyInset, 0, w - bodyInset, 0);
    const Color light = lighten(green, 0.45), dark = darken(green, 0.45);
    cairo_pattern_add_color_stop_rgb(body, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(body, 0.25, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.55, green.r, green.g, green.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, body);
    // The path is kept after the fill because the outline below is stroked on the same rectangle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    outline(cr, 3.5);
    cairo_new_path(cr);
    // Bottom lip fading into the shaft.
    ellipse(cr, w / 2, h - 14, w / 2 - bodyInset, 10);
    fill(cr, dark);
    // Collar with bolts.
    roundedRect(cr, 6, 0.52 * h, w - 12, 20, 6);
    paint(cr, darken(green, 0.1), 3);
    // Puts bolts at x = 24, 58 and so on up to 228, halfway down the 20-point collar. The limit of
    // w - 16 stops the next one, at 262, which would lie outside the frame.
    for (double x = 24; x < w - 16; x += 34) {
        ellipse(cr, x, 0.52 * h + 10, 4, 4);
        paint(cr, palette::kMetal, 1.6);
    }
    // Top rim: a thick ring seen from slightly above, dark inside.
    ellipse(cr, w / 2, rimH / 2 + 2, w / 2 - 3, rimH / 2);
    paint(cr, lighten(green, 0.15), 3.5);
    // The dark opening spans y = 9 to 23 inside a rim of 2 to 28, so it has to keep smaller radii
    // than the rim for the ring to show around it.
    ellipse(cr, w / 2, rimH / 2 + 3, w / 2 - 20, rimH / 2 - 6);
    fill(cr, hex(0x1A2A1C));
    gloss(cr, w * 0.28, rimH / 2 + 2, 22, 3, 0.6);
    // Highlight stripe down the body.
    cairo_rectangle(cr, w * 0.24, rimH + 4, 10, 0.52 * h - rimH - 8);
    fill(cr, withAlpha(palette::kWhite, 0.35));
    cairo_rectangle(cr, w * 0.24, 0.52 * h + 24, 10, h - 0.52 * h - 44);
    fill(cr, withAlpha(palette::kWhite, 0.3));
}

// Decorations: drawn in their own frames, with the soft shadow of the hole they sit in.
void socket(cairo_t* cr, double w, double h) {
    // Called first by each decoration, so the shadow lies under the object. The fade uses the
    // longer side as its diameter: it reaches zero at the ends of that side, while on the shorter
    // side the ellipse cuts it off earlier. In the 96 by 72 chest frame the top edge is 35 / 48 =
    // 0.73 of the way out, where the alpha is still about 0.23.
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.1, 0.05, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.2, 0.1, 0.05, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.1, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The boot is placed with literal points for a 56 by 60 frame, and w and h go to the socket alone.
// Registering another size would change the shadow but not the boot.
void drawBoot(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    const Color leather = hex(0x8A4B2A);
    blob(cr, {{14, 6}, {34, 6}, {36, 34}, {50, 40}, {52, 52}, {8, 54}, {10, 30}}, 0.5);
    paint(cr, leather, 3);
    roundedRect(cr, 10, 4, 28, 9, 4);
    paint(cr, darken(leather, 0.2), 2.5);
    roundedRect(cr, 6, 50, 48, 7, 3);
    paint(cr, hex(0x3A2418), 2.5);
    for (double y : {18.0, 26.0}) {
        cairo_move_to(cr, 16, y);
        cairo_line_to(cr, 32, y + 4);
    }
    outline(cr, 2, palette::kWhite);
    // Drops the two lace lines, so that they are not painted again together with the ellipse that
    // follows.
    cairo_new_path(cr);
    ellipse(cr, 44, 47, 3, 3);
    paint(cr, palette::kStone, 1.5);  // a hole in the sole's toe
}

void drawChest(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    const Color wood = hex(0xB0702F);
    roundedRect(cr, 8, 28, w - 16, h - 34, 5);
    paint(cr, wood, 3);
    cairo_new_path(cr);
    // The lid is a single curve closed along y = 32, with its top at 32 - 0.75 * 28 = 11. It
    // overlaps the body, which starts at 28, so no gap can show between them.
    cairo_move_to(cr, 8, 32);
    cairo_curve_to(cr, 8, 4, w - 8, 4, w - 8, 32);
    cairo_close_path(cr);
    paint(cr, lighten(wood, 0.08), 3);
    // The second strap starts at w - 26 because it is 8 wide and must end 18 points from the right
    // edge, mirroring the first: 18 to 26 and 70 to 78 in the 96-point frame.
    for (double x : {18.0, w - 26}) {
        cairo_rectangle(cr, x, 12, 8, h - 20);
        paint(cr, palette::kGold, 2);
    }
    roundedRect(cr, w / 2 - 8, 26, 16, 18, 3);
    paint(cr, palette::kGold, 2.5);
    ellipse(cr, w / 2, 34, 2.5, 2.5);
    fill(cr, palette::kOutline);
    for (const Point& c : {Point{30, 26}, Point{w - 36, 24}}) {
        ellipse(cr, c.x, c.y, 5, 5);
        paint(cr, palette::kGold, 1.8);  // coins peeking out
    }
    gloss(cr, w * 0.35, 14, 14, 4, 0.5);
}

// Strokes the same line twice, first dark and 5 points wider, then in the bone colour, which
// leaves a border of 2.5 points on both sides. With r = 3 the widths are 11 and 6. The knobs at
// the ends are offset up and down whatever the direction of the bone, and their fill hides the
// ends of the shaft.
void bone(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, palette::kOutline);
    cairo_set_line_width(cr, r * 2 + 5);
    cairo_stroke_preserve(cr);
    set(cr, palette::kBone);
    cairo_set_line_width(cr, r * 2);
    cairo_stroke(cr);
    for (const Point& e : {Point{x0, y0}, Point{x1, y1}}) {
        ellipse(cr, e.x, e.y - r * 0.6, r * 0.9, r * 0.9);
        ellipse(cr, e.x, e.y + r * 0.6, r * 0.9, r * 0.9);
        paintUnion(cr, palette::kBone, 2.5);
    }
}

void drawDino(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    // Spine and ribs, then the skull at the right.
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 30, 26, 55, 24, 78, 34);
    // The same two-pass border as in bone: 9 under 5 leaves 2 points of dark on either side of the
    // spine, and the final stroke clears the path for the ribs.
    outline(cr, 9);
    set(cr, palette::kBone);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double x = 30 + i * 11;
        cairo_move_to(cr, x, 30 - i * 0.5);
        cairo_curve_to(cr, x - 6, 44, x - 2, 56, x + 4, 60);
        outline(cr, 7);
        set(cr, palette::kBone);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    bone(cr, 18, 60, 30, 70, 3);
    // The skull goes on after the spine, to cover its right end at x = 78.
    blob(cr, {{74, 26}, {96, 18}, {114, 28}, {112, 44}, {92, 50}, {76, 44}}, 0.7);
    paint(cr, palette::kBone, 3);
    ellipse(cr, 94, 30, 6, 5);
    fill(cr, palette::kOutline);
    cairo_move_to(cr, 82, 44);
    cairo_line_to(cr, 110, 42);
    outline(cr, 2);
    cairo_new_path(cr);
    // Four teeth, 6 points wide, fill x = 86 to 110, where the jaw line ends.
    for (double x = 86; x < 108; x += 6) {
        polygon(cr, {{x, 43}, {x + 3, 48}, {x + 6, 43}});
        paint(cr, palette::kWhite, 1.4);
    }
}

void drawGem(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    const std::vector<Point> outer = {{10, 14}, {18, 6}, {w - 18, 6}, {w - 10, 14}, {w / 2, h - 5}};
    polygon(cr, outer);
    paint(cr, palette::kPurple, 3);
    // The facets are translucent and lie over the purple base, so their overlap makes further
    // shades. They also tint the inner part of the outline, which is why the outer shape is
    // outlined once more afterwards.
    polygon(cr, {{10, 14}, {w - 10, 14}, {w / 2, h - 5}});
    fill(cr, withAlpha(darken(palette::kPurple, 0.2), 0.7));
    polygon(cr, {{17, 14}, {w / 2, 6}, {w - 17, 14}, {w / 2, h - 5}});
    fill(cr, withAlpha(lighten(palette::kPurple, 0.3), 0.6));
    polygon(cr, outer);
    outline(cr, 3);
    cairo_new_path(cr);
    star(cr, 16, 10, 6, 1.5, 4, 0);
    fill(cr, palette::kWhite);
}

void drawKey(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    const Color metal = hex(0xE8B84A);
    cairo_new_path(cr);
    // The ring, shaft and two teeth have to overlap to merge into one silhouette: the ring reaches
    // x = 28 while the shaft starts at 24, and the teeth begin on the shaft's centre line. The
    // hole is a brown ellipse painted on top, not a cut through the key.
    ellipse(cr, 16, h / 2, 12, 12);
    roundedRect(cr, 24, h / 2 - 4, w - 32, 8, 3);
    roundedRect(cr, w - 18, h / 2, 6, 12, 2);
    roundedRect(cr, w - 30, h / 2, 6, 10, 2);
    paintUnion(cr, metal, 3);
    ellipse(cr, 16, h / 2, 5, 5);
    paint(cr, hex(0x5A3320), 2);
}

void drawMole(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    const Color fur = hex(0x5E4A6E);
    ellipse(cr, w / 2, h / 2 + 6, w / 2 - 8, h / 2 - 12);
    paint(cr, fur, 3);
    ellipse(cr, w / 2, h / 2 + 12, w / 2 - 22, h / 2 - 24);
    fill(cr, lighten(fur, 0.25));
    // Sleeping face: closed eyes, pink nose, two claws.
    for (double x : {w / 2 - 11, w / 2 + 11}) {
        // With y pointing down, the angles from 0.2 to just under pi trace the lower half of the
        // circle, which gives a closed lid that sags.
        cairo_arc(cr, x, h / 2 - 2, 5, 0.2, M_PI - 0.2);
        outline(cr, 2.5);
        // Without this, cairo_arc would join the second eye to the end of the first with a
        // straight line.
        cairo_new_path(cr);
    }
    ellipse(cr, w / 2, h / 2 + 6, 7, 5.5);
    paint(cr, palette::kPink, 2.2);
    for (double x : {w / 2 - 20, w / 2 + 20}) {
        ellipse(cr, x, h - 12, 8, 5);
        paint(cr, hex(0xFFC0C8), 2.2);
    }
    TextStyle st;
    st.size = 14;
    st.top = palette::kWhite;
    st.bottom = palette::kWhite;
    st.outlineWidth = 3;
    text(cr, "z", w - 14, 12, st);
    text(cr, "z", w - 6, 4, TextStyle{10, palette::kWhite, palette::kWhite, 2.5});
}

void drawUPipe(cairo_t* cr, double w, double h) {
    socket(cr, w, h);
    const Color rust = hex(0x4F8FC0);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 8);
    cairo_line_to(cr, 20, h - 40);
    // Turns from the left leg to the right one through the bottom, because decreasing angles from
    // pi to 0 pass pi / 2, which points down here. The radius has to be half the distance between
    // the legs, w / 2 - 20 = 20, for the ends to meet them.
    cairo_arc_negative(cr, w / 2, h - 40, w / 2 - 20, M_PI, 0);
    cairo_line_to(cr, w - 20, 8);
    // The cap stays in the context from earlier strokes, so it is set explicitly. Butt ends stop
    // at y = 8, under the collars drawn from 4 to 14; round ones would stick out 13 points above
    // that.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    set(cr, palette::kOutline);
    cairo_set_line_width(cr, 26);
    // One path is stroked three times, from wide to narrow: 26 against 20 leaves a border of 3
    // points, and the last stroke adds a shine along the middle.
    cairo_stroke_preserve(cr);
    set(cr, rust);
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    set(cr, withAlpha(palette::kWhite, 0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x : {20.0, w - 20}) {
        roundedRect(cr, x - 15, 4, 30, 10, 3);
        paint(cr, darken(rust, 0.1), 2.5);
    }
    ellipse(cr, w / 2 + 14, h - 22, 5, 3);
    fill(cr, withAlpha(hex(0xC86A2A), 0.7));  // rust spot
}

}  // namespace

// Hands over the name, size in points and draw function; the drawing itself happens later, once
// per output scale. Names and sizes have to agree with the manifest, or the tool stops before it
// writes anything.
ASSETGEN_ART(registerTunnelArt) {
    reg.addFrame("tunnel_top.plist", "scene_top.png", kTopWidth, kTopHeight, drawTop, Edge::Extrude);
    reg.addFrame("tunnel_top.plist", "scene_top_strip.png", kStripWidth, kStripHeight, drawStrip, Edge::Extrude);
    reg.addFrame("tunnel_top.plist", "scene_pipe.png", kPipeWidth, kPipeHeight, drawPipe);
    reg.addFrame("blixo.plist", "scene_boot.png", 56, 60, drawBoot);
    reg.addFrame("blixo.plist", "scene_chest.png", 96, 72, drawChest);
    reg.addFrame("blixo.plist", "scene_dino.png", 120, 80, drawDino);
    reg.addFrame("blixo.plist", "scene_gem.png", 44, 40, drawGem);
    reg.addFrame("blixo.plist", "scene_key.png", 64, 40, drawKey);
    reg.addFrame("blixo.plist", "scene_mole.png", 72, 64, drawMole);
    reg.addFrame("blixo.plist", "scene_upipe.png", 80, 88, drawUPipe);
}
