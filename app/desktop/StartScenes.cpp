#include "app/desktop/StartScenes.h"

#include <functional>
#include <map>

#include "app/desktop/ShowcaseScene.h"
#include "run/Game.h"
#include "run/TunnelScene.h"

namespace {

const std::map<std::string, std::function<engine::Scene*()>>& factories() {
    static const std::map<std::string, std::function<engine::Scene*()>> table = {
        {"showcase", [] { return ShowcaseScene::scene(); }},
        {"tunnel", [] { return TunnelScene::scene(); }},
        {"run", [] { return Game::sceneWithResources(); }},
    };
    return table;
}

}  // namespace

engine::Scene* createStartScene(const std::string& name) {
    // Until the game's own screens exist, the start-up screen is the showcase.
    const std::string key = name.empty() ? "showcase" : name;
    auto it = factories().find(key);
    return it == factories().end() ? nullptr : it->second();
}

std::vector<std::string> startSceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : factories()) names.push_back(entry.first);
    return names;
}
