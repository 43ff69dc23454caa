// Menu item: the handler, the enabled and selected flags, and the touch rectangle.
//
// Activation keeps the item alive while its handlers run: a handler may remove the item (and
// with it the last reference) from its menu.
#include "engine/menu/MenuItem.h"

namespace engine {

namespace {
constexpr float kDefaultAnchor = 0.5f;
}  // namespace

MenuItem* MenuItem::create() {
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    return createAutoreleasedWith<MenuItem>([&](MenuItem& item) { return item.initWithTarget(target, selector); });
}

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleasedWith<MenuItem>([&](MenuItem& item) { return item.initWithCallback(std::move(callback)); });
}

bool MenuItem::init() {
    return initWithTarget(nullptr, nullptr);
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(kDefaultAnchor, kDefaultAnchor));
    mTarget = target;
    mSelector = selector;
    mEnabled = true;
    mSelected = false;
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!initWithTarget(nullptr, nullptr)) return false;
    mCallback = std::move(callback);
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    mTarget = target;
    mSelector = selector;
}

void MenuItem::setCallback(Callback callback) {
    mCallback = std::move(callback);
}

void MenuItem::activate() {
    if (!mEnabled) return;
    RefPtr<MenuItem> keepAlive(this);
    if (mTarget && mSelector) (mTarget->*mSelector)(this);
    if (mCallback) {
        // The callback may replace itself; run a copy.
        Callback callback = mCallback;
        callback(this);
    }
}

void MenuItem::selected() {
    mSelected = true;
}

void MenuItem::unselected() {
    mSelected = false;
}

void MenuItem::setEnabled(bool enabled) {
    mEnabled = enabled;
}

Rect MenuItem::rect() const {
    return Rect(mPosition.x - mContentSize.width * mAnchorPoint.x, mPosition.y - mContentSize.height * mAnchorPoint.y,
                mContentSize.width, mContentSize.height);
}

}  // namespace engine
