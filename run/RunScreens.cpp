/*
 * Pushes screens above the run through factories installed from outside, so the run need not know
 * the screen classes; each push reports whether a scene went up.
 */
#include "run/RunScreens.h"

#include "engine/scene/Director.h"

std::unique_ptr<RunScreens> RunScreens::mInstalled;

namespace {

bool push(engine::Scene* scene) {
    if (!scene) return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

}  // namespace

void RunScreens::install(std::unique_ptr<RunScreens> screens) {
    // Destroys the factories held before, so a pointer kept from getInstalled() goes stale.
    mInstalled = std::move(screens);
}

bool RunScreens::pushItemPopup() {
    // Tested first, so an absent factory object is not dereferenced.
    return mInstalled && push(mInstalled->createItemPopup());
}

bool RunScreens::pushPause() {
    return mInstalled && push(mInstalled->createPause());
}

bool RunScreens::pushGameOver(int coins, int metres, int coinsScore, int distanceScore) {
    return mInstalled && push(mInstalled->createGameOver(coins, metres, coinsScore, distanceScore));
}

bool RunScreens::pushStore(int tab) {
    return mInstalled && push(mInstalled->createStore(tab));
}
