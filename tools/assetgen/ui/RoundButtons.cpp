// The round image buttons of the main menu, pause and game-over screens, on "gui.plist": play
// (the big one in the middle of each screen), home, options, scores and store. Each is a raised
// disc in its own colour with a white-outlined pictogram, so the five read apart at a glance
// while sharing one shape.
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/ui/UiIcons.h"
#include "tools/assetgen/ui/UiStyle.h"

namespace {

using namespace assetgen;
using namespace assetgen::style;
using namespace assetgen::ui;

constexpr double kPlaySize = 180;    // the play button; its neighbours sit 0.1 of its width aside
constexpr double kSmallSize = 120;   // home, options, scores, store
constexpr double kIconShare = 1.3;   // icon size as a share of the inner face radius
constexpr double kDropShare = 0.06;  // icon shadow offset as a share of the face radius

using IconFn = void (*)(cairo_t*, double, double, double);

DrawFn roundIconButton(Color face, IconFn icon, double iconShare = kIconShare, double dx = 0) {
    return [face, icon, iconShare, dx](cairo_t* cr, double w, double h) {
        const Circle c = roundButton(cr, w, h, face);
        const double size = c.r * iconShare;
        shadowed(cr, c.r * kDropShare, [&] { icon(cr, c.cx + dx * c.r, c.cy, size); });
    };
}

}  // namespace

ASSETGEN_ART(registerRoundButtons) {
    const char* gui = "gui.plist";
    addFrame(reg, gui, "go_btn_play.png", kPlaySize, kPlaySize,
             roundIconButton(palette::kGreen, icons::play, 1.2, 0.08));
    addFrame(reg, gui, "go_btn_home.png", kSmallSize, kSmallSize, roundIconButton(hex(0xFF9A2E), icons::house));
    addFrame(reg, gui, "pause_btn_home.png", kSmallSize, kSmallSize, roundIconButton(hex(0xFF9A2E), icons::house));
    addFrame(reg, gui, "pause_btn_gear.png", kSmallSize, kSmallSize, roundIconButton(palette::kPurple, icons::gear));
    addFrame(reg, gui, "go__btn_leader.png", kSmallSize, kSmallSize, roundIconButton(palette::kBlue, icons::trophy));
    addFrame(reg, gui, "go_btn_store.png", kSmallSize, kSmallSize, roundIconButton(palette::kPink, icons::cart));
}
