#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;
class Touch;

/// A full-screen layer that routes the single touch to its menu items (its MenuItem children).
///
/// Touch is enabled at creation, with the priority TouchDispatcher::kMenuHandlerPriority, so
/// menus are asked before ordinary layers. The menu claims a touch only when it starts on one of
/// its enabled, visible items (topmost in z order first); that item is `selected()`. While the
/// touch moves, the item under it is tracked: the old one `unselected()`, the new one (if any)
/// `selected()`. When the touch ends the tracked item is `unselected()` and, when the touch ended
/// on it, `activate()`d; a cancelled touch only unselects. An item removed during the touch is
/// unselected at once and forgotten; one disabled or hidden during it is unselected at the next
/// move or at the end and never activated. Disabling the menu, switching off its touch or taking
/// it off the running scene releases the tracked item without activating it.
///
/// Like every layer the menu ignores its anchor for positioning; it is placed at the window
/// centre by default, so items at (0, 0) sit in the middle of the screen.
class Menu : public Layer {
public:
    /// Padding between items used by alignItemsVertically/Horizontally, in points.
    static constexpr float kDefaultPadding = 5.0f;

    enum class State {
        /// No touch held.
        kWaiting,
        /// Holding a touch that started on an item.
        kTrackingTouch,
    };

    /// An autoreleased empty menu.
    static Menu* create();
    /// An autoreleased menu holding `items` (null entries skipped), z order 0, tags unchanged.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    /// Initialises an empty menu.
    bool init() override;
    /// Initialises the layer and adds `items` as children.
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    /// A disabled menu claims no touch; disabling releases the tracked item.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    /// Switching touch off releases the tracked item (no more events would come for it).
    void setTouchEnabled(bool enabled) override;

    /// Stacks the children in one column centred on the menu's origin, top to bottom in child
    /// order, `padding` points apart; sizes include the items' scale.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    virtual void alignItemsVerticallyWithPadding(float padding);
    /// Lines the children up in one row centred on the menu's origin, left to right in child
    /// order, `padding` points apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    virtual void alignItemsHorizontallyWithPadding(float padding);

    /// The enabled, visible item under the touch, topmost first; null when there is none.
    virtual MenuItem* itemForTouch(const Touch* touch) const;
    /// The enabled, visible item under `worldPoint` (points), topmost first; null for none.
    MenuItem* itemAtLocation(const Vec2& worldPoint) const;
    /// The rectangle (world points) outside which the menu takes no touch and draws no item;
    /// false when it has none (a plain menu takes touches on its items wherever they are).
    virtual bool getVisibleArea(Rect& /*area*/) const { return false; }
    /// True when the menu can move its items into its visible area (a scrolling list): the
    /// keyboard focus then also goes to the items out of view, through ensureItemVisible.
    virtual bool canScrollItemsIntoView() const { return false; }
    /// Moves the items, when the menu can, so that `item` (one of its children) lies wholly
    /// inside the visible area; the keyboard focus calls it when it moves onto an item. The
    /// plain menu does nothing.
    virtual void ensureItemVisible(MenuItem* /*item*/) {}
    /// The item the current touch is on (selected), or null.
    MenuItem* getSelectedItem() const { return mSelectedItem.get(); }
    State getState() const { return mState; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    Menu() = default;

protected:
    /// Unselects the tracked item (without activating it) and forgets it; the touch stays
    /// claimed (a scrolling menu that turns the touch into a drag).
    void unselectSelectedItem();
    /// Ends tracking: the tracked item is unselected without activation; later events of the
    /// touch are ignored.
    void stopTracking();
    /// True when `item` is one of this menu's children, enabled and visible.
    bool isItemUsable(const MenuItem* item) const;
    /// True when the menu and all its ancestors are visible.
    bool isVisibleInTree() const;

    State mState = State::kWaiting;
    RefPtr<MenuItem> mSelectedItem;
    bool mEnabled = true;
};

}  // namespace engine
