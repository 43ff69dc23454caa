/*
 * Shows a mission panel over a plain backdrop and replays its completion. Building the layer and
 * each tap both run celebrate(), which rewrites the manager's current objectives as complete and
 * then has the manager build a fresh animated panel.
 */
#include "app/desktop/MissionsScene.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "progression/ObjectivesManager.h"
#include "screens/Config.h"

namespace {

constexpr engine::Color4B kBackdrop{60, 45, 40, 255};

}  // namespace

engine::Scene* MissionsScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    MissionsScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

MissionsScene* MissionsScene::create() {
    return engine::createAutoreleased<MissionsScene>();
}

bool MissionsScene::init() {
    if (!engine::Layer::init()) return false;
    addChild(engine::LayerColor::create(kBackdrop), -1);
    setTouchEnabled(true);
    celebrate();
    return true;
}

bool MissionsScene::onTouchBegan(engine::Touch*) {
    celebrate();
    return true;
}

void MissionsScene::celebrate() {
    ObjectivesManager* missions = ObjectivesManager::getInstance();
    for (int k = 0; k < missions->getObjectiveCount(); ++k) {
        Objective* mission = missions->getObjectiveAtIndex(k);
        // An empty state has no first character to overwrite, so it is loaded back as it was.
        std::string state = mission->saveState();
        if (!state.empty()) state[0] = '1';  // the complete flag leads every state text
        mission->loadState(state);
    }
    // Removing the previous panel first keeps repeated taps from stacking panels; on the first
    // call there is none.
    if (mPanel) removeChild(mPanel, true);
    const engine::Size design = Config::getInstance()->getDesignSize();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The size follows the design size but the centre follows the window: a 640 x 1000 design
    // gives a 627.2 x 320 panel.
    mPanel = missions->createObjectivesNode(
        engine::Size(kPanelWidthShare * design.width, kPanelHeightShare * design.height), true);
    mPanel->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    addChild(mPanel, 1);
}
