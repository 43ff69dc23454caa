#include "app/desktop/StartScenes.h"

#include <functional>
#include <map>

#include "app/desktop/ShowcaseScene.h"
#include "run/Game.h"
#include "run/TunnelScene.h"
#include "screens/InitScene.h"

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
    if (name.empty()) return InitScene::scene();
    auto it = factories().find(name);
    return it == factories().end() ? nullptr : it->second();
}

std::vector<std::string> startSceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : factories()) names.push_back(entry.first);
    return names;
}
