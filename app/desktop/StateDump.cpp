#include "app/desktop/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

std::string shortClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

namespace {

std::string sceneName(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return shortClassName(typeid(*layer));
    return shortClassName(typeid(*scene));
}

}  // namespace

nlohmann::json dumpState(long framesRun) {
    nlohmann::json state;
    state["frames"] = framesRun;
    nlohmann::json scenes = nlohmann::json::array();
    for (engine::Scene* scene : engine::Director::getInstance()->getSceneStack()) scenes.push_back(sceneName(scene));
    state["scenes"] = scenes;
    return state;
}
