#pragma once

#include "progression/ObjectiveNotificationCount.h"

/// A mission counting caught coins ("OnCatchCoin" with the coin) of the kinds in a mask of coin
/// types (1 normal, 2 blue, 4 red; letters never count): one each, or their credited value.
class ObjectiveCatchCoins : public ObjectiveNotificationCount {
public:
    static constexpr const char* kCatchCoinNotification = "OnCatchCoin";

    /// Counts the coins whose type shares a bit with `coinTypes`, by credited value when
    /// `useValue`, else one each.
    ObjectiveCatchCoins(int coinTypes, bool useValue);

    /// One caught coin (the notification's object); anything else is ignored.
    void onNotificationReceived(engine::Ref* object) override;

    int getCoinTypes() const { return mCoinTypes; }
    bool usesValue() const { return mUseValue; }

private:
    int mCoinTypes;
    bool mUseValue;
};
