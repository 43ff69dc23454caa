#pragma once

#include "screens/StoreItem.h"

/// One coin magnet per purchase: powerup 1 of the powerup manager.
class SIMagnet : public StoreItem {
public:
    static constexpr int kCost = 2400;
    static constexpr const char* kDescriptionKey = "store_description_magnet";

    /// The article with the powerup's icon (none before the powerups are built).
    SIMagnet();

    /// Adds one coin magnet (saved by the powerup).
    void onBought() override;
    /// The coin magnets owned.
    int getCount() const override;
};
