// A long random play of the real run, in-process and headless.
//
// A bot presses and releases at random moments (its own seeded generator, so the game's random
// sequence stays the game's) while the director runs frame after frame with rasterizing off.
// The length comes from BLIXO_SOAK_MINUTES (simulated minutes, default 2 so the suite stays
// fast); for the full soak run the test by hand with BLIXO_SOAK_MINUTES=30. The sanitizer build
// checks for leaks at exit; here the live wall triangles, atlas quads, bodies and nodes must stay
// bounded over the whole play.
//
// The world node holds the run's own nodes (surface art, pipe, tunnel, hero, the hero's drill
// trail) and the effects of hard hits (a puff of hit particles, the head-hit flash), one per
// hard contact and step. How many effects overlap depends on how often the bot crashes, so
// their number has no fixed bound; what must hold is that each one goes away by itself within
// its lifetime (the puff's emission plus its longest particle life, the flash's five frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "engine/input/TouchDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "run/ParticleHit.h"
#include "run/Tunnel.h"
#include "run/WorldContactListener.h"
#include "tests/run/RunFixture.h"

namespace {

constexpr int kDefaultSoakMinutes = 2;
constexpr int kFramesPerMinute = 60 * 60;
// Bounds of what a run keeps alive at any time.
constexpr int kMaxWallFixtures = Tunnel::kAtlasCapacity;
constexpr int kMaxQuadsInUse = Tunnel::kAtlasCapacity;
constexpr int kMaxBodies = 200;
constexpr int kMaxLayerChildren = 24;
// The run's own nodes in the world node: surface art, pipe, tunnel, hero, drill trail.
constexpr int kMaxRunNodes = 5;
// Longest life of a hit effect in frames, with one frame for its first update and one for its
// removal.
const int kMaxEffectFrames =
    static_cast<int>(
        std::ceil(std::max(ParticleHit::kDuration + ParticleHit::kLife + ParticleHit::kLifeVariance,
                           WorldContactListener::kFlashFrameCount* WorldContactListener::kFlashFrameDelay) *
                  60.0f)) +
    2;

/// The world node's children that are not the run's own nodes, with the frame each was first seen
/// (held, so that a freed node's address cannot come back as a new one).
class EffectAges {
public:
    /// Takes this frame's children; the run's own nodes are `runNodes`. The oldest effect's age.
    int update(const engine::Node& worldNode, const std::set<const engine::Node*>& runNodes, int frame) {
        std::map<const engine::Node*, Seen> now;
        for (engine::Node* child : worldNode.getChildren()) {
            if (runNodes.count(child)) continue;
            const auto old = mSeen.find(child);
            now.emplace(child, old != mSeen.end() ? old->second : Seen{engine::RefPtr<engine::Node>(child), frame});
        }
        mSeen.swap(now);
        mMostAtOnce = std::max(mMostAtOnce, static_cast<int>(mSeen.size()));
        int oldest = 0;
        for (const auto& entry : mSeen) oldest = std::max(oldest, frame - entry.second.firstFrame);
        return oldest;
    }
    int mostAtOnce() const { return mMostAtOnce; }

private:
    struct Seen {
        engine::RefPtr<engine::Node> node;
        int firstFrame;
    };
    std::map<const engine::Node*, Seen> mSeen;
    int mMostAtOnce = 0;
};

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
    // The surface art and the pipe stay for the layer's life; hero, tunnel and trail change
    // with every run.
    std::set<const engine::Node*> surface;
    for (engine::Node* child : game.getWorldNode()->getChildren())
        if (child != game.getHero() && child != game.getTunnel()) surface.insert(child);
    ASSERT_EQ(surface.size(), 2u);
    EffectAges effects;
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
        // The layer's nodes with the HUD's counted as its own (the HUD node itself not).
        const std::size_t layerNodes = game.getChildrenCount() - 1 + game.getHud()->getChildrenCount();
        ASSERT_LE(static_cast<int>(layerNodes), kMaxLayerChildren) << "frame " << frame;
        std::set<const engine::Node*> runNodes = surface;
        runNodes.insert(game.getHero());
        runNodes.insert(tunnel);
        if (const engine::Node* trail = game.getHero()->getDrillParticles()) runNodes.insert(trail);
        ASSERT_LE(static_cast<int>(runNodes.size()), kMaxRunNodes);
        ASSERT_LE(effects.update(*game.getWorldNode(), runNodes, frame), kMaxEffectFrames)
            << "a node in the world node outlived every hit effect, frame " << frame;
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
    RecordProperty("mostHitEffectsAtOnce", effects.mostAtOnce());
}
