#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Scene;
class Scale9Sprite;
}  // namespace engine

class FMButton;

/// The pop-up before a run: the two powerups that can be taken into it (the head start and the
/// coin magnet) with the number owned. Touching an owned one marks it (a green glow); touching
/// one of which none is owned opens the store on its powerups tab, and the counts are brought up
/// to date when the store closes. The ready button uses every marked powerup (head start first)
/// and closes the pop-up; the back key closes it without using anything. Pushed above the run
/// scene by the run controller; saves nothing itself. Frame-loop thread only.
class ItemPopupScene : public engine::Layer {
public:
    // Look.
    static constexpr const char* kPanelFrame = "go_objective_slot.png";
    static constexpr const char* kReadyButtonFrame = "ui_custom_button.png";
    static constexpr const char* kOwnedBadgeFrame = "store_inventory.png";
    static constexpr const char* kGlowFrame = "go_shadebox.png";
    static constexpr const char* kFont = "bradbunr.ttf";
    static constexpr const char* kPromptKey = "popup_tap_to_select";
    static constexpr const char* kReadyKey = "ready";
    static constexpr float kPromptFontSize = 50.0f;
    static constexpr float kReadyFontSize = 40.0f;
    static constexpr float kCountFontSize = 40.0f;
    static constexpr engine::Color3B kPromptColour{249, 208, 2};
    static constexpr engine::Color3B kReadyColour{255, 0, 0};
    static constexpr engine::Color3B kGlowColour{97, 221, 5};
    // Tags: the powerup buttons are kFirstItemTag + the powerup's index; inside each, the glow,
    // the owned badge and (in the badge) the count.
    static constexpr int kFirstItemTag = 300;
    static constexpr int kGlowTag = 123;
    static constexpr int kOwnedBadgeTag = 124;
    static constexpr int kCountTag = 125;
    static constexpr int kGlowZ = -1;
    static constexpr int kPromptZ = 1;
    /// The powerups offered.
    static constexpr int kItemCount = 2;
    // Timing (s).
    static constexpr float kGrowTime = 0.25f;
    static constexpr float kGrowElasticPeriod = 0.5f;
    static constexpr float kShrinkTime = 0.125f;
    static constexpr float kGlowFadeTime = 0.25f;

    /// A new scene holding a new pop-up (autoreleased), or null.
    static engine::Scene* scene();
    /// A new autoreleased pop-up, or null.
    static ItemPopupScene* create();
    /// Builds the panel (at scale 0) with the prompt, the two powerups and the ready button;
    /// enables the back key.
    bool init() override;

    /// The entry hook (after the push, and again when the store opened from here is popped):
    /// the panel grows in, the menu takes touches and the counts are brought up to date.
    void onEnterTransitionDidFinish() override;
    /// Shows each powerup's owned count.
    void refreshItemCount();
    /// A powerup button's action: marks or unmarks an owned powerup, or opens the store.
    void pressedItem(engine::Ref* sender);
    /// The ready button's action: uses every marked powerup, then leave().
    void pressedReady(engine::Ref* sender);
    /// The back key: leave() without using anything.
    void keyBackClicked() override;
    /// Closes the pop-up: touches stop, the panel shrinks away, then onEnd().
    void leave();
    /// Pops the pop-up's scene; the run goes on.
    void onEnd();

    // Read access for tests and tools.
    /// Whether powerup `index` is marked (false outside 0..1).
    bool isSelected(int index) const { return index >= 0 && index < kItemCount && mSelected[index]; }
    engine::Scale9Sprite* getPanel() const { return mPanel; }
    engine::Menu* getMenu() const { return mMenu; }
    /// The button of powerup `index`, or null.
    FMButton* getItemButton(int index) const;
    FMButton* getReadyButton() const { return mReadyButton; }

    ItemPopupScene() = default;

private:
    void addItemButton(int index, const engine::Vec2& position);

    engine::Scale9Sprite* mPanel = nullptr;
    engine::Menu* mMenu = nullptr;
    FMButton* mReadyButton = nullptr;
    bool mSelected[kItemCount] = {false, false};
    bool mLeaving = false;
};
