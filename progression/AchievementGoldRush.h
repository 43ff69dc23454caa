#pragma once

#include <string>

#include "progression/Achievement.h"

/// Type 3: coins caught over all runs, one each ("OnCatchCoin"; letters post none). Counter key
/// "goldrush_count".
class AchievementGoldRush : public Achievement {
public:
    static constexpr const char* kCounterKey = "goldrush_count";

    AchievementGoldRush(std::string achievementId, int target);

    /// "OnCatchCoin".
    virtual void onCoinCatch(engine::Ref* object);
};
