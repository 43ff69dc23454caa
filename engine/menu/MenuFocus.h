#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Menu;
class MenuItem;
class Renderer;

/// The four ways the focus moves, as on a keyboard's arrows or a gamepad's D-pad.
enum class FocusDirection { Up, Down, Left, Right };

/// A visible focus over the buttons of the running scene, for players without a touch screen.
///
/// The buttons it goes to are the menu items a tap could reach: enabled and visible (with every
/// ancestor), in an enabled, touch-taking menu of the running scene, not covered by a sibling
/// item drawn above them, and inside their menu's visible area (a scrolling list also offers
/// the rows it can scroll into view). `move` goes from the focused button to the nearest one in
/// that direction (the first move with no focus takes the button in view nearest the window's
/// centre, where the screens put their main action); at the edge the focus stays where it is,
/// with no wrapping, since a jump across a two-dimensional screen would lose the player.
/// `activate` taps the focused button: it is pressed at once (its pressed look, its press
/// hook) and released and activated `kPressSeconds` later, as a finger lifted there would be:
/// `unselected()` then `activate()` (click sound and callback), only when the button is still
/// usable then.
///
/// The focused button is retained and checked on every use and every frame: one that leaves
/// the running scene, is hidden, disabled or covered loses the focus (the next move goes on
/// from where it was), and every scene switch (push, pop, replace) drops it entirely. The director owns the focus,
/// ticks it after the scheduler and draws its highlight (a pulsing two-tone frame around the button) above the scenes,
/// below the notification node. Frame-loop thread only.
class MenuFocus {
public:
    /// The same enumeration, also reachable as MenuFocus::FocusDirection.
    using FocusDirection = engine::FocusDirection;

    /// How long `activate` holds the button pressed before it releases and activates it,
    /// seconds (a quick tap; six frames at 60 per second).
    static constexpr float kPressSeconds = 0.1f;
    /// A button counts as lying in the direction of a move only when its centre is at least
    /// this far (points) beyond the focused one's along that axis.
    static constexpr float kMinAxisOffset = 1.0f;
    /// Weight of the distance across the direction against the distance along it: a button
    /// straight ahead wins over a nearer one off to the side.
    static constexpr float kCrossAxisWeight = 2.0f;
    /// The highlight: a rounded frame kGap points outside the button's drawn box, a bright band
    /// between two thin dark ones (points), pulsing in brightness and spreading by up to
    /// kPulseSpread points once per kPulsePeriod seconds.
    static constexpr float kGap = 3.0f;
    static constexpr float kCornerRadius = 14.0f;
    static constexpr float kInnerBand = 6.0f;
    static constexpr float kOuterBand = 2.0f;
    static constexpr float kPulseSpread = 4.0f;
    static constexpr float kPulsePeriod = 1.0f;
    static constexpr Color4B kInnerColour{255, 186, 20, 255};
    static constexpr Color4B kOuterColour{30, 16, 4, 210};
    /// Opacity of the bright band at the dimmest point of the pulse (the brightest is full).
    static constexpr float kDimmestOpacity = 0.7f;

    MenuFocus();
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    /// Moves the focus to the nearest focusable button in `direction` (with no focus: to the
    /// focusable button in view nearest the window's centre, or on from where a lost focus was);
    /// at the edge it stays. A button of a
    /// scrolling list is scrolled into view. True when a button has the focus afterwards; false when nothing on the
    /// running scene is focusable.
    bool move(FocusDirection direction);
    /// Presses the focused button as a tap would; its release and activation follow after
    /// kPressSeconds. True when it pressed it; false with no focusable focus, or while an
    /// earlier press is still held.
    bool activate();
    /// True when the running scene has a button the focus can go to.
    bool hasFocusable() const;
    /// The focused button while it is still focusable, else null (not retained for the caller).
    MenuItem* getFocusedItem() const;
    /// Drops the focus (and lets go of a press still held, without activating it).
    void clear();

    /// The focusable buttons of the running scene in drawing order (menus depth first, each
    /// menu's items in child order); `inViewOnly` leaves out the rows a list would have to
    /// scroll to.
    std::vector<MenuItem*> focusableItems(bool inViewOnly = false) const;
    /// True when `item` is a button the focus can go to now (see the class comment).
    bool isFocusable(const MenuItem* item, bool inViewOnly = false) const;
    /// The area a tap reaches `item` in, in world points (its touch rectangle).
    static Rect touchRectInWorld(const MenuItem* item);
    /// The box the highlight frames at this moment, world points: the item's drawn box (with
    /// its scale) grown by kGap and the pulse's spread; empty without a focus.
    Rect getHighlightRect() const;
    /// True while `activate` holds a button pressed.
    bool isPressing() const { return static_cast<bool>(mPressed); }

    /// Once per frame from the director, after the scheduler and the scene switch, `dt` in
    /// seconds: drops a focus that is no longer focusable, advances the pulse, releases and
    /// activates a held press whose time is up.
    void update(float dt);
    /// From the director before the running scene changes (while it still runs): lets go of a
    /// held press without activation and drops the focus.
    void sceneWillChange();
    /// Draws the highlight around the focused button (in world points), clipped to its menu's
    /// visible area (grown by the frame's width) when it has one.
    void draw(Renderer& renderer) const;

private:
    void focus(MenuItem* item);
    /// Drops a focused item that is no longer focusable, keeping its place for the next move.
    void dropIfLost();
    /// Lets go of the held press: the release, and with `activateIfUsable` the activation when
    /// the button is still reachable.
    void releasePress(bool activateIfUsable);
    /// 0 at the dimmest point of the pulse, 1 at the brightest.
    float pulse() const;
    /// getHighlightRect for `item`, known to be the focused one.
    Rect highlightRectOf(const MenuItem* item) const;

    RefPtr<MenuItem> mFocused;
    RefPtr<MenuItem> mPressed;
    /// The focused item's touch rectangle when last seen focusable (world points); after the
    /// focus was lost, while mHasAnchor, where the next move starts from.
    Rect mAnchor;
    bool mHasAnchor = false;
    float mPressLeft = 0.0f;
    float mPulseTime = 0.0f;
};

}  // namespace engine
