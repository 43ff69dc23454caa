#pragma once

#include "foundation/Singleton.h"

/// The player's coin wallet (kept in the save store under "CoinAmount") and the coins credited
/// in the current run. Every coin caught in a run is credited at twice its base value.
/// A service (foundation/Singleton.h): created on first use with an empty wallet and run count, lives
/// for the process (the wallet is saved by every change); frame-loop thread only.
class CoinManager : public Singleton<CoinManager> {
public:
    /// Save key of the wallet.
    static constexpr const char* kCoinAmountKey = "CoinAmount";
    /// Factor between a coin's base value and what a run credits for it.
    static constexpr int kCoinValueFactor = 2;

    /// Reads the wallet from the save store (default 0, kept within 0 and SaveManager::kMaxCount).
    /// Called at start-up after the store is loaded.
    void init();
    /// Adds `amount` (may be negative: purchases) to the wallet, which stays within 0 and
    /// SaveManager::kMaxCount, stores and synchronizes it and posts "CoinCountChanged", also for
    /// an amount of 0. Run coins are not doubled here.
    void addCoins(int amount);
    /// The wallet.
    int getCoinAmount() const { return mCoinAmount; }
    /// Credits a caught coin of base value `value` to the run: the run count grows by 2 x value.
    void addIngameCoins(int value);
    /// The coins credited in the current run.
    int getIngameCoinAmount() const { return mIngameCoinAmount; }
    /// What a coin of base value `value` credits: 2 x value.
    int getCoinValue(int value) const { return kCoinValueFactor * value; }
    /// Starts a new run count at 0 (the wallet is untouched).
    void reset() { mIngameCoinAmount = 0; }

private:
    friend class Singleton<CoinManager>;
    CoinManager() = default;
    ~CoinManager() = default;

    int mCoinAmount = 0;
    int mIngameCoinAmount = 0;
};
