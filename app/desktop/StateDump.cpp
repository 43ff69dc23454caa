#include "app/desktop/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/desktop/SceneButtons.h"
#include "audio/AudioManager.h"
#include "blixo/BuildSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "pickups/ContinueCount.h"
#include "pickups/PowerupManager.h"
#include "progression/AchievementManager.h"
#include "progression/ObjectivesManager.h"
#include "progression/ScoreManager.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/Tunnel.h"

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

/// The owned letters of the word in word order ("bl" when b and l are owned).
std::string ownedLetters() {
    std::string owned;
    for (const char* letter = BlixoLettersManager::kWord; *letter; ++letter)
        if (BlixoLettersManager::getInstance()->hasLetter(*letter)) owned += *letter;
    return owned;
}

/// The run controller's state: the state machine's number, distance and time, camera, the hero's
/// position in the world node (points), knock-out, drilling, letter mode and tutorial, the live
/// wall triangles and atlas quads, the runs started since launch, the run's coins, the owned
/// letters and the hero's magnet and drill.
nlohmann::json dumpRunState(const Game& game) {
    nlohmann::json run;
    run["state"] = static_cast<int>(game.getState());
    run["distance"] = game.getDistance();
    run["gameTime"] = game.getGameTime();
    run["cameraY"] = game.getCameraY();
    run["cameraSpeed"] = game.getCameraSpeed();
    const Blixo* hero = game.getHero();
    run["heroX"] = hero ? hero->getPositionX() : 0.0f;
    run["heroY"] = hero ? hero->getPositionY() : 0.0f;
    run["koTimer"] = game.getKoTimer();
    run["drilling"] = game.getPowers().isDrilling();
    run["letterMode"] = game.getPowers().isLetterMode();
    run["tutorialActive"] = game.isTutorialActive();
    const Tunnel* tunnel = game.getTunnel();
    run["wallFixtures"] = tunnel ? tunnel->getWallFixtureCount() : 0;
    run["liveQuads"] = tunnel ? tunnel->getQuadsInUse() : 0;
    run["runs"] = Game::getRunsStarted();
    run["coins"] = CoinManager::getInstance()->getIngameCoinAmount();
    run["letters"] = ownedLetters();
    run["magnet"] = hero ? hero->isMagnetActive() : false;
    run["drillActive"] = hero ? hero->isDrillActive() : false;
    return run;
}

/// The score service as the game sees it: the best score (the facade's answer for the game's
/// leaderboard), the sign-in, whether the Java side runs, and the pending scores and progressions.
nlohmann::json dumpScoreState(bool javaRunning) {
    ScoreManager* scores = ScoreManager::getInstance();
    nlohmann::json score;
    score["best"] = scores->getScore(blixo::settings::kLeaderboardId);
    score["signedIn"] = scores->isLoggedIn();
    score["java"] = javaRunning;
    score["pending"] = scores->getPendingCount();
    return score;
}

/// The indexes of the complete achievements (their types), in list order.
nlohmann::json dumpAchievements() {
    const AchievementManager* achievements = AchievementManager::getInstance();
    nlohmann::json complete = nlohmann::json::array();
    for (int i = 0; i < achievements->getAchievementCount(); ++i)
        if (achievements->getAchievementAtIndex(i)->isComplete()) complete.push_back(i);
    return complete;
}

/// The outfit worn (the selected prefixes, empty for the default look) and the indexes of the
/// bought character parts.
nlohmann::json dumpParts() {
    const CharacterManager* parts = CharacterManager::getInstance();
    nlohmann::json dump;
    dump["head"] = parts->getSelectedPartPrefix(CharacterPartType::Head);
    dump["legs"] = parts->getSelectedPartPrefix(CharacterPartType::Legs);
    nlohmann::json bought = nlohmann::json::array();
    for (int i = 0; i < parts->getPartCount(); ++i)
        if (parts->getPartInfo(i)->bought) bought.push_back(i);
    dump["bought"] = bought;
    return dump;
}

/// The powerups owned, by type: [head starts, magnets] (0 for one not built).
nlohmann::json dumpPowerups() {
    nlohmann::json counts = nlohmann::json::array();
    for (int type = 0; type < PowerupManager::kPowerupCount; ++type) {
        const Powerup* powerup = PowerupManager::getInstance()->getPowerup(type);
        counts.push_back(powerup ? powerup->getCount() : 0);
    }
    return counts;
}

/// The current level and its missions: type, complete and the progress pair the panel shows.
nlohmann::json dumpMissions() {
    const ObjectivesManager* missions = ObjectivesManager::getInstance();
    nlohmann::json dump;
    dump["level"] = missions->getCurrentLevel();
    nlohmann::json current = nlohmann::json::array();
    for (int k = 0; k < missions->getObjectiveCount(); ++k) {
        const Objective* mission = missions->getObjectiveAtIndex(k);
        current.push_back({{"type", mission->getObjectiveType()},
                           {"complete", mission->isComplete()},
                           {"count", mission->getCompleteCount()},
                           {"max", mission->getMaxCount()}});
    }
    dump["current"] = current;
    return dump;
}

}  // namespace

nlohmann::json dumpState(long framesRun, bool javaRunning) {
    nlohmann::json state;
    state["frames"] = framesRun;
    nlohmann::json scenes = nlohmann::json::array();
    for (engine::Scene* scene : engine::Director::getInstance()->getSceneStack()) scenes.push_back(sceneName(scene));
    state["scenes"] = scenes;
    if (const Game* game = Game::getCurrentInstance()) state["run"] = dumpRunState(*game);
    state["wallet"] = CoinManager::getInstance()->getCoinAmount();
    state["buttons"] = dumpButtons();
    state["focused"] = dumpFocusedButton();
    const AudioManager* audio = AudioManager::getInstance();
    state["mute"] = {{"sfx", audio->getSFXMute()}, {"music", audio->getMusicMute()}};
    state["missions"] = dumpMissions();
    state["achievements"] = dumpAchievements();
    state["parts"] = dumpParts();
    state["score"] = dumpScoreState(javaRunning);
    state["powerups"] = dumpPowerups();
    state["continues"] = ContinueCount::get();
    return state;
}
