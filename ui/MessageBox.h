#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/base/Types.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Menu;
class Scene;
}  // namespace engine

/// The game's modal dialog: a panel with an optional title, a centred text, an optional icon
/// beside the text and a row of buttons. show() pushes a scene of its own above the running one,
/// so the screen below stays drawn (dimmed by the box's shade) but frozen and without input until
/// the box is gone. It pops in with an elastic scale; any button, or the back key, runs that
/// button's callback and closes the box with a quick shrink, after which its scene is popped.
///
/// Owned by its scene once shown; each box is shown once. The callback targets are retained by
/// the box until it is destroyed, so a target may be an object that lives only for the question
/// (the rating answers). Frame-loop thread only.
class MessageBox : public engine::Layer {
public:
    /// Where an icon goes relative to the text.
    enum MessageBoxSide { kSideLeft = 0, kSideRight = 1, kSideAbove = 2, kSideBelow = 3 };

    /// One button of the row: the menu item, its callback (target retained, either may be null:
    /// the button only closes the box) and the tag the item carries while the callback runs.
    struct ButtonInfo {
        engine::RefPtr<engine::MenuItem> item;
        engine::RefPtr<engine::Ref> target;
        engine::SEL_MenuHandler selector = nullptr;
        int tag = 0;
    };

    /// The font of titles, texts and caption buttons.
    static constexpr const char* kFontName = "bradbunr.ttf";
    static constexpr float kTitleFontSize = 60.0f;
    static constexpr float kTextFontSize = 40.0f;
    /// The caption size the game's buttons use (28 for the two-button scores question).
    static constexpr float kButtonFontSize = 40.0f;
    /// Images: the panel, the title's backing, the caption buttons.
    static constexpr const char* kPanelFrame = "go_objective_slot.png";
    static constexpr const char* kTitleBackFrame = "go_shadebox.png";
    static constexpr const char* kButtonFrame = "ui_custom_button.png";
    /// The panel as a share of the window's smaller side (width, height).
    static constexpr float kPanelWidthShare = 0.9f;
    static constexpr float kPanelHeightShare = 0.6f;
    /// Title centre above the panel centre, share of the panel height; its backing's extra width
    /// (points) and height factor.
    static constexpr float kTitleRaise = 0.43f;
    static constexpr float kTitleBackExtraWidth = 20.0f;
    static constexpr float kTitleBackHeightFactor = 1.3f;
    /// Text area as shares of the panel (width, height) and its centre above the panel centre.
    static constexpr float kTextWidthShare = 0.95f;
    static constexpr float kTextHeightShare = 0.25f;
    static constexpr float kTextRaise = 0.05f;
    /// Icon below the text: how far the text moves up (share of the icon height) and where the
    /// icon's top sits (share of the text height below the text centre).
    static constexpr float kBelowTextRaise = 0.3f;
    static constexpr float kBelowIconDrop = 0.25f;
    /// Button row centre below the panel centre, share of the panel height; the gap between
    /// buttons as a share of the widest one.
    static constexpr float kButtonRowDrop = 0.45f;
    static constexpr float kButtonGapShare = 0.1f;
    /// Z orders inside the box and inside the container.
    static constexpr int kShadeZ = 0;
    static constexpr int kContainerZ = 1;
    static constexpr int kPanelZ = 1;
    static constexpr int kIconZ = 3;
    static constexpr int kTitleZ = 4;
    static constexpr int kTitleBackZ = -1;
    static constexpr int kTextZ = 5;
    static constexpr int kMenuZ = 6;
    /// Pop-in: the elastic scale (s, period), the shade's fade (s, opacity), the wait before the
    /// buttons take touches (s). Closing: the shrink and fade (s).
    static constexpr float kShowScaleTime = 0.5f;
    static constexpr float kElasticPeriod = 0.5f;
    static constexpr float kShadeFadeTime = 0.25f;
    static constexpr std::uint8_t kShadeOpacity = 127;
    static constexpr float kTouchDelay = 0.5f;
    static constexpr float kDismissTime = 0.125f;

    /// An autoreleased box with `title` as a text (empty for none), `text`, and `icon` (may be
    /// null) placed on `side` of the text with `margin` points; null on failure.
    static MessageBox* messageBoxWithText(const std::string& title, const std::string& text, engine::Node* icon,
                                          int side, float margin);
    /// The same with any node as the title (null for none).
    static MessageBox* messageBoxWithText(engine::Node* titleNode, const std::string& text, engine::Node* icon,
                                          int side, float margin);

    /// Keeps `title`; a non-empty title becomes a black TrueType label ("bradbunr.ttf", 60) for
    /// the node form.
    bool initWithText(const std::string& title, const std::string& text, engine::Node* icon, int side, float margin);
    /// Builds the box: shade, container with panel, title (over its yellow backing), icon, text
    /// and the empty button menu; the back key on. `icon` and `titleNode` may be null.
    bool initWithText(engine::Node* titleNode, const std::string& text, engine::Node* icon, int side, float margin);

    /// Appends `item` (not yet in a menu) as the next button: its node tag becomes its index, its
    /// activation goes to buttonPressed; `selector` on `target` runs with the item (tagged `tag`)
    /// when it is pressed. Returns `item`, or null when it is null.
    engine::MenuItem* addButton(engine::MenuItem* item, engine::Ref* target, engine::SEL_MenuHandler selector, int tag);
    /// Appends a stretchable "ui_custom_button.png" button around a TrueType caption of `text`
    /// in `fontName` at `fontSize` (the caption's tag is `tag`). Null when it cannot be built.
    engine::MenuItem* addButton(const std::string& text, engine::Ref* target, engine::SEL_MenuHandler selector, int tag,
                                float fontSize, const std::string& fontName);

    /// The button the back key presses (0 by default); negative: the back key does nothing.
    void setBackButtonIndex(int index) { mBackButtonIndex = index; }
    int getBackButtonIndex() const { return mBackButtonIndex; }

    /// Lays the buttons out in one row, starts the pop-in and pushes the box's own scene above
    /// the running one at the scheduler's next run. While the director is switching scenes (a
    /// pending switch or a running transition) the push waits until the switch is over, so a box
    /// asked for by a screen that is still being built comes up above that screen. Until the end
    /// of the frame the director holds new input, so the screen below takes no further tap of a
    /// double tap. A second call does nothing.
    void show();
    /// Closes the box: the buttons stop taking touches, the box shrinks and its shade fades, and
    /// 0.125 s later its scene is popped.
    void dismiss();
    /// The buttons take touches, or not.
    void enableTouches();
    void disableTouches();
    /// Pops the box's scene when it is the running one; otherwise the pop waits until it is
    /// running again (a box shown from this box's callback closes first).
    void removeScene();

    /// The activation of every button: the callback with the item's stored tag, then dismiss().
    void buttonPressed(engine::Ref* item);
    /// The back key: while the buttons take touches, presses the back button (when its index is
    /// in range).
    void keyBackClicked() override;
    /// Pops the scene here when a pop was asked for while another scene was above the box.
    void onEnterTransitionDidFinish() override;

    const std::string& getTitle() const { return mTitle; }
    const std::string& getText() const { return mText; }
    engine::Node* getContainer() const { return mContainer; }
    engine::LayerColor* getShade() const { return mShade; }
    engine::Menu* getMenu() const { return mMenu; }
    const std::vector<ButtonInfo>& getButtons() const { return mButtons; }
    const engine::Vec2& getButtonRowPosition() const { return mButtonRowPosition; }
    /// True while the buttons take touches.
    bool acceptsTouches() const;
    /// The scene show() made for the box (null before).
    engine::Scene* getBoxScene() const { return mScene; }

    MessageBox() = default;
    ~MessageBox() override;

private:
    static bool directorIsSettled();
    void pushWhenSettled(float dt);
    void pushBoxScene();

    std::string mTitle;
    std::string mText;
    engine::Node* mContainer = nullptr;
    engine::LayerColor* mShade = nullptr;
    engine::Menu* mMenu = nullptr;
    std::vector<ButtonInfo> mButtons;
    engine::Vec2 mButtonRowPosition;
    int mBackButtonIndex = 0;
    engine::Scene* mScene = nullptr;
    bool mShown = false;
    bool mWaitingToPush = false;
    bool mPopWanted = false;
};
