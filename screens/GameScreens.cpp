/*
 * Each factory forwards to the matching scene class and returns its result unchanged, so callers
 * must handle the null of a failed build.
 */
#include "screens/GameScreens.h"

#include "screens/GameOverScene.h"
#include "screens/ItemPopupScene.h"
#include "screens/PauseScene.h"
#include "screens/StoreScene.h"

engine::Scene* GameScreens::createItemPopup() {
    return ItemPopupScene::scene();
}

engine::Scene* GameScreens::createPause() {
    return PauseScene::scene();
}

engine::Scene* GameScreens::createGameOver(int coins, int metres, int coinsScore, int distanceScore) {
    return GameOverScene::scene(coins, metres, coinsScore, distanceScore);
}

engine::Scene* GameScreens::createStore(int tab) {
    // Compared instead of cast, so an out-of-range int never becomes an invalid TabType.
    const auto type = tab == static_cast<int>(StoreScene::TabType::Characters) ? StoreScene::TabType::Characters
                                                                               : StoreScene::TabType::Powerups;
    return StoreScene::sceneWithTab(type);
}
