#pragma once

#include <string>

#include "engine/base/Ref.h"

/// The consumables a player takes into a run; the number is also the index in PowerupManager.
enum class PowerupType : int {
    HeadStart = 0,  ///< drills the hero down through the opened tunnel
    Magnet = 1,     ///< pulls nearby coins to the hero for the whole run
};

/// One kind of powerup with the number the player owns, kept in the save store under
/// "powerup_<type>_count" (integer, default 0) and written at every change. The count stays
/// within 0 and SaveManager::kMaxCount, whatever the save holds or is added. Using one posts
/// "OnUsePowerup" with the powerup, which the run controller turns into its effect. Created by
/// PowerupManager::init and kept for the process; frame-loop thread only.
class Powerup : public engine::Ref {
public:
    /// printf format of the save key of the count, with the type's number.
    static constexpr const char* kCountKeyFormat = "powerup_%d_count";
    /// Posted by use(), with the powerup as object.
    static constexpr const char* kUseNotification = "OnUsePowerup";

    /// A powerup of `type` with no icon and the count read from the save store (which must be
    /// loaded).
    explicit Powerup(PowerupType type);
    ~Powerup() override = default;

    /// Adds `amount` to the count (within the bounds), stores it and synchronizes the save store.
    /// The store adds 1 per purchase.
    virtual void add(int amount);
    /// Takes one from the count (callers offer only owned powerups; none owned stays 0), stores
    /// and synchronizes it, then posts "OnUsePowerup" with this powerup.
    virtual void use();

    PowerupType getPowerupType() const { return mPowerupType; }
    /// How many the player owns.
    int getCount() const { return mCount; }
    /// The sprite frame name of the icon; empty for a plain Powerup.
    const std::string& getIconName() const { return mIconName; }
    /// The save key of the count of `type`.
    static std::string countKey(PowerupType type);

protected:
    std::string mIconName;

private:
    void storeCount();

    PowerupType mPowerupType;
    int mCount = 0;
};
