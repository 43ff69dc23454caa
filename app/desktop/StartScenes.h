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

/// What the game's services need when a development start-up skips the start-up screen: the save
/// store, the wallet, the letters, the audio switches, the search paths, the sprite sheets, the
/// sound catalogue, the texts, the widget definitions and the powerups (those not there yet), the
/// character parts, the banners' delegate and the missions.
void loadGameServices();
/// The run scene for starting straight into a run without the start-up screen ("run"), after
/// loadGameServices.
engine::Scene* runSceneWithResources();
/// The mission panel's development screen ("missions"), after loadGameServices.
engine::Scene* missionsSceneWithResources();
/// The tunnel development scene ("tunnel") after loading the sprite sheets and the sound
/// catalogue.
engine::Scene* tunnelSceneWithResources();
