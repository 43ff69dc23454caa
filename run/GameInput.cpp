// The run's input.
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
#include "run/GameInput.h"

#include <algorithm>
#include <cmath>

#include "engine/base/String.h"
#include "run/Blixo.h"
#include "run/Game.h"

namespace {

// A knock-out tap: the cut (s) and the least time it leaves.
constexpr float kKnockOutTapCut = 0.15f;
constexpr float kKnockOutTapFloor = 0.000001f;
// Tilt: the dead zone, where the tilt is full, its largest value and the scale between (of the
// accelerometer's x, in g); the keys' tilt; the push per unit of tilt in letter mode (N) and the
// rotation asked for outside it (gain, wall contacts counted at most).
constexpr float kTiltDeadZone = 0.1f;
constexpr float kTiltFullFrom = 0.5f;
constexpr float kTiltMax = 0.25f;
constexpr float kTiltScale = 0.5f;
constexpr float kKeyTilt = 0.5f;
constexpr float kLetterModePush = 200.0f;
constexpr float kRotationGain = 0.0f;
constexpr int kRotationContactsCap = 5;

bool isKey(int code, int upper, int lower) {
    return code == upper || code == lower;
}

}  // namespace

void GameInput::pressed() {
    const float knockOut = mGame.getKoTimer();
    if (knockOut > 0.0f) {
        mGame.setKoTimer(std::max(knockOut - kKnockOutTapCut, kKnockOutTapFloor));
        mGame.getHud()->jiggleKnockOut();
        return;
    }
    if (mGame.destroyStartLedge() && mGame.getPowers().isDrilling()) mGame.getHero()->setDrillPower(true);
    mGame.getHero()->stretch();
    mGame.getHud()->fadeOutDarkening();
}

void GameInput::released() {
    if (mGame.getKoTimer() > 0.0f) return;
    mGame.destroyStartLedge();
    mGame.getHero()->curl();
    mGame.getHud()->countRelease();
}

float GameInput::tiltFromAcceleration(double x) {
    if (!std::isfinite(x)) return 0.0f;
    if (std::fabs(x) <= static_cast<double>(kTiltDeadZone)) return 0.0f;
    if (x >= static_cast<double>(kTiltFullFrom)) return kTiltMax;
    if (x <= -static_cast<double>(kTiltFullFrom)) return -kTiltMax;
    return static_cast<float>(x * static_cast<double>(kTiltScale));
}

void GameInput::onAccelerometer(float value) {
    if (mGame.getStartLedge()) return;
    if (!std::isfinite(value)) value = 0.0f;
    Blixo* hero = mGame.getHero();
    if (mGame.getPowers().isLetterMode()) {
        hero->setPushForce(value * kLetterModePush);
        return;
    }
    const int contacts = std::min(hero->getGroundContactsCount(), kRotationContactsCap);
    hero->setRotationForce(-static_cast<float>(kRotationContactsCap - contacts) /
                           static_cast<float>(kRotationContactsCap) * kRotationGain * value);
}

void GameInput::onKeyPressed(engine::Ref* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    if (!text || !mGame.isTopScreen()) return;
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

void GameInput::onKeyReleased(engine::Ref* object) {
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

void GameInput::releaseHeldKeys() {
    if (mTiltKeyDown) {
        mTiltKeyDown = false;
        onAccelerometer(0.0f);
    }
    if (mStretchKeyDown) {
        mStretchKeyDown = false;
        released();
    }
}
