#include "screens/GameScreens.h"

engine::Scene* GameScreens::createItemPopup() {
    // Pending: ItemPopupScene::scene() once the item selection pop-up exists.
    return nullptr;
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
    // Pending: StoreScene::sceneWithTab(tab) once the store exists.
    return nullptr;
}
