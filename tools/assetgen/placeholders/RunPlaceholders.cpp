// Temporary stand-ins for the run's frames while their art is drawn. Each is a rounded, outlined panel in the sheet's colour with a short caption, at the
// size the screens are laid out for; nine-slice images keep their borders inside the corner
// areas and extrude their edges. Real art registered under the same name replaces them.
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"

#include <string>

namespace {

using namespace assetgen;
using namespace assetgen::style;

enum class Kind { Button, Panel, NineSlice, Caption, Icon };

// Rows are filled by position, so a new or moved field has to be matched in the whole table. The
// strings are literals, which live as long as the program, so a copied row stays valid.
struct Placeholder {
    const char* sheet;
    const char* name;
    double width, height;  // points
    Kind kind;
    // Empty for no text, but not null, because drawPlaceholder builds a std::string from it.
    const char* caption;
};

constexpr Placeholder kPlaceholders[] = {
    {"blixo.plist", "ui_coin_normal.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_normal1.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_normal2.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_normal3.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_normal4.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_normal5.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_blue1.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_blue2.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_blue3.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_blue4.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_blue5.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_red1.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_red2.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_red3.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_red4.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_coin_red5.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_b_big.png", 56, 56, Kind::Icon, "B"},
    {"blixo.plist", "ui_b_small.png", 40, 40, Kind::Icon, "B"},
    {"blixo.plist", "ui_l_big.png", 56, 56, Kind::Icon, "L"},
    {"blixo.plist", "ui_l_small.png", 40, 40, Kind::Icon, "L"},
    {"blixo.plist", "ui_i_big.png", 56, 56, Kind::Icon, "I"},
    {"blixo.plist", "ui_i_small.png", 40, 40, Kind::Icon, "I"},
    {"blixo.plist", "ui_x_big.png", 56, 56, Kind::Icon, "X"},
    {"blixo.plist", "ui_x_small.png", 40, 40, Kind::Icon, "X"},
    {"blixo.plist", "ui_o_big.png", 56, 56, Kind::Icon, "O"},
    {"blixo.plist", "ui_o_small.png", 40, 40, Kind::Icon, "O"},
    {"blixo.plist", "ui_halo.png", 72, 72, Kind::Icon, ""},
    {"blixo.plist", "ui_hit_head_0.png", 48, 48, Kind::Icon, ""},
    {"blixo.plist", "ui_hit_head_1.png", 48, 48, Kind::Icon, ""},
    {"blixo.plist", "ui_hit_head_2.png", 48, 48, Kind::Icon, ""},
    {"blixo.plist", "ui_hit_head_3.png", 48, 48, Kind::Icon, ""},
    {"blixo.plist", "ui_hit_head_4.png", 48, 48, Kind::Icon, ""},
    {"blixo.plist", "ui_sparkle.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_puff.png", 32, 32, Kind::Icon, ""},
    {"blixo.plist", "ui_magnet_effect.png", 88, 88, Kind::Icon, ""},
    {"blixo.plist", "scene_boot.png", 56, 60, Kind::Panel, "boot"},
    {"blixo.plist", "scene_chest.png", 96, 72, Kind::Panel, "chest"},
    {"blixo.plist", "scene_dino.png", 120, 80, Kind::Panel, "dino"},
    {"blixo.plist", "scene_gem.png", 44, 40, Kind::Panel, "gem"},
    {"blixo.plist", "scene_key.png", 64, 40, Kind::Panel, "key"},
    {"blixo.plist", "scene_mole.png", 72, 64, Kind::Panel, "mole"},
    {"blixo.plist", "scene_upipe.png", 80, 88, Kind::Panel, "upipe"},
    {"tunnel_top.plist", "scene_top.png", 640, 360, Kind::Panel, ""},
    {"tunnel_top.plist", "scene_top_strip.png", 16, 128, Kind::NineSlice, ""},
    {"tunnel_top.plist", "scene_pipe.png", 256, 128, Kind::Panel, ""},
    {"gui.plist", "ui_btn_pause.png", 72, 72, Kind::Button, ""},
    {"gui.plist", "ui_heart_counter.png", 56, 52, Kind::Button, ""},
    {"gui.plist", "ui_continue.png", 300, 110, Kind::Button, ""},
    {"gui.plist", "ui_heart_continue.png", 72, 64, Kind::Button, ""},
    {"gui.plist", "ui_ko_term.png", 48, 120, Kind::Button, ""},
    {"gui.plist", "ui_ko_term_red.png", 48, 120, Kind::Button, ""},
    {"gui.plist", "tap_tap_anim1.png", 80, 96, Kind::Button, ""},
    {"gui.plist", "tap_tap_anim2.png", 80, 96, Kind::Button, ""},
    {"ui_text.plist", "ui_broken_neck.png", 320, 120, Kind::Caption, "K.O.!"},
    {"ui_text.plist", "ui_stretch.png", 180, 80, Kind::Caption, "STRETCH"},
    {"ui_text.plist", "ui_tilt.png", 240, 110, Kind::Caption, "TILT!"},
};

// Matches the full sheet name, extension included. A sheet without a case of its own falls through
// to yellow, as blixo.plist, tunnel_top.plist and ui_text.plist do.
Color sheetColor(const std::string& sheet) {
    if (sheet == "gui.plist") return palette::kGreen;
    if (sheet == "store.plist") return palette::kPurple;
    if (sheet == "mainmenu.plist") return palette::kSkyHigh;
    return palette::kYellow;
}

// Draws one row into an area of w by h. NineSlice and Caption finish inside the switch, while the
// other kinds break out of it and share the caption step at the end.
void drawPlaceholder(cairo_t* cr, const Placeholder& p, double w, double h) {
    const Color base = sheetColor(p.sheet);
    const std::string caption = p.caption;
    TextStyle st;
    // The text grows with the height up to a cap: a 40-point icon gets 18, while the 120-point
    // caption would get 54 and is held at 48.
    st.size = std::min(h * 0.45, 48.0);
    // The floor of 2 keeps the outline visible on small text: size 18 gives 2.52, but a size of 10
    // would give 1.4 and is raised to 2.
    st.outlineWidth = std::max(2.0, st.size * 0.14);
    switch (p.kind) {
        case Kind::NineSlice: {
            // Borders stay inside 12 points so every corner area holds its rounding.
            roundedRect(cr, 2, 2, w - 4, h - 4, 10);
            paint(cr, lighten(base, 0.2), 3);
            return;
        }
        // Has no shape behind it, so the text may use nearly the full width: 308 of 320 points,
        // where the shared step below would allow 256. Returning here keeps that step from drawing
        // the caption a second time.
        case Kind::Caption:
            st.top = palette::kYellow;
            st.bottom = palette::kGoldDark;
            textFit(cr, caption, w / 2, h / 2, w - 12, st);
            return;
        case Kind::Icon:
            // The radii stop 3 units short of the edges, which leaves room for the outline.
            ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
            paint(cr, base, 3);
            break;
        case Kind::Button:
        case Kind::Panel:
            // The corner radius follows the shorter side, so long shapes keep round ends without
            // the corners meeting: 300 by 110 gives 27.5.
            roundedRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.25);
            paint(cr, base, 4);
            break;
    }
    // Rows with an empty caption stay a bare shape.
    if (!caption.empty()) textFit(cr, caption, w / 2, h / 2, w * 0.8, st);
}

}  // namespace

// Adds one frame per table row; reg is not declared in the body and has to come from the
// ASSETGEN_ART macro.
ASSETGEN_ART(registerRunPlaceholders) {
    for (const Placeholder& p : kPlaceholders) {
        FrameDef def;
        def.sheet = p.sheet;
        def.name = p.name;
        def.width = p.width;
        def.height = p.height;
        def.placeholder = true;
        // Nine-slice pieces get stretched, so their edge pixels are extruded; the other kinds get
        // a clear edge.
        def.edge = p.kind == Kind::NineSlice ? Edge::Extrude : Edge::Clear;
        // Captures the row by value, so the callback does not depend on the loop variable when it
        // runs later.
        def.draw = [p](cairo_t* cr, double w, double h) { drawPlaceholder(cr, p, w, h); };
        reg.addFrame(def);
    }
}

ASSETGEN_ART(registerImagePlaceholders) {
    struct Img {
        const char* name;
        double w, h;
        Color c;
    };
    // A local array, gone once this function returns, so nothing that outlives the call may point
    // into it.
    const Img imgs[] = {{"dirt_back.png", 1024, 512, palette::kDirtBack},
                        {"dirt_tileable.png", 256, 256, palette::kDirt},
                        {"splashscreen.png", 640, 960, palette::kWhite},
                        {"waves.png", 256, 256, palette::kBlue},
                        {"engine_logo.png", 220, 90, palette::kPurple}};
    for (const Img& i : imgs) {
        ImageDef def;
        def.name = i.name;
        def.width = i.w;
        def.height = i.h;
        // Copied out so that the callback owns its colour; capturing i by reference would leave it
        // dangling after the loop.
        const Color c = i.c;
        def.draw = [c](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            fill(cr, c);
        };
        reg.addImage(def);
    }
}
