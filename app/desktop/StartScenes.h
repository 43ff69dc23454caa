#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

/// The scenes the host can start in by name (--start); an empty name is the game's start-up
/// screen. Returns null for an unknown name.
engine::Scene* createStartScene(const std::string& name);
/// The names createStartScene knows.
std::vector<std::string> startSceneNames();
