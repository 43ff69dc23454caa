#pragma once

#include "pickups/Powerup.h"

/// The coin magnet: nearby coins fly to the hero for the whole run.
class PowerupMagnet : public Powerup {
public:
    static constexpr const char* kIconFrame = "store_magnet.png";

    /// The magnet, of type PowerupType::Magnet.
    PowerupMagnet();
};
