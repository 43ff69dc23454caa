// The powers of a run.
//
// A drilling is a span of fall with the tunnel open: the head start's 5000 points below the
// start point (its drill starts with the first touch, when the ledge goes), a continue's 3000
// points below the hero, letter mode's 6000 points below the hero. The camera step ends it once
// the hero is that far below its start. Letter mode keeps the drilling flag as it finds it (the
// camera goes on accelerating unless a head start was drilling) and replaces the span.
//
// A caught letter is recorded at once; its copy's flight and the dancing word are the HUD's.
#include "run/RunPowers.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "engine_ext/NotificationCenter.h"
#include "pickups/BlixoLetter.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/Powerup.h"
#include "pickups/PowerupHeadStart.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/Tunnel.h"

namespace {

constexpr float kHeadStartShakeTime = 1.5f;
constexpr float kLetterModeDrillDistance = 6000.0f;
constexpr float kLetterModeShakeTime = 1.5f;

}  // namespace

void RunPowers::onUsePowerup(engine::Ref* object) {
    auto* powerup = dynamic_cast<Powerup*>(object);
    if (!powerup) return;
    switch (powerup->getPowerupType()) {
        case PowerupType::Magnet:
            mGame.getHero()->setMagnetPower(true);
            break;
        case PowerupType::HeadStart: {
            auto* headStart = dynamic_cast<PowerupHeadStart*>(powerup);
            if (!headStart) break;
            startDrilling(static_cast<float>(headStart->getDistance()), mGame.getStartPoint().y);
            mGame.startShake(kHeadStartShakeTime);
            break;
        }
    }
}

void RunPowers::startDrilling(float distance, float fromY) {
    mGame.getTunnel()->openTunnel();
    mDrilling = true;
    mDrillDistance = distance;
    mDrillStartY = fromY;
}

void RunPowers::endDrillingWhenCovered() {
    if (!mDrilling && !mLetterMode) return;
    Blixo* hero = mGame.getHero();
    if (std::fabs(mDrillStartY - hero->getPositionY()) < mDrillDistance) return;
    Tunnel* tunnel = mGame.getTunnel();
    tunnel->closeTunnel();
    tunnel->setFillWithCoins(false);
    hero->setDrillPower(false);
    hero->setCanApplyForces(false);
    mDrilling = false;
    mDrillDistance = 0.0f;
    if (mLetterMode) setBlixoMode(false);
}

void RunPowers::onBlixoLetterCaught(engine::Ref* object) {
    auto* letter = dynamic_cast<BlixoLetter*>(object);
    if (!letter) return;
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    if (letters->hasLetter(letter->getLetter())) return;
    const int index = BlixoLettersManager::getLetterIndex(letter->getLetter());
    if (index < 0) return;
    letters->caughtLetter(letter->getLetter());
    mGame.getHud()->flyLetterIntoColumn(letter, index, letters->hasAllLetters());
}

void RunPowers::checkBlixoLetters() {
    if (!BlixoLettersManager::getInstance()->hasAllLetters()) return;
    mGame.getHud()->danceWord();
    setBlixoMode(true);
    AudioManager* audio = AudioManager::getInstance();
    audio->playFromSetAtIndex(BlixoLetter::kSoundSet, audio->getSetIndexCount(BlixoLetter::kSoundSet) - 1, 0);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnBlixoStarted", nullptr);
}

void RunPowers::setBlixoMode(bool on) {
    GameHud* hud = mGame.getHud();
    if (on) {
        mLetterMode = true;
        Tunnel* tunnel = mGame.getTunnel();
        tunnel->openTunnel();
        tunnel->setFillWithCoins(true);
        mDrillDistance = kLetterModeDrillDistance;
        Blixo* hero = mGame.getHero();
        mDrillStartY = hero->getPositionY();
        hero->setDrillPower(false);
        hero->setCanApplyForces(true);
        mGame.startShake(kLetterModeShakeTime);
        hud->showTiltMessage();
        return;
    }
    mLetterMode = false;
    BlixoLettersManager::getInstance()->reset();
    hud->resetBlixoLetters(true);
    hud->hideTiltMessage();
}
