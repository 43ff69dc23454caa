#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Menu;
class MenuItem;
class Scene;
}  // namespace engine

/// A visible button (menu item) of the top scene, as scripts and the state dump see it.
struct SceneButton {
    /// What the button is called: the text key of its caption when it has one, else its image's
    /// sprite-frame name, else empty.
    std::string name;
    /// Every name it answers to: the sprite-frame names of its visible images and the text keys
    /// of its visible captions (a caption without a key answers to its own text).
    std::vector<std::string> names;
    /// Centre in points of the design area (origin bottom left).
    engine::Vec2 centre;
    /// True when a tap there would reach it: the item and its menu are enabled and the menu
    /// takes touches.
    bool enabled = false;
    engine::MenuItem* item = nullptr;
    engine::Menu* menu = nullptr;
};

/// The visible buttons of the director's running scene, in drawing order (each menu's items in
/// child order, menus depth first).
std::vector<SceneButton> topSceneButtons();

/// Taps the centre of the one visible, enabled button of the top scene that answers to `name`
/// (a touch that begins and ends there). False with a one-line `error` naming the buttons there
/// are when none or several answer, or when another item would take the tap.
bool clickButton(const std::string& name, std::string& error);

/// The state dump's "buttons": for each visible button of the top scene its name, centre (x, y
/// in points) and enabled flag.
nlohmann::json dumpButtons();

/// The state dump's "focused": the name of the button that has the keyboard focus (as in
/// "buttons"), or null when none has.
nlohmann::json dumpFocusedButton();
