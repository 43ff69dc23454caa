#pragma once

#include "run/RunScreens.h"

/// The screens' factories for what the run controller pushes above the run. The item selection
/// pop-up, the pause screen, the game-over screen and the store are not part of the game yet,
/// so each factory gives null and the run goes on without them; each returns its scene here once
/// that screen exists. Installed by the application at start-up.
class GameScreens : public RunScreens {
public:
    engine::Scene* createItemPopup() override;
    engine::Scene* createPause() override;
    engine::Scene* createGameOver(int coins, int metres, int coinsScore, int distanceScore) override;
    engine::Scene* createStore(int tab) override;
};
