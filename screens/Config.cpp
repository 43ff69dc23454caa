// Start-up order: the save store is loaded before any service reads a saved value, the language
// is chosen before the achievement and mission lists are built (their texts come from it), and
// the mission list is complete before the missions restore their saved state. Services that are
// not part of the game yet keep their place in init() as a marked step, so that they go in at
// the right moment once they exist.
//
// Music fade: a timer every 0.05 s lowers the music volume by the time elapsed (1.0 per second)
// while the fade flag is set; at 0 the music stops and the flag clears. Starting music with
// playmusic() ends a fade at once.
//
// Free-coins text: the localized text is a printf-style pattern with one integer. It comes from
// a data file, so it is not handed to printf: only the first %d or %i (with flags and width) is
// replaced and "%%" becomes "%"; any other conversion stays as text. The result is not limited
// in length.
#include "screens/Config.h"

#include "audio/AudioManager.h"
#include "blixo/BuildSettings.h"
#include "bridge/JavaBridge.h"
#include "bridge/TapjoyManager.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "pickups/ContinueCount.h"
#include "pickups/PowerupManager.h"
#include "progression/ScoreManager.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/MessageBox.h"

namespace {

void postNotification(const char* name) {
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
}

}  // namespace

Config::~Config() {
    if (mInstance == this) mInstance = nullptr;
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler()->unscheduleSelector(engine::scheduleSelector(&Config::updateMusic), this);
    if (mObservingAchievements)
        engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
}

bool Config::initPaths() {
    return GameAssets::loadSheets();
}

void Config::init() {
    // 1. Save store.
    SaveManager::getInstance()->init();
    // 2. Coin wallet.
    CoinManager::getInstance()->init();
    // 3. Audio: the saved mute switches.
    AudioManager::getInstance()->setupAudioManager();
    // 4. The click of every button built from now on.
    FMButton::setDefaultActivateSound(kDefaultButtonSound);
    // 5. Music fade timer.
    engine::Director::getInstance()->getScheduler()->scheduleSelector(engine::scheduleSelector(&Config::updateMusic),
                                                                      this, kMusicFadeInterval, false);
    // 6. Score service; values left pending by an earlier session go out now if the service
    //    takes them.
    ScoreManager* scores = ScoreManager::getInstance();
    scores->init();
    if (scores->isLoggedIn()) scores->login();
    scores->submitPendingData();
    // 7. Offer wall.
    TapjoyManager::getInstance()->init(blixo::settings::kOfferWallAppId, blixo::settings::kOfferWallSecret);
    // 8. Widget definitions.
    initGUIDefinitions();
    // 9. Texts.
    LanguageManager::getInstance()->initWithLanguage(kLanguage);
    // 10. Powerups, their counts read from the save store.
    PowerupManager::getInstance()->init();
    // 11. Character parts: the catalogue with its bought flags and the selected outfit.
    CharacterManager::getInstance()->init();
    // 12. Banner delegate (pending: the banner queue does not exist yet):
    //     VisualNotificationManager::getInstance()->setDelegate(this).
    // 13. Achievements, then missions.
    initAchievements();
    initObjectives();
    // 14. Achievements loaded by the score service, for the rest of the process.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callFuncOSelector(&Config::onAchievementsLoaded), kAchievementsLoadedNotification);
    mObservingAchievements = true;
}

const char* Config::convertFilename(const char* name) const {
    return GameAssets::convertFilename(name);
}

bool Config::useHD() const {
    return GameAssets::useHD();
}

void Config::initGUIDefinitions() {
    GUIFactory::registerStandardDefinitions();
}

void Config::initAchievements() {
    // Pending: the ten achievements go to the achievements manager here, which then synchronizes
    // them with the score service.
}

void Config::initObjectives() {
    // Pending: the mission list goes to the missions manager here, which then restores its saved
    // state.
}

void Config::onAchievementsLoaded(engine::Ref*) {
    // Pending: AchievementManager::getInstance()->synchronize() once the achievements exist.
}

bool Config::hasInternet() const {
    return checkInternetConnection();
}

void Config::showNoInternetMessage() {
    LanguageManager* texts = LanguageManager::getInstance();
    showNotice(texts->getText(kNoInternetTitleKey), StringUtils::escapeCharacters(texts->getText(kNoInternetTextKey)));
}

MessageBox* Config::showNotice(const std::string& title, const std::string& text) {
    MessageBox* box = MessageBox::messageBoxWithText(title, text, nullptr, MessageBox::kSideLeft, kNoticeIconMargin);
    if (!box) return nullptr;
    box->addButton(LanguageManager::getInstance()->getText(kOkKey), nullptr, nullptr, 0, MessageBox::kButtonFontSize,
                   MessageBox::kFontName);
    box->show();
    return box;
}

void Config::getFreeCoins() {
    if (!hasInternet()) {
        showNoInternetMessage();
        return;
    }
    TapjoyManager::getInstance()->showOffers();
}

void Config::gotFreeCoins(int points) {
    CoinManager::getInstance()->addCoins(points);
    showNotice(LanguageManager::getInstance()->getText(kFreeCoinsTitleKey), freeCoinsMessageText(points));
}

std::string Config::freeCoinsMessageText(int points) {
    return StringUtils::escapeCharacters(formatLocalizedInteger(kFreeCoinsTextKey, points));
}

std::string Config::formatLocalizedInteger(const char* key, int value) {
    return StringUtils::formatOneInteger(LanguageManager::getInstance()->getText(key), value);
}

void Config::openURL(bool inside, const char* url) {
    if (inside)
        openUrlInside(url);
    else
        openUrl(url);
}

int Config::getContinueCount() const {
    return ContinueCount::get();
}

void Config::setContinueCount(int count) {
    ContinueCount::set(count);
}

std::string Config::getHiscoreKey() {
    return std::string(kBestScoreKeyPrefix) + blixo::settings::kLeaderboardId;
}

int Config::getHiscore() const {
    return SaveManager::getInstance()->getIntegerForKey(getHiscoreKey().c_str(), 0);
}

void Config::updateHiscore(int score) {
    if (getHiscore() < score) {
        SaveManager* save = SaveManager::getInstance();
        save->setIntegerForKey(getHiscoreKey().c_str(), score);
        save->synchronize();
    }
    postNotification(kHiscoreUpdatedNotification);
}

void Config::playmusic(const char* name) {
    mMusicFading = false;
    AudioManager* audio = AudioManager::getInstance();
    audio->setMusicVolume(kFullMusicVolume);
    audio->playMusic(name ? name : "", 0);
    audio->resumeMusic();
}

void Config::fadeoutMusic() {
    mMusicFading = true;
}

void Config::updateMusic(float dt) {
    if (!mMusicFading) return;
    AudioManager* audio = AudioManager::getInstance();
    float volume = audio->getMusicVolume() - dt * kMusicFadeRate;
    if (volume <= 0.0f) volume = 0.0f;
    audio->setMusicVolume(volume);
    if (volume == 0.0f) {
        audio->stopMusic();
        mMusicFading = false;
    }
}

engine::Node* Config::createNotificationBack(const engine::Size& contentSize, const engine::Size&) {
    engine::Scale9Sprite* back = GUIFactory::getInstance()->createSprite(kNotificationBackFrame);
    resizeNotificationBack(back, contentSize, engine::Size());
    return back;
}

void Config::resizeNotificationBack(engine::Node* back, const engine::Size& contentSize, const engine::Size&) {
    if (back) back->setContentSize(engine::Size(contentSize.width + kNotificationBackExtraWidth, contentSize.height));
}
