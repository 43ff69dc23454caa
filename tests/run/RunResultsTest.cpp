// The run's result record posted at game over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pickups/GameStats.h"
#include "tests/run/HudFixture.h"

namespace {

/// Keeps the order of the run-end notifications and copies the record while it exists.
struct RunEndRecorder {
    // Both callbacks append to this one list, so it shows which notification came first. It is
    // declared before the recorders and thus exists before either can call back.
    std::vector<std::string> order;
    bool gotRecord = false;
    // No case below expects -1, so a record that never came cannot pass for a run worth nothing.
    int values[4] = {-1, -1, -1, -1};
    testsupport::NotificationRecorder priority{"OnRunEndPriority", [this](engine::Ref* object) {
                                                   order.push_back(object ? "priority with object" : "priority");
                                               }};
    testsupport::NotificationRecorder end{"OnRunEnd", [this](engine::Ref* object) {
                                              order.push_back("end");
                                              auto* stats = dynamic_cast<GameStats*>(object);
                                              gotRecord = stats != nullptr;
                                              if (!stats) return;
                                              values[0] = stats->getCoinAmount();
                                              values[1] = stats->getDistance();
                                              values[2] = stats->getCoinsScore();
                                              values[3] = stats->getDistanceScore();
                                          }};
};

using RunResultsTest = HudFixture;

}  // namespace

TEST_F(RunResultsTest, RunEndCarriesCoinsMetresAndBothScores) {
    struct ResultCase {
        const char* what;
        float fallPoints;
        int baseCoins;  // credited twice
        int coins, metres, coinsScore, distanceScore;
    };
    // At 32 points a metre, 3952 points are 123.5 m, counted as 123 whole metres, and 1722 is 123
    // * 14. The 18 base coins become 36, worth 10 each, so 360. Half a metre counts as 0 and
    // scores nothing.
    const ResultCase cases[] = {
        {"nothing", 0.0f, 0, 0, 0, 0, 0},
        {"123 m and 36 coins", 3952.0f, 18, 36, 123, 360, 1722},
        {"half a metre", 16.0f, 1, 2, 0, 20, 0},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunEndRecorder recorder;
        Game& game = startRunAfterTutorial();
        CoinManager::getInstance()->addIngameCoins(c.baseCoins);
        const engine::Vec2 start = game.getStartPoint();
        game.getHero()->setPosition(engine::Vec2(start.x, start.y - c.fallPoints));
        // Calling this directly skips the death and the glide. No frame runs before the checks, so
        // both notifications must be posted within the call.
        game.onGameOver();
        EXPECT_EQ(recorder.order, (std::vector<std::string>{"priority", "end"}));
        ASSERT_TRUE(recorder.gotRecord);
        EXPECT_EQ(recorder.values[0], c.coins);
        EXPECT_EQ(recorder.values[1], c.metres);
        EXPECT_EQ(recorder.values[2], c.coinsScore);
        EXPECT_EQ(recorder.values[3], c.distanceScore);
        // The record above still carries the coins, so it was filled before the balance went back
        // to 0.
        EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 0);
        EXPECT_TRUE(game.isRestartPending());
    }
}
