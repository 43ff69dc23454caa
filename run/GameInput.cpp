// Input of the run: touches and the X key stretch and curl the hero, the first touch drops him
// off the start ledge, taps shorten a knock-out; the tutorial counts releases.
//
// A knock-out tap cuts 0.15 s but never brings the timer to zero itself (it stops at 0.000001):
// the next frame's countdown ends the knock-out, so the curl and the message's removal happen
// in one place.
#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/String.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLettersManager.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/Tunnel.h"

namespace {
constexpr int kJigglePoints = 5;
}  // namespace

bool Game::onTouchBegan(engine::Touch*) {
    pressed();
    return true;
}

void Game::onTouchEnded(engine::Touch*) { released(); }

void Game::onTouchCancelled(engine::Touch*) { released(); }

void Game::onKeyPressed(engine::Ref* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text) return;
    const int code = text->intValue();
    if (code == kKeyStretchUpper || code == kKeyStretchLower) pressed();
}

void Game::onKeyReleased(engine::Ref* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text) return;
    const int code = text->intValue();
    if (code == kKeyStretchUpper || code == kKeyStretchLower) released();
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
                for (const engine::Vec2& point : points) moves.push_back(engine::MoveTo::create(kJiggleMoveTime, point));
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

void Game::onUsePowerup(engine::Ref*) {}

void Game::onBlixoLetterCaught(engine::Ref*) {}
