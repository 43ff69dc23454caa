#pragma once

#include <vector>

#include "screens/PopupScreen.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class FMButton;

/// The pause screen, pushed by the run controller above the frozen run (the pause button, the
/// back key, a focus loss): the run dimmed, a "pause" title, the current missions and three
/// buttons: resume, home and options. Resume and the back key pop it and the run goes on. Home
/// asks first; confirmed, it announces the abandoned run ("OnReturnToMainMenuFromGame"),
/// replaces the whole scene stack with a fresh main menu through a fade and saves the missions.
/// Options are pushed above it and leave it as it was. Frame-loop thread only.
class PauseScene : public PopupScreen {
public:
    /// Images and texts.
    static constexpr const char* kTitleFrame = "pause_txt_pause.png";
    static constexpr const char* kResumeFrame = "go_btn_play.png";
    static constexpr const char* kHomeFrame = "pause_btn_home.png";
    static constexpr const char* kOptionsFrame = "pause_btn_gear.png";
    static constexpr const char* kWarningFrame = "pause_txt_warning.png";
    static constexpr const char* kQuestionKey = "game_to_menu_question_text";
    static constexpr const char* kCancelKey = "button_message_cancel";
    /// Posted when the player leaves the run for the main menu.
    static constexpr const char* kReturnToMenuNotification = "OnReturnToMainMenuFromGame";
    /// The missions panel as shares of the design size (640 x 960).
    static constexpr float kMissionsWidthShare = 0.85f;
    static constexpr float kMissionsHeightShare = 0.3f;
    /// Layout (shares of the window height, and of the resume button's size for the side buttons).
    static constexpr float kResumeY = 0.6f;
    static constexpr float kSideSpacing = 0.6f;
    static constexpr float kSideDrop = 0.15f;
    static constexpr float kTitleY = 0.72f;
    static constexpr float kMissionsY = 0.4f;
    /// Where the missions go when leaving: this share of their height below the window.
    static constexpr float kMissionsHiddenShare = 0.1f;
    /// Z orders.
    static constexpr int kDimZ = 0;
    static constexpr int kMenuZ = 1;
    static constexpr int kTitleZ = 2;
    static constexpr int kMissionsZ = 3;
    /// Entry: the buttons wait 0.1 to 0.3 s and grow elastically in 0.25 s; title and missions
    /// slide in 0.125 s (ease rate 3); the run dims to 180. Leaving: everything undoes in
    /// 0.125 s.
    static constexpr float kEntryDelayMin = 0.1f;
    static constexpr float kEntryDelayMax = 0.3f;
    static constexpr float kEntryScaleTime = 0.25f;
    static constexpr float kElasticPeriod = 0.5f;
    static constexpr float kSlideTime = 0.125f;
    static constexpr float kSlideEaseRate = 3.0f;
    static constexpr std::uint8_t kDimOpacity = 180;
    static constexpr float kLeaveTime = 0.125f;
    /// The home question's back key cancels (its second button).
    static constexpr int kQuestionBackButton = 1;

    /// A new autoreleased scene holding one pause screen, or null.
    static engine::Scene* scene();
    static PauseScene* create();
    /// Builds the screen: buttons at scale 0, the title above the window, the missions below it;
    /// the menu takes no touches until the entry animation starts.
    bool init() override;

    /// The entry hook: the entry animation the first time only (not on return from the options).
    void onEnterTransitionDidFinish() override;
    /// Resume: leaves and pops the screen.
    void pressedPlay(engine::Ref* sender);
    /// Home: the question whether to leave the run (the back key cancels it).
    void pressedHome(engine::Ref* sender);
    /// The question's home button: posts "OnReturnToMainMenuFromGame", then leaves for home.
    void confirmedHome(engine::Ref* sender);
    /// Pushes the options. (The back key resumes while the menu takes touches.)
    void pressedOptions(engine::Ref* sender);
    /// Exit animation, then onEnd().
    void leave() override;
    /// Resume: pops this screen. Home: replaces the whole stack with a new main menu through a
    /// fade, then saves the missions.
    void onEnd() override;

    const std::vector<FMButton*>& getButtons() const { return mButtons; }
    engine::Sprite* getTitle() const { return mTitle; }
    /// The missions panel (null when the missions manager could not build one).
    engine::Node* getMissions() const { return mMissions; }
    /// True: leaving resumes the run; false: leaving goes home.
    bool willResume() const { return mResume; }

    PauseScene() = default;

private:
    FMButton* addButton(const char* frame, engine::SEL_MenuHandler selector, const engine::Vec2& position);

    engine::Sprite* mTitle = nullptr;
    engine::Node* mMissions = nullptr;
    std::vector<FMButton*> mButtons;
    bool mResume = true;
    bool mFirstEntry = true;
};
