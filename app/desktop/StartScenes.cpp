/*
 * Maps a start name to a function that builds the scene, so services and sheets are loaded only
 * for the scene that is asked for. The run and missions entries go through the full service
 * loading, the tunnel entry loads just sheets and sounds, and the showcase entry loads nothing
 * here. An empty name bypasses the table.
 */
#include "app/desktop/StartScenes.h"

#include <functional>
#include <map>

#include "app/desktop/MissionsScene.h"
#include "app/desktop/ShowcaseScene.h"
#include "audio/AudioManager.h"
#include "foundation/GameAssets.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "pickups/PowerupManager.h"
#include "run/Game.h"
#include "run/TunnelScene.h"
#include "screens/Config.h"
#include "screens/GameResources.h"
#include "screens/InitScene.h"
#include "ui/GUIFactory.h"
#include "ui/VisualNotificationManager.h"

namespace {

// The table is built on the first call and shared by later ones, so iterators from separate calls
// can be compared. Being a sorted map, it lists missions, run, showcase, tunnel.
const std::map<std::string, std::function<engine::Scene*()>>& factories() {
    static const std::map<std::string, std::function<engine::Scene*()>> table = {
        {"showcase", [] { return ShowcaseScene::scene(); }},
        {"tunnel", [] { return tunnelSceneWithResources(); }},
        {"run", [] { return runSceneWithResources(); }},
        {"missions", [] { return missionsSceneWithResources(); }},
    };
    return table;
}

/// The sheets and the sound catalogue, as the start-up screen loads them.
void loadSheetsAndSounds() {
    loadGameSheets();
    AudioManager* audio = AudioManager::getInstance();
    // Loading again would replace each effect's entry, stopping running loops and clearing their
    // retrigger times. A load that yielded no effects is retried on the next call.
    if (audio->getEffectTable().empty()) audio->loadSoundsFrom(GameAssets::kSoundCatalogue);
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

engine::Scene* runSceneWithResources() {
    loadGameServices();
    return Game::scene();
}

engine::Scene* missionsSceneWithResources() {
    loadGameServices();
    return MissionsScene::scene();
}

void loadGameServices() {
    // Must precede setupAudioManager, which reads the saved mute switches from this store.
    SaveManager::getInstance()->init();
    CoinManager::getInstance()->init();
    BlixoLettersManager::getInstance()->load();
    AudioManager::getInstance()->setupAudioManager();
    loadSheetsAndSounds();
    LanguageManager::getInstance()->initWithLanguage(Config::kLanguage);
    if (GUIFactory::getInstance()->getSpriteDefinitions().empty()) GUIFactory::registerStandardDefinitions();
    // HeadStart stands for the whole set: if it exists, init is skipped for every powerup.
    if (!PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart)) PowerupManager::getInstance()->init();
    CharacterManager::getInstance()->init();
    VisualNotificationManager::getInstance()->setDelegate(Config::getInstance());
    Config::getInstance()->initObjectives();
}

engine::Scene* tunnelSceneWithResources() {
    loadSheetsAndSounds();
    return TunnelScene::scene();
}
