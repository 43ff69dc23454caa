/*
 * Checks a coin's life from creation to removal. A coin spins through an eight-entry frame cycle
 * until a touch catches it, or until the magnet pulls it to the hero and the arrival catches it.
 * The catch credits the run count, posts "OnCatchCoin", plays the next sound of the set and starts
 * an effect, after which the coin reports that it has finished and can be removed. Most tests
 * drive update with chosen time steps to get exact numbers, while the catch effect needs real
 * scene frames.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "pickups/Coin.h"
#include "tests/pickups/PickupsFixture.h"

namespace {

/// The frame "<base><number>.png".
engine::SpriteFrame* frame(const std::string& base, int number) {
    return engine::SpriteFrameCache::getInstance().spriteFrameByName(base + std::to_string(number) + ".png");
}

/// Frame numbers of the spin cycle's eight entries.
constexpr int kCycle[8] = {1, 2, 3, 4, 5, 4, 3, 2};

}  // namespace

class CoinTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        mWorld = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
        mHero = engine::Node::create();
        mWorldNode->addChild(mHero);
        mRecorder.watch("OnCatchCoin");
    }
    // The coins go before the scene and the world goes last, since the bodies behind the coins
    // live in the world's memory.
    void TearDown() override {
        mCoins.clear();
        GameSceneFixture::TearDown();
        mWorld.reset();
    }

    b2Body* newBody() {
        b2BodyDef def;
        def.type = b2_staticBody;
        return mWorld->CreateBody(&def);
    }
    /// A coin of `type` at `position` (points) in the running world node.
    Coin* addCoin(int type, const engine::Vec2& position = {100.0f, 100.0f}) {
        Coin* coin = Coin::create(type, newBody());
        // The ASSERT macros of GoogleTest work only in functions that return void, so the helper
        // records the failure and returns null by hand.
        EXPECT_NE(coin, nullptr);
        if (coin == nullptr) return nullptr;
        coin->setPosition(position);
        mWorldNode->addChild(coin);
        // This reference keeps the coin alive after it has left its parent, so tests can still
        // question a removed coin.
        mCoins.emplace_back(coin);
        return coin;
    }
    // Five images give eight entries: entries 5 to 7 show images 4, 3 and 2 again, mirrored. Entry
    // 6, for instance, is image 3 with flipX set, while entry 2 is the same image unflipped.
    void expectEntry(const Coin* coin, int entry, const std::string& base) {
        EXPECT_EQ(coin->getFrameIndex(), entry);
        EXPECT_TRUE(coin->isFrameDisplayed(frame(base, kCycle[entry]))) << "entry " << entry;
        EXPECT_EQ(coin->isFlipX(), entry >= 5) << "entry " << entry;
    }

    std::unique_ptr<b2World> mWorld;
    engine::Node* mHero = nullptr;
    std::vector<engine::RefPtr<Coin>> mCoins;
    testsupport::NotificationRecorder mRecorder;
};

TEST_F(CoinTest, TypesHaveTheirFramesAndValues) {
    struct Case {
        int type;
        const char* base;
        int value;
    };
    const Case cases[] = {
        {Coin::Normal, "ui_coin_normal", 1}, {Coin::Blue, "ui_coin_blue", 2}, {Coin::Red, "ui_coin_red", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        Coin* coin = addCoin(c.type);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->getCoinType(), c.type);
        EXPECT_EQ(coin->getValue(), c.value);
        expectEntry(coin, 0, c.base);
        EXPECT_FALSE(coin->wasCaught());
        EXPECT_FALSE(coin->hasFinished());
    }
    // Letters are refused here although they have a coin type; they are made by
    // BlixoLetter::create. The cast gives all the values in the list one type, which the deduction
    // of the list needs. As create takes no body when it fails, the test destroys it.
    for (int type : {0, 3, static_cast<int>(Coin::Letter), 16}) {
        b2Body* body = newBody();
        EXPECT_EQ(Coin::create(type, body), nullptr) << "type " << type;
        mWorld->DestroyBody(body);
    }
}

TEST_F(CoinTest, InitFramePicksTheEntryFromTheHeight) {
    struct Case {
        float y;
        int entry;
    };
    // The entry is the height's absolute value divided by 10, rounded down, modulo 8. So -57 gives
    // 5, 125 gives 12 mod 8 = 4 and -1000 gives 100 mod 8 = 4. Coins at different heights thus
    // start at different points of the cycle.
    const Case cases[] = {{0.0f, 0}, {9.9f, 0}, {45.0f, 4}, {-57.0f, 5}, {125.0f, 4}, {79.0f, 7}, {-1000.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Coin* coin = addCoin(Coin::Normal, {10.0f, c.y});
        coin->initFrame();
        expectEntry(coin, c.entry, "ui_coin_normal");
        // The timer starts with the full 0.1 s that each entry lasts.
        EXPECT_FLOAT_EQ(coin->getFrameTimer(), 0.1f);
    }
}

TEST_F(CoinTest, SpinAdvancesOneEntryPerCallAndCarriesTheOverdraft) {
    Coin* coin = addCoin(Coin::Blue, {0.0f, 30.0f});
    coin->initFrame();
    expectEntry(coin, 3, "ui_coin_blue");
    coin->update(0.35f);  // a long frame: one entry only, 0.25 s overdrawn
    expectEntry(coin, 4, "ui_coin_blue");
    // 0.1 - 0.35 leaves -0.25, and the step adds 0.1, which gives -0.15. The debt is kept, so the
    // next two calls advance even with no time passing, until the timer is positive again at 0.05.
    EXPECT_NEAR(coin->getFrameTimer(), -0.15f, 1e-6f);
    coin->update(0.0f);
    expectEntry(coin, 5, "ui_coin_blue");
    EXPECT_NEAR(coin->getFrameTimer(), -0.05f, 1e-6f);
    coin->update(0.0f);
    expectEntry(coin, 6, "ui_coin_blue");
    EXPECT_NEAR(coin->getFrameTimer(), 0.05f, 1e-6f);
    // With 0.05 s left on the timer, a call with no time does not step.
    coin->update(0.0f);
    expectEntry(coin, 6, "ui_coin_blue");
    coin->update(0.05f);
    expectEntry(coin, 7, "ui_coin_blue");
    // Entry 7 is the last one, so the next step wraps round to entry 0.
    coin->update(0.1f);
    expectEntry(coin, 0, "ui_coin_blue");
}

TEST_F(CoinTest, MagnetFlightMovesAt1500PointsPerSecondAndCatchesWithin20Points) {
    Coin* coin = addCoin(Coin::Normal, {0.0f, 0.0f});
    // The hero is 500 points away in the direction (0.6, 0.8). In 0.1 s the coin covers 150
    // points, which takes it to (90, 120) and leaves 350 to go.
    mHero->setPosition(300.0f, 400.0f);
    coin->onAttracted(mHero);
    EXPECT_TRUE(coin->isAttracted());
    coin->update(0.1f);
    EXPECT_NEAR(coin->getPositionX(), 90.0f, 1e-3f);
    EXPECT_NEAR(coin->getPositionY(), 120.0f, 1e-3f);
    EXPECT_FALSE(coin->wasCaught());
    coin->update(0.2f);  // 300 points on: 50 short of the hero
    EXPECT_NEAR(coin->getPosition().distance(mHero->getPosition()), 50.0f, 1e-2f);
    EXPECT_FALSE(coin->wasCaught());
    coin->update(0.02f);  // 30 points on: 20 short, which catches
    EXPECT_NEAR(coin->getPosition().distance(mHero->getPosition()), 20.0f, 1e-2f);
    EXPECT_TRUE(coin->wasCaught());
    EXPECT_EQ(mRecorder.count(), 1);
}

TEST_F(CoinTest, MagnetFlightStopsAtTheTargetAndFollowsIt) {
    Coin* coin = addCoin(Coin::Normal, {0.0f, 0.0f});
    mHero->setPosition(0.0f, 100.0f);
    coin->onAttracted(mHero);
    coin->update(0.05f);  // 75 points: still 25 away
    EXPECT_FALSE(coin->wasCaught());
    // The hero moves while the coin is in flight. The coin is now at (0, 75), 200 points from him,
    // and a one-second step could cover 1500. The step is cut to the remaining distance, and the
    // hero's position is read afresh in each update.
    mHero->setPosition(200.0f, 75.0f);
    coin->update(1.0f);  // would pass the hero, lands on him
    EXPECT_EQ(coin->getPosition(), mHero->getPosition());
    EXPECT_TRUE(coin->wasCaught());
}

TEST_F(CoinTest, AttractedCoinIsNotCaughtByATouch) {
    Coin* coin = addCoin(Coin::Red, {0.0f, 0.0f});
    mHero->setPosition(500.0f, 0.0f);
    coin->onAttracted(mHero);
    // Once the magnet has the coin, only its arrival counts as the catch. If the touch counted as
    // well, the coin would be credited before it reached the hero.
    coin->onCaught();
    EXPECT_FALSE(coin->wasCaught());
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 0);
    // The step could cover 1500 points and the hero is 500 away, so the coin arrives and credits 2
    // * 4 = 8.
    coin->update(1.0f);
    EXPECT_TRUE(coin->wasCaught());
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 8);
}

TEST_F(CoinTest, CaughtOrMarkedCoinIgnoresTheMagnet) {
    Coin* caught = addCoin(Coin::Normal);
    caught->onCaught();
    caught->onAttracted(mHero);
    EXPECT_FALSE(caught->isAttracted());
    EXPECT_EQ(caught->getAttractor(), nullptr);

    Coin* marked = addCoin(Coin::Normal);
    // Marking finishes the coin at once, with no catch and no effect, and both the magnet and a
    // touch are ignored from then on.
    marked->markForRemoval();
    marked->onAttracted(mHero);
    EXPECT_FALSE(marked->isAttracted());
    EXPECT_TRUE(marked->hasFinished());
    marked->onCaught();
    EXPECT_FALSE(marked->wasCaught());
}

TEST_F(CoinTest, CatchCreditsPostsGrowsFadesAndThenFinishes) {
    Coin* coin = addCoin(Coin::Blue);
    coin->onCaught();
    EXPECT_TRUE(coin->wasCaught());
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 4);
    EXPECT_EQ(mRecorder.count(), 1);
    EXPECT_EQ(mRecorder.lastPayload(), coin);
    EXPECT_FALSE(coin->hasFinished()) << "the catch effect is running";
    // A second contact during the effect must change nothing, or one coin would be credited twice.
    coin->onCaught();
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 4) << "caught once only";

    runFrames(14);  // 14/60 s < 0.25 s
    EXPECT_FALSE(coin->hasFinished());
    EXPECT_GT(coin->getScale(), 1.0f);
    EXPECT_GT(coin->getOpacity(), 0);
    // 16 frames are about 0.267 s, just past the 0.25 s effect. Frame 15 falls on the boundary and
    // is not checked.
    runFrames(2);
    EXPECT_TRUE(coin->hasFinished());
    EXPECT_FLOAT_EQ(coin->getScale(), 5.0f);
    EXPECT_EQ(coin->getOpacity(), 0);
}

TEST_F(CoinTest, RemoveFromSceneDestroysTheBodyAndLeavesTheParent) {
    Coin* coin = addCoin(Coin::Normal);
    ASSERT_NE(coin->getBody(), nullptr);
    EXPECT_EQ(mWorld->GetBodyCount(), 1);
    coin->markForRemoval();
    ASSERT_TRUE(coin->hasFinished());
    // The body is destroyed through its world and the coin's pointer to it is cleared, as it would
    // dangle otherwise. The coin object itself survives only through the fixture's reference.
    coin->removeFromScene();
    EXPECT_EQ(mWorld->GetBodyCount(), 0);
    EXPECT_EQ(coin->getBody(), nullptr);
    EXPECT_EQ(coin->getParent(), nullptr);
}

TEST_F(CoinTest, SuccessiveCatchesWalkThroughTheCoinSoundSet) {
    const std::vector<std::string> set = {"coin_a.wav", "coin_b.wav", "coin_c.wav"};
    // The counter is static and keeps its value from earlier catches, so the expected order is
    // worked out from wherever it stands. From 2, the five catches play c, a, b, c, a and leave it
    // at (2 + 5) % 3 = 1.
    const int start = Coin::getCoinSoundIndex();
    ASSERT_LT(start, 3);
    for (int i = 0; i < 5; ++i) {
        addCoin(Coin::Normal)->onCaught();
        EXPECT_EQ(playedEffects(), std::vector<std::string>{set[static_cast<std::size_t>((start + i) % 3)]})
            << "catch " << i;
    }
    EXPECT_EQ(Coin::getCoinSoundIndex(), (start + 5) % 3);
}

TEST_F(CoinTest, WithoutCoinSoundsNothingPlaysAndTheCounterStaysAtZero) {
    AudioManager::end();
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The manager takes ownership of the backend, so a plain pointer is kept to read the recorded
    // calls. It is valid only while that manager holds the backend.
    RecordingAudioBackend* audio = backend.get();
    AudioManager::getInstance()->setBackend(std::move(backend));
    addCoin(Coin::Normal)->onCaught();
    addCoin(Coin::Normal)->onCaught();
    // With an empty set there is no length to wrap the counter by, so the catches must not advance
    // it.
    EXPECT_EQ(Coin::getCoinSoundIndex(), 0);
    // Neither playing nor forgetting an effect may reach the backend; other calls are allowed.
    for (const std::string& call : audio->take()) {
        EXPECT_EQ(call.find("effect.play"), std::string::npos) << call;
        EXPECT_EQ(call.find("effect.forget"), std::string::npos) << call;
    }
}
