#pragma once

#include "pickups/Powerup.h"

/// The head start: the hero drills down through the opened tunnel for a fixed fall.
class PowerupHeadStart : public Powerup {
public:
    static constexpr const char* kIconFrame = "store_drill.png";

    /// A head start of `type` that drills for `distance` points of fall.
    PowerupHeadStart(PowerupType type, int distance);

    /// Points of fall the drilling lasts.
    int getDistance() const { return mDistance; }

private:
    int mDistance;
};
