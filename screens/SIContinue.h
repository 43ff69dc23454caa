#pragma once

#include "screens/StoreItem.h"

/// One continue per purchase.
class SIContinue : public StoreItem {
public:
    static constexpr int kCost = 6500;
    static constexpr const char* kIconFrame = "store_continue.png";
    static constexpr const char* kDescriptionKey = "store_description_continue";

    SIContinue();

    /// Adds one continue (saved, and announced with "OnContinueCountChanged").
    void onBought() override;
    /// The continues owned.
    int getCount() const override;
};
