/*
 * Checks the four particle presets against a table of expected values, first as configured and
 * then while they run. Each test starts from a fixture that opens an offscreen view, sets the
 * content scale, loads the sheets and starts an empty scene, in that order. The table tests create
 * systems through the factories and only read them back, while the running tests add them to the
 * scene and advance frames. Only the count test switches to standard definition; the others use
 * the high definition view from SetUp, so requested counts are not halved there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/GameAssets.h"
#include "run/ParticleDeathPuff.h"
#include "run/ParticleDeathSparkle.h"
#include "run/ParticleDrill.h"
#include "run/ParticleHit.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemQuad;

// What one preset should look like once created. The factory sits behind a function so that a
// single loop can serve all four classes, and the name labels failures.
struct Preset {
    const char* name;
    std::function<ParticleSystemQuad*(int)> create;
    const char* frame;
    float duration;
    float gravityY;
    float life;
    float startSize;
    bool endless;
    ParticleSystem::PositionType positionType;
    int gameCount;  // the count the game creates it with
};

// The drill is the odd one out: its duration of -1 goes with the endless flag, it has no gravity,
// and its particles use the Relative position type where the others keep Free.
std::vector<Preset> presets() {
    const ParticleSystem::PositionType defaultType = ParticleSystem::PositionType::Free;
    return {
        {"death sparkle", [](int n) { return ParticleDeathSparkle::particleWithCount(n); }, "ui_sparkle.png", 0.25f,
         -800.0f, 2.0f, 28.0f, false, defaultType, 300},
        {"death puff", [](int n) { return ParticleDeathPuff::particleWithCount(n); }, "ui_puff.png", 0.25f, -800.0f,
         2.0f, 40.0f, false, defaultType, 50},
        {"hit", [](int n) { return ParticleHit::particleWithCount(n); }, "ui_puff.png", 0.125f, -300.0f, 1.0f, 10.0f,
         false, defaultType, 10},
        {"drill", [](int n) { return ParticleDrill::particleWithCount(n); }, "ui_sparkle.png", -1.0f, 0.0f, 2.0f, 28.0f,
         true, ParticleSystem::PositionType::Relative, 100},
    };
}

}  // namespace

/// A running scene on an offscreen view of the chosen definition, with the game's sheets.
class ParticlePresetsTest : public testsupport::DirectorTest {
protected:
    // Starts each test in high definition; a test that needs the other definition calls
    // useDefinition again.
    void SetUp() override {
        DirectorTest::SetUp();
        useDefinition(true);
    }
    // The GL view is closed before the base class tears down the director, the reverse of the
    // order in SetUp.
    void TearDown() override {
        testsupport::endHeadlessGL(mGL);
        DirectorTest::TearDown();
    }
    /// High definition: a 640 x 960 frame; standard: 320 x 480.
    void useDefinition(bool hd) {
        // Closes the view of an earlier call, so the definition can be switched in the middle of a
        // test. On the first call mGL is still null.
        testsupport::endHeadlessGL(mGL);
        // An ASSERT in this helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, hd ? 640 : 320, hd ? 960 : 480));
        ASSERT_EQ(GameAssets::useHD(), hd);
        engine::Director::getInstance()->setContentScaleFactor(hd ? 1.0f : 0.5f);
        ASSERT_TRUE(testsupport::loadBuiltSheets());
        // Every call replaces mScene, so a scene pointer taken before a switch must not be used
        // after it.
        mScene = testsupport::runEmptyScene();
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
    // Not owned here; it points to the scene started by the latest useDefinition call.
    engine::Scene* mScene = nullptr;
};

TEST_F(ParticlePresetsTest, StandardDefinitionHalvesTheCountRoundingHalfUp) {
    struct Case {
        int count, hd, sd;
    };
    // The odd counts pin the rounding: 3 halves to 1.5 and gives 2, and 1 halves to 0.5 and gives
    // 1, so a request for one particle does not vanish. Zero stays zero.
    const Case cases[] = {{300, 300, 150}, {50, 50, 25}, {10, 10, 5}, {100, 100, 50}, {1, 1, 1}, {3, 3, 2}, {0, 0, 0}};
    for (bool hd : {true, false}) {
        useDefinition(hd);
        for (const Preset& preset : presets()) {
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << preset.name << " count " << c.count << (hd ? " hd" : " sd"));
                ParticleSystemQuad* system = preset.create(c.count);
                ASSERT_NE(system, nullptr);
                EXPECT_EQ(system->getTotalParticles(), hd ? c.hd : c.sd);
            }
        }
    }
}

TEST_F(ParticlePresetsTest, EveryPresetSetsItsWholeTable) {
    for (const Preset& p : presets()) {
        SCOPED_TRACE(p.name);
        ParticleSystemQuad* system = p.create(p.gameCount);
        ASSERT_NE(system, nullptr);
        // Read back from the system and not taken from gameCount, so the rate check below follows
        // the count the system really has.
        const float total = static_cast<float>(system->getTotalParticles());
        EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::Gravity);
        EXPECT_EQ(system->getDuration(), p.duration);
        EXPECT_EQ(system->getGravity(), engine::Vec2(0.0f, p.gravityY));
        EXPECT_EQ(system->getLife(), p.life);
        EXPECT_EQ(system->getLifeVar(), 0.125f);
        EXPECT_EQ(system->getStartSize(), p.startSize);
        EXPECT_EQ(system->getStartSizeVar(), 5.0f);
        EXPECT_EQ(system->getEndSize(), ParticleSystem::kStartSizeEqualToEndSize);
        // A finite preset spreads its whole count over its duration: 300 / 0.25 s is 1200 per
        // second for the sparkle, 10 / 0.125 s is 80 for the hit. The drill has no duration to
        // divide by and emits half its count per second, 100 * 0.5 = 50. The rate is calculated,
        // hence the tolerant comparison where the plain settings are compared exactly.
        EXPECT_FLOAT_EQ(system->getEmissionRate(), p.endless ? total * 0.5f : total / p.duration);
        EXPECT_EQ(system->getPositionType(), p.positionType);
        EXPECT_EQ(system->getPosition(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(system->getSourcePosition(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(system->getPosVar(), engine::Vec2(10.0f, 10.0f));
        EXPECT_EQ(system->getAngle(), 90.0f);
        EXPECT_EQ(system->getAngleVar(), 180.0f);
        EXPECT_EQ(system->getSpeed(), 200.0f);
        EXPECT_EQ(system->getSpeedVar(), 50.0f);
        EXPECT_EQ(system->getRadialAccel(), 0.0f);
        EXPECT_EQ(system->getRadialAccelVar(), 0.0f);
        EXPECT_EQ(system->getTangentialAccel(), 0.0f);
        EXPECT_EQ(system->getTangentialAccelVar(), 0.0f);
        EXPECT_EQ(system->getStartColor(), engine::Color4F(1, 1, 1, 1));
        EXPECT_EQ(system->getStartColorVar(), engine::Color4F(0, 0, 0, 0));
        EXPECT_EQ(system->getEndColor(), engine::Color4F(0, 0, 0, 0));
        EXPECT_EQ(system->getEndColorVar(), engine::Color4F(0, 0, 0, 0));
        EXPECT_EQ(system->getStartSpin(), 0.0f);
        EXPECT_EQ(system->getEndSpin(), 0.0f);
        EXPECT_FALSE(system->isBlendAdditive());
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(p.frame);
        ASSERT_NE(frame, nullptr);
        // Compares pointers: the preset must draw from the sheet's shared texture, with the
        // rectangle checked next picking out its frame.
        EXPECT_EQ(system->getTexture(), frame->getTexture());
        EXPECT_EQ(system->getTextureRect(), frame->getRect());
    }
}

TEST_F(ParticlePresetsTest, FinitePresetsEmitEverythingWithinTheirDurationAndRemoveThemselves) {
    for (const Preset& p : presets()) {
        // A duration of -1 would give a negative frame count below, and an endless system never
        // finishes by itself.
        if (p.endless) continue;
        SCOPED_TRACE(p.name);
        ParticleSystemQuad* system = p.create(p.gameCount);
        system->setAutoRemoveOnFinish(true);
        system->setPosition(320.0f, 960.0f);
        mScene->addChild(system);
        // The scene drops its reference when the system removes itself. This one keeps the object
        // alive so that getParent can still be read at the end.
        engine::RefPtr<ParticleSystemQuad> keep(system);
        // The duration in frames plus two spare ones: 0.25 s gives 15 + 2 = 17, and 0.125 s gives
        // 7.5, cut to 7, + 2 = 9.
        runFrames(static_cast<int>(p.duration * 60.0f) + 2);
        // No particle can have died yet, since the shortest life is 1 - 0.125 = 0.875 s, so the
        // live count equals the number emitted. One missing particle is tolerated.
        EXPECT_GE(static_cast<int>(system->getParticleCount()), system->getTotalParticles() - 1);
        EXPECT_FALSE(system->isActive());
        // Waits out the longest possible life, including the variance of 0.125 s: for a life of 2
        // s that is 127 + 2 = 129 frames.
        runFrames(static_cast<int>((p.life + 0.125f) * 60.0f) + 2);
        EXPECT_EQ(system->getParent(), nullptr) << "removed once its last particle died";
    }
}

TEST_F(ParticlePresetsTest, DrillEmitsHalfItsCapacityPerSecondUntilStopped) {
    ParticleDrill* drill = ParticleDrill::particleWithCount(100);
    mScene->addChild(drill);
    runFrames(60);
    // One second at 50 per second, with no deaths yet because a particle lives at least 1.875 s.
    EXPECT_NEAR(static_cast<float>(drill->getParticleCount()), 50.0f, 2.0f);
    runFrames(600);
    EXPECT_TRUE(drill->isActive());
    EXPECT_LE(drill->getParticleCount(), 100u);
    // Births and deaths now balance at about 50 per second times 2 s, which is also the capacity
    // of 100. The margin down to 80 allows for the varying lives.
    EXPECT_GT(drill->getParticleCount(), 80u) << "about two seconds of particles alive";
    drill->stopSystem();
    // Three seconds exceed the longest life of 2.125 s, so the last particles die out once
    // emission has stopped.
    runFrames(3 * 60);
    EXPECT_EQ(drill->getParticleCount(), 0u);
    EXPECT_NE(drill->getParent(), nullptr) << "the drill is removed by its owner";
}
