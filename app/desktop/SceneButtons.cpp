// Names: a button answers to the sprite-frame names of the images it shows (found by looking the
// sprite's texture and rectangle up in the frame cache, or the nine-slice sprite's frame) and to
// the text keys of its captions (every key whose text is the caption's string; a caption whose
// string is no text of the language answers to that string, as a missing text shows its key).
// Only visible parts count, so a check box answers to its mark's frame only while checked.
#include "app/desktop/SceneButtons.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuFocus.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"

namespace {

void addName(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

/// The keys whose text is `caption`, or the caption itself when there are none.
void addCaptionNames(std::vector<std::string>& captions, const std::string& caption) {
    if (caption.empty()) return;
    bool found = false;
    for (const auto& [key, text] : LanguageManager::getInstance()->getTexts()) {
        if (text != caption) continue;
        addName(captions, key);
        found = true;
    }
    if (!found) addName(captions, caption);
}

void collectNames(const engine::Node* node, std::vector<std::string>& frames, std::vector<std::string>& captions) {
    if (!node->isVisible()) return;
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        addName(frames, cache.nameOfDisplayedFrame(*sprite));
    } else if (const auto* panel = dynamic_cast<const engine::Scale9Sprite*>(node)) {
        addName(frames, cache.nameOfFrame(panel->getSpriteFrame()));
    } else if (const auto* ttf = dynamic_cast<const engine::LabelTTF*>(node)) {
        addCaptionNames(captions, ttf->getString());
        return;  // its shadow is the same text
    } else if (const auto* bitmap = dynamic_cast<const engine::LabelBMFont*>(node)) {
        addCaptionNames(captions, bitmap->getString());
    }
    for (const engine::Node* child : node->getChildren()) collectNames(child, frames, captions);
}

bool visibleInTree(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void collectButtons(engine::Node* node, std::vector<SceneButton>& buttons) {
    if (!node->isVisible()) return;
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
        const bool menuTakesTouches = menu->isEnabled() && menu->isTouchEnabled() && menu->isRunning();
        // A menu with a visible area (a scrolling list) shows and takes touches only inside it:
        // a row scrolled out of view is no button of the screen until it comes back.
        engine::Rect visibleArea;
        const bool clipped = menu->getVisibleArea(visibleArea);
        for (engine::Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (!item || !visibleInTree(item)) continue;
            const engine::Size& itemSize = item->getContentSize();
            const engine::Vec2 centre =
                item->convertToWorldSpace(engine::Vec2(itemSize.width / 2.0f, itemSize.height / 2.0f));
            if (clipped && !visibleArea.containsPoint(centre)) continue;
            SceneButton button;
            std::vector<std::string> frames, captions;
            collectNames(item, frames, captions);
            button.name = !captions.empty() ? captions.front() : !frames.empty() ? frames.front() : std::string();
            button.names = captions;
            for (const std::string& frame : frames) addName(button.names, frame);
            button.centre = centre;
            button.enabled = menuTakesTouches && item->isEnabled();
            button.item = item;
            button.menu = menu;
            buttons.push_back(button);
        }
    }
    for (engine::Node* child : node->getChildren()) collectButtons(child, buttons);
}

std::string listOf(const std::vector<SceneButton>& buttons) {
    std::string list;
    for (const SceneButton& button : buttons) {
        if (!list.empty()) list += ", ";
        list += button.name.empty() ? "(unnamed)" : button.name;
        if (!button.enabled) list += " (disabled)";
    }
    return list.empty() ? "none" : list;
}

}  // namespace

std::vector<SceneButton> topSceneButtons() {
    std::vector<SceneButton> buttons;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) collectButtons(scene, buttons);
    return buttons;
}

bool clickButton(const std::string& name, std::string& error) {
    const std::vector<SceneButton> buttons = topSceneButtons();
    std::vector<const SceneButton*> matches;
    for (const SceneButton& button : buttons)
        if (button.enabled && std::find(button.names.begin(), button.names.end(), name) != button.names.end())
            matches.push_back(&button);
    if (matches.size() != 1) {
        error = std::string(matches.empty() ? "no" : "more than one") + " visible, enabled button '" + name +
                "' on the top scene (its buttons: " + listOf(buttons) + ")";
        return false;
    }
    const SceneButton& button = *matches.front();
    if (button.menu->itemAtLocation(button.centre) != button.item) {
        error = "the centre of button '" + name + "' is covered by another button";
        return false;
    }
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(button.centre);
    touches->touchEnded(button.centre);
    return true;
}

nlohmann::json dumpButtons() {
    nlohmann::json list = nlohmann::json::array();
    for (const SceneButton& button : topSceneButtons())
        list.push_back(
            {{"name", button.name}, {"x", button.centre.x}, {"y", button.centre.y}, {"enabled", button.enabled}});
    return list;
}

nlohmann::json dumpFocusedButton() {
    const engine::MenuItem* focused = engine::Director::getInstance()->getMenuFocus()->getFocusedItem();
    if (!focused) return nullptr;
    for (const SceneButton& button : topSceneButtons())
        if (button.item == focused) return button.name;
    return nullptr;
}
