#pragma once

#include <vector>

#include "screens/PopupScreen.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class FMButton;
class NumberLabel;

/// The game-over screen, pushed by the run controller above the frozen run when a run ends
/// without a continue. Building it credits the run's coins to the wallet (which saves them) and
/// submits the run's score; then a light panel scales in with the wallet balance, the run's total
/// score, coins and distance, the current missions and four buttons: home, play again, scores and
/// store. After the panel has landed the numbers count up one after another: the balance, the
/// coins and the total to the coin score together, then the distance while the total goes on to
/// the full score. Play again pops the screen (the run below starts a new run); home and the back
/// key replace the whole stack with a fresh main menu. The store pushed from here keeps the
/// screen and its counting as they are. Frame-loop thread only.
class GameOverScene : public PopupScreen {
public:
    /// Images.
    static constexpr const char* kTitleFrame = "score.png";
    static constexpr const char* kWalletFrame = "store_coin_balace.png";
    static constexpr const char* kBoxFrame = "go_shadebox.png";
    static constexpr const char* kCoinFrame = "go_objective_coin.png";
    static constexpr const char* kHomeFrame = "go_btn_home.png";
    static constexpr const char* kPlayFrame = "go_btn_play.png";
    static constexpr const char* kScoresFrame = "go__btn_leader.png";
    static constexpr const char* kStoreFrame = "go_btn_store.png";
    /// The counting labels' font (through the file-name conversion), their first text, the
    /// coins' prefix and the distance's suffix.
    static constexpr const char* kFontFile = "obelixpro_regular_12.fnt";
    static constexpr const char* kStartText = "0";
    static constexpr const char* kCoinsPrefix = "=";
    static constexpr const char* kDistanceSuffix = " M";
    /// Sound and notification.
    static constexpr const char* kSound = "game_over";
    static constexpr const char* kCoinCountChangedNotification = "CoinCountChanged";
    /// The panel as shares of the design size (640 x 960): 576 x 768, its top 0.05 of the design
    /// height below the window's top.
    static constexpr float kPanelWidthShare = 0.9f;
    static constexpr float kPanelHeightShare = 0.8f;
    static constexpr float kPanelTopMargin = 0.05f;
    /// Layout shares (of the panel, or of the named element): the title's drop, the balance's
    /// place left of the wallet icon, box A below the title, the boxes' width, their height
    /// against the total label and the coin icon, boxes B and C across the panel, the coin
    /// icon's place in box B, the coins label right of it, the play button's height, the side
    /// buttons, the home button's margin, the missions' width, height and foot.
    static constexpr float kTitleDrop = 0.3f;
    static constexpr float kBalanceShift = 0.67f;
    static constexpr float kBoxADrop = 1.1f;
    static constexpr float kBoxWidthShare = 0.4f;
    static constexpr float kBoxLabelHeightFactor = 1.5f;
    static constexpr float kBoxIconHeightFactor = 1.2f;
    static constexpr float kBoxBX = 0.75f;
    static constexpr float kBoxCX = 0.25f;
    static constexpr float kCoinIconInset = 0.4f;
    static constexpr float kCoinsLabelShift = 1.1f;
    static constexpr float kPlayY = 0.55f;
    static constexpr float kSideSpacing = 0.6f;
    static constexpr float kSideDrop = 0.15f;
    static constexpr float kHomeMargin = 0.025f;
    static constexpr float kMissionsWidthShare = 0.98f;
    static constexpr float kMissionsPlayGap = 0.85f;
    static constexpr float kMissionsFoot = 0.01f;
    /// Z orders in the layer and in the panel.
    static constexpr int kDimZ = 0;
    static constexpr int kPanelZ = 1;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kMenuZ = 1;
    static constexpr int kTitleZ = 2;
    static constexpr int kWalletZ = 3;
    static constexpr int kBoxZ = 4;
    static constexpr int kLabelZ = 5;
    static constexpr int kMissionsZ = 6;
    /// Animations: the panel grows elastically in 0.5 s (period 0.5) while the run dims to 100 in
    /// 0.125 s; it shrinks in 0.125 s when leaving. The store button rocks to 2 degrees either way, 0.3 s each (ease
    /// in-out, rate 2).
    static constexpr float kEntryTime = 0.5f;
    static constexpr float kElasticPeriod = 0.5f;
    static constexpr float kDimTime = 0.125f;
    static constexpr std::uint8_t kDimOpacity = 100;
    static constexpr float kLeaveTime = 0.125f;
    static constexpr PopIn kPopIn{kEntryTime, kElasticPeriod, kDimTime, kDimOpacity, kLeaveTime};
    static constexpr float kRockAngle = 2.0f;
    static constexpr float kRockTime = 0.3f;
    static constexpr float kRockEaseRate = 2.0f;
    /// Counting: each label's count takes at most 1 s; the pauses before each stage, seconds.
    static constexpr float kCountTime = 1.0f;
    static constexpr float kStagePause = 0.25f;
    /// Rounding of the total label's target when the second part of the total starts.
    static constexpr float kTargetRounding = 0.49f;

    /// The counting stages.
    enum Stage {
        kStageGrowing = 0,      ///< the panel grows
        kStageFirstPause = 1,   ///< 0.25 s
        kStageCoins = 2,        ///< balance, coins and total (to the coin score) count
        kStageSecondPause = 3,  ///< 0.25 s
        kStageDistance = 4,     ///< distance and total (to the full score) count
        kStageDone = 5,         ///< only the balance follows the wallet
    };

    /// A new autoreleased scene holding one game-over screen for a run with `coins` credited
    /// coins, `meters` whole metres and the two scores; null when it cannot be built.
    static engine::Scene* scene(int coins, int meters, int coinScore, int distanceScore);
    static GameOverScene* create(int coins, int meters, int coinScore, int distanceScore);
    /// Credits the coins (the wallet saves and announces them), submits the total score, builds
    /// the screen (panel at scale 0, menu without touches), sets the labels' targets, schedules
    /// the counting, plays "game_over" and observes "CoinCountChanged".
    bool init(int coins, int meters, int coinScore, int distanceScore);
    ~GameOverScene() override;

    /// The entry hook (also on return from the store): the menu takes touches, the panel scales
    /// in and then calls onFinishedEnterAnimation, the run dims.
    void onEnterTransitionDidFinish() override;
    /// Starts the counting after the first landing only.
    void onFinishedEnterAnimation();
    /// Drives the counting stages; dt in seconds.
    void update(float dt) override;

    void pressedHome(engine::Ref* sender);
    void pressedPlay(engine::Ref* sender);
    void pressedScores(engine::Ref* sender);
    void pressedStore(engine::Ref* sender);
    /// The scores question's answers: the score service's leaderboard or achievements.
    void pressedLeaderboard(engine::Ref* sender);
    void pressedAchievements(engine::Ref* sender);
    /// Observer of "CoinCountChanged": the balance counts to the wallet's amount.
    void onCoinCountChanged(engine::Ref* object);
    /// Touches off, the panel shrinks and the dimming goes; then onEnd().
    void leave() override;
    /// Play again: pops this screen. Home: replaces the whole stack with a new main menu through a
    /// fade.
    void onEnd() override;

    int getStage() const { return mStage; }
    int getTotalScore() const { return mTotalScore; }
    /// True: leaving plays again; false: leaving goes home.
    bool willPlayAgain() const { return mPlayAgain; }
    engine::Node* getPanel() const { return mPanel; }
    /// The missions panel (null when the missions manager could not build one).
    engine::Node* getMissions() const { return mMissions; }
    NumberLabel* getBalanceLabel() const { return mBalanceLabel; }
    NumberLabel* getTotalLabel() const { return mTotalLabel; }
    NumberLabel* getCoinsLabel() const { return mCoinsLabel; }
    NumberLabel* getDistanceLabel() const { return mDistanceLabel; }

    GameOverScene() = default;

private:
    /// The back key, while the menu takes touches: home.
    void onBackKey() override;
    NumberLabel* addLabel(const engine::Color3B& colour);
    FMButton* addButton(const char* frame, engine::SEL_MenuHandler selector);

    engine::Node* mPanel = nullptr;
    engine::Node* mMissions = nullptr;
    NumberLabel* mBalanceLabel = nullptr;
    NumberLabel* mTotalLabel = nullptr;
    NumberLabel* mCoinsLabel = nullptr;
    NumberLabel* mDistanceLabel = nullptr;
    int mStage = kStageGrowing;
    float mStageTimer = 0.0f;
    int mTotalScore = 0;
    bool mPlayAgain = true;
    bool mObserving = false;
};
