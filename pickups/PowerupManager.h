#pragma once

#include "engine/base/Ref.h"
#include "foundation/Singleton.h"
#include "pickups/Powerup.h"

/// The game's two powerups, indexed by their type: the head start (drilling 5000 points of fall)
/// and the magnet. A service (foundation/Singleton.h), created on first use without powerups;
/// init() builds the powerups once the save store is loaded (the configuration does it at
/// start-up) and they live until reset(). Frame-loop thread only.
class PowerupManager : public Singleton<PowerupManager> {
public:
    static constexpr int kPowerupCount = 2;
    /// Points of fall of the head start (156.25 m).
    static constexpr int kHeadStartDistance = 5000;

    /// Deletes the manager and its powerups: release() under the name the game gives it here.
    static void reset() { release(); }

    /// Creates the head start as powerup 0 and the magnet as powerup 1, their counts read from
    /// the save store (replacing any built before).
    void init();
    /// The powerup of `type` (owned by the manager), or null before init() or for an unknown
    /// type.
    Powerup* getPowerup(PowerupType type) const;
    /// The same by the type's number.
    Powerup* getPowerup(int type) const;

private:
    friend class Singleton<PowerupManager>;
    PowerupManager() = default;
    ~PowerupManager() = default;

    engine::RefPtr<Powerup> mPowerups[kPowerupCount];
};
