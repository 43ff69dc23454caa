// Scrolling: the menu's own y moves; the items keep their positions inside it. With the visible
// rectangle R, the first item F and the last item L, the column is at rest anywhere between the
// top-aligned y (F's top edge on R's top edge) and the bottom-aligned y (L's bottom edge on R's
// bottom edge), whichever order those two come in (a list shorter than R has the bottom-aligned
// y below the top-aligned one).
//
// Touches: a touch outside R is not taken. Inside, it stops a running fling, then presses an item
// as the plain menu does; off the items it starts a drag. A move of 5 points or more in one
// event (or any move without a pressed item) releases the pressed item without activating it and
// moves the column by the move's dy. The end of a drag sets the velocity from the touch history:
// samples of the last 100 ms, cut to the last one whenever the drag reverses, so a drag that
// turns flings in the new direction with the speed of its last part.
//
// Per frame, without a touch and without a running action: inside the bounds friction takes
// 3000 points/s^2 off the speed; outside them the column is first kept within one visible height
// of the bound, then a spring aims 10 points past the bound with 20 x d^2 per second (at most
// 1500), replacing the velocity unless that still points away from the bound, in which case the
// spring is added. The speed stays within 2000 points/s. A column coming back from past an end
// stops exactly on it instead of overshooting.
//
// Keyboard focus: the visible area the focus reads is R, every row counts as reachable, and a
// row the focus moves onto is brought wholly into R by the least move of the column (its top
// edge on R's top edge when it is taller than R), with the velocity set to 0 so the column rests
// there.
//
// Drawing: the scissor rectangle is R scaled by the product of the scales of the menu and its
// ancestors, about the point of R given by the menu's anchor; the engine's view converts it from
// points to window pixels, so clipping holds at any design scale.
#include "ui/VerticalScrollableMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "foundation/Utils.h"
#include "ui/NodeUtils.h"

VerticalScrollableMenu::Clock VerticalScrollableMenu::mClock;

VerticalScrollableMenu* VerticalScrollableMenu::verticalScrollableMenu() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return verticalScrollableMenu(engine::Rect(0.0f, 0.0f, win.width, win.height));
}

VerticalScrollableMenu* VerticalScrollableMenu::verticalScrollableMenu(const engine::Rect& rect) {
    return engine::createAutoreleasedWith<VerticalScrollableMenu>(
        [&](VerticalScrollableMenu& menu) { return menu.initWithVisibleRect(rect); });
}

bool VerticalScrollableMenu::initWithVisibleRect(const engine::Rect& rect) {
    if (!initWithItems({})) return false;
    mVisibleRect = rect;
    mVelocity = 0.0f;
    mTouchHistory.clear();
    scheduleUpdate();
    return true;
}

void VerticalScrollableMenu::setClock(Clock clock) {
    mClock = std::move(clock);
}

std::uint32_t VerticalScrollableMenu::now() {
    return mClock ? mClock() : Utils::getTicks();
}

void VerticalScrollableMenu::alignItemsVerticallyWithPadding(float padding) {
    engine::Menu::alignItemsVerticallyWithPadding(padding);
    resetPosition();
}

float VerticalScrollableMenu::topAlignedPosition() const {
    const engine::Node* first = getChildren().front();
    const float height = first->getContentSize().height * first->getScaleY();
    const float top = first->getPositionY() + (1.0f - first->getAnchorPoint().y) * height;
    return mVisibleRect.getMaxY() - top;
}

float VerticalScrollableMenu::bottomAlignedPosition() const {
    const engine::Node* last = getChildren().back();
    const float height = last->getContentSize().height * last->getScaleY();
    const float bottom = last->getPositionY() - last->getAnchorPoint().y * height;
    return mVisibleRect.getMinY() - bottom;
}

float VerticalScrollableMenu::getMinPosition() const {
    if (!hasItems()) return getPositionY();
    return std::min(topAlignedPosition(), bottomAlignedPosition());
}

float VerticalScrollableMenu::getMaxPosition() const {
    if (!hasItems()) return getPositionY();
    return std::max(topAlignedPosition(), bottomAlignedPosition());
}

void VerticalScrollableMenu::resetPosition() {
    if (!hasItems()) return;
    setPositionY(topAlignedPosition());
}

void VerticalScrollableMenu::addTouch(const engine::Vec2& point, std::uint32_t time) {
    if (mTouchHistory.size() >= 2) {
        const float firstY = mTouchHistory.front().point.y;
        const float lastY = mTouchHistory.back().point.y;
        const bool reversed = (lastY < firstY && point.y > firstY) || (lastY > firstY && point.y < firstY);
        if (reversed) mTouchHistory.erase(mTouchHistory.begin(), mTouchHistory.end() - 1);
    }
    // Differences of the wrapping clock, read as signed, stay right across the wrap.
    mTouchHistory.erase(std::remove_if(mTouchHistory.begin(), mTouchHistory.end(),
                                       [time](const TouchInfo& sample) {
                                           return static_cast<std::int32_t>(time - sample.time) >
                                                  static_cast<std::int32_t>(kTouchHistoryMs);
                                       }),
                        mTouchHistory.end());
    mTouchHistory.push_back({point, time});
}

float VerticalScrollableMenu::getTouchesVelocity() const {
    if (mTouchHistory.size() < 2) return 0.0f;
    const TouchInfo& first = mTouchHistory.front();
    const TouchInfo& last = mTouchHistory.back();
    const auto elapsed = static_cast<std::int32_t>(last.time - first.time);
    if (elapsed == 0) return 0.0f;
    constexpr float kSecondsPerMs = 0.001f;
    return (last.point.y - first.point.y) / (static_cast<float>(elapsed) * kSecondsPerMs);
}

bool VerticalScrollableMenu::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = touch->getLocation();
    if (!mVisibleRect.containsPoint(point)) return false;
    if (!isEnabled() || !isRunning() || !isVisibleInTree()) return false;
    stopAllActions();
    mVelocity = 0.0f;
    if (engine::Menu::onTouchBegan(touch)) return true;
    if (mState != State::kWaiting) return false;
    mState = State::kTrackingTouch;
    mTouchHistory.clear();
    addTouch(point, now());
    return true;
}

void VerticalScrollableMenu::onTouchMoved(engine::Touch* touch) {
    if (mState != State::kTrackingTouch) return;
    const float dy = touch->getLocation().y - touch->getPreviousLocation().y;
    if (hasItems() && (std::fabs(dy) >= kDragThreshold || !getSelectedItem())) {
        unselectSelectedItem();
        setPositionY(getPositionY() + dy);
        addTouch(touch->getLocation(), now());
        return;
    }
    engine::Menu::onTouchMoved(touch);
}

void VerticalScrollableMenu::onTouchEnded(engine::Touch* touch) {
    const bool tracking = mState == State::kTrackingTouch;
    const bool itemSelected = getSelectedItem() != nullptr;
    engine::Menu::onTouchEnded(touch);
    if (!tracking || itemSelected || !hasItems()) return;
    addTouch(touch->getLocation(), now());
    mVelocity = getTouchesVelocity();
    mTouchHistory.clear();
}

void VerticalScrollableMenu::onTouchCancelled(engine::Touch* touch) {
    engine::Menu::onTouchCancelled(touch);
    mVelocity = 0.0f;
    mTouchHistory.clear();
}

void VerticalScrollableMenu::update(float dt) {
    if (!hasItems() || mState == State::kTrackingTouch || numberOfRunningActions() > 0) return;
    const float minY = getMinPosition();
    const float maxY = getMaxPosition();
    float v = mVelocity;
    float y = getPositionY();
    const bool inside = y >= minY && y <= maxY;
    if (std::fabs(v) < kRestVelocity && inside) {
        mVelocity = 0.0f;
        return;
    }
    if (inside) {
        const float slower = std::max(std::fabs(v) - kFriction * dt, 0.0f);
        v = std::copysign(slower, v);
    } else {
        y = std::clamp(y, minY - mVisibleRect.size.height, maxY + mVisibleRect.size.height);
        setPositionY(y);
        const bool below = y < minY;
        const float bound = below ? minY : maxY;
        const float side = below ? 1.0f : -1.0f;
        const float distance = bound - y + kSpringOvershoot * side;
        const float spring = side * std::min(kSpringStiffness * distance * distance * dt, kMaxSpring);
        v = side * v < 0.0f ? v + spring : spring;
    }
    v = std::clamp(v, -kMaxVelocity, kMaxVelocity);
    float newY = y + v * dt;
    if (!inside) {
        if (y > maxY && newY < maxY) {
            newY = maxY;
            v = 0.0f;
        } else if (y < minY && newY > minY) {
            newY = minY;
            v = 0.0f;
        }
    }
    mVelocity = v;
    setPositionY(newY);
}

bool VerticalScrollableMenu::getVisibleArea(engine::Rect& area) const {
    area = mVisibleRect;
    return true;
}

void VerticalScrollableMenu::ensureItemVisible(engine::MenuItem* item) {
    if (!item || item->getParent() != this) return;
    const engine::Rect row = nodeToWorldTransform().apply(item->rect());
    const engine::Rect& r = mVisibleRect;
    float dy = 0.0f;
    if (row.getMaxY() > r.getMaxY() || row.size.height > r.size.height)
        dy = r.getMaxY() - row.getMaxY();
    else if (row.getMinY() < r.getMinY())
        dy = r.getMinY() - row.getMinY();
    if (dy == 0.0f) return;
    // The column moves in its parent's space; dy is in screen points.
    const engine::Node* parent = getParent();
    const float parentDy = parent ? parent->convertToNodeSpace(engine::Vec2(0.0f, dy)).y -
                                        parent->convertToNodeSpace(engine::Vec2(0.0f, 0.0f)).y
                                  : dy;
    mVelocity = 0.0f;
    setPositionY(getPositionY() + parentDy);
}

engine::Rect VerticalScrollableMenu::getClippingRect() const {
    float sx = 1.0f, sy = 1.0f;
    for (const engine::Node* node = this; node; node = node->getParent()) {
        sx *= node->getScaleX();
        sy *= node->getScaleY();
    }
    const engine::Rect& r = mVisibleRect;
    const engine::Vec2& anchor = getAnchorPoint();
    return engine::Rect(r.origin.x + anchor.x * (r.size.width - sx * r.size.width),
                        r.origin.y + anchor.y * (r.size.height - sy * r.size.height), sx * r.size.width,
                        sy * r.size.height);
}

void VerticalScrollableMenu::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                                   std::uint32_t parentFlags) {
    if (!isVisible()) {
        engine::Menu::visit(renderer, parentTransform, parentFlags);
        return;
    }
    renderer.setScissor(getClippingRect());
    engine::Menu::visit(renderer, parentTransform, parentFlags);
    renderer.disableScissor();
}

void VerticalScrollableMenu::setColor(const engine::Color3B& color) {
    mColor = color;
    for (engine::Node* child : getChildren()) NodeUtils::recursiveSetColor(child, color);
}

void VerticalScrollableMenu::setOpacity(std::uint8_t opacity) {
    mOpacity = opacity;
    for (engine::Node* child : getChildren()) NodeUtils::recursiveSetOpacity(child, opacity);
}
