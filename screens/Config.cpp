// Start-up order: the save store is loaded before any service reads a saved value, the language
// is chosen before the achievement and mission lists are built (their texts come from it), and
// the mission list is complete before the missions restore their saved state. The achievements
// reach the score service facade, which was started before them.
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
#include "progression/AchievementBullsEye.h"
#include "progression/AchievementDigDug.h"
#include "progression/AchievementFreeFalling.h"
#include "progression/AchievementGoldRush.h"
#include "progression/AchievementInsane.h"
#include "progression/AchievementLeader.h"
#include "progression/AchievementLice.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementOK.h"
#include "progression/AchievementOutWorld.h"
#include "progression/AchievementStudent.h"
#include "progression/ObjectivesManager.h"
#include "progression/ScoreManager.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/MessageBox.h"
#include "ui/VisualNotificationManager.h"

namespace {

// The achievements' goals: a score band, metres over all runs, magnet runs in a row, coins over
// all runs, letter modes, runs in the alien outfit, metres without a head bump, head bumps within
// a time (s).
constexpr int kBullsEyeLowScore = 200;
constexpr int kBullsEyeHighScore = 300;
constexpr int kFreeFallingMetres = 10000;
constexpr int kDigDugRuns = 5;
constexpr int kGoldRushCoins = 50000;
constexpr int kInsaneLetterModes = 50;
constexpr int kLeaderRuns = 30;
constexpr int kOkMetres = 200;
constexpr int kLiceBumps = 5;
constexpr int kLiceWindowSeconds = 60;

/// One mission of the table: its type and parameters (see ObjectiveFactory::createNewObjective).
struct ObjectiveEntry {
    int type;
    int a;
    int b;
};

/// The missions of the 16 levels, three each. Type 13 asks for an exact coin count at a run's end
/// (levels 7, 11 and 15); the mission itself raises an odd one (25, 201) to the even count above.
const ObjectiveEntry kObjectiveTable[ObjectivesManager::kLevelCount][ObjectivesManager::kObjectivesPerLevel] = {
    {{0, 150, 0}, {6, 400, 0}, {1, 2, 0}},           // level 0
    {{11, 100, 0}, {7, 5, 0}, {10, 100, 0}},         // level 1
    {{12, 1000, 0}, {8, 200, 0}, {15, 1, 0}},        // level 2
    {{6, 5000, 0}, {9, 80, 0}, {17, 200, 0}},        // level 3
    {{16, 2, 0}, {3, 2, 0}, {0, 4000, 0}},           // level 4
    {{2, 1500, 0}, {11, 200, 0}, {7, 30, 0}},        // level 5
    {{11, 200, 0}, {12, 800, 0}, {19, 10, 0}},       // level 6
    {{4, 2, 15}, {6, 15000, 0}, {13, 25, 25}},       // level 7
    {{5, 15, 0}, {15, 4, 0}, {2, 10000, 0}},         // level 8
    {{20, 15, 0}, {14, 90, 100}, {9, 2500, 0}},      // level 9
    {{7, 45, 0}, {17, 400, 0}, {3, 3, 0}},           // level 10
    {{12, 5500, 0}, {6, 20000, 0}, {13, 400, 400}},  // level 11
    {{16, 8, 0}, {2, 30000, 0}, {19, 16, 0}},        // level 12
    {{8, 550, 0}, {10, 9001, 0}, {5, 22, 0}},        // level 13
    {{0, 18000, 0}, {15, 10, 0}, {11, 300, 0}},      // level 14
    {{13, 201, 201}, {6, 45000, 0}, {1, 100, 0}},    // level 15
};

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
    VisualNotificationManager* banners = VisualNotificationManager::peekInstance();
    if (banners && banners->getDelegate() == this) banners->setDelegate(nullptr);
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
    // 12. The banners' background boxes.
    VisualNotificationManager::getInstance()->setDelegate(this);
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
    AchievementManager* achievements = AchievementManager::getInstance();
    if (achievements->getAchievementCount() == 0) {
        const char* const* ids = blixo::settings::kAchievementIds;
        achievements->addAchievement(new AchievementBullsEye(ids[0], kBullsEyeLowScore, kBullsEyeHighScore));
        achievements->addAchievement(new AchievementFreeFalling(ids[1], kFreeFallingMetres));
        achievements->addAchievement(new AchievementDigDug(ids[2], kDigDugRuns));
        achievements->addAchievement(new AchievementGoldRush(ids[3], kGoldRushCoins));
        achievements->addAchievement(new AchievementOutWorld(ids[4]));
        achievements->addAchievement(new AchievementInsane(ids[5], kInsaneLetterModes));
        achievements->addAchievement(new AchievementLeader(ids[6], kLeaderRuns));
        achievements->addAchievement(new AchievementOK(ids[7], kOkMetres));
        achievements->addAchievement(new AchievementLice(ids[8], kLiceBumps, kLiceWindowSeconds));
        achievements->addAchievement(new AchievementStudent(ids[9]));
    }
    achievements->synchronize();
}

void Config::initObjectives() {
    ObjectivesManager* missions = ObjectivesManager::getInstance();
    for (int level = 0; level < ObjectivesManager::kLevelCount; ++level)
        for (const ObjectiveEntry& entry : kObjectiveTable[level])
            missions->addObjective(entry.type, level, entry.a, entry.b);
    missions->loadState();
}

void Config::onAchievementsLoaded(engine::Ref*) {
    AchievementManager::getInstance()->synchronize();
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
    return StringUtils::formatIntegers(LanguageManager::getInstance()->getText(key), {value});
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
