/*
 * Builds a letter pickup and carries out its catch. create stores the letter before calling init,
 * which derives the frame name from it. The halo turns through its own repeating action, so it
 * needs nothing from the letter's update. catchCoin picks its sound before posting the
 * notification, so a listener that records the letter cannot shift the entry played.
 */
#include "pickups/BlixoLetter.h"

#include <algorithm>
#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine_ext/NotificationCenter.h"
#include "pickups/BlixoLettersManager.h"

namespace {

constexpr int kHaloZOrder = -1;
/// Letters play at most entry (entries - 2) of "blixo"; the last entry starts letter mode.
constexpr int kHighestLetterEntryFromEnd = 2;

}  // namespace

BlixoLetter::BlixoLetter() = default;
BlixoLetter::~BlixoLetter() = default;

BlixoLetter* BlixoLetter::create(char letter, b2Body* body) {
    BlixoLetter* result = new BlixoLetter();
    result->mLetter = letter;
    result->mType = Letter;
    result->mValue = valueForType(Letter);
    result->mBody = body;
    // Not autoreleased yet, so a failed letter is deleted directly.
    if (!result->init()) {
        delete result;
        return nullptr;
    }
    result->autorelease();
    return result;
}

bool BlixoLetter::init() {
    char frameName[32];
    std::snprintf(frameName, sizeof frameName, kFrameFormat, mLetter);
    // A zero letter would cut the name short at "ui_".
    if (mLetter == 0 || !initWithSpriteFrameName(frameName)) return false;
    mFrameIndex = 0;
    mFrameTimer = 0.0f;

    engine::Sprite* halo = engine::Sprite::createWithSpriteFrameName("ui_halo.png");
    if (halo != nullptr) {
        const engine::Size size = getContentSize();
        halo->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(halo, kHaloZOrder);
        halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(kHaloTurnSeconds, kHaloTurnDegrees)));
    }
    return true;
}

void BlixoLetter::catchCoin() {
    mCaught = true;
    runCatchEffect();

    AudioManager* audio = AudioManager::getInstance();
    const int entries = audio->getSetIndexCount(kSoundSet);
    const int owned = BlixoLettersManager::getInstance()->getCompleteLetterCount();
    // With 6 entries, 2 owned letters play entry 2 and 5 play entry 4, leaving entry 5 unused
    // here. With 1 entry the limit would be -1, hence the separate case.
    const int entry =
        entries < kHighestLetterEntryFromEnd ? owned : std::min(owned, entries - kHighestLetterEntryFromEnd);
    audio->playFromSetAtIndex(kSoundSet, entry, 0);

    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCatchBlixoLetter", this);
}
