// Input of the run and its powers: touches and the X key stretch and curl the hero, the first
// touch drops him off the start ledge, taps shorten a knock-out, the tutorial counts releases;
// the tilt (accelerometer or the C and V keys) pushes him sideways in letter mode; powerups,
// caught letters and letter mode.
//
// Keys come as notifications whatever screen is on top, so the run takes a key press only while
// it is the top screen, and a release only of a press it took. A key still held when a pop-up
// covers the run is let go then, as the engine cancels a held touch.
//
// A knock-out tap cuts 0.15 s but never brings the timer to zero itself (it stops at 0.000001):
// the next frame's countdown ends the knock-out, so the curl and the message's removal happen
// in one place.
//
// Tilt: the sample's x (double) is 0 inside the dead zone |x| <= 0.1 (the float 0.1, compared
// in double), +/-0.25 from |x| >= 0.5, else x / 2; a non-finite sample (a sensor fault) is no
// tilt, and so is a non-finite tilt from any other source. Outside letter mode the tilt still
// asks the hero for a rotation, scaled by how few walls he touches, with a gain of zero: nothing
// turns, but the pelvis wakes up.
//
// A caught letter is recorded at once; its copy flies 0.75 s into the column, where the slot
// then pops to 0.75. After the fifth letter's flight the word lines up at 80 % of the height,
// each letter 0.075 s after the one before, and dances for ever with random timing, and letter
// mode starts: the tunnel opens and fills with coins for 6000 points of fall.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/String.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLetter.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/Powerup.h"
#include "pickups/PowerupHeadStart.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/Tunnel.h"
#include "ui/ActionRemoveFromParent.h"

namespace {

constexpr int kJigglePoints = 5;

// The letter frame a caught letter's copy shows (the letter's own frame), the sound set whose
// last entry starts letter mode.
constexpr const char* kCaughtLetterFrameFormat = "ui_%c_small.png";
constexpr const char* kBlixoSoundSet = "blixo";

bool isKey(int code, int upper, int lower) {
    return code == upper || code == lower;
}

}  // namespace

bool Game::onTouchBegan(engine::Touch*) {
    pressed();
    return true;
}

void Game::onTouchEnded(engine::Touch*) {
    released();
}

void Game::onTouchCancelled(engine::Touch*) {
    released();
}

void Game::onKeyPressed(engine::Ref* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text || !isTopScreen()) return;
    const int code = text->intValue();
    if (isKey(code, kKeyTiltLeftUpper, kKeyTiltLeftLower)) {
        mTiltKeyDown = true;
        onAccelerometer(-kKeyTilt);
    } else if (isKey(code, kKeyTiltRightUpper, kKeyTiltRightLower)) {
        mTiltKeyDown = true;
        onAccelerometer(kKeyTilt);
    } else if (isKey(code, kKeyStretchUpper, kKeyStretchLower)) {
        mStretchKeyDown = true;
        pressed();
    }
}

void Game::onKeyReleased(engine::Ref* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text) return;
    const int code = text->intValue();
    if (isKey(code, kKeyTiltLeftUpper, kKeyTiltLeftLower) || isKey(code, kKeyTiltRightUpper, kKeyTiltRightLower)) {
        if (!mTiltKeyDown) return;
        mTiltKeyDown = false;
        onAccelerometer(0.0f);
    } else if (isKey(code, kKeyStretchUpper, kKeyStretchLower)) {
        if (!mStretchKeyDown) return;
        mStretchKeyDown = false;
        released();
    }
}

void Game::onExit() {
    if (mTiltKeyDown) {
        mTiltKeyDown = false;
        onAccelerometer(0.0f);
    }
    if (mStretchKeyDown) {
        mStretchKeyDown = false;
        released();
    }
    engine::Layer::onExit();
}

void Game::destroyStartLedge() {
    if (!mStartLedge) return;
    mWorld->DestroyBody(mStartLedge);
    mStartLedge = nullptr;
}

void Game::pressed() {
    if (mKoTimer > 0.0f) {
        mKoTimer = std::max(mKoTimer - kKnockOutTapCut, kKnockOutTapFloor);
        engine::Node* message = getChildByTag(kHeadBumpMessageTag);
        engine::Node* term = message ? message->getChildByTag(kKnockOutNodeTag) : nullptr;
        if (term) {
            engine::Vec2 points[kJigglePoints];
            for (int i = 0; i < kJigglePoints - 1; ++i) {
                const float x = Utils::generateFloat(-kJiggleRange, kJiggleRange);
                const float y = Utils::generateFloat(-kJiggleRange, kJiggleRange);
                points[i] = engine::Vec2(x, y);
            }
            for (engine::Node* child : term->getChildren()) {
                child->stopAllActions();
                std::vector<engine::FiniteTimeAction*> moves;
                for (const engine::Vec2& point : points)
                    moves.push_back(engine::MoveTo::create(kJiggleMoveTime, point));
                child->runAction(engine::Sequence::create(moves));
            }
        }
        return;
    }
    if (mStartLedge) {
        destroyStartLedge();
        if (mDrilling) mHero->setDrillPower(true);
    }
    mHero->stretch();
    if (engine::Node* darkening = getChildByTag(kDarkeningTag)) {
        darkening->stopAllActions();
        darkening->runAction(engine::Sequence::create(
            engine::FadeTo::create(kDarkeningFadeTime, 0),
            engine::CallFuncN::create([](engine::Node* node) { node->removeFromParentAndCleanup(true); })));
    }
}

void Game::released() {
    if (mKoTimer > 0.0f) return;
    destroyStartLedge();
    mHero->curl();
    ++mReleaseCount;
    if (mReleaseCount == mReleasesNeeded) setTutorialMode(false);
}

void Game::setTutorialMode(bool on) {
    mTutorialActive = on;
    mReleaseCount = 0;
    mReleasesNeeded = 0;
    if (on) {
        mReleasesNeeded = isFirstPlay() ? kFirstPlayReleases : kLaterReleases;
        showStretchButton();
        return;
    }
    hideStretchButton(false);
    passedFirstPlay();
    if (auto* button = dynamic_cast<engine::MenuItem*>(mHudMenu->getChildByTag(kStretchButtonTag))) {
        button->stopAllActions();
        button->setEnabled(true);
        button->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kStretchButtonShowTime, 1.0f), engine::DelayTime::create(kStretchButtonLinger),
            engine::CallFunc::create(this, engine::callFuncSelector(&Game::onStretchButtonHidding))));
    }
}

void Game::passedFirstPlay() {
    SaveManager::getInstance()->setBoolForKey(kFirstPlayKey, false);
    SaveManager::getInstance()->synchronize();
}

void Game::setBlixoMode(bool on) {
    if (on) {
        mLetterMode = true;
        mTunnel->openTunnel();
        mTunnel->setFillWithCoins(true);
        mDrillDistance = kLetterModeDrillDistance;
        mDrillStartY = mHero->getPositionY();
        mHero->setDrillPower(false);
        mHero->setCanApplyForces(true);
        startShake(kLetterModeShakeTime);
        showTiltMessage();
        return;
    }
    mLetterMode = false;
    BlixoLettersManager::getInstance()->reset();
    resetBlixoLetters(true);
    hideTiltMessage();
}

float Game::tiltFromAcceleration(double x) {
    if (!std::isfinite(x)) return 0.0f;
    if (std::fabs(x) <= static_cast<double>(kTiltDeadZone)) return 0.0f;
    if (x >= static_cast<double>(kTiltFullFrom)) return kTiltMax;
    if (x <= -static_cast<double>(kTiltFullFrom)) return -kTiltMax;
    return static_cast<float>(x * static_cast<double>(kTiltScale));
}

void Game::didAccelerate(const engine::Acceleration& acceleration) {
    engine::Layer::didAccelerate(acceleration);
    onAccelerometer(tiltFromAcceleration(acceleration.x));
}

void Game::onAccelerometer(float value) {
    if (mStartLedge) return;
    if (!std::isfinite(value)) value = 0.0f;
    if (mLetterMode) {
        mHero->setPushForce(value * kLetterModePush);
        return;
    }
    const int contacts = std::min(mHero->getGroundContactsCount(), kRotationContactsCap);
    mHero->setRotationForce(-static_cast<float>(kRotationContactsCap - contacts) /
                            static_cast<float>(kRotationContactsCap) * kRotationGain * value);
}

void Game::onUsePowerup(engine::Ref* object) {
    auto* powerup = dynamic_cast<Powerup*>(object);
    if (!powerup) return;
    switch (powerup->getPowerupType()) {
        case PowerupType::Magnet:
            mHero->setMagnetPower(true);
            break;
        case PowerupType::HeadStart: {
            auto* headStart = dynamic_cast<PowerupHeadStart*>(powerup);
            if (!headStart) break;
            mTunnel->openTunnel();
            mDrilling = true;
            mDrillDistance = static_cast<float>(headStart->getDistance());
            mDrillStartY = mStartPoint.y;
            startShake(kHeadStartShakeTime);
            break;
        }
    }
}

void Game::onBlixoLetterCaught(engine::Ref* object) {
    auto* letter = dynamic_cast<BlixoLetter*>(object);
    if (!letter) return;
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    if (letters->hasLetter(letter->getLetter())) return;
    const int index = BlixoLettersManager::getLetterIndex(letter->getLetter());
    if (index < 0) return;
    letters->caughtLetter(letter->getLetter());
    engine::Sprite* slot = mLetterSprites[index];
    if (!slot) return;

    char name[32];
    std::snprintf(name, sizeof name, kCaughtLetterFrameFormat, letter->getLetter());
    if (engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(name)) {
        const engine::Vec2 onScreen = letter->getParent()
                                          ? letter->getParent()->convertToWorldSpace(letter->getPosition())
                                          : letter->getPosition();
        copy->setPosition(convertToNodeSpace(onScreen));
        addChild(copy, slot->getZOrder() + 1);
        copy->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kLetterFlightTime, kLetterFlightScale),
                                  engine::EaseIn::create(engine::MoveTo::create(kLetterFlightTime, slot->getPosition()),
                                                         kLetterFlightEaseRate)),
            ActionRemoveFromParent::create()));
    }

    slot->stopAllActions();
    slot->setVisible(true);
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(kLetterFlightTime),
        engine::EaseElasticOut::create(engine::ScaleTo::create(kLetterSettleTime, kOwnedLetterScale), kElasticPeriod)};
    if (letters->hasAllLetters())
        steps.push_back(engine::CallFunc::create(this, engine::callFuncSelector(&Game::checkBlixoLetters)));
    slot->runAction(engine::Sequence::create(steps));
}

void Game::checkBlixoLetters() {
    if (!BlixoLettersManager::getInstance()->hasAllLetters()) return;
    float wordWidth = 0.0f;
    for (engine::Sprite* sprite : mLetterSprites)
        if (sprite) wordWidth += sprite->getContentSize().width;
    engine::Vec2 place((mWinSize.width - wordWidth) / 2.0f, kWordHeight * mWinSize.height);
    float delay = 0.0f;
    for (engine::Sprite* sprite : mLetterSprites) {
        if (!sprite) continue;
        const float halfWidth = 0.5f * sprite->getContentSize().width;
        sprite->stopAllActions();
        place.x += halfWidth;
        const float t1 = Utils::generateFloat(kDanceTimeMin, kDanceTimeMax);
        const float t2 = Utils::generateFloat(kDanceTimeMin, kDanceTimeMax);
        const float t3 = Utils::generateFloat(kDanceTimeMin, kDanceTimeMax);
        auto* wobble = engine::Sequence::create(
            engine::EaseOut::create(engine::RotateTo::create(t3 / 2.0f, kDanceAngle), kDanceEaseRate),
            engine::EaseInOut::create(engine::RotateTo::create(t3, -kDanceAngle), kDanceEaseRate),
            engine::EaseIn::create(engine::RotateTo::create(t3 / 2.0f, 0.0f), kDanceEaseRate));
        auto* squash = engine::Sequence::create(engine::ScaleTo::create(t2, kSquashWidth, kSquashHeight),
                                                engine::ScaleTo::create(t1, 1.0f, 1.0f));
        engine::RefPtr<engine::Action> wobbleForever(engine::RepeatForever::create(wobble));
        engine::RefPtr<engine::Action> squashForever(engine::RepeatForever::create(squash));
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(
                engine::EaseElasticOut::create(engine::ScaleTo::create(kWordArriveTime, 1.0f), kElasticPeriod),
                engine::EaseBounceOut::create(engine::MoveTo::create(kWordArriveTime, place))),
            engine::CallFuncN::create([wobbleForever, squashForever](engine::Node* node) {
                node->runAction(wobbleForever.get());
                node->runAction(squashForever.get());
            })));
        place.x += halfWidth;
        delay += kWordLetterDelay;
    }
    setBlixoMode(true);
    AudioManager* audio = AudioManager::getInstance();
    audio->playFromSetAtIndex(kBlixoSoundSet, audio->getSetIndexCount(kBlixoSoundSet) - 1, 0);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnBlixoStarted", nullptr);
}
