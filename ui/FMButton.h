#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RGBAProtocol.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/menu/MenuItem.h"

/// The game's push button: a menu item built around one background node (usually a sprite).
///
/// Pressing shrinks the background with a short scale animation, releasing grows it back,
/// activating plays a click sound before the activation handler runs, and disabling animates to
/// the disabled scale. Besides the activation handler it reports presses and releases to two
/// further targets. Colour and opacity are handed to everything inside. While "scale sprite
/// only" is on (it is, once initialised), animations run on the background and children added to
/// the button go into the background, so icons and captions scale with it while the button's
/// own size, and with it its touch area, stays put.
class FMButton : public engine::MenuItem, public engine::RGBAProtocol {
public:
    /// Scale while pressed.
    static constexpr float kDefaultSelectedScale = 0.75f;
    /// Scale at rest.
    static constexpr float kDefaultUnselectedScale = 1.0f;
    /// Scale while disabled.
    static constexpr float kDefaultDisabledScale = 1.0f;
    /// Durations of the press, release (and re-enable) and disable animations, seconds.
    static constexpr float kDefaultSelectScaleDuration = 0.125f;
    static constexpr float kDefaultUnselectScaleDuration = 0.125f;
    static constexpr float kDefaultDisabledScaleDuration = 0.125f;
    /// Tag of the scale animation on the animated node; a new one replaces the running one.
    static constexpr int kScaleActionTag = 1;
    /// Z order of the background inside the button.
    static constexpr int kBackgroundZOrder = -1;

    /// An autoreleased button around `background` calling `selector` on `target` when activated
    /// (either may be null: no handler); null when `background` is null or already has a parent.
    static FMButton* buttonWithBackground(engine::Node* background, engine::Ref* target,
                                          engine::SEL_MenuHandler selector);

    /// Sets the activate sound (a sound-catalogue effect name; empty for none) that buttons
    /// created from now on start with.
    static void setDefaultActivateSound(const char* name);
    static void setDefaultActivateSound(const std::string& name) { setDefaultActivateSound(name.c_str()); }
    /// The activate sound new buttons start with (empty at start).
    static const std::string& getDefaultActivateSound() { return mDefaultActivateSound; }

    /// Scale factors and animation durations (seconds), plain fields.
    virtual float getSelectedScale() const { return mSelectedScale; }
    virtual void setSelectedScale(float scale) { mSelectedScale = scale; }
    virtual float getUnselectedScale() const { return mUnselectedScale; }
    virtual void setUnselectedScale(float scale) { mUnselectedScale = scale; }
    virtual float getDisabledScale() const { return mDisabledScale; }
    virtual void setDisabledScale(float scale) { mDisabledScale = scale; }
    virtual float getSelectScaleDuration() const { return mSelectScaleDuration; }
    virtual void setSelectScaleDuration(float seconds) { mSelectScaleDuration = seconds; }
    virtual float getUnselectScaleDuration() const { return mUnselectScaleDuration; }
    virtual void setUnselectScaleDuration(float seconds) { mUnselectScaleDuration = seconds; }
    virtual float getDisabledScaleDuration() const { return mDisabledScaleDuration; }
    virtual void setDisabledScaleDuration(float seconds) { mDisabledScaleDuration = seconds; }
    /// Whether animations and child operations go to the background instead of the button.
    virtual bool getScaleSpriteOnly() const { return mScaleSpriteOnly; }
    virtual void setScaleSpriteOnly(bool spriteOnly) { mScaleSpriteOnly = spriteOnly; }
    /// Called with the button when it is pressed (not retained; needs target and selector, and
    /// the button enabled).
    virtual engine::Ref* getPressTarget() const { return mPressTarget; }
    virtual void setPressTarget(engine::Ref* target) { mPressTarget = target; }
    virtual engine::SEL_MenuHandler getPressSelector() const { return mPressSelector; }
    virtual void setPressSelector(engine::SEL_MenuHandler selector) { mPressSelector = selector; }
    /// Called with the button when it is released (not retained; same conditions).
    virtual engine::Ref* getReleaseTarget() const { return mReleaseTarget; }
    virtual void setReleaseTarget(engine::Ref* target) { mReleaseTarget = target; }
    virtual engine::SEL_MenuHandler getReleaseSelector() const { return mReleaseSelector; }
    virtual void setReleaseSelector(engine::SEL_MenuHandler selector) { mReleaseSelector = selector; }
    /// Initialises the menu item with the handler, adds `background` at z order -1 as the
    /// button's sprite, switches "scale sprite only" on and takes the background's size. False
    /// when `background` is null or already has a parent.
    virtual bool initWithBackground(engine::Node* background, engine::Ref* target, engine::SEL_MenuHandler selector);

    /// Stores `opacity` (255 opaque) and sets it on the background and everything in it (without
    /// "scale sprite only": on every child of the button and everything in them).
    void setOpacity(std::uint8_t opacity) override;
    /// The opacity last set (255 at creation).
    std::uint8_t getOpacity() const override { return mOpacity; }
    /// Stores `color` and sets it as setOpacity does.
    void setColor(const engine::Color3B& color) override;
    /// The colour last set (white at creation).
    const engine::Color3B& getColor() const override { return mColor; }
    /// Does nothing: the nodes inside decide for themselves.
    void setOpacityModifyRGB(bool modify) override {}
    /// Always false.
    bool isOpacityModifyRGB() const override { return false; }
    /// The first child with `tag` of the background while "scale sprite only" is on, else of the
    /// button.
    engine::Node* getChildByTag(int tag) const override;

    /// Plays the activate sound (when there is one and the button is enabled), then runs the
    /// activation handler. The menu calls it when a touch ends on the button.
    void activate() override;
    /// Marks the button pressed, animates to the selected scale and calls the press target. The
    /// menu calls it when a touch starts on or moves onto the button.
    void selected() override;
    /// Marks the button released, animates to the unselected scale and calls the release target.
    /// The menu calls it when the touch ends, is cancelled or leaves the button.
    void unselected() override;
    /// Enables or disables the button and animates to the unselected or the disabled scale.
    void setEnabled(bool enabled) override;
    /// Sets the button's size (points) and centres the background in it.
    void setContentSize(const engine::Size& size) override;

    /// Child operations: on the background while "scale sprite only" is on, else on the button.
    /// Removing or reordering a direct child of the button (the background itself) always acts
    /// on the button.
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void reorderChild(engine::Node* child, int zOrder) override;
    /// Removes the button's own children (the background among them).
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// The background node (null before initialisation or once it was removed).
    engine::Node* getSprite() const { return mSprite.get(); }
    /// Sets this button's activate sound (a sound-catalogue effect name); null or empty: none.
    void setActivateSound(const char* name);
    void setActivateSound(const std::string& name) { setActivateSound(name.c_str()); }
    /// This button's activate sound; empty for none.
    const std::string& getActivateSound() const { return mActivateSound; }

private:
    FMButton();
    /// The background while "scale sprite only" is on and there is one, else the button.
    engine::Node* animatedNode();
    /// True while "scale sprite only" is on and there is a background.
    bool forwardsChildren() const { return mScaleSpriteOnly && mSprite; }
    /// Replaces the scale animation of the animated node with a scale to `scale` over `seconds`.
    void animateScale(float scale, float seconds);
    /// Calls `selector` on `target` with the button when both are set and the button is enabled.
    void notify(engine::Ref* target, engine::SEL_MenuHandler selector);

    static std::string mDefaultActivateSound;

    float mSelectedScale = kDefaultSelectedScale;
    float mUnselectedScale = kDefaultUnselectedScale;
    float mDisabledScale = kDefaultDisabledScale;
    float mSelectScaleDuration = kDefaultSelectScaleDuration;
    float mUnselectScaleDuration = kDefaultUnselectScaleDuration;
    float mDisabledScaleDuration = kDefaultDisabledScaleDuration;
    bool mScaleSpriteOnly = false;
    engine::Ref* mPressTarget = nullptr;
    engine::SEL_MenuHandler mPressSelector = nullptr;
    engine::Ref* mReleaseTarget = nullptr;
    engine::SEL_MenuHandler mReleaseSelector = nullptr;
    engine::RefPtr<engine::Node> mSprite;
    engine::Color3B mColor = engine::Color3B::white();
    std::uint8_t mOpacity = 255;
    std::string mActivateSound;
};
