#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "foundation/Singleton.h"
#include "ui/VisualNotificationDelegate.h"

namespace engine {
class Node;
}

class MessageBox;

/// The game's process-wide configuration: starts every other service in a fixed order, sets the
/// resource search paths and loads the sprite sheets, chooses between standard and
/// high-definition assets, fades the menu music out, keeps the continue counter and the local
/// best score, credits offer-wall points as coins and supplies the background boxes of the
/// on-screen banners. The asset operations forward to GameAssets and the continue counter to
/// ContinueCount, which the layers below the screens use directly.
///
/// A service that is an engine object (foundation/Singleton.h): created on first use (the
/// start-up screen's initPaths), lives until the process ends, destroyed by release(); it is
/// registered with the director's scheduler (the music fade) and the notification centre
/// ("OnAchievementsLoaded") and takes both registrations away when it is destroyed. Frame-loop
/// thread only. The engine object comes first among the bases, so the member-function selectors
/// the scheduler and the notification centre call on it need no adjustment of the object.
class Config : public engine::Ref, public VisualNotificationDelegate, public Singleton<Config> {
public:
    using Singleton<Config>::release;

    /// Width of the design area in points; screens size their panels from 640 x 960.
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;
    /// The music fade: updated every 0.05 s, the volume falls by 1.0 per second.
    static constexpr float kMusicFadeInterval = 0.05f;
    static constexpr float kMusicFadeRate = 1.0f;
    static constexpr float kFullMusicVolume = 1.0f;
    /// Extra width of a banner background beyond its content, points.
    static constexpr float kNotificationBackExtraWidth = 30.0f;

    /// Save key owned here: the best score's key is kBestScoreKeyPrefix followed by the
    /// leaderboard identifier of the build.
    static constexpr const char* kBestScoreKeyPrefix = "BestScore_";
    /// Notification posted here.
    static constexpr const char* kHiscoreUpdatedNotification = "OnHiscoreUpdated";
    /// The notification observed for the whole life of the configuration.
    static constexpr const char* kAchievementsLoadedNotification = "OnAchievementsLoaded";

    /// The sound every button plays when activated.
    static constexpr const char* kDefaultButtonSound = "menu_button";
    /// The language the texts are shown in.
    static constexpr const char* kLanguage = "en";
    /// The stretchable image behind a banner.
    static constexpr const char* kNotificationBackFrame = "go_objective_slot.png";
    /// Localized texts of the free-coins message.
    static constexpr const char* kFreeCoinsTitleKey = "tapjoy_received_message_title";
    static constexpr const char* kFreeCoinsTextKey = "tapjoy_received_message_text";
    /// Localized texts of the no-connection message and of every notice's button.
    static constexpr const char* kNoInternetTitleKey = "nointernet_message_title";
    static constexpr const char* kNoInternetTextKey = "nointernet_message_text";
    static constexpr const char* kOkKey = "button_message_ok";
    /// The margin notices pass for their (absent) icon, points.
    static constexpr float kNoticeIconMargin = 10.0f;

    /// Appends the search paths (a path already present is not added again) and loads the six
    /// sprite sheets into the sprite-frame cache (a sheet already loaded is not read again):
    /// GameAssets::loadSheets. Called by the start-up screen before anything is shown;
    /// development scenes call it too. Returns false when a sheet could not be read (the others
    /// are loaded anyway).
    bool initPaths();
    /// Starts every service in its fixed order: save store, wallet, audio switches, the buttons'
    /// default sound, the music-fade timer, the score service (signing in again when the player
    /// is signed in, and handing over what an earlier session left pending), the offer wall,
    /// widget definitions, texts, powerups, character parts, this object as the banners'
    /// delegate, the achievements, the missions, and the observation of "OnAchievementsLoaded".
    /// Called once by the start-up screen after the logos were shown.
    void init();

    /// The name to load for the current definition (GameAssets::convertFilename): with high
    /// definition "-hd" goes before the last dot ("gui.plist" -> "gui-hd.plist", "a.b.png" ->
    /// "a.b-hd.png"), otherwise the name unchanged. The text belongs to an autoreleased engine
    /// string, valid until the end of the frame.
    const char* convertFilename(const char* name) const;
    /// True when the GL view's frame is at least 600 pixels wide or high (false without a view):
    /// GameAssets::useHD.
    bool useHD() const;
    /// 640 x 960 points.
    engine::Size getDesignSize() const { return engine::Size(kDesignWidth, kDesignHeight); }

    /// Registers the widget factory's stretchable-image definitions. Called only from init().
    void initGUIDefinitions();
    /// Builds the achievement list; the achievements do not exist yet, so this does nothing.
    void initAchievements();
    /// Fills the missions manager's table of 16 levels and restores the missions' saved state.
    /// Called only from init(), after the texts (the descriptions) are loaded.
    void initObjectives();
    /// Observer of "OnAchievementsLoaded": hands the loaded achievements to the achievements
    /// manager once it exists; does nothing until then.
    void onAchievementsLoaded(engine::Ref* object);

    /// The platform's connectivity answer (checkInternetConnection); false without the Java side.
    bool hasInternet() const;
    /// Tells the player that there is no network connection: a message box titled
    /// "nointernet_message_title" with the escaped "nointernet_message_text" and one OK button.
    void showNoInternetMessage();
    /// Shows a notice: a message box with `title`, `text` and one "button_message_ok" button
    /// that only closes it. Returns the box (owned by its scene), or null.
    static MessageBox* showNotice(const std::string& title, const std::string& text);
    /// Opens the offer wall (TapjoyManager::showOffers), or tells the player that there is no
    /// connection.
    void getFreeCoins();
    /// Credits `points` offer-wall points as coins (not doubled; saved and announced by the
    /// wallet at once) and tells the player in a notice titled "tapjoy_received_message_title".
    /// Called by the platform's points callback on the frame-loop thread.
    void gotFreeCoins(int points);
    /// The message shown after gotFreeCoins: the localized "tapjoy_received_message_text" with
    /// its one integer conversion replaced by `points`, escapes applied. The whole text is kept
    /// however long it is; conversions other than one integer stay as they stand.
    static std::string freeCoinsMessageText(int points);
    /// The localized text of `key` used as a pattern with one integer: its first %d or %i
    /// (flags and width allowed) becomes `value`, "%%" becomes "%", anything else stays as
    /// written; the text is not limited in length. (The texts come from a data file, so they
    /// are never handed to printf.)
    static std::string formatLocalizedInteger(const char* key, int value);
    /// Opens `url` inside the application (`inside` true: openUrlInside) or in the system browser
    /// (openUrl). Does nothing without the Java side.
    void openURL(bool inside, const char* url);

    /// Continues the player owns ("ContinueCount", default 2): ContinueCount::get.
    int getContinueCount() const;
    /// Stores `count` as the continues owned, writes the save store and posts
    /// "OnContinueCountChanged" (no payload): ContinueCount::set.
    void setContinueCount(int count);
    /// The best score known on this device (default 0).
    int getHiscore() const;
    /// The save key of the best score: "BestScore_" followed by the leaderboard identifier.
    static std::string getHiscoreKey();
    /// Stores `score` as the best score when it beats the stored one (and writes the save store);
    /// posts "OnHiscoreUpdated" (no payload) in every case. Called by the platform's score
    /// callback on the frame-loop thread.
    void updateHiscore(int score);

    /// Ends a running fade and starts the music `name` at full volume (a catalogue name).
    void playmusic(const char* name);
    /// Starts the fade of the music playing now. Called when the main menu goes away.
    void fadeoutMusic();
    /// Timer of the music fade, every 0.05 s; `dt` is the time since the last call in seconds.
    /// While fading, the volume falls by dt; at 0 the music stops and the fade ends.
    void updateMusic(float dt);
    /// True while the music fades out.
    bool isMusicFading() const { return mMusicFading; }

    /// A new autoreleased banner background: the "go_objective_slot.png" nine-slice sprite,
    /// 30 points wider than `contentSize` and as high (points); `extra` is ignored. Null when
    /// the frame or its definition is missing.
    engine::Node* createNotificationBack(const engine::Size& contentSize, const engine::Size& extra) override;
    /// Gives `back` the size createNotificationBack would make for `contentSize`; `extra` is
    /// ignored. Null does nothing.
    void resizeNotificationBack(engine::Node* back, const engine::Size& contentSize,
                                const engine::Size& extra) override;

    /// Takes the scheduler and notification registrations away; clears the instance if it is
    /// this one.
    ~Config() override;

private:
    friend class Singleton<Config>;
    Config() = default;

    bool mMusicFading = false;
    /// True once init() registered for "OnAchievementsLoaded" (taken away on destruction).
    bool mObservingAchievements = false;
};
