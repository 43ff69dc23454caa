// A long random play of the real run, in-process and headless.
//
// A bot presses and releases at random moments (its own seeded generator, so the game's random
// sequence stays the game's) while the director runs frame after frame with rasterizing off.
// The length comes from BLIXO_SOAK_MINUTES (simulated minutes, default 2 so the suite stays
// fast); for the full soak run the test by hand with BLIXO_SOAK_MINUTES=30. The sanitizer build
// checks for leaks at exit; here the live wall triangles, atlas quads, bodies and nodes must stay
// bounded over the whole play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/input/TouchDispatcher.h"
#include "run/Tunnel.h"
#include "tests/run/RunFixture.h"

namespace {

constexpr int kDefaultSoakMinutes = 2;
constexpr int kFramesPerMinute = 60 * 60;
// Bounds of what a run keeps alive at any time.
constexpr int kMaxWallFixtures = Tunnel::kAtlasCapacity;
constexpr int kMaxQuadsInUse = Tunnel::kAtlasCapacity;
constexpr int kMaxBodies = 200;
constexpr int kMaxLayerChildren = 24;
constexpr int kMaxWorldNodeChildren = 8;

int soakMinutes() {
    const char* text = std::getenv("BLIXO_SOAK_MINUTES");
    const int minutes = text ? std::atoi(text) : 0;
    return minutes > 0 ? minutes : kDefaultSoakMinutes;
}

using SoakTest = RunFixture;

}  // namespace

TEST_F(SoakTest, RandomTouchesForMinutesKeepEverythingBounded) {
    Game& game = startRun();
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    std::minstd_rand bot(20240611u);
    std::uniform_int_distribution<int> holdFrames(3, 150);
    std::uniform_real_distribution<float> where(50.0f, 590.0f);

    const int frames = soakMinutes() * kFramesPerMinute;
    const int runsBefore = Game::getRunsStarted();
    bool down = false;
    int nextToggle = holdFrames(bot);
    int maxFixtures = 0, maxQuads = 0, maxBodies = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == nextToggle) {
            const engine::Vec2 at(where(bot), where(bot));
            if (down)
                touches->touchEnded(at);
            else
                touches->touchBegan(at);
            down = !down;
            nextToggle = frame + holdFrames(bot);
        }
        runFrames(1);
        ASSERT_EQ(Game::getCurrentInstance(), &game);
        const Tunnel* tunnel = game.getTunnel();
        maxFixtures = std::max(maxFixtures, tunnel->getWallFixtureCount());
        maxQuads = std::max(maxQuads, tunnel->getQuadsInUse());
        maxBodies = std::max(maxBodies, game.getWorld()->GetBodyCount());
        ASSERT_LE(static_cast<int>(game.getChildrenCount()), kMaxLayerChildren) << "frame " << frame;
        ASSERT_LE(static_cast<int>(game.getWorldNode()->getChildrenCount()), kMaxWorldNodeChildren) << "frame " << frame;
    }
    EXPECT_LE(maxFixtures, kMaxWallFixtures);
    EXPECT_LE(maxQuads, kMaxQuadsInUse);
    EXPECT_LE(maxBodies, kMaxBodies);
    EXPECT_GT(maxFixtures, 0);
    // Runs end and start again on their own: the bot is left behind sooner or later.
    EXPECT_GT(Game::getRunsStarted(), runsBefore);
    RecordProperty("runs", Game::getRunsStarted() - runsBefore);
    RecordProperty("maxWallFixtures", maxFixtures);
    RecordProperty("maxQuadsInUse", maxQuads);
}
