#pragma once

// Until the engine's menu focus is available: the same three calls, with nothing focusable.
namespace engine {
class MenuItem;
enum class FocusDirection { Up, Down, Left, Right };
}  // namespace engine

struct MenuFocusStandIn {
    bool move(engine::FocusDirection) { return false; }
    bool activate() { return false; }
    bool hasFocusable() const { return false; }
    engine::MenuItem* getFocusedItem() const { return nullptr; }
};

inline MenuFocusStandIn* menuFocus() {
    static MenuFocusStandIn focus;
    return &focus;
}
