#pragma once

#include "screens/StoreItem.h"

/// One head start per purchase: powerup 0 of the powerup manager.
class SIHeadStart : public StoreItem {
public:
    static constexpr int kCost = 1500;
    static constexpr const char* kDescriptionKey = "store_description_drill";

    /// The article with the powerup's icon (none before the powerups are built).
    SIHeadStart();

    /// Adds one head start (saved by the powerup).
    void onBought() override;
    /// The head starts owned.
    int getCount() const override;
};
