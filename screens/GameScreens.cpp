#include "screens/GameScreens.h"

#include "screens/GameOverScene.h"
#include "screens/PauseScene.h"

engine::Scene* GameScreens::createItemPopup() {
    // Pending: ItemPopupScene::scene() once the item selection pop-up exists.
    return nullptr;
}

engine::Scene* GameScreens::createPause() {
    return PauseScene::scene();
}

engine::Scene* GameScreens::createGameOver(int coins, int metres, int coinsScore, int distanceScore) {
    return GameOverScene::scene(coins, metres, coinsScore, distanceScore);
}

engine::Scene* GameScreens::createStore(int tab) {
    // Pending: StoreScene::sceneWithTab(tab) once the store exists.
    return nullptr;
}
