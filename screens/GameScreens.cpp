#include "screens/GameScreens.h"

#include "screens/ItemPopupScene.h"
#include "screens/StoreScene.h"

engine::Scene* GameScreens::createItemPopup() {
    return ItemPopupScene::scene();
}

engine::Scene* GameScreens::createPause() {
    // Pending: PauseScene::scene() once the pause screen exists.
    return nullptr;
}

engine::Scene* GameScreens::createGameOver(int coins, int metres, int coinsScore, int distanceScore) {
    // Pending: GameOverScene::scene(coins, metres, coinsScore, distanceScore) once the game-over
    // screen exists.
    return nullptr;
}

engine::Scene* GameScreens::createStore(int tab) {
    const auto type = tab == static_cast<int>(StoreScene::TabType::Characters) ? StoreScene::TabType::Characters
                                                                               : StoreScene::TabType::Powerups;
    return StoreScene::sceneWithTab(type);
}
