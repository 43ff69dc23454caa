#pragma once

#include "run/RunScreens.h"

/// The screens' factories for what the run controller pushes above the run: the item selection
/// pop-up, the pause screen, the game-over screen and the store (an unknown tab opens the
/// powerups). The main menu and the game-over screen open the store through the same factory.
/// Installed by the application at start-up.
class GameScreens : public RunScreens {
public:
    engine::Scene* createItemPopup() override;
    engine::Scene* createPause() override;
    engine::Scene* createGameOver(int coins, int metres, int coinsScore, int distanceScore) override;
    engine::Scene* createStore(int tab) override;
};
