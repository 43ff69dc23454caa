#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLetter.h"
#include "pickups/Coin.h"
#include "tests/run/TunnelFixture.h"

class TunnelCoinsTest : public TunnelFixture {
protected:
    void SetUp() override {
        TunnelFixture::SetUp();
        const engine::Rect rect =
            engine::SpriteFrameCache::getInstance().spriteFrameByName("ui_coin_normal.png")->getRect();
        mCoinW = rect.size.width / 32.0f;
        mCoinH = rect.size.height / 32.0f;
    }
    /// The world position (metres) of every coin body, in creation order.
    std::vector<b2Vec2> coinPositions() const {
        std::vector<b2Vec2> result;
        for (const auto& coin : mTunnel->getCoins()) result.push_back(coin->getBody()->GetPosition());
        return result;
    }
    void ownAllLetters() {
        for (char c : std::string("blixo")) BlixoLettersManager::getInstance()->caughtLetter(c);
    }
    /// The wall body's offset: x = 0 of the walls is the middle of the 640-point screen.
    static constexpr float kMiddle = 10.0f;

    float mCoinW = 0.0f;
    float mCoinH = 0.0f;
};

TEST_F(TunnelCoinsTest, CoinBodiesAreSmallStaticCirclesWithTheirCoinAsUserData) {
    Tunnel* tunnel = makeTunnel(1);
    ownAllLetters();
    tunnel->addCoins(b2Vec2(1.0f, -50.0f), b2Vec2(1.0f, -50.0f), 0.0f);
    ASSERT_EQ(tunnel->getCoins().size(), 1u);
    Coin* coin = tunnel->getCoins()[0].get();
    b2Body* body = coin->getBody();
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(physicsUserData<Coin>(body), coin);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1.0f + kMiddle);
    EXPECT_FLOAT_EQ(body->GetPosition().y, -50.0f);
    const b2Fixture* f = body->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetNext(), nullptr);
    ASSERT_EQ(f->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f * std::max(mCoinW, mCoinH));
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_EQ(f->GetRestitution(), 0.0f);
    EXPECT_FALSE(f->IsSensor());
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x1001);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(coin->getParent(), static_cast<engine::Node*>(tunnel->getCoinBatch()));
    EXPECT_FLOAT_EQ(coin->getPositionX(), (1.0f + kMiddle) * 32.0f);
    EXPECT_FLOAT_EQ(coin->getPositionY(), -50.0f * 32.0f);
    EXPECT_EQ(coin->getFrameIndex(), 0) << "|-1600 / 10| mod 8";
    EXPECT_FLOAT_EQ(coin->getFrameTimer(), 0.1f) << "initFrame ran";
}

TEST_F(TunnelCoinsTest, RowsHoldTheWholeCoinWidthsOfTheirInsetExtent) {
    struct Case {
        float widths;  // horizontal extent of a level segment, in coin widths
        int coins;
    };
    // Extent minus 0.6 widths at each end, minus 0.4 of margin, in whole widths.
    const Case cases[] = {{2.5f, 0}, {2.59f, 0}, {2.7f, 1}, {3.7f, 2}, {5.65f, 4}, {9.0f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        Tunnel* tunnel = makeTunnel(2);
        ownAllLetters();
        const b2Vec2 a(-4.0f, -60.0f), b(-4.0f + c.widths * mCoinW, -60.0f);
        tunnel->addCoins(a, b, 1.0f);
        std::vector<b2Vec2> coins = coinPositions();
        ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
        const float first = a.x + kMiddle + 0.6f * mCoinW;
        const float last = b.x + kMiddle - 0.6f * mCoinW;
        for (int i = 0; i < c.coins; ++i) {
            EXPECT_NEAR(coins[static_cast<std::size_t>(i)].x,
                        first + (last - first) * static_cast<float>(i) / static_cast<float>(c.coins), 1e-4f);
            EXPECT_NEAR(coins[static_cast<std::size_t>(i)].y, -60.0f + 0.6f * mCoinH, 1e-4f) << "lifted";
        }
    }
}

TEST_F(TunnelCoinsTest, SlopeRowsFollowTheSegment) {
    Tunnel* tunnel = makeTunnel(3);
    ownAllLetters();
    const b2Vec2 a(-6.0f, -80.0f), b(-1.0f, -82.0f);
    tunnel->addCoins(a, b, 1.0f);
    std::vector<b2Vec2> coins = coinPositions();
    ASSERT_GE(coins.size(), 3u);
    const b2Vec2 lift(kMiddle, 0.6f * mCoinH);
    for (const b2Vec2& p : coins) {
        const b2Vec2 q = p - lift;
        // On the segment from a to b, inside its inset ends.
        EXPECT_NEAR((q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x), 0.0f, 1e-3f);
        EXPECT_GE(q.x, a.x);
        EXPECT_LT(q.x, b.x);
    }
    EXPECT_NEAR(b2Distance(coins[0] - lift, a), 0.6f * mCoinW, 1e-4f) << "the first coin at the inset upper end";
}

TEST_F(TunnelCoinsTest, PositionsOnLiveCoinsAreDroppedNotMoved) {
    Tunnel* tunnel = makeTunnel(4);
    ownAllLetters();
    const b2Vec2 p(2.0f, -90.0f);
    tunnel->addCoins(p, p, 0.0f);
    ASSERT_EQ(tunnel->getCoins().size(), 1u);
    const float limit = std::sqrt(2.0f * 0.5f * std::max(mCoinW, mCoinH));  // d^2 <= 2 r
    struct Case {
        float dx;
        bool laid;
    };
    const Case cases[] = {{0.0f, false}, {0.5f * limit, false}, {limit - 1e-3f, false}, {limit + 1e-3f, true}};
    std::size_t expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        const b2Vec2 q(p.x, p.y - c.dx);
        tunnel->addCoins(q, q, 0.0f);
        if (c.laid) ++expected;
        ASSERT_EQ(tunnel->getCoins().size(), expected);
        EXPECT_EQ(coinPositions()[0], b2Vec2(p.x + kMiddle, p.y)) << "the first coin stays";
    }
}

TEST_F(TunnelCoinsTest, TypesAreDrawnAfterTheLetterChanceInThisOrder) {
    // Predict each coin from the same seeded draws: with all letters owned the draws are r and
    // r2; with letters missing the letter chance comes first.
    struct Case {
        bool allLetters;
        float lift;
        float redAbove, blueAbove;
    };
    const Case cases[] = {{true, 0.0f, 0.95f, 0.85f}, {true, 1.0f, 0.90f, 0.70f}, {false, 0.0f, 0.95f, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "all letters " << c.allLetters << " lift " << c.lift);
        Tunnel* tunnel = makeTunnel(5);
        BlixoLettersManager::getInstance()->reset();
        if (c.allLetters) ownAllLetters();
        for (long seed = 1; seed <= 200; ++seed) {
            srand48(seed);
            bool letter = false;
            if (!c.allLetters) letter = Utils::generateFloat(0.0f, 1.0f) < 0.012f;
            const float r = Utils::generateFloat(0.0f, 1.0f);
            const float r2 = Utils::generateFloat(0.0f, 1.0f);
            const int expected = letter             ? Coin::Letter
                                 : r > c.redAbove   ? Coin::Red
                                 : r2 > c.blueAbove ? Coin::Blue
                                                    : Coin::Normal;
            srand48(seed);
            const b2Vec2 p(0.0f, -100.0f - 2.0f * static_cast<float>(seed));
            tunnel->addCoins(p, p, c.lift);
            ASSERT_FALSE(tunnel->getCoins().empty());
            EXPECT_EQ(tunnel->getCoins().back()->getCoinType(), expected) << "seed " << seed;
        }
    }
}

TEST_F(TunnelCoinsTest, TypeShares) {
    struct Case {
        float lift;
        double red, blue;
    };
    const Case cases[] = {{1.0f, 0.10, 0.27}, {0.0f, 0.05, 0.1425}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lift);
        Tunnel* tunnel = makeTunnel(6);
        ownAllLetters();
        srand48(77);
        const int kCoins = 4000;
        for (int i = 0; i < kCoins; ++i) {
            const b2Vec2 p(0.0f, -10.0f - 2.0f * static_cast<float>(i));
            tunnel->addCoins(p, p, c.lift);
        }
        int red = 0, blue = 0;
        for (const auto& coin : tunnel->getCoins()) {
            red += coin->getCoinType() == Coin::Red;
            blue += coin->getCoinType() == Coin::Blue;
            EXPECT_NE(coin->getCoinType(), Coin::Letter);
        }
        EXPECT_NEAR(red / static_cast<double>(kCoins), c.red, 0.02);
        EXPECT_NEAR(blue / static_cast<double>(kCoins), c.blue, 0.025);
    }
}

TEST_F(TunnelCoinsTest, LettersTakeAboutOnePositionIn83AndNeverWhenAllAreOwned) {
    Tunnel* tunnel = makeTunnel(7);
    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    const std::size_t first = tunnel->getCoins().size();
    srand48(123);
    for (int i = 0; i < 4000; ++i) {
        const b2Vec2 p(0.0f, -10.0f - 2.0f * static_cast<float>(i));
        tunnel->addCoins(p, p, 0.0f);
    }
    ASSERT_EQ(tunnel->getCoins().size(), first + 4000);
    int laid = 0;
    for (std::size_t i = first; i < tunnel->getCoins().size(); ++i) {
        const engine::RefPtr<Coin>& coin = tunnel->getCoins()[i];
        if (coin->getCoinType() != Coin::Letter) continue;
        ++laid;
        auto* letter = dynamic_cast<BlixoLetter*>(coin.get());
        ASSERT_NE(letter, nullptr);
        EXPECT_GE(BlixoLettersManager::getLetterIndex(letter->getLetter()), 0);
    }
    // The same draws by hand: per position the letter chance, then either the pick of the
    // missing letter (one draw) or the two type draws.
    srand48(123);
    int predicted = 0;
    for (int i = 0; i < 4000; ++i) {
        if (Utils::generateFloat(0.0f, 1.0f) < 0.012f) {
            ++predicted;
            Utils::generateInt(0, 500);
        } else {
            Utils::generateFloat(0.0f, 1.0f);
            Utils::generateFloat(0.0f, 1.0f);
        }
    }
    EXPECT_EQ(laid, predicted);
    EXPECT_EQ(laid, 61) << "the known answer of seed 123 (48 expected on average)";

    // The letter laid is the one getMissingLetter picks at that moment: only 'x' is missing.
    makeTunnel(8);
    letters->reset();
    for (char c : std::string("blio")) letters->caughtLetter(c);
    srand48(5);
    for (int i = 0; i < 2000; ++i) {
        const b2Vec2 p(0.0f, -10.0f - 2.0f * static_cast<float>(i));
        mTunnel->addCoins(p, p, 0.0f);
    }
    int xs = 0;
    for (const auto& coin : mTunnel->getCoins()) {
        if (coin->getCoinType() == Coin::Letter) {
            EXPECT_EQ(static_cast<BlixoLetter*>(coin.get())->getLetter(), 'x');
            ++xs;
        }
    }
    EXPECT_GT(xs, 0);

    makeTunnel(9);
    ownAllLetters();
    for (int i = 0; i < 2000; ++i) {
        const b2Vec2 p(0.0f, -10.0f - 2.0f * static_cast<float>(i));
        mTunnel->addCoins(p, p, 0.0f);
    }
    for (const auto& coin : mTunnel->getCoins()) EXPECT_NE(coin->getCoinType(), Coin::Letter);
}

TEST_F(TunnelCoinsTest, LetterModeSpreadsPathCoinsAcrossTheOpenWidth) {
    Tunnel* tunnel = makeTunnel(10);
    ownAllLetters();
    tunnel->setFillWithCoins(true);
    EXPECT_TRUE(tunnel->isFillingWithCoins());
    std::size_t before = 0;
    int calls = 0;
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 300; ++i) {
        const float down = 3.0f * static_cast<float>(i);
        const b2Vec2 a(-3.0f, -20.0f - down), b(-2.0f, -21.5f - down);
        tunnel->createPathCoins(Tunnel::Left, a, b);
        ++calls;
        const std::size_t added = tunnel->getCoins().size() - before;
        EXPECT_LE(added, 4u);
        for (std::size_t k = before; k < tunnel->getCoins().size(); ++k) {
            const b2Vec2 p = tunnel->getCoins()[k]->getBody()->GetPosition();
            EXPECT_GE(p.x - kMiddle, -8.375f);
            EXPECT_LE(p.x - kMiddle, 8.375f);
            EXPECT_GE(p.y, b.y);
            EXPECT_LE(p.y, a.y);
            minX = std::min(minX, p.x - kMiddle);
            maxX = std::max(maxX, p.x - kMiddle);
        }
        before = tunnel->getCoins().size();
    }
    // Two to four per segment, minus the few that fall on a neighbour.
    EXPECT_GT(tunnel->getCoins().size(), static_cast<std::size_t>(calls) * 2);
    EXPECT_LT(minX, -7.5f);
    EXPECT_GT(maxX, 7.5f);
}

TEST_F(TunnelCoinsTest, PathCoinsHangHalfwayAcrossTheTunnel) {
    // Two straight walls 4 m apart deep down: the left one at x = -2, the right one at x = 2.
    // The distance is measured from the probe p .. p + (0.01, 0): 3.99 m from the left wall,
    // 4 m from the right one.
    struct Case {
        int side;
        float wallX;
        float coinX;
    };
    const Case cases[] = {{Tunnel::Left, -2.0f, -2.0f + 3.99f * 0.5f}, {Tunnel::Right, 2.0f, 2.0f - 4.0f * 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side == Tunnel::Left ? "left" : "right");
        Tunnel* tunnel = makeTunnel(11);
        ownAllLetters();
        TunnelParams params = TunnelParams::base();
        params.minGap = 0.0f;
        params.coinMinDepth = 1e6f;
        params.stepX = params.inwardStepX = params.outwardStepX = 0.0f;
        tunnel->setParams(params);
        tunnel->createWall(Tunnel::Left, b2Vec2(-2.0f, -300.0f), -100.0f, 100.0f, 10);
        tunnel->createWall(Tunnel::Right, b2Vec2(2.0f, -300.0f), -100.0f, 100.0f, 10);
        tunnel->setParams(TunnelParams::base());
        const std::size_t before = tunnel->getCoins().size();
        int laid = 0;
        const int kTries = 400;
        for (int i = 0; i < kTries; ++i) {
            const std::size_t count = tunnel->getCoins().size();
            tunnel->createPathCoins(c.side, b2Vec2(c.wallX, -302.0f), b2Vec2(c.wallX, -304.0f));
            if (tunnel->getCoins().size() == count) continue;
            ++laid;
            const b2Vec2 p = tunnel->getCoins().back()->getBody()->GetPosition();
            EXPECT_NEAR(p.x - kMiddle, c.coinX, 1e-4f) << "in the shaft, not in the dirt";
            EXPECT_GE(p.y, -304.0f);
            EXPECT_LE(p.y, -302.0f);
            tunnel->getCoins().back()->markForRemoval();
            tunnel->updateCoins();
        }
        EXPECT_EQ(tunnel->getCoins().size(), before);
        // 30 % of the segments get none.
        EXPECT_NEAR(laid / static_cast<double>(kTries), 0.7, 0.08);
    }
}

TEST_F(TunnelCoinsTest, TheGeneratorLaysSlopeRowsBelowTheDepthOnSteepInwardSlopes) {
    // One piece of three points whose first segment steps sideways by dx and drops by drop
    // from `top`, the second falling straight down. The first segment carries a row, lifted by
    // 0.6 coin heights, when its top lies deeper than 3.125 m, it drops at least 1 m and it
    // moves inwards by at least coinMinInward. (A step of the base 1 m holds no whole coin, so
    // that limit is tried at 3 m.)
    struct Case {
        const char* name;
        int side;
        float topY;
        float dx;  // towards +x
        float drop;
        float minInward;
        bool row;
    };
    const float base = TunnelParams::base().coinMinInward;
    const Case cases[] = {
        {"top at the depth limit", Tunnel::Left, -3.125f, 5.0f, 3.0f, base, false},
        {"top just below it", Tunnel::Left, -3.2f, 5.0f, 3.0f, base, true},
        {"drop just short", Tunnel::Left, -100.0f, 5.0f, 0.99f, base, false},
        {"drop of exactly 1 m", Tunnel::Left, -100.0f, 5.0f, 1.0f, base, true},
        {"inward step just short", Tunnel::Left, -100.0f, 2.99f, 3.0f, 3.0f, false},
        {"inward step of exactly coinMinInward", Tunnel::Left, -100.0f, 3.0f, 3.0f, 3.0f, true},
        {"outward step", Tunnel::Left, -100.0f, -5.0f, 3.0f, base, false},
        {"right wall, top at the depth limit", Tunnel::Right, -3.125f, -5.0f, 3.0f, base, false},
        {"right wall, top just below it", Tunnel::Right, -3.2f, -5.0f, 3.0f, base, true},
        {"right wall, drop of exactly 1 m", Tunnel::Right, -100.0f, -5.0f, 1.0f, base, true},
        {"right wall, inward step just short", Tunnel::Right, -100.0f, -2.99f, 3.0f, 3.0f, false},
        {"right wall, outward step", Tunnel::Right, -100.0f, 5.0f, 3.0f, base, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tunnel* tunnel = makeTunnel(20);
        ownAllLetters();
        for (const auto& coin : tunnel->getCoins()) coin->markForRemoval();
        tunnel->updateCoins();
        TunnelParams params = TunnelParams::base();
        params.minGap = 0.0f;
        params.pathCoinSkip = 1.0f;
        params.stepX = params.inwardStepX = params.outwardStepX = 100.0f;
        params.stepYMin = params.stepYMax = c.drop;
        params.inwardStepYMin = params.inwardStepYMax = c.drop;
        params.outwardStepYMin = params.outwardStepYMax = c.drop;
        params.coinMinInward = c.minInward;
        tunnel->setParams(params);
        const float x0 = c.side == Tunnel::Left ? -8.0f : 8.0f;
        const float x1 = x0 + c.dx;
        tunnel->createWall(c.side, b2Vec2(x0, c.topY), x1, x1, 3);

        const std::vector<b2Vec2> coins = coinPositions();
        if (!c.row) {
            EXPECT_TRUE(coins.empty());
            continue;
        }
        ASSERT_FALSE(coins.empty());
        const b2Vec2 a(x0 + kMiddle, c.topY), b(x1 + kMiddle, c.topY - c.drop);
        const b2Vec2 lift(0.0f, 0.6f * mCoinH);
        for (const b2Vec2& p : coins) {
            const b2Vec2 q = p - lift;
            EXPECT_NEAR(b2Cross(b - a, q - a) / b2Distance(a, b), 0.0f, 1e-4f) << "on the segment, 0.6 coin heights up";
            EXPECT_GT(q.x, std::min(a.x, b.x));
            EXPECT_LT(q.x, std::max(a.x, b.x));
        }
        EXPECT_NEAR(b2Distance(coins[0] - lift, a), 0.6f * mCoinW, 1e-4f) << "the first coin at the inset upper end";
    }
}

TEST_F(TunnelCoinsTest, CoinsAboveTheViewAreRemovedWithTheirBodies) {
    Tunnel* tunnel = makeTunnel(12);
    ownAllLetters();
    for (float y = -20.0f; y > -38.0f; y -= 3.0f) tunnel->addCoins(b2Vec2(0.0f, y), b2Vec2(0.0f, y), 0.0f);
    ASSERT_EQ(tunnel->getCoins().size(), 6u);
    const std::vector<engine::RefPtr<Coin>> coins = tunnel->getCoins();
    engine::Node* hero = engine::Node::create();
    mWorldNode->addChild(hero);
    hero->setPosition(320.0f, -1100.0f);
    coins[0]->onAttracted(hero);  // flying: culled like any other
    coins[5]->onCaught();         // caught, below the view
    auto inList = [&](const Coin* coin) {
        for (const auto& c : tunnel->getCoins()) {
            if (c.get() == coin) return true;
        }
        return false;
    };

    // The view's top at -27 m: the coins at -20, -23 and -26 m (their sprites' bottom-left
    // corners half a coin lower) are above it.
    const engine::Rect view(0.0f, -27.0f * 32.0f - 1000.0f, 640.0f, 1000.0f);
    tunnel->updateTunnel(1.0f / 60.0f, view);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool gone = i < 3;
        EXPECT_EQ(inList(coins[static_cast<std::size_t>(i)].get()), !gone);
        EXPECT_EQ(coins[static_cast<std::size_t>(i)]->getBody() == nullptr, gone);
        EXPECT_EQ(coins[static_cast<std::size_t>(i)]->getParent() == nullptr, gone);
    }
    EXPECT_FALSE(coins[5]->isMarkedForRemoval()) << "a caught coin is not culled";
    // The caught one goes when its catch effect is over.
    runFrames(20);
    tunnel->updateTunnel(1.0f / 60.0f, view);
    EXPECT_FALSE(inList(coins[5].get()));
    EXPECT_EQ(coins[5]->getBody(), nullptr);
    EXPECT_TRUE(inList(coins[4].get()));
}

TEST_F(TunnelCoinsTest, ClearReleasesTheCoinsBeforeTheWorldGoes) {
    // The run controller clears the tunnel and then deletes the world: no coin may keep a body
    // of that world, or the next coin upkeep destroys a body in freed memory.
    Tunnel* tunnel = makeTunnel(13);
    ownAllLetters();
    for (float y = -20.0f; y > -32.0f; y -= 3.0f) tunnel->addCoins(b2Vec2(0.0f, y), b2Vec2(0.0f, y), 0.0f);
    const std::vector<engine::RefPtr<Coin>> coins = tunnel->getCoins();
    ASSERT_EQ(coins.size(), 4u);
    coins[0]->markForRemoval();
    coins[1]->onCaught();
    const int bodies = mWorld->GetBodyCount();

    tunnel->clear();
    EXPECT_EQ(mWorld->GetBodyCount(), bodies - 4) << "the coin bodies left the world";
    EXPECT_TRUE(tunnel->getCoins().empty());
    for (const engine::RefPtr<Coin>& coin : coins) {
        EXPECT_EQ(coin->getBody(), nullptr);
        EXPECT_EQ(coin->getParent(), nullptr);
    }
    mWorld.reset();

    // Coin upkeep after the world is gone, with one coin marked and one whose catch ends.
    tunnel->updateCoins();
    runFrames(20);
    tunnel->updateCoins();
    tunnel->updateTunnel(1.0f / 60.0f, gameView(-30.0f));
    EXPECT_TRUE(tunnel->getCoins().empty());
}

TEST_F(TunnelCoinsTest, SeededTunnelsLayKnownCoinsAndLetters) {
    // Known answers of whole seeded tunnels grown to 400 m with every letter missing: the
    // generator, the coin rules and the draw order together. A change here changes the tunnel
    // that every seeded run (tests, bots, benchmarks) plays.
    struct Case {
        long seed;
        int coins;
        int letters;
    };
    const Case cases[] = {{1, 325, 3}, {2, 339, 1}, {3, 316, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        BlixoLettersManager::getInstance()->reset();
        makeTunnel(c.seed);
        growTo(400.0f);
        int letters = 0;
        for (const auto& coin : mTunnel->getCoins()) letters += coin->getCoinType() == Coin::Letter ? 1 : 0;
        EXPECT_EQ(static_cast<int>(mTunnel->getCoins().size()), c.coins);
        EXPECT_EQ(letters, c.letters);
    }
}

TEST_F(TunnelCoinsTest, ACaughtCoinAboveTheViewFinishesItsCatch) {
    // A coin caught just before it scrolls out is not culled: it keeps its body and sprite
    // until its 0.25 s catch effect is over, and only then leaves.
    Tunnel* tunnel = makeTunnel(14);
    ownAllLetters();
    tunnel->addCoins(b2Vec2(0.0f, -20.0f), b2Vec2(0.0f, -20.0f), 0.0f);
    const engine::RefPtr<Coin> coin = tunnel->getCoins().back();
    coin->onCaught();
    auto inList = [&] {
        for (const auto& c : tunnel->getCoins()) {
            if (c.get() == coin.get()) return true;
        }
        return false;
    };
    // The view's top at -27 m: the coin at -20 m lies above it.
    const engine::Rect view(0.0f, -27.0f * 32.0f - 1000.0f, 640.0f, 1000.0f);
    tunnel->updateTunnel(1.0f / 60.0f, view);
    int frames = 0;
    while (inList()) {
        ASSERT_LT(frames, 30) << "the catch never ended";
        EXPECT_FALSE(coin->isMarkedForRemoval());
        EXPECT_NE(coin->getBody(), nullptr);
        EXPECT_NE(coin->getParent(), nullptr);
        runFrames(1);
        tunnel->updateTunnel(1.0f / 60.0f, view);
        ++frames;
    }
    EXPECT_GE(frames, 15) << "0.25 s of catch effect";
    EXPECT_FLOAT_EQ(coin->getScale(), 5.0f);
    EXPECT_EQ(coin->getOpacity(), 0);
    EXPECT_EQ(coin->getBody(), nullptr);
    EXPECT_EQ(coin->getParent(), nullptr);
}
