#pragma once

#include "run/RunScreens.h"

/// The screens' factories for what the run controller pushes above the run: the item selection
/// pop-up and the store (an unknown tab opens the powerups). The pause and game-over screens are
/// not part of the game yet, so their factories give null and the run goes on without them; each
/// returns its scene here once that screen exists. Installed by the application at start-up.
class GameScreens : public RunScreens {
public:
    engine::Scene* createItemPopup() override;
    engine::Scene* createPause() override;
    engine::Scene* createGameOver(int coins, int metres, int coinsScore, int distanceScore) override;
    engine::Scene* createStore(int tab) override;
};
