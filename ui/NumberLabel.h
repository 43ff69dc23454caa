#pragma once

#include <string>

#include "engine/label/LabelBMFont.h"

/// A bitmap-font label that shows a number and, when the number changes, counts to the new
/// value over a short time instead of jumping. The rate adapts to the distance still to go (the
/// rest would be covered in "max update time" seconds) but never falls below "speed" units per
/// second, so large changes end about as fast as small ones and small ones never crawl. The
/// owner drives the counting: it calls update(dt) every frame or schedules the label's update.
class NumberLabel : public engine::LabelBMFont {
public:
    /// Lowest counting rate, units per second.
    static constexpr float kDefaultSpeed = 1000.0f;
    /// Time in which the remaining distance is covered at the current rate, seconds.
    static constexpr float kDefaultMaxUpdateTime = 1.0f;
    /// Distance below which the shown number counts as arrived.
    static constexpr float kArrivedDistance = 1e-6f;
    /// The digit grouping: "," every three digits.
    static constexpr char kSeparator = ',';
    static constexpr int kGroupSize = 3;

    /// An autoreleased label showing `text` in the bitmap font `fontFile` (automatic width, left
    /// alignment, no image offset), every setting at its default; null when the font cannot be
    /// loaded. The text shows until the first refresh.
    static NumberLabel* labelWithString(const std::string& text, const std::string& fontFile);

    virtual float getSpeed() const { return mSpeed; }
    virtual void setSpeed(float speed) { mSpeed = speed; }
    virtual float getMaxUpdateTime() const { return mMaxUpdateTime; }
    virtual void setMaxUpdateTime(float seconds) { mMaxUpdateTime = seconds; }
    /// Digits grouped in threes with "," (on by default).
    virtual bool getUseSeparator() const { return mUseSeparator; }
    virtual void setUseSeparator(bool use) { mUseSeparator = use; }
    /// Jump to new values instead of counting (off by default).
    virtual bool getInstantMode() const { return mInstantMode; }
    virtual void setInstantMode(bool instant) { mInstantMode = instant; }
    /// Texts put before and after the number.
    virtual const std::string& getPrefix() const { return mPrefix; }
    virtual void setPrefix(const std::string& prefix) { mPrefix = prefix; }
    virtual const std::string& getSuffix() const { return mSuffix; }
    virtual void setSuffix(const std::string& suffix) { mSuffix = suffix; }

    /// Sets the target; with `immediately` (or in instant mode) the number shows at once,
    /// otherwise update() counts to it.
    void setNumber(float value, bool immediately);
    /// The target.
    float getNumber() const { return mNumber; }
    /// The value being shown (it may lie between whole numbers while counting).
    float getShownNumber() const { return mShownNumber; }
    /// True while the shown number and the target differ once both are truncated to integers.
    bool isUpdating() const;
    /// Shows prefix + the shown number truncated toward zero (grouped when the separator is on)
    /// + suffix.
    void refresh();
    /// One counting step of `dt` seconds toward the target, never past it; in instant mode a
    /// jump to the target when it differs.
    void update(float dt) override;

    NumberLabel() = default;

private:
    float mSpeed = kDefaultSpeed;
    float mMaxUpdateTime = kDefaultMaxUpdateTime;
    bool mUseSeparator = true;
    bool mInstantMode = false;
    std::string mPrefix;
    std::string mSuffix;
    float mNumber = 0.0f;
    float mShownNumber = 0.0f;
};
