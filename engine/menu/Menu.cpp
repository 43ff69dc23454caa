// Menu: touch routing to menu items.
//
// The tracked item is retained while the touch lasts, so an item that its own handler (or
// anything else) removes from the menu stays valid until the menu has let go of it; every
// event first checks that the tracked item is still usable. Each handler keeps the menu alive
// while it calls item hooks, because a hook may remove the menu from the scene. Hooks may also
// disable the menu or push a scene; the state is re-read after every hook.
//
// Hit test: the touch is converted into the menu's space (the items' parent space) and tested
// against each item's rect(), children visited from the top of the drawing order down.
#include "engine/menu/Menu.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>([&](Menu& menu) { return menu.initWithItems(items); });
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithItems({item});
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
    setTouchPriority(TouchDispatcher::kMenuHandlerPriority);
    setTouchEnabled(true);
    mEnabled = true;
    mState = State::kWaiting;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled) stopTracking();
}

void Menu::setTouchEnabled(bool enabled) {
    if (!enabled) stopTracking();
    Layer::setTouchEnabled(enabled);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    float height = -padding;
    for (const Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;

    float top = height * 0.5f;
    for (Node* child : children) {
        const Size size = child->getContentSize();
        const float w = size.width * child->getScaleX();
        const float h = size.height * child->getScaleY();
        const Vec2& anchor = child->getAnchorPoint();
        // The scaled box spans [top - h, top] and is centred horizontally on x = 0.
        child->setPosition(Vec2((anchor.x - 0.5f) * w, top - (1.0f - anchor.y) * h));
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    if (children.empty()) return;
    float width = -padding;
    for (const Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;

    float left = -width * 0.5f;
    for (Node* child : children) {
        const Size size = child->getContentSize();
        const float w = size.width * child->getScaleX();
        const float h = size.height * child->getScaleY();
        const Vec2& anchor = child->getAnchorPoint();
        // The scaled box spans [left, left + w] and is centred vertically on y = 0.
        child->setPosition(Vec2(left + anchor.x * w, (anchor.y - 0.5f) * h));
        left += w + padding;
    }
}

bool Menu::isItemUsable(const MenuItem* item) const {
    return item && item->getParent() == this && item->isVisible() && item->isEnabled();
}

bool Menu::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    return touch ? itemAtLocation(touch->getLocation()) : nullptr;
}

MenuItem* Menu::itemAtLocation(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (isItemUsable(item) && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (mState != State::kWaiting || !mEnabled || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    RefPtr<Menu> keepAlive(this);
    mState = State::kTrackingTouch;
    mSelectedItem = item;
    item->selected();
    // The claim stands even when the hook ended the tracking: the rest of the touch is ignored.
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (mState != State::kTrackingTouch) return;
    RefPtr<Menu> keepAlive(this);
    MenuItem* current = itemForTouch(touch);
    if (current == mSelectedItem.get()) return;
    RefPtr<MenuItem> previous = mSelectedItem;
    mSelectedItem = current;
    if (previous && previous->isSelected()) previous->unselected();
    if (current && mState == State::kTrackingTouch && mSelectedItem == current) current->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (mState != State::kTrackingTouch) return;
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> item = mSelectedItem;
    mSelectedItem.reset();
    mState = State::kWaiting;
    if (!item) return;
    const bool endedOnItem = itemForTouch(touch) == item.get();
    if (item->isSelected()) item->unselected();
    if (endedOnItem) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    stopTracking();
}

void Menu::unselectSelectedItem() {
    RefPtr<MenuItem> item = mSelectedItem;
    mSelectedItem.reset();
    if (item && item->isSelected()) item->unselected();
}

void Menu::stopTracking() {
    if (mState != State::kTrackingTouch) return;
    mState = State::kWaiting;
    unselectSelectedItem();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == mSelectedItem.get()) unselectSelectedItem();
    Layer::removeChild(child, cleanup);
}

void Menu::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    unselectSelectedItem();
    Layer::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace engine
