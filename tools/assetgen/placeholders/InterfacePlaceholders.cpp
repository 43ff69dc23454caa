// Clean stand-ins for the interface frames (buttons, panels, text pictures, store icons, main
// menu). Each is a rounded, outlined panel in the sheet's colour with a short caption, at the
// size the screens are laid out for; nine-slice images keep their borders inside the corner
// areas and extrude their edges. Real art registered under the same name replaces them.
#include <string>

#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/art/HeroArt.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;

// Chooses both the shape in drawPlaceholder and the edge treatment at registration. Button and
// Panel are drawn alike; Caption has no background, and NineSlice shows no text.
enum class Kind { Button, Panel, NineSlice, Caption, Icon };

// Holds pointers to string literals, so a copied row stays valid for the whole run. The draw
// functions registered below depend on that.
struct Placeholder {
    const char* sheet;
    const char* name;
    double width, height;  // points
    Kind kind;
    const char* caption;
};

// A new row is enough to register another frame. An empty caption leaves the shape bare. The
// captions of store icons that are also listed in kPartIcons, such as "HIPPIE", are not drawn,
// because the part takes their place.
constexpr Placeholder kPlaceholders[] = {
    {"gui.plist", "ui_custom_button.png", 64, 64, Kind::NineSlice, ""},
    {"gui.plist", "go_shadebox.png", 48, 32, Kind::NineSlice, ""},
    {"gui.plist", "go_objective_slot.png", 96, 96, Kind::NineSlice, ""},
    {"gui.plist", "go_obj_back.png", 72, 60, Kind::NineSlice, ""},
    {"gui.plist", "go_check.png", 60, 60, Kind::Icon, "V"},
    {"gui.plist", "go_objective_checkbox.png", 60, 60, Kind::Icon, ""},
    {"gui.plist", "go_objective_coin.png", 48, 48, Kind::Icon, "$"},
    {"gui.plist", "go_btn_play.png", 180, 180, Kind::Button, "PLAY"},
    {"gui.plist", "go_btn_home.png", 120, 120, Kind::Button, "HOME"},
    {"gui.plist", "go_btn_store.png", 120, 120, Kind::Button, "STORE"},
    {"gui.plist", "go__btn_leader.png", 120, 120, Kind::Button, "TOP"},
    {"gui.plist", "pause_btn_gear.png", 120, 120, Kind::Button, "OPT"},
    {"gui.plist", "pause_btn_home.png", 120, 120, Kind::Button, "HOME"},
    {"ui_text.plist", "pause_txt_pause.png", 360, 100, Kind::Caption, "PAUSE"},
    {"ui_text.plist", "pause_txt_objectives.png", 380, 70, Kind::Caption, "OBJECTIVES"},
    {"ui_text.plist", "pause_txt_warning.png", 320, 90, Kind::Caption, "WARNING!"},
    {"ui_text.plist", "score.png", 260, 80, Kind::Caption, "SCORE"},
    {"store.plist", "store_back.png", 200, 90, Kind::Button, ""},
    {"store.plist", "store_freecoins.png", 200, 90, Kind::Button, ""},
    {"store.plist", "store_characters.png", 200, 80, Kind::Button, "PARTS"},
    {"store.plist", "store_powers_tab.png", 200, 80, Kind::Button, "POWERS"},
    {"store.plist", "store_selected_tab.png", 210, 90, Kind::Panel, ""},
    {"store.plist", "store_slot.png", 560, 140, Kind::Panel, ""},
    {"store.plist", "store_sheet_top.png", 640, 200, Kind::Panel, "STORE"},
    {"store.plist", "store_sheet_bottom.png", 640, 160, Kind::Panel, ""},
    {"store.plist", "store_sheet_middle.png", 600, 32, Kind::NineSlice, ""},
    {"store.plist", "store_coin.png", 40, 40, Kind::Icon, "$"},
    {"store.plist", "store_coin_balace.png", 80, 80, Kind::Icon, "$"},
    {"store.plist", "store_inventory.png", 56, 56, Kind::Icon, ""},
    {"store.plist", "store_drill.png", 100, 100, Kind::Icon, "DRILL"},
    {"store.plist", "store_magnet.png", 100, 100, Kind::Icon, "MAGNET"},
    {"store.plist", "store_continue.png", 100, 100, Kind::Icon, "AGAIN"},
    {"store.plist", "store_head_hippie.png", 100, 100, Kind::Icon, "HIPPIE"},
    {"store.plist", "store_legs_hippie.png", 100, 100, Kind::Icon, "HIPPIE"},
    {"store.plist", "store_head_mobster.png", 100, 100, Kind::Icon, "MOB"},
    {"store.plist", "store_legs_mobster.png", 100, 100, Kind::Icon, "MOB"},
    {"store.plist", "store_legs_et.png", 100, 100, Kind::Icon, "ET"},
    {"store.plist", "store_head_et.png", 100, 100, Kind::Icon, "ET"},
    {"store.plist", "store_cast_head.png", 100, 100, Kind::Icon, "CAST"},
    {"store.plist", "store_legs_cast.png", 100, 100, Kind::Icon, "CAST"},
    {"store.plist", "store_head_gentle.png", 100, 100, Kind::Icon, "SIR"},
    {"store.plist", "store_legs_gentle.png", 100, 100, Kind::Icon, "SIR"},
    {"store.plist", "store_legs_underpants.png", 100, 100, Kind::Icon, "PANTS"},
    {"store.plist", "store_head_bald.png", 100, 100, Kind::Icon, "BALD"},
    {"store.plist", "store_cindy_head.png", 100, 100, Kind::Icon, "CINDY"},
    {"store.plist", "store_cindy_legs.png", 100, 100, Kind::Icon, "CINDY"},
    {"store.plist", "store_head_pumpkin.png", 100, 100, Kind::Icon, "PUMPKIN"},
    {"store.plist", "store_zombie_legs.png", 100, 100, Kind::Icon, "ZOMBIE"},
    {"store.plist", "store_zombie_head.png", 100, 100, Kind::Icon, "ZOMBIE"},
    {"mainmenu.plist", "main_back.png", 640, 960, Kind::Panel, ""},
    {"mainmenu.plist", "main_star1.png", 24, 24, Kind::Icon, ""},
    {"mainmenu.plist", "main_star2.png", 40, 40, Kind::Icon, ""},
    {"mainmenu.plist", "main_moon.png", 120, 120, Kind::Icon, ""},
    {"mainmenu.plist", "main_cliff.png", 640, 300, Kind::Panel, ""},
    {"mainmenu.plist", "main_logo.png", 520, 220, Kind::Caption, "BLIXO"},
    {"mainmenu.plist", "main_btn_store.png", 260, 100, Kind::Button, ""},
    {"mainmenu.plist", "main_btn_moregames.png", 260, 100, Kind::Button, ""},
};

// Store icons of character parts show the part itself on the badge: {frame, prefix, legs}.
struct PartIcon {
    // Must equal the frame name in kPlaceholders letter for letter; a row that matches no frame
    // has no effect, and that icon falls back to its caption.
    const char* name;
    const char* prefix;
    // True draws the legs of the outfit, false its head.
    bool legs;
};

// The pairs are written out because they cannot be derived from the frame names: the order of the
// words varies ("store_cast_head.png" but "store_legs_cast.png"), and "store_head_bald.png" uses
// the prefix "underpants_".
constexpr PartIcon kPartIcons[] = {
    {"store_head_hippie.png", "hippie_", false},
    {"store_legs_hippie.png", "hippie_", true},
    {"store_head_mobster.png", "mobster_", false},
    {"store_legs_mobster.png", "mobster_", true},
    {"store_legs_et.png", "et_", true},
    {"store_cast_head.png", "cast_", false},
    {"store_legs_cast.png", "cast_", true},
    {"store_head_gentle.png", "gentle_", false},
    {"store_legs_underpants.png", "underpants_", true},
    {"store_legs_gentle.png", "gentle_", true},
    {"store_head_bald.png", "underpants_", false},
    {"store_head_et.png", "et_", false},
    {"store_cindy_head.png", "cindy_", false},
    {"store_cindy_legs.png", "cindy_", true},
    {"store_head_pumpkin.png", "pumpkin_", false},
    {"store_zombie_legs.png", "zombie_", true},
    {"store_zombie_head.png", "zombie_", false},
};

// Returns a pointer into the static table, which the caller must not free, or null for a frame
// that shows no outfit part. The first match wins.
const PartIcon* partIcon(const std::string& name) {
    for (const PartIcon& icon : kPartIcons)
        if (name == icon.name) return &icon;
    return nullptr;
}

// Compares whole sheet names and gives yellow to those it does not know. "ui_text.plist" ends up
// there, but its rows are all captions, which set their own colours.
Color sheetColor(const std::string& sheet) {
    if (sheet == "gui.plist") return palette::kGreen;
    if (sheet == "store.plist") return palette::kPurple;
    if (sheet == "mainmenu.plist") return palette::kSkyHigh;
    return palette::kYellow;
}

// Draws one row at the size given by w and h. The cases that return early are finished; those that
// break go on to the shared caption at the end.
void drawPlaceholder(cairo_t* cr, const Placeholder& p, double w, double h) {
    const Color base = sheetColor(p.sheet);
    const std::string caption = p.caption;
    TextStyle st;
    // Text takes 45 percent of the height up to 48 points: a 180-point button would give 81 and is
    // cut to 48, while an 80-point tab gets 36. The outline follows at 14 percent, 6.7 for size
    // 48, and does not go below 2.
    st.size = std::min(h * 0.45, 48.0);
    st.outlineWidth = std::max(2.0, st.size * 0.14);
    switch (p.kind) {
        case Kind::NineSlice: {
            // Borders stay inside 12 points so every corner area holds its rounding.
            roundedRect(cr, 2, 2, w - 4, h - 4, 10);
            paint(cr, lighten(base, 0.2), 3);
            return;
        }
        case Kind::Caption:
            st.top = palette::kYellow;
            st.bottom = palette::kGoldDark;
            // With no panel around it the text may use nearly the full width, w - 12, instead of
            // the 80 percent allowed inside a shape.
            textFit(cr, caption, w / 2, h / 2, w - 12, st);
            return;
        case Kind::Icon:
            ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
            paint(cr, base, 3);
            if (const PartIcon* icon = partIcon(p.name)) {
                cairo_save(cr);
                // An inset of 12 percent on either side leaves 76 percent for the part: on a
                // 100-point icon it is drawn in a 76 by 76 area starting at (12, 12). The saved
                // state is restored so that the shift does not outlast this icon.
                cairo_translate(cr, w * 0.12, h * 0.12);
                hero::drawOutfitPart(cr, icon->prefix, icon->legs, w * 0.76, h * 0.76);
                cairo_restore(cr);
                return;
            }
            break;
        case Kind::Button:
        case Kind::Panel:
            // The corner radius is a quarter of the shorter side, 25 points on a 260 by 100
            // button, so wide frames do not turn into ovals. The inset of 3 leaves room for the
            // outer half of the 4-point outline.
            roundedRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.25);
            paint(cr, base, 4);
            break;
    }
    if (!caption.empty()) textFit(cr, caption, w / 2, h / 2, w * 0.8, st);
}

}  // namespace

ASSETGEN_ART(registerInterfacePlaceholders) {
    for (const Placeholder& p : kPlaceholders) {
        FrameDef def;
        def.sheet = p.sheet;
        def.name = p.name;
        def.width = p.width;
        def.height = p.height;
        def.placeholder = true;
        // Nine-slice frames get stretched, so their border pixels are repeated outwards; the other
        // kinds have a clear margin around their shape and keep clear edges.
        def.edge = p.kind == Kind::NineSlice ? Edge::Extrude : Edge::Clear;
        // Captures a copy of the row, not the loop's reference, because the function is called
        // long after this loop has ended, when the sheets are built.
        def.draw = [p](cairo_t* cr, double w, double h) { drawPlaceholder(cr, p, w, h); };
        reg.addFrame(def);
    }
}
