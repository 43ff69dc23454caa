#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

/// The result of one finished run, posted by the run controller as the object of "OnRunEnd".
/// The record lives on the run controller's stack only while that notification is delivered:
/// observers copy what they need and never retain it. All values start at 0.
class GameStats : public engine::Ref {
public:
    GameStats() = default;
    ~GameStats() override = default;

    /// Coins credited in the run (the run count, already doubled).
    virtual std::int32_t getCoinAmount() const { return mCoinAmount; }
    virtual void setCoinAmount(std::int32_t value) { mCoinAmount = value; }
    /// Metres fallen.
    virtual std::int32_t getDistance() const { return mDistance; }
    virtual void setDistance(std::int32_t value) { mDistance = value; }
    /// The coins' part of the score.
    virtual std::int32_t getCoinsScore() const { return mCoinsScore; }
    virtual void setCoinsScore(std::int32_t value) { mCoinsScore = value; }
    /// The distance's part of the score.
    virtual std::int32_t getDistanceScore() const { return mDistanceScore; }
    virtual void setDistanceScore(std::int32_t value) { mDistanceScore = value; }

    /// The run's score: coinsScore + distanceScore.
    std::int32_t getScore() const { return getCoinsScore() + getDistanceScore(); }

private:
    std::int32_t mCoinAmount = 0;
    std::int32_t mDistance = 0;
    std::int32_t mCoinsScore = 0;
    std::int32_t mDistanceScore = 0;
};
