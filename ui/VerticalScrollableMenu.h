#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RGBAProtocol.h"
#include "engine/base/Types.h"
#include "engine/menu/Menu.h"

/// A menu whose items form one vertical column that the player drags and flings.
///
/// The column moves by changing the menu's own y (the items keep their places inside it). After
/// a drag it keeps moving with the speed of the last part of the drag, slows down by friction,
/// springs back when it was pulled past either end, and settles exactly on that end. It takes
/// touches and draws only inside its visible rectangle (screen points), clipped with the GL
/// scissor. A touch that starts on an item presses it as in an ordinary menu until one move
/// event covers 5 points or more; then the item is released without activation and the touch
/// drags. Colour and opacity set on the menu go to every item, so a whole list can be faded.
/// Frame-loop thread only.
class VerticalScrollableMenu : public engine::Menu, public engine::RGBAProtocol {
public:
    /// A touch sample of a drag: where (screen points) and when (milliseconds of the clock).
    struct TouchInfo {
        engine::Vec2 point;
        std::uint32_t time = 0;
    };
    /// Milliseconds for the touch samples; differences only.
    using Clock = std::function<std::uint32_t()>;

    /// Samples older than this (ms) before the newest are dropped.
    static constexpr std::uint32_t kTouchHistoryMs = 100;
    /// A move of at least this many points in one event turns a press into a drag.
    static constexpr float kDragThreshold = 5.0f;
    /// Friction inside the bounds, points per second squared.
    static constexpr float kFriction = 3000.0f;
    /// Speed limit, points per second.
    static constexpr float kMaxVelocity = 2000.0f;
    /// The spring past an end: the target lies this far beyond the bound (points), the pull is
    /// kSpringStiffness x distance^2 per second, at most kMaxSpring.
    static constexpr float kSpringOvershoot = 10.0f;
    static constexpr float kSpringStiffness = 20.0f;
    static constexpr float kMaxSpring = 1500.0f;
    /// Below this speed (points per second) a column inside its bounds is at rest.
    static constexpr float kRestVelocity = 1e-6f;

    /// An autoreleased empty menu whose visible rectangle is the whole window.
    static VerticalScrollableMenu* verticalScrollableMenu();
    /// An autoreleased empty menu with the visible rectangle `rect` (screen points).
    static VerticalScrollableMenu* verticalScrollableMenu(const engine::Rect& rect);
    /// Initialises an empty menu: stores `rect`, velocity 0, schedules the per-frame update.
    virtual bool initWithVisibleRect(const engine::Rect& rect);

    /// The clock of every scrolling menu's touch samples: the wall clock (Utils::getTicks) by
    /// default; null restores it. Hosts that step fixed frames install their simulated time so
    /// that a replayed drag flings the same way; tests install a hand clock.
    static void setClock(Clock clock);

    /// Stacks the items in one centred column `padding` points apart, then resetPosition().
    void alignItemsVerticallyWithPadding(float padding) override;
    /// With items: moves the column so that the first item's top edge lies on the visible
    /// rectangle's top edge.
    void resetPosition();
    /// The speed estimate (points per second, positive moves the column up) of the current
    /// touch history; 0 with fewer than two samples or when they share one time.
    float getTouchesVelocity() const;
    /// Appends a touch sample (screen points, ms): a reversal of the drag's direction first cuts
    /// the history to its last sample, and samples more than 100 ms older than `time` go.
    void addTouch(const engine::Vec2& point, std::uint32_t time);

    /// The column's current speed, points per second (positive moves it up).
    float getVelocity() const { return mVelocity; }
    void setVelocity(float velocity) { mVelocity = velocity; }
    const engine::Rect& getVisibleRect() const { return mVisibleRect; }
    void setVisibleRect(const engine::Rect& rect) { mVisibleRect = rect; }
    const std::vector<TouchInfo>& getTouchHistory() const { return mTouchHistory; }
    /// The lowest and highest y at which the column is at rest (with items; else both the
    /// current y).
    float getMinPosition() const;
    float getMaxPosition() const;
    /// The scissor rectangle of the next draw, screen points: the visible rectangle scaled by the
    /// scales of the menu and its ancestors about the menu's anchor.
    engine::Rect getClippingRect() const;

    /// The visible rectangle (screen points): where the menu takes touches and draws.
    bool getVisibleArea(engine::Rect& area) const override;
    /// True: every row can be scrolled into view.
    bool canScrollItemsIntoView() const override { return true; }
    /// Moves the column the least that puts `item` wholly inside the visible rectangle (its top
    /// edge on the rectangle's top edge when it is taller) and stops a fling; the keyboard focus
    /// calls it when it moves onto a row.
    void ensureItemVisible(engine::MenuItem* item) override;

    /// Touch hooks (Algorithms at the top of the .cpp).
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    /// Inertia, friction and the springs; dt in seconds. Only with items, without a touch and
    /// while the menu runs no action.
    void update(float dt) override;
    /// Draws the menu and its items clipped to getClippingRect().
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
               std::uint32_t parentFlags) override;

    /// Stores `color` / `opacity` and sets it on every item (and what is inside them).
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override { return mColor; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return mOpacity; }
    void setOpacityModifyRGB(bool modify) override { mOpacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return mOpacityModifyRGB; }

    VerticalScrollableMenu() = default;

private:
    static std::uint32_t now();
    bool hasItems() const { return !getChildren().empty(); }
    /// The y at which the first item's top edge / the last item's bottom edge meets the visible
    /// rectangle's top / bottom edge.
    float topAlignedPosition() const;
    float bottomAlignedPosition() const;

    static Clock mClock;

    engine::Rect mVisibleRect;
    std::vector<TouchInfo> mTouchHistory;
    float mVelocity = 0.0f;
    engine::Color3B mColor = engine::Color3B::white();
    std::uint8_t mOpacity = 255;
    bool mOpacityModifyRGB = false;
};
