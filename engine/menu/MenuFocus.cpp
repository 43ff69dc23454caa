// The keyboard and gamepad focus over the running scene's buttons.
//
// Focusable: what a tap at the centre of the item's touch rectangle would reach. The item and
// every ancestor up to the running scene are visible, the item is enabled and has a size, its
// parent is an enabled menu that takes touches and is registered with the touch dispatcher (so
// it belongs to the running scene), no sibling item drawn above it takes that centre, and the
// centre lies in the menu's visible area, if it has one. A menu that can scroll its items into
// view (a scrolling list) also offers the items whose centre lies outside that area; the focus
// scrolls one into view when it moves onto it.
//
// A focused item that stops being focusable (disabled by its own activation, hidden, removed)
// loses the focus, but its place is kept: the next move goes on from there (to the nearest
// button that way, else to the one nearest that place). clear() and scene switches forget it.
//
// Moving: every focusable item is measured from the focused one, centre to centre, along the
// direction (`along`) and across it (`across`). An item is in the direction when its centre is
// at least kMinAxisOffset points ahead and both of its edges across the move lie further that
// way than the focused item's (so a taller neighbour in the same row is not "below"). The one
// with the smallest along + kCrossAxisWeight x across wins; with none, the focus stays.
//
// Pressing: `activate` calls selected() at once and holds the press for kPressSeconds, then
// does what the menu does when a touch ends: it notes whether the item is still reachable,
// calls unselected() and, when it was, activate(). A scene switch, clear(), or the item leaving
// the running scene lets go without activation; unselected() is only called on an item that is
// still running, so no action is started on a node that has been cleaned up.
//
// Highlight: a bright band between two thin dark ones, a rounded rectangle kGap points outside
// the item's drawn box (its content box through its world transform, so it follows the item's
// own scale and position), drawn as untextured quads in world points with premultiplied
// colours; the dark edges keep it readable on light and dark screens alike. The bright band
// pulses between kDimmestOpacity and full opacity and the frame spreads outwards by up to
// kPulseSpread points, on a cosine of period kPulsePeriod seconds that starts bright and tight
// whenever the focus lands on an item.
#include "engine/menu/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

/// What is left of a press time below this (seconds) counts as elapsed, so that six fixed
/// steps of 1/60 s end a 0.1 s press on the sixth frame whatever the float rounding.
constexpr float kTimeEpsilon = 1e-4f;
constexpr float kTwoPi = 6.28318530718f;

Menu* menuOf(const MenuItem* item) {
    return item ? dynamic_cast<Menu*>(item->getParent()) : nullptr;
}

/// True when `node` and every ancestor up to `root` are visible and `root` is an ancestor.
bool visibleUpTo(const Node* node, const Node* root) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == root) return true;
    }
    return false;
}

/// Appends the focusable items under `node` in drawing order; with `firstOnly` it stops at the
/// first one.
void collect(const MenuFocus& focus, Node* node, bool inViewOnly, bool firstOnly, std::vector<MenuItem*>& items) {
    if (!node->isVisible()) return;
    const bool isMenu = dynamic_cast<Menu*>(node) != nullptr;
    for (Node* child : node->getChildren()) {
        if (firstOnly && !items.empty()) return;
        if (isMenu) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item && focus.isFocusable(item, inViewOnly)) items.push_back(item);
        }
        collect(focus, child, inViewOnly, firstOnly, items);
    }
}

Vec2 centreOf(const Rect& r) {
    return Vec2(r.getMidX(), r.getMidY());
}

/// Measures `to` from `from` for a move in `direction`; false when `to` does not lie that way.
bool measure(const Rect& from, const Rect& to, FocusDirection direction, float& along, float& across) {
    const Vec2 delta = centreOf(to) - centreOf(from);
    bool edgesAhead = false;
    switch (direction) {
        case FocusDirection::Up:
            along = delta.y;
            across = delta.x;
            edgesAhead = to.getMinY() > from.getMinY() && to.getMaxY() > from.getMaxY();
            break;
        case FocusDirection::Down:
            along = -delta.y;
            across = delta.x;
            edgesAhead = to.getMinY() < from.getMinY() && to.getMaxY() < from.getMaxY();
            break;
        case FocusDirection::Left:
            along = -delta.x;
            across = delta.y;
            edgesAhead = to.getMinX() < from.getMinX() && to.getMaxX() < from.getMaxX();
            break;
        case FocusDirection::Right:
            along = delta.x;
            across = delta.y;
            edgesAhead = to.getMinX() > from.getMinX() && to.getMaxX() > from.getMaxX();
            break;
    }
    across = std::fabs(across);
    return edgesAhead && along >= MenuFocus::kMinAxisOffset;
}

/// A colour with its channels multiplied by `opacity` (0..1) and by its own alpha, for the
/// premultiplied blend.
Color4B premultiplied(const Color4B& colour, float opacity) {
    const float a = static_cast<float>(colour.a) / 255.0f * opacity;
    auto channel = [a](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(static_cast<float>(c) * a)); };
    return Color4B(channel(colour.r), channel(colour.g), channel(colour.b),
                   static_cast<std::uint8_t>(std::lround(255.0f * a)));
}

/// A band `width` points wide around the rounded rectangle `inner` (corner radius `radius`),
/// as one quad per step of the outline: each corner is a quarter circle of kCornerSteps steps,
/// and the straight edges join one corner to the next.
void addRoundedBand(Renderer& renderer, const Rect& inner, float radius, float width, const Color4B& colour) {
    constexpr int kCornerSteps = 6;
    constexpr int kPoints = 4 * (kCornerSteps + 1);
    const float r = std::max(0.0f, std::min(radius, 0.5f * std::min(inner.size.width, inner.size.height)));
    // Corner centres counter-clockwise from the top right, each with the angle its arc starts at.
    const Vec2 centres[4] = {{inner.getMaxX() - r, inner.getMaxY() - r},
                             {inner.getMinX() + r, inner.getMaxY() - r},
                             {inner.getMinX() + r, inner.getMinY() + r},
                             {inner.getMaxX() - r, inner.getMinY() + r}};
    Vec2 in[kPoints], out[kPoints];
    int n = 0;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSteps; ++step) {
            const float angle =
                kTwoPi * 0.25f *
                (static_cast<float>(corner) + static_cast<float>(step) / static_cast<float>(kCornerSteps));
            const Vec2 unit(std::cos(angle), std::sin(angle));
            in[n] = centres[corner] + unit * r;
            out[n] = centres[corner] + unit * (r + width);
            ++n;
        }
    }
    V3F_C4B* v = renderer.reserveColorQuads(kPoints, BlendFunc::alphaPremultiplied());
    for (int i = 0; i < kPoints; ++i) {
        const int j = (i + 1) % kPoints;
        // Corners of the quad: top left, bottom left, top right, bottom right; the two triangles
        // (out i, in i, out j) and (in j, out j, in i) cover the step of the band.
        v[0] = {{out[i].x, out[i].y, 0.0f}, colour};
        v[1] = {{in[i].x, in[i].y, 0.0f}, colour};
        v[2] = {{out[j].x, out[j].y, 0.0f}, colour};
        v[3] = {{in[j].x, in[j].y, 0.0f}, colour};
        v += 4;
    }
}

Rect grown(const Rect& r, float by) {
    return Rect(r.getMinX() - by, r.getMinY() - by, r.size.width + 2.0f * by, r.size.height + 2.0f * by);
}

}  // namespace

MenuFocus::MenuFocus() = default;
MenuFocus::~MenuFocus() = default;

bool MenuFocus::isFocusable(const MenuItem* item, bool inViewOnly) const {
    Menu* menu = menuOf(item);
    if (!menu) return false;
    Director* director = Director::getInstance();
    const Scene* scene = director->getRunningScene();
    if (!scene || !item->isEnabled() || !item->isRunning()) return false;
    const Size& size = item->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return false;
    if (!menu->isEnabled() || !menu->isTouchEnabled() || !menu->isRunning()) return false;
    if (!director->getTouchDispatcher()->isRegistered(menu)) return false;
    if (!visibleUpTo(item, scene)) return false;
    const Vec2 centre = centreOf(touchRectInWorld(item));
    if (menu->itemAtLocation(centre) != item) return false;
    Rect visible;
    if (menu->getVisibleArea(visible) && !visible.containsPoint(centre))
        return !inViewOnly && menu->canScrollItemsIntoView();
    return true;
}

std::vector<MenuItem*> MenuFocus::focusableItems(bool inViewOnly) const {
    std::vector<MenuItem*> items;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collect(*this, scene, inViewOnly, false, items);
    return items;
}

bool MenuFocus::hasFocusable() const {
    std::vector<MenuItem*> items;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collect(*this, scene, false, true, items);
    return !items.empty();
}

MenuItem* MenuFocus::getFocusedItem() const {
    return isFocusable(mFocused.get()) ? mFocused.get() : nullptr;
}

Rect MenuFocus::touchRectInWorld(const MenuItem* item) {
    const Node* parent = item->getParent();
    return parent ? parent->nodeToWorldTransform().apply(item->rect()) : item->rect();
}

void MenuFocus::dropIfLost() {
    if (!mFocused) return;
    if (getFocusedItem()) {
        mAnchor = touchRectInWorld(mFocused.get());
        return;
    }
    // mAnchor holds its last place in the scene (a removed item has none any more): the next
    // move goes on from there instead of starting over.
    mHasAnchor = true;
    mFocused.reset();
}

bool MenuFocus::move(FocusDirection direction) {
    dropIfLost();
    const std::vector<MenuItem*> items = focusableItems();
    if (items.empty()) return false;
    if (!mFocused && !mHasAnchor) {
        std::vector<MenuItem*> inView = focusableItems(true);
        if (inView.empty()) inView = items;
        // The screens put their main action in the middle (play on the menus, pause and game
        // over): the first focus goes to the button nearest the window's centre.
        const Size window = Director::getInstance()->getWinSize();
        const Vec2 middle(window.width * 0.5f, window.height * 0.5f);
        MenuItem* first = inView.front();
        float nearest = std::numeric_limits<float>::infinity();
        for (MenuItem* item : inView) {
            const float distance = centreOf(touchRectInWorld(item)).distance(middle);
            if (distance < nearest) {
                nearest = distance;
                first = item;
            }
        }
        focus(first);
        return true;
    }
    const Rect from = mFocused ? touchRectInWorld(mFocused.get()) : mAnchor;
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (MenuItem* item : items) {
        if (item == mFocused.get()) continue;
        float along = 0.0f, across = 0.0f;
        if (!measure(from, touchRectInWorld(item), direction, along, across)) continue;
        const float score = along + kCrossAxisWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    if (!best && !mFocused) {
        // Nothing that way from where the lost focus was: the button nearest to that place.
        for (MenuItem* item : items) {
            const float distance = centreOf(touchRectInWorld(item)).distance(centreOf(from));
            if (distance < bestScore) {
                bestScore = distance;
                best = item;
            }
        }
    }
    if (best) focus(best);
    return true;
}

void MenuFocus::focus(MenuItem* item) {
    mFocused = item;
    mAnchor = touchRectInWorld(item);
    mHasAnchor = false;
    mPulseTime = 0.0f;
    Menu* menu = menuOf(item);
    if (menu && menu->canScrollItemsIntoView()) {
        menu->ensureItemVisible(item);
        mAnchor = touchRectInWorld(item);
    }
}

bool MenuFocus::activate() {
    if (mPressed) return false;
    MenuItem* item = getFocusedItem();
    if (!item) return false;
    Menu* menu = menuOf(item);
    if (menu->canScrollItemsIntoView()) menu->ensureItemVisible(item);
    if (!isFocusable(item, true)) return false;
    mPressed = item;
    mPressLeft = kPressSeconds;
    // The press hook may do anything (even clear the focus); the press stays held.
    RefPtr<MenuItem> keepAlive(item);
    item->selected();
    return true;
}

void MenuFocus::releasePress(bool activateIfUsable) {
    RefPtr<MenuItem> item = mPressed;
    mPressed.reset();
    if (!item) return;
    const bool activates = activateIfUsable && isFocusable(item.get(), true);
    if (item->isSelected() && item->isRunning()) item->unselected();
    if (activates) item->activate();
}

void MenuFocus::clear() {
    mFocused.reset();
    mHasAnchor = false;
    releasePress(false);
}

void MenuFocus::sceneWillChange() {
    clear();
}

void MenuFocus::update(float dt) {
    mPulseTime = std::fmod(mPulseTime + dt, kPulsePeriod);
    dropIfLost();
    if (!mPressed) return;
    mPressLeft -= dt;
    if (mPressLeft <= kTimeEpsilon) releasePress(true);
}

float MenuFocus::pulse() const {
    return 0.5f + 0.5f * std::cos(kTwoPi * mPulseTime / kPulsePeriod);
}

Rect MenuFocus::getHighlightRect() const {
    const MenuItem* item = getFocusedItem();
    return item ? highlightRectOf(item) : Rect();
}

Rect MenuFocus::highlightRectOf(const MenuItem* item) const {
    const Size& size = item->getContentSize();
    const Rect drawn = item->nodeToWorldTransform().apply(Rect(0.0f, 0.0f, size.width, size.height));
    const Rect box = grown(drawn, kGap + kPulseSpread * (1.0f - pulse()));
    // A button at the edge of the window keeps its whole frame on screen.
    const Size window = Director::getInstance()->getWinSize();
    const float frame = 2.0f * kOuterBand + kInnerBand;
    const float x0 = std::max(box.getMinX(), frame), y0 = std::max(box.getMinY(), frame);
    const float x1 = std::min(box.getMaxX(), window.width - frame), y1 = std::min(box.getMaxY(), window.height - frame);
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : box;
}

void MenuFocus::draw(Renderer& renderer) const {
    const MenuItem* item = getFocusedItem();
    if (!item) return;
    const Rect box = highlightRectOf(item);
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) return;
    Rect visible;
    const bool clipped = menuOf(item)->getVisibleArea(visible);
    // A row wholly in view keeps its whole frame; one scrolled partly out is cut near the edge.
    if (clipped) renderer.setScissor(grown(visible, 2.0f * kOuterBand + kInnerBand + kGap));
    const float brightness = kDimmestOpacity + (1.0f - kDimmestOpacity) * pulse();
    const Color4B edge = premultiplied(kOuterColour, 1.0f);
    addRoundedBand(renderer, box, kCornerRadius, kOuterBand, edge);
    addRoundedBand(renderer, grown(box, kOuterBand), kCornerRadius + kOuterBand, kInnerBand,
                   premultiplied(kInnerColour, brightness));
    addRoundedBand(renderer, grown(box, kOuterBand + kInnerBand), kCornerRadius + kOuterBand + kInnerBand, kOuterBand,
                   edge);
    if (clipped) renderer.disableScissor();
}

}  // namespace engine
