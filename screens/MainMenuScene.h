#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Menu;
class Scene;
class Sprite;
}  // namespace engine

class FMButton;

/// The game's home screen: a night landscape (sky, twinkling stars, waves tiled across the
/// width, the moon, the cliff with its lighthouse, the logo), the best score at the bottom and
/// five buttons: play, scores, options, store and more games. It comes after the start-up
/// screen and whenever the pause or game-over screen goes home; the back key asks whether to
/// quit; each build may ask for a rating (RateLogic). Play leaves for the run through a fade.
/// Options and store are pushed above it; on their return the entry hook runs again (the buttons
/// have grown already, so they stay as they are and the menu takes touches again). Frame-loop
/// thread only.
class MainMenuScene : public engine::Layer {
public:
    /// Images: sprite frames, and the waves' file (through the file-name conversion).
    static constexpr const char* kBackgroundFrame = "main_back.png";
    static constexpr const char* kStarFrame = "main_star1.png";
    static constexpr const char* kSmallStarFrame = "main_star2.png";
    static constexpr const char* kWavesImage = "waves.png";
    static constexpr const char* kMoonFrame = "main_moon.png";
    static constexpr const char* kCliffFrame = "main_cliff.png";
    static constexpr const char* kLogoFrame = "main_logo.png";
    static constexpr const char* kPlayFrame = "go_btn_play.png";
    static constexpr const char* kScoresFrame = "go__btn_leader.png";
    static constexpr const char* kOptionsFrame = "pause_btn_gear.png";
    static constexpr const char* kStoreFrame = "main_btn_store.png";
    static constexpr const char* kMoreGamesFrame = "main_btn_moregames.png";
    /// Texts: the captions, the best-score pattern, the exit question.
    static constexpr const char* kStoreCaptionKey = "btn_store";
    static constexpr const char* kMoreGamesCaptionKey = "btn_moregames";
    static constexpr const char* kHiscoreKey = "hiscore_label";
    static constexpr const char* kExitTitleKey = "exit_question_title";
    static constexpr const char* kExitTextKey = "exit_question_text";
    static constexpr const char* kYesKey = "button_yes";
    static constexpr const char* kNoKey = "button_no";
    /// Font of the captions and the best score.
    static constexpr const char* kFontName = "bradbunr.ttf";
    static constexpr float kCaptionFontSize = 40.0f;
    static constexpr float kHiscoreFontSize = 50.0f;
    /// The music of the menu.
    static constexpr const char* kMusic = "menu";
    /// Notification observed for the best score.
    static constexpr const char* kHiscoreUpdatedNotification = "OnHiscoreUpdated";

    /// Stars: how many of each image.
    static constexpr int kStars = 10;
    static constexpr int kSmallStars = 5;
    /// Twinkling: each half of the blink lasts 0.25 to 0.5 s, the dim opacity is 150 to 199.
    static constexpr float kTwinkleTimeMin = 0.25f;
    static constexpr float kTwinkleTimeMax = 0.5f;
    static constexpr int kTwinkleOpacityMin = 150;
    static constexpr int kTwinkleOpacityMax = 200;
    /// Layout (shares of the named sprite's size): the cliff's foot above the waves' height; the
    /// moon's x from the right edge; the logo's top below the window's top; the play button on the
    /// cliff; the side buttons' spacing and drop; the store's shift and drop; the more-games
    /// button's drop.
    static constexpr float kCliffRaise = 0.4f;
    static constexpr float kMoonInset = 0.9f;
    static constexpr float kLogoDrop = 0.1f;
    static constexpr float kPlayRaise = 0.6f;
    static constexpr float kSideSpacing = 0.6f;
    static constexpr float kSideDrop = 0.15f;
    static constexpr float kStoreShift = 0.08f;
    static constexpr float kRowDrop = 0.7f;
    /// The store caption's anchor and the more-games caption's colour.
    static constexpr float kStoreCaptionAnchorX = 0.25f;
    /// Z orders of the layer's children.
    static constexpr int kBackgroundZ = 1;
    static constexpr int kStarsZ = 2;
    static constexpr int kWavesZ = 3;
    static constexpr int kMoonZ = 4;
    static constexpr int kCliffZ = 5;
    static constexpr int kLogoZ = 6;
    static constexpr int kMenuZ = 7;
    static constexpr int kHiscoreZ = 8;
    /// Entry: each button waits 0.1 to 0.3 s and grows elastically in 0.25 s (period 0.5). Exit:
    /// the buttons shrink in 0.125 s, then the run follows through a 0.5 s fade.
    static constexpr float kEntryDelayMin = 0.1f;
    static constexpr float kEntryDelayMax = 0.3f;
    static constexpr float kEntryScaleTime = 0.25f;
    static constexpr float kElasticPeriod = 0.5f;
    static constexpr float kExitTime = 0.125f;
    static constexpr float kFadeTime = 0.5f;
    /// The fade through black of goHome().
    static constexpr float kHomeFadeTime = 0.5f;
    /// The exit question's back key answers no (its second button).
    static constexpr int kExitBackButton = 1;

    /// A new autoreleased scene holding one main menu, or null.
    static engine::Scene* scene();
    /// Home from the pause and game-over screens: the whole scene stack replaced by a new main
    /// menu through a 0.5 s fade through black. False (nothing changes) when the menu cannot be
    /// built.
    static bool goHome();
    static MainMenuScene* create();
    /// Builds the landscape, the buttons (at scale 0) and the stars, starts the menu music, may
    /// ask for a rating, shows the best score and observes "OnHiscoreUpdated".
    bool init() override;
    ~MainMenuScene() override;

    /// The entry hook: the buttons grow in and the menu takes touches.
    void onEnterTransitionDidFinish() override;

    /// The buttons' actions.
    void pressedPlay(engine::Ref* sender);
    void pressedScores(engine::Ref* sender);
    void pressedOptions(engine::Ref* sender);
    void pressedStore(engine::Ref* sender);
    void pressedMoreGames(engine::Ref* sender);
    /// The scores question's answers: the score service's leaderboard or achievements.
    void pressedLeaderboard(engine::Ref* sender);
    void pressedAchievements(engine::Ref* sender);
    /// Exit animation, then onEnd().
    void leave();
    /// Replaces the menu by the run through a fade through black.
    void onEnd();
    /// Observer of "OnHiscoreUpdated" (and called once from init): shows the best score known on
    /// the device (ScoreManager::getBestKnownScore for the leaderboard: the stored best, a score
    /// still pending, the service's answer) once it is at least 1.
    void onHiscoreUpdated(engine::Ref* object);
    /// The back key: the exit question (yes quits, no and the back key keep playing); nothing
    /// once the menu is leaving for the run.
    void keyBackClicked() override;
    /// The exit question's yes: ends the director, which closes the game.
    void confirmedExit(engine::Ref* sender);

    engine::Menu* getMenu() const { return mMenu; }
    const std::vector<FMButton*>& getButtons() const { return mButtons; }
    /// The best-score label; null until a best score of at least 1 is known.
    engine::LabelTTF* getHiscoreLabel() const { return mHiscoreLabel; }
    /// The star sprites (their twinkling runs forever).
    const std::vector<engine::Sprite*>& getStars() const { return mStars; }

    MainMenuScene() = default;

private:
    void addStars(const char* frame, int count, float wavesHeight);
    FMButton* addButton(FMButton* button, const engine::Vec2& position);

    engine::Menu* mMenu = nullptr;
    engine::LabelTTF* mHiscoreLabel = nullptr;
    std::vector<FMButton*> mButtons;
    std::vector<engine::Sprite*> mStars;
    bool mObserving = false;
};
