#pragma once

#include "screens/PopupScreen.h"

namespace engine {
class Scene;
class Scale9Sprite;
}  // namespace engine

class MenuItemCheck;

/// The options pop-up, pushed by the main menu and by the pause screen: a panel with two check
/// boxes, sound effects and music, bound to the audio manager's mute switches (which save
/// themselves), and a close button. It pops in elastically over a dimmed screen; close and the
/// back key shrink it away and pop it. Frame-loop thread only.
class OptionsScene : public PopupScreen {
public:
    /// Images and texts.
    static constexpr const char* kPanelFrame = "go_objective_slot.png";
    static constexpr const char* kBoxFrame = "go_objective_checkbox.png";
    static constexpr const char* kMarkFrame = "go_check.png";
    static constexpr const char* kCloseFrame = "ui_custom_button.png";
    static constexpr const char* kSoundKey = "button_sound";
    static constexpr const char* kMusicKey = "button_music";
    static constexpr const char* kCloseKey = "close";
    static constexpr const char* kFontName = "bradbunr.ttf";
    static constexpr float kFontSize = 40.0f;
    /// The panel as shares of the design size (640 x 960): 384 x 336 points.
    static constexpr float kPanelWidthShare = 0.6f;
    static constexpr float kPanelHeightShare = 0.35f;
    /// Check boxes: width as a share of the panel's, height as a multiple of the mark image's;
    /// the sound box's height in the panel, the music box's step below it (item heights).
    static constexpr float kCheckWidthShare = 0.6f;
    static constexpr float kCheckHeightFactor = 1.65f;
    static constexpr float kSoundY = 0.7f;
    static constexpr float kMusicStep = 0.7f;
    /// Z orders of the dimming layer and the panel.
    static constexpr int kDimZ = 0;
    static constexpr int kPanelZ = 1;
    /// Entry: the panel grows elastically in 0.5 s (period 0.5) while the screen dims to 100 in
    /// 0.125 s. Leaving: both undo in 0.125 s.
    static constexpr float kEntryTime = 0.5f;
    static constexpr float kElasticPeriod = 0.5f;
    static constexpr float kDimTime = 0.125f;
    static constexpr std::uint8_t kDimOpacity = 100;
    static constexpr float kLeaveTime = 0.125f;
    static constexpr PopIn kPopIn{kEntryTime, kElasticPeriod, kDimTime, kDimOpacity, kLeaveTime};

    /// A new autoreleased scene holding one options screen, or null.
    static engine::Scene* scene();
    static OptionsScene* create();
    /// Builds the panel at scale 0 with the boxes checked where the switch is not muted.
    bool init() override;

    /// The entry hook (every entry): the menu takes touches, the panel pops in, the screen dims.
    void onEnterTransitionDidFinish() override;
    /// The check boxes: the switch follows the box's new state (checked = audible).
    void pressedSound(engine::Ref* sender);
    void pressedMusic(engine::Ref* sender);
    /// The close button; the back key does the same while the menu takes touches.
    void pressedBack(engine::Ref* sender);
    /// Touches off, the panel shrinks and the dimming goes; then onEnd().
    void leave() override;
    /// Pops this screen.
    void onEnd() override;

    engine::Scale9Sprite* getPanel() const { return mPanel; }
    MenuItemCheck* getSoundCheck() const { return mSoundCheck; }
    MenuItemCheck* getMusicCheck() const { return mMusicCheck; }

    OptionsScene() = default;

private:
    MenuItemCheck* createCheck(const char* captionKey, engine::SEL_MenuHandler selector, float height);

    engine::Scale9Sprite* mPanel = nullptr;
    MenuItemCheck* mSoundCheck = nullptr;
    MenuItemCheck* mMusicCheck = nullptr;
};
