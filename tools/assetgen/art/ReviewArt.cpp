// Review pictures (not assets): the start of a run assembled the way the run lays it out, and
// a line-up of every outfit, so the art can be judged in place.
//
// Run start, in world points (y up, origin at the surface, x = 0 at the screen's left edge):
// "scene_top.png" with its bottom centre at (320, 0), the stretched sky strip above it, the pipe
// centred at (320, 0.05 x top height), the hero standing on the start ledge (top at pipe.y +
// 0.45 x pipe height) at x = pipe.x - 0.25 x pipe width, and the shaft below: walls 150 points
// either side of the middle with "dirt_tileable.png" between wall and screen edge over
// "dirt_back.png". The camera centres the hero's pelvis in a 640 x 1066 window.
#include <cmath>
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

constexpr double kWindowWidth = 640, kWindowHeight = 1066;
constexpr double kWallOffset = 150;  // points from the middle at the surface
constexpr double kPelvisAboveSole = 1.95 * 32;

void drawFrame(cairo_t* cr, const Registry& reg, const std::string& name, double x, double yTop) {
    const FrameDef* f = reg.findFrame(name);
    if (!f) return;
    cairo_save(cr);
    cairo_translate(cr, x, yTop);
    f->draw(cr, f->width, f->height);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawImageTiled(cairo_t* cr, const Registry& reg, const std::string& name, double x0, double y0, double x1,
                    double y1) {
    for (const ImageDef* img : reg.images()) {
        if (img->name != name) continue;
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        for (double y = std::floor(y0 / img->height) * img->height; y < y1; y += img->height) {
            for (double x = std::floor(x0 / img->width) * img->width; x < x1; x += img->width) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                img->draw(cr, img->width, img->height);
                cairo_restore(cr);
                cairo_new_path(cr);
            }
        }
        cairo_restore(cr);
    }
}

void drawRunStart(cairo_t* cr, double w, double h) {
    const Registry& reg = Registry::instance();
    const FrameDef* top = reg.findFrame("scene_top.png");
    const FrameDef* pipe = reg.findFrame("scene_pipe.png");
    if (!top || !pipe) return;
    const double pipeY = 0.05 * top->height;
    const double ledgeTop = pipeY + 0.45 * pipe->height;
    const double heroX = w / 2 - 0.25 * pipe->width;
    const double cameraY = ledgeTop + kPelvisAboveSole;
    auto screenY = [&](double worldY) { return h / 2 - (worldY - cameraY); };
    // Shaft: back wall, then the dirt beside the walls.
    cairo_save(cr);
    cairo_translate(cr, (w - 1024) / 2, 0);
    drawImageTiled(cr, reg, "dirt_back.png", 0, screenY(0), 1024, h);
    cairo_restore(cr);
    drawImageTiled(cr, reg, "dirt_tileable.png", 0, screenY(0), w / 2 - kWallOffset, h);
    drawImageTiled(cr, reg, "dirt_tileable.png", w / 2 + kWallOffset, screenY(0), w, h);
    for (double x : {w / 2 - kWallOffset, w / 2 + kWallOffset}) {
        cairo_move_to(cr, x, screenY(0));
        cairo_line_to(cr, x, h);
        outline(cr, 4, withAlpha(palette::kOutline, 0.6));
        cairo_new_path(cr);
    }
    drawFrame(cr, reg, "scene_chest.png", 40, screenY(-200));
    drawFrame(cr, reg, "scene_mole.png", w - 130, screenY(-120));
    drawFrame(cr, reg, "scene_key.png", 60, screenY(-330));
    for (int i = 0; i < 4; ++i)
        drawFrame(cr, reg, "ui_coin_normal" + std::to_string(i + 1) + ".png", 250 + i * 34, screenY(-260));
    drawFrame(cr, reg, "ui_halo.png", 380, screenY(-140));
    drawFrame(cr, reg, "ui_x_small.png", 396, screenY(-156));
    // Surface: sky strip, landscape, hero, pipe (in front of the hero).
    const FrameDef* strip = reg.findFrame("scene_top_strip.png");
    if (strip) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, w, screenY(top->height));
        cairo_clip(cr);
        cairo_translate(cr, 0, 0);
        cairo_scale(cr, w / strip->width, screenY(top->height) / strip->height);
        strip->draw(cr, strip->width, strip->height);
        cairo_restore(cr);
    }
    drawFrame(cr, reg, "scene_top.png", (w - top->width) / 2, screenY(top->height));
    const hero::Extent e = hero::standingExtent("");
    cairo_save(cr);
    cairo_translate(cr, heroX - 0.5 * e.width * 32, screenY(ledgeTop) - e.height * 32);
    hero::drawStanding(cr, "", "", e.width * 32, e.height * 32);
    cairo_restore(cr);
    drawFrame(cr, reg, "scene_pipe.png", w / 2 - pipe->width / 2, screenY(pipeY + pipe->height / 2));
    // HUD.
    const FrameDef* pause = reg.findFrame("ui_btn_pause.png");
    const FrameDef* heart = reg.findFrame("ui_heart_counter.png");
    if (pause && heart) {
        const double py = 0.6 * pause->height;
        drawFrame(cr, reg, "ui_btn_pause.png", w - 0.6 * pause->width - pause->width / 2, py - pause->height / 2);
        drawFrame(cr, reg, "ui_coin_normal.png", w - 1.3 * pause->width - 110, py - 16);
        drawFrame(cr, reg, "ui_heart_counter.png", 0.1 * heart->width, py - heart->height / 2);
        drawFrame(cr, reg, "ui_b_big.png", 0.1 * heart->width, py + heart->height / 2 + 4);
    }
}

void drawOutfits(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, hex(0xDCEBF5));
    const auto& heads = hero::headPrefixes();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const std::string legs = heads[i] == "pumpkin_" ? std::string() : heads[i];
        const hero::Face face = i % 3 == 1   ? hero::Face::Hurt
                                : i % 3 == 2 ? hero::Face::KnockedOut
                                             : hero::Face::Normal;
        cairo_save(cr);
        cairo_translate(cr, static_cast<double>(i % 5) * w / 5, static_cast<double>(i / 5) * h / 2);
        hero::drawStanding(cr, heads[i], legs, w / 5, h / 2, face);
        cairo_restore(cr);
    }
}

// Every part frame of the hero's own look with its physics polygon drawn over it in red and the
// body origin marked, enlarged four times: the sprite must cover the polygon around the origin.
void drawBodies(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, hex(0xF0F0F0));
    const hero::Part parts[] = {hero::Part::Head,   hero::Part::Neck,     hero::Part::Torso,
                                hero::Part::Pelvis, hero::Part::UpperLeg, hero::Part::LowerLeg};
    constexpr double kZoom = 4;
    double x = 10;
    for (hero::Part part : parts) {
        const Point size = hero::frameSize(part, "");
        cairo_save(cr);
        cairo_translate(cr, x, 10);
        cairo_scale(cr, kZoom, kZoom);
        cairo_rectangle(cr, 0, 0, size.x, size.y);
        set(cr, hex(0x8899AA));
        cairo_set_line_width(cr, 0.25);
        cairo_stroke(cr);
        hero::drawPart(cr, part, "", hero::Face::Normal, size.x, size.y);
        std::vector<Point> pts;
        for (const Point& v : hero::polygon(part)) pts.push_back({size.x / 2 + v.x * 32, size.y / 2 - v.y * 32});
        polygon(cr, pts);
        set(cr, hex(0xFF0000, 0.9));
        cairo_set_line_width(cr, 0.4);
        cairo_stroke(cr);
        ellipse(cr, size.x / 2, size.y / 2, 0.8, 0.8);
        fill(cr, hex(0x0000FF));
        cairo_restore(cr);
        x += size.x * kZoom + 12;
    }
}

}  // namespace

ASSETGEN_ART(registerReviews) {
    reg.addReview(ImageDef{"hero-bodies.png", 1040, 300, drawBodies});
    reg.addReview(ImageDef{"run-start.png", kWindowWidth, kWindowHeight, drawRunStart});
    reg.addReview(ImageDef{"outfits.png", 1000, 640, drawOutfits});
}
