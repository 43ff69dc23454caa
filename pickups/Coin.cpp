/*
 * Carries a coin from creation through spin and magnet flight to catch and removal. update() steps
 * the spin first, then moves an attracted coin; arrival in flight and a direct touch both end in
 * catchCoin(), whose callers check the caught flag so that a coin is credited once. Catching
 * leaves sprite and body in place until hasFinished() sees the effect's actions run out, after
 * which removeFromScene() may destroy the body.
 */
#include "pickups/Coin.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine_ext/NotificationCenter.h"
#include "pickups/CoinManager.h"

// The spin cycle shows frames 1-5 and then 4, 3, 2 again mirrored, so eight entries of 0.1 s
// make one turn out of five drawings. The timer keeps what a long frame overdrew: one call
// advances one entry only, and the next entry's 0.1 s is shortened by the overdraft.
//
// The coin sound counter is shared by all coins so that successive catches walk through the
// entries of the sound set "coin" in turn.

namespace {

constexpr int kSpinFrameNumbers[Coin::kSpinEntries] = {1, 2, 3, 4, 5, 4, 3, 2};
constexpr int kFirstMirroredEntry = 5;
// Squared so that the distance test needs no square root: 20 points become 400.
constexpr float kCatchDistanceSquared = Coin::kCatchDistance * Coin::kCatchDistance;

}  // namespace

int Coin::mCoinSoundIndex = 0;

Coin::Coin() = default;
Coin::~Coin() = default;

Coin* Coin::create(int type, b2Body* body) {
    Coin* coin = new Coin();
    coin->mType = type;
    coin->mBody = body;
    coin->mValue = valueForType(type);
    if (!coin->initWithBaseName(baseNameForType(type))) {
        // The destructor leaves the body alone, so after a failure it still exists and stays with
        // the caller.
        delete coin;
        return nullptr;
    }
    coin->autorelease();
    return coin;
}

const char* Coin::baseNameForType(int type) {
    switch (type) {
        case Normal:
            return "ui_coin_normal";
        case Blue:
            return "ui_coin_blue";
        case Red:
            return "ui_coin_red";
        default:
            return "";
    }
}

int Coin::valueForType(int type) {
    switch (type) {
        case Normal:
            return 1;
        case Blue:
            return 2;
        case Red:
            return 4;
        default:
            return 0;
    }
}

bool Coin::initWithBaseName(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < kSpinEntries; ++i) {
        char frameName[64];
        std::snprintf(frameName, sizeof frameName, kSpinFrameFormat, name, kSpinFrameNumbers[i]);
        engine::SpriteFrame* frame = cache.spriteFrameByName(frameName);
        if (frame == nullptr) return false;
        mFrames[i] = frame;
    }
    mFrameIndex = 0;
    mFrameTimer = 0.0f;
    return initWithSpriteFrame(mFrames[0].get());
}

void Coin::showEntry(int index) {
    if (mFrames[index]) setDisplayFrame(mFrames[index].get());
    setFlipX(index >= kFirstMirroredEntry);
}

void Coin::initFrame() {
    mFrameTimer = kSpinEntrySeconds;
    // The absolute value keeps the index from going negative for coins below the origin. For y =
    // -437 the quotient 43.7 is cut to 43, and 43 mod 8 gives entry 3, drawing 4.
    mFrameIndex = static_cast<int>(std::fabs(getPositionY() / kInitFrameRowHeight)) % kSpinEntries;
    showEntry(mFrameIndex);
}

void Coin::update(float dt) {
    mFrameTimer -= dt;
    if (mFrameTimer <= 0.0f) {
        mFrameIndex = (mFrameIndex + 1) % kSpinEntries;
        // Adding instead of assigning keeps the overdraft: 0.02 s left minus a 0.05 s frame is
        // -0.03, so the next entry gets 0.07 s.
        mFrameTimer += kSpinEntrySeconds;
        showEntry(mFrameIndex);
    }

    if (mCaught || mMarkedForRemoval || !mAttracted || mAttractor == nullptr) return;

    const engine::Vec2 target = mAttractor->getPosition();
    const engine::Vec2 position = getPosition();
    const engine::Vec2 toTarget = target - position;
    const float length = toTarget.length();
    engine::Vec2 next = position;
    // A coin exactly on its target has no direction, and dividing by its zero length would spoil
    // the position; it goes straight to the catch test.
    if (length > 0.0f) {
        // Capped at the remaining length so that a long frame can't overshoot. At 1/60 s the step
        // is 25 points: from 40 points away the coin lands at 15 and is caught in the same call.
        const float step = std::fmin(length, kFlightSpeed * dt);
        next = position + toTarget * (step / length);
        setPosition(next);
    }
    if (next.distanceSquared(target) <= kCatchDistanceSquared) catchCoin();
}

void Coin::onAttracted(engine::Node* node) {
    if (mCaught || mMarkedForRemoval || mAttracted) return;
    mAttractor = node;
    mAttracted = true;
    stopAllActions();
}

void Coin::onCaught() {
    if (mCaught || mMarkedForRemoval || mAttracted) return;
    catchCoin();
}

bool Coin::hasFinished() const {
    // catchCoin() stops earlier actions before starting the effect, so a count of 0 after a catch
    // means that the effect has ended.
    return mMarkedForRemoval || (mCaught && numberOfRunningActions() == 0);
}

void Coin::removeFromScene() {
    if (mBody != nullptr) {
        mBody->GetWorld()->DestroyBody(mBody);
        mBody = nullptr;
    }
    // Comes last because leaving the parent can drop the final reference to this coin.
    removeFromParentAndCleanup(true);
}

void Coin::runCatchEffect() {
    stopAllActions();
    runAction(engine::Spawn::create(engine::ScaleTo::create(kCatchSeconds, kCatchScale),
                                    engine::FadeTo::create(kCatchSeconds, 0)));
}

void Coin::catchCoin() {
    // Set before the notification goes out, so an observer that touches the coin again can't
    // trigger a second catch.
    mCaught = true;
    runCatchEffect();
    CoinManager::getInstance()->addIngameCoins(getValue());

    AudioManager* audio = AudioManager::getInstance();
    audio->playFromSetAtIndex("coin", mCoinSoundIndex, 0);
    const int entries = audio->getSetIndexCount("coin");
    // Wraps at the set's size, 0, 1, 2, 0 for three entries; an empty set resets to 0 and avoids a
    // modulo by zero.
    mCoinSoundIndex = entries > 0 ? (mCoinSoundIndex + 1) % entries : 0;

    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCatchCoin", this);
}
