/*
 * Carries the shared life of an achievement: load() restores the completion and the counter,
 * subclasses raise the counter through addToCount() or call onAchievementComplete() directly, and
 * a completion is reported, saved and announced. Both ways meet in onAchievementComplete(), where
 * the mComplete check leaves later calls without effect. Counting itself changes memory alone; the
 * counter reaches the save store through storeProgress(), which save() also calls.
 */
#include "progression/Achievement.h"

#include <cstdio>

#include "engine/label/LabelBMFont.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"
#include "progression/ClampedSum.h"
#include "progression/RunInfo.h"
#include "progression/ScoreManager.h"
#include "ui/VisualNotificationManager.h"

namespace {

// The longest key is the description key: 24 characters plus at most 11 for an int and the
// terminator, which fits in 48. A longer format would be cut off by snprintf.
std::string keyOf(const char* format, int type) {
    char key[48];
    std::snprintf(key, sizeof key, format, type);
    return key;
}

}  // namespace

Achievement::Achievement(AchievementType type, std::string achievementId, const char* counterKey, int target)
    : mAchievementType(type), mAchievementId(std::move(achievementId)), mCounterKey(counterKey), mTarget(target) {}

Achievement::~Achievement() {
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
}

void Achievement::observe(const char* name, engine::SEL_CallFuncO selector) {
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, selector, name);
    mObserving = true;
}

const RunInfo* Achievement::liveRun() {
    return RunInfo::getCurrent();
}

void Achievement::addToCount(int amount) {
    // A complete achievement stops counting, so its counter stays where it was. Otherwise even an
    // amount of 0 tests the target: a loaded counter of 50 with a target of 50 completes here.
    if (isComplete()) return;
    mCount = clampedSum(mCount, amount);
    if (mCount >= mTarget) onAchievementComplete();
}

void Achievement::update(float) {}

void Achievement::load() {
    const int type = static_cast<int>(mAchievementType);
    mComplete = SaveManager::getInstance()->getBoolForKey(keyOf(kCompleteKeyFormat, type).c_str(), false) ||
                ScoreManager::getInstance()->getProgression(mAchievementId.c_str()) >= kCompletePercent;
    if (mCounterKey) mCount = SaveManager::getInstance()->getIntegerForKey(mCounterKey, 0);
}

void Achievement::save() {
    SaveManager* store = SaveManager::getInstance();
    store->setBoolForKey(keyOf(kCompleteKeyFormat, static_cast<int>(mAchievementType)).c_str(), mComplete);
    store->synchronize();
    if (storeProgress()) store->synchronize();
}

bool Achievement::storeProgress() {
    if (!mCounterKey) return false;
    SaveManager::getInstance()->setIntegerForKey(mCounterKey, mCount);
    return true;
}

void Achievement::synchronize() {
    if (mComplete) ScoreManager::getInstance()->setProgression(mAchievementId.c_str(), kCompletePercent);
}

void Achievement::onAchievementComplete() {
    if (mComplete) return;
    // Set before synchronize() and save(), which both read the flag; otherwise nothing would be
    // reported and false would be stored.
    mComplete = true;
    synchronize();
    save();
    const std::string key = keyOf(kDescriptionKeyFormat, static_cast<int>(mAchievementType));
    VisualNotificationManager::getInstance()->addNode(
        createNotice(LanguageManager::getInstance()->getText(key.c_str())), kNoticeDuration);
}

engine::Node* Achievement::createNotice(const std::string& description) {
    std::string text = description;
    StringUtils::toUpperCase(text);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, GameAssets::convertFilename(kNoticeFont));
    if (label) label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}
