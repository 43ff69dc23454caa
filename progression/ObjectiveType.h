#pragma once

/// The 21 kinds of mission; the number is the one in the mission table, in the saved texts and
/// in the description key "objective_description_%d".
enum class ObjectiveType : int {
    CoinsWorthTotal = 0,       ///< credited value of the coins caught, across runs
    HeadBumpsTotal = 1,        ///< head bumps, across runs
    LegCoinsTotal = 2,         ///< coins caught with the legs, across runs
    HeadBumpsInRun = 3,        ///< head bumps in one run
    DropWithinTime = 4,        ///< metres fallen within a stretch of seconds of one run
    RedCoinsInRun = 5,         ///< red coins caught in one run
    DropTotal = 6,             ///< metres fallen, across runs
    RunsStarted = 7,           ///< runs started
    DropInRun = 8,             ///< metres fallen in one run
    BackCracksTotal = 9,       ///< back cracks, across runs
    BlueCoinsTotal = 10,       ///< blue coins caught, across runs
    DropWithoutHeadBump = 11,  ///< metres fallen in one run since the last head bump
    HeadCoinsTotal = 12,       ///< coins caught with the head, across runs
    ExactCoinsAtEnd = 13,      ///< a run ending with exactly so many coins
    CoinRangeAtEnd = 14,       ///< a run ending with coins within a range
    MagnetsUsed = 15,          ///< magnets used
    HeadStartsUsed = 16,       ///< head starts used
    CoinsWorthInRun = 17,      ///< credited value of the coins caught in one run
    DropWithoutCoin = 18,      ///< metres fallen in one run since the last coin caught
    BackCracksInRun = 19,      ///< back cracks in one run
    DropWithoutWall = 20,      ///< metres fallen in one run since the hero last touched a wall
};

/// Number of mission kinds (types 0 to 20).
inline constexpr int kObjectiveTypeCount = 21;
