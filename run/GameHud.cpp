// The run's heads-up display operations that the state machine calls.
//
// The counters, the letters column and the prompts (knock-out message, tutorial, continue
// offer, tilt message) are not drawn yet; each operation here keeps only what the state
// machine depends on: hiding takes away whatever node of that prompt exists, so a hidden
// continue offer ends the run one frame later, and the tutorial's stretch button, when it
// exists, hands its release back to the layer.
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "run/Game.h"

void Game::createHud() {}

void Game::updateCoins() {}

void Game::onContinueCountChanged(engine::Ref*) {}

void Game::resetBlixoLetters(bool) {}

void Game::showHeadBumpMessage() {}

void Game::hideHeadBumpMessage() { removeChildByTag(kHeadBumpMessageTag, true); }

void Game::setKnockOutProgress(float) {}

void Game::showStretchButton() {}

void Game::hideStretchButton(bool withButton) {
    if (withButton) mHudMenu->removeChildByTag(kStretchButtonTag, true);
    removeChildByTag(kTutorialMessageTag, true);
    removeChildByTag(kTapHintTag, true);
    removeChildByTag(kDarkeningTag, true);
}

void Game::onStretchButtonHidding() {
    hideStretchButton(true);
    released();
}

void Game::showContinueButton() {}

void Game::hideContinueButton() { mHudMenu->removeChildByTag(kContinueButtonTag, true); }

void Game::showTiltMessage() {}

void Game::hideTiltMessage() { removeChildByTag(kTiltMessageTag, true); }
