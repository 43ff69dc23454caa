/*
 * Checks particle emitters for emission counts, ageing, motion, random variance and drawing. The
 * fixture starts a scene and sets the shared random seed; a test then adds an emitter, configures
 * it and runs an exact number of frames, so counts and particle values can be worked out by hand.
 * Start values have to be set before the frame that emits, since a particle takes them on at
 * birth. A second fixture adds an offscreen GL frame and a white texture, and its tests read back
 * pixels or draw counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

using namespace engine;

namespace {

// Must match the frame step of the fixture, as the colour test turns frame counts into ages with
// it.
constexpr float kDt = 1.0f / 60.0f;

/// A running scene to put emitters in; frames advance by exactly 1/60 s.
class ParticleSystemTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // The random state is shared by all emitters, so it is reset for each test; otherwise the
        // draws would depend on which tests ran before.
        ParticleSystem::setRandomSeed(ParticleSystem::kDefaultRandomSeed);
        mScene = Scene::create();
        Director::getInstance()->runWithScene(mScene);
        // Gets the scene running first, so that the frames a test counts start with its emitter.
        runFrames(1);
    }

    /// A still emitter: particles appear at its source and stay there, white, for `life` s.
    ParticleSystemQuad* addEmitter(int total, float rate, float life, Node* parent = nullptr) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(total);
        // ASSERT_NE cannot be used here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(system, nullptr);
        system->setEmissionRate(rate);
        system->setLife(life);
        (parent ? parent : mScene)->addChild(system);
        return system;
    }

    Scene* mScene = nullptr;
};

TEST_F(ParticleSystemTest, RejectsCountsOutOfRange) {
    EXPECT_EQ(ParticleSystemQuad::create(-1), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(ParticleSystem::kMaxTotalParticles + 1), nullptr);
    // Zero is a valid count. Such an emitter is full from the start, with 0 of 0 particles, yet
    // active, because its default duration is endless.
    ParticleSystemQuad* empty = ParticleSystemQuad::create(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isFull());
    EXPECT_EQ(empty->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_TRUE(empty->isActive());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilFull) {
    // 100 particles at 400 per second living 1 s: 400/60 more each frame, capped at 100.
    ParticleSystemQuad* system = addEmitter(100, 400.0f, 1.0f);
    int frames = 0;
    // These are running totals, so each round runs only the difference from the one before. They
    // end at 59 frames, just before the first particles reach their life of 1 s.
    for (int k : {1, 3, 6, 14, 15, 30, 59}) {
        runFrames(k - frames);
        frames = k;
        // Fractions of a particle carry over between frames: 6 after one frame, 20 rather than 18
        // after three, 93 after 14, and the cap of 100 at 15.
        const auto expected = static_cast<std::size_t>(std::min(100.0, std::floor(k * 400.0 / 60.0 + 1e-9)));
        EXPECT_EQ(system->getParticleCount(), expected) << "after " << k << " frames";
        EXPECT_EQ(system->isFull(), expected == 100);
    }
}

struct SteadyCase {
    int total;
    float rate;
    float life;
};

TEST_F(ParticleSystemTest, EndlessEmitterKeepsRateTimesLifeCappedByTotal) {
    // The steady counts are 50, 60, 100 and 60. Only the third case hits its cap, since 400 per
    // second for 1 s would be 400 particles.
    const SteadyCase cases[] = {{200, 50.0f, 1.0f}, {100, 30.0f, 2.0f}, {100, 400.0f, 1.0f}, {200, 120.0f, 0.5f}};
    for (const SteadyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s x " << c.life << " s, " << c.total);
        ParticleSystemQuad* system = addEmitter(c.total, c.rate, c.life);
        const double steady = std::min(static_cast<double>(c.total), static_cast<double>(c.rate * c.life));
        // Waits half a second beyond one life, so that births and deaths balance before counting
        // starts. For a life of 2 s that is 150 frames.
        runFrames(static_cast<int>(c.life * 60.0f) + 30);
        for (int frame = 0; frame < 90; ++frame) {
            runFrames(1);
            // A birth and the matching death may fall in neighbouring frames, hence the tolerance
            // of one. ASSERT ends the test at the first bad frame instead of reporting up to 90.
            ASSERT_NEAR(static_cast<double>(system->getParticleCount()), steady, 1.0) << "frame " << frame;
        }
        EXPECT_TRUE(system->isActive());
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FiniteEmitterStopsAndRemovesItselfAfterItsLastParticle) {
    // 300 particles at total / duration for 0.25 s (15 frames), each living 0.5 s (30 frames).
    RefPtr<ParticleSystemQuad> system = addEmitter(300, 300.0f / 0.25f, 0.5f);
    system->setDuration(0.25f);
    system->setAutoRemoveOnFinish(true);
    runFrames(15);
    EXPECT_EQ(system->getParticleCount(), 300u);
    EXPECT_FALSE(system->isActive());

    // Frame 29: the first batch, born in frame 1, is 28 frames old.
    runFrames(14);
    EXPECT_EQ(system->getParticleCount(), 300u) << "no particle dies before its life";
    // Frame 32: the first batch is past its 30 frames, while the last one, born in frame 15, is
    // only 17 frames old.
    runFrames(3);
    EXPECT_LT(system->getParticleCount(), 300u) << "the first ones are gone";
    EXPECT_GT(system->getParticleCount(), 0u);
    // Frame 44: the last batch is 29 frames old, so the emitter must still be in the scene.
    runFrames(12);
    ASSERT_EQ(system->getParent(), mScene) << "the last ones still live";
    // Frame 48 leaves a few frames of slack for rounding in the summed frame times.
    runFrames(4);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(mScene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StoppedEmitterEmitsNoMoreAndResetStartsAfresh) {
    // One particle per frame and a life of 10 s, so nothing dies here and the count equals the
    // frames of emission.
    ParticleSystemQuad* system = addEmitter(100, 60.0f, 10.0f);
    runFrames(10);
    EXPECT_EQ(system->getParticleCount(), 10u);
    system->stopSystem();
    runFrames(10);
    // Stopping ends emission only; the living particles stay.
    EXPECT_EQ(system->getParticleCount(), 10u);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(mScene->getChildrenCount(), 1u) << "auto-remove is off by default";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // A reset, unlike a stop, drops the living particles at once.
    EXPECT_EQ(system->getParticleCount(), 0u);
    runFrames(5);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

// Both expectations are world positions, each read one frame after the move.
struct PositionCase {
    ParticleSystem::PositionType type;
    Vec2 afterEmitterMoved;
    Vec2 afterParentMoved;
};

// Free particles keep their place in the world, Relative ones keep it in the emitter's parent, and
// Grouped ones keep it relative to the emitter.
TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow) {
    // One still particle emitted at (100, 100); then the emitter moves by (+100, 0) inside its
    // parent, then the parent moves by (0, +50).
    const PositionCase cases[] = {
        {ParticleSystem::PositionType::Free, {100, 100}, {100, 100}},
        {ParticleSystem::PositionType::Relative, {100, 100}, {100, 150}},
        {ParticleSystem::PositionType::Grouped, {200, 100}, {200, 150}},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* parent = Node::create();
        mScene->addChild(parent);
        // With a total of 1 and a life of 100 s, the particle born in the first frame is the one
        // read throughout, and no second one can replace it.
        ParticleSystemQuad* system = addEmitter(1, 60.0f, 100.0f, parent);
        system->setPositionType(c.type);
        system->setPosition(Vec2(100.0f, 100.0f));
        runFrames(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        EXPECT_EQ(system->getParticleWorldPosition(0), Vec2(100.0f, 100.0f));

        system->setPosition(Vec2(200.0f, 100.0f));
        runFrames(1);
        EXPECT_EQ(system->getParticleWorldPosition(0), c.afterEmitterMoved);
        parent->setPosition(Vec2(0.0f, 50.0f));
        runFrames(1);
        EXPECT_EQ(system->getParticleWorldPosition(0), c.afterParentMoved);
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SizeStaysForEndSizeMinusOneAndElseGoesToTheEndSize) {
    // 1000 per second would give 16 particles in the first frame; the total of 1 leaves a single
    // particle, born in that frame.
    ParticleSystemQuad* same = addEmitter(1, 1000.0f, 1.0f);
    same->setStartSize(20.0f);
    same->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    ParticleSystemQuad* shrinking = addEmitter(1, 1000.0f, 1.0f);
    shrinking->setStartSize(20.0f);
    shrinking->setEndSize(4.0f);
    runFrames(1);
    ASSERT_EQ(same->getParticleCount(), 1u);
    ASSERT_EQ(shrinking->getParticleCount(), 1u);
    // In the frame of its birth a particle has age 0 and so still has its start size.
    EXPECT_FLOAT_EQ(shrinking->getParticle(0).size, 20.0f);
    runFrames(45);
    EXPECT_FLOAT_EQ(same->getParticle(0).size, 20.0f);
    // After 45 of 60 frames three quarters of the change are done: 20 - 16 * 0.75 = 8.
    EXPECT_NEAR(shrinking->getParticle(0).size, 20.0f + (4.0f - 20.0f) * 45.0f / 60.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, ColourRunsFromStartToEndOverTheLife) {
    const Color4F start(1.0f, 0.5f, 0.0f, 1.0f);
    const Color4F end(0.0f, 0.5f, 1.0f, 0.0f);
    ParticleSystemQuad* system = addEmitter(1, 1000.0f, 1.0f);
    system->setStartColor(start);
    system->setEndColor(end);
    runFrames(1);
    // Without this the emitter would refill its only slot when the particle dies, and the final
    // count could not be 0.
    system->stopSystem();
    int age = 0;
    for (int k : {0, 15, 30, 59}) {
        runFrames(k - age);
        age = k;
        ASSERT_EQ(system->getParticleCount(), 1u);
        const Color4F& c = system->getParticle(0).color;
        // At k = 15, t is 0.25, so red is 0.75, blue 0.25 and alpha 0.75. Green has equal ends and
        // stays at 0.5.
        const float t = static_cast<float>(k) * kDt;
        EXPECT_NEAR(c.r, start.r + (end.r - start.r) * t, 1e-4f) << k;
        EXPECT_NEAR(c.g, start.g, 1e-4f) << k;
        EXPECT_NEAR(c.b, start.b + (end.b - start.b) * t, 1e-4f) << k;
        EXPECT_NEAR(c.a, start.a + (end.a - start.a) * t, 1e-4f) << k;
    }
    // Brings the age to 61 frames, one past the life of 60.
    runFrames(2);
    EXPECT_EQ(system->getParticleCount(), 0u) << "dies when its life is over";
}

TEST_F(ParticleSystemTest, MovesUnderSpeedAngleAndGravity) {
    ParticleSystemQuad* system = addEmitter(1, 1000.0f, 10.0f);
    system->setAngle(90.0f);
    system->setSpeed(120.0f);
    system->setGravity(Vec2(30.0f, 0.0f));
    runFrames(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    runFrames(60);
    const Particle& p = system->getParticle(0);
    // One second at 120 units per second, straight up: an angle of 90 degrees points along +y.
    EXPECT_NEAR(p.position.y, 120.0f, 0.01f);
    // The exact path gives 15. Stepping by frames gives 14.75 or 15.25, depending on whether
    // position or velocity is updated first, and the tolerance of 0.6 admits both.
    EXPECT_NEAR(p.position.x, 0.5f * 30.0f, 0.02f * 15.0f + 0.3f);
    EXPECT_NEAR(p.velocity.x, 30.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, VariancesWidenValuesSymmetrically) {
    // 24000 per second is 400 in one frame, so the whole batch has age 0 when read and timeToLive
    // is still the full life.
    ParticleSystemQuad* system = addEmitter(400, 24000.0f, 2.0f);
    system->setLifeVar(0.5f);
    system->setStartSize(28.0f);
    system->setStartSizeVar(5.0f);
    system->setPosVar(Vec2(10.0f, 10.0f));
    system->setAngle(90.0f);
    system->setAngleVar(180.0f);
    system->setSpeed(200.0f);
    system->setSpeedVar(50.0f);
    runFrames(1);
    ASSERT_EQ(system->getParticleCount(), 400u);
    float minSize = 1e9f, maxSize = -1e9f, minLife = 1e9f, maxLife = -1e9f;
    int left = 0, up = 0;
    for (std::size_t i = 0; i < system->getParticleCount(); ++i) {
        const Particle& p = system->getParticle(i);
        minSize = std::min(minSize, p.size);
        maxSize = std::max(maxSize, p.size);
        minLife = std::min(minLife, p.timeToLive);
        maxLife = std::max(maxLife, p.timeToLive);
        EXPECT_LE(std::fabs(p.position.x), 10.0f);
        EXPECT_LE(std::fabs(p.position.y), 10.0f);
        const float speed = p.velocity.length();
        EXPECT_GE(speed, 150.0f - 1e-3f);
        EXPECT_LE(speed, 250.0f + 1e-3f);
        // The comparison adds 1 or 0, which counts the particles heading left.
        left += p.velocity.x < 0.0f;
        up += p.velocity.y > 0.0f;
    }
    // The outer bounds 23 and 33 must hold for each particle. The inner checks at 24 and 32 make
    // sure the draws really reach towards both ends instead of clustering around 28.
    EXPECT_GE(minSize, 23.0f);
    EXPECT_LE(maxSize, 33.0f);
    EXPECT_LT(minSize, 24.0f);
    EXPECT_GT(maxSize, 32.0f);
    EXPECT_GE(minLife, 1.5f);
    EXPECT_LE(maxLife, 2.5f);
    // Evenly spread directions send about half of 400 to the left, with a standard deviation of
    // 10, so 60 is a wide margin.
    EXPECT_NEAR(left, 200, 60) << "all directions";
    EXPECT_NEAR(up, 200, 60) << "all directions";
}

TEST_F(ParticleSystemTest, RandomDrawsAreDeterministicAndLeaveTheCLibraryAlone) {
    auto emitAndRecord = [this]() {
        // 3000 per second fills all 50 slots in the first frame; the other two frames let speed
        // and angle affect the positions.
        ParticleSystemQuad* system = addEmitter(50, 3000.0f, 1.0f);
        system->setPosVar(Vec2(30.0f, 30.0f));
        system->setSpeed(100.0f);
        system->setSpeedVar(100.0f);
        system->setAngleVar(180.0f);
        runFrames(3);
        std::vector<Vec2> positions;
        for (std::size_t i = 0; i < system->getParticleCount(); ++i)
            positions.push_back(system->getParticle(i).position);
        system->removeFromParent();
        return positions;
    };
    std::srand(1234);
    // Notes the first number after this seed, then seeds again. If emission called rand() or
    // srand(), the later comparison would normally fail.
    const int expectedNext = std::rand();
    std::srand(1234);
    ParticleSystem::setRandomSeed(99);
    const std::vector<Vec2> first = emitAndRecord();
    EXPECT_EQ(std::rand(), expectedNext);
    ParticleSystem::setRandomSeed(99);
    const std::vector<Vec2> second = emitAndRecord();
    // Guards the comparison below, as two empty lists would also be equal.
    ASSERT_EQ(first.size(), 50u);
    EXPECT_EQ(first, second);
}

/// Particle systems drawn into an offscreen frame, with a white 4 x 4 texture.
class ParticleSystemDrawTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        ParticleSystemTest::SetUp();
        // The GL context has to exist before the texture is created.
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, kWidth, kHeight));
        const std::vector<unsigned char> white(4 * 4 * 4, 255);
        mTexture = Texture2D::createWithRGBA(white.data(), 4, 4);
        ASSERT_NE(mTexture, nullptr);
    }
    void TearDown() override {
        // The fixture gives up its texture while the GL context still exists, then tears down in
        // the reverse order of SetUp.
        mTexture.reset();
        testsupport::endHeadlessGL(mGL);
        ParticleSystemTest::TearDown();
    }
    // Uses a world position directly as a pixel position and cuts off fractions. A pixel counts as
    // lit only if it is close to white in all three channels.
    bool lit(const std::vector<unsigned char>& frame, const Vec2& p) const {
        const Color4B c = mGL->pixel(frame, static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r > 200 && c.g > 200 && c.b > 200;
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    std::unique_ptr<testsupport::HeadlessGL> mGL;
    RefPtr<Texture2D> mTexture;
};

TEST_F(ParticleSystemDrawTest, AllParticlesGoOutInOneDrawCall) {
    ParticleSystemQuad* system = addEmitter(50, 3000.0f, 5.0f);
    system->setTexture(mTexture.get());
    system->setStartSize(6.0f);
    system->setPosition(Vec2(160.0f, 120.0f));
    // Keeps the centres within 60 to 260 and 40 to 200, well inside the 320 x 240 frame, so no
    // particle can drop out for being off screen.
    system->setPosVar(Vec2(100.0f, 80.0f));
    runFrames(2);
    ASSERT_EQ(system->getParticleCount(), 50u);
    Renderer& renderer = *Director::getInstance()->getRenderer();
    // Reset after the frames above, so that only the rendering below is counted.
    renderer.resetCounters();
    mGL->renderFrame();
    EXPECT_EQ(renderer.getDrawCalls(), 1u);
    EXPECT_EQ(renderer.getQuadsDrawn(), 50u);
}

TEST_F(ParticleSystemDrawTest, DrawsEachPositionTypeWhereItsParticlesAre) {
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative,
                      ParticleSystem::PositionType::Grouped}) {
        SCOPED_TRACE(static_cast<int>(type));
        Node* parent = Node::create();
        mScene->addChild(parent);
        ParticleSystemQuad* system = addEmitter(1, 60.0f, 100.0f, parent);
        system->setTexture(mTexture.get());
        system->setStartSize(10.0f);
        system->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
        system->setPositionType(type);
        system->setPosition(Vec2(60.0f, 60.0f));
        runFrames(1);
        // Both moves come after the particle's birth at (60, 60). Free stays there, Relative goes
        // to (60, 140) and Grouped to (160, 140).
        system->setPosition(Vec2(160.0f, 60.0f));
        parent->setPosition(Vec2(0.0f, 80.0f));
        runFrames(1);
        const std::vector<unsigned char> frame = mGL->renderFrame();
        const Vec2 where = system->getParticleWorldPosition(0);
        EXPECT_TRUE(lit(frame, where));
        // The quad reaches 5 to each side of its centre, so 8 to the right must be dark.
        EXPECT_FALSE(lit(frame, where + Vec2(8.0f, 0.0f)));
        // The remaining candidates must be dark too, which shows a particle drawn in the wrong
        // space or drawn twice.
        for (const Vec2& elsewhere : {Vec2(60, 60), Vec2(160, 60), Vec2(60, 140), Vec2(160, 140)}) {
            if (elsewhere != where) {
                EXPECT_FALSE(lit(frame, elsewhere)) << elsewhere.x << "," << elsewhere.y;
            }
        }
        // A particle left over from this case would light up the frame of the next one.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemDrawTest, FadesOutTowardsATransparentEndColour) {
    ParticleSystemQuad* system = addEmitter(1, 1000.0f, 1.0f);
    system->setTexture(mTexture.get());
    system->setStartSize(20.0f);
    system->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    system->setEndColor(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    system->setPosition(Vec2(100.0f, 100.0f));
    runFrames(1);
    EXPECT_EQ(mGL->pixel(mGL->renderFrame(), 100, 100).r, 255);
    // Half way: colour 0.5 at alpha 0.5 over black, 0.25 of full white.
    runFrames(30);
    EXPECT_NEAR(mGL->pixel(mGL->renderFrame(), 100, 100).r, 255 * 0.25, 8);
    runFrames(28);
    // At 58 of 60 frames colour and alpha are both down to 1/30, so their product is well below
    // one step of 255; the limit of 12 is generous.
    EXPECT_LT(mGL->pixel(mGL->renderFrame(), 100, 100).r, 12);
}

}  // namespace
