/*
 * Completes when a run ends with a total score inside a fixed band.
 */
#include "progression/AchievementBullsEye.h"

#include "pickups/GameStats.h"
#include "progression/ClampedSum.h"

AchievementBullsEye::AchievementBullsEye(std::string achievementId, int low, int high)
    : AchievementLevel(AchievementType::BullsEye, std::move(achievementId)), mLow(low), mHigh(high) {}

void AchievementBullsEye::onLevelEnd(engine::Ref* object) {
    const auto* stats = dynamic_cast<const GameStats*>(object);
    if (isComplete() || !stats) return;
    // With a band of 1000 to 1010, 300 for coins plus 705 for distance gives 1005 and completes.
    const int score = clampedSum(stats->getCoinsScore(), stats->getDistanceScore());
    if (mLow <= score && score <= mHigh) onAchievementComplete();
}
