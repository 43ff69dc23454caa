// The contact rules: the pair and threshold tables on their own, then real Box2D worlds with the
// ragdoll hero, a wall triangle and coins.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "pickups/BlixoLetter.h"
#include "pickups/Coin.h"
#include "run/Blixo.h"
#include "run/ParticleHit.h"
#include "run/PhysicsUtils.h"
#include "run/WorldContactListener.h"
#include "tests/pickups/PickupsFixture.h"

namespace {

using Listener = WorldContactListener;

constexpr float kPi = 3.14159265358979f;
constexpr float kStep = 1.0f / 60.0f;

// The result is the index of the coin or wall in the pair, 0 for the first fixture and 1 for the
// second, or -1 when the pair is not of that kind. Both functions are asked about each row, so
// neither may claim a pair that belongs to the other.
TEST(ContactRulesTest, PairsAreRecognisedByCategoryInFixtureOrder) {
    struct PairCase {
        std::uint16_t a, b;
        int coinSide, wallSide;
    };
    // All these categories share the lowest bit, so testing for any common bit would pair the
    // ledge with everything. The hero's parts have the bits of 0x0101 in common, and head, torso
    // and lower leg add one bit each; the coin and the wall lack 0x0100.
    const PairCase cases[] = {
        {0x1001, 0x0111, 0, -1},   // coin, hero head
        {0x0141, 0x1001, 1, -1},   // hero lower leg, coin
        {0x1001, 0x0101, 0, -1},   // coin, magnet sensor or neck
        {0x0081, 0x0121, -1, 0},   // wall, torso
        {0x0111, 0x0081, -1, 1},   // head, wall
        {0x0001, 0x0111, -1, -1},  // start ledge, head
        {0x1001, 0x0001, -1, -1},  // coin, ledge
        {0x0081, 0x1001, -1, -1},  // wall, coin
        {0x0081, 0x0081, -1, -1},  // two walls
        {0x0101, 0x0101, -1, -1},  // two hero parts
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.a << " / " << c.b);
        EXPECT_EQ(Listener::coinSideOf(c.a, c.b), c.coinSide);
        EXPECT_EQ(Listener::wallSideOf(c.a, c.b), c.wallSide);
    }
}

TEST(ContactRulesTest, CoinsAreCaughtOnceAndOnlyCoinsCountHeadAndLegCatches) {
    struct CatchCase {
        const char* what;
        bool wasCaught;
        std::uint16_t heroBits;
        int coinType;
        bool onCaught, head, leg;
    };
    // Types 1, 2 and 4 are coins and 8 is a letter. A letter is caught like a coin but counts as
    // neither a head nor a leg catch, and an earlier catch turns off all three reactions.
    const CatchCase cases[] = {
        {"head, normal coin", false, 0x0111, 1, true, true, false},
        {"lower leg, red coin", false, 0x0141, 4, true, false, true},
        {"torso, blue coin", false, 0x0121, 2, true, false, false},
        {"neck, normal coin", false, 0x0101, 1, true, false, false},
        {"head, letter", false, 0x0111, 8, true, false, false},
        {"lower leg, letter", false, 0x0141, 8, true, false, false},
        {"head, coin already caught", true, 0x0111, 1, false, false, false},
        {"lower leg, coin already caught", true, 0x0141, 2, false, false, false},
    };
    for (const CatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Listener::CoinCatchReaction r = Listener::classifyCoinCatch(c.wasCaught, c.heroBits, c.coinType);
        EXPECT_EQ(r.callOnCaught, c.onCaught);
        EXPECT_EQ(r.headCatch, c.head);
        EXPECT_EQ(r.legCatch, c.leg);
    }
}

// Both limits are strict: a bump needs more than 12 and a hard hit more than 8. A bump takes the
// place of the hard hit, and when first play, tutorial or drilling rules it out, the same impulse
// counts as a hard hit. A limp hero still bumps but posts nothing.
TEST(ContactRulesTest, HeadBumpsAndHardHitsFollowTheirThresholdsAndConditions) {
    struct WallCase {
        const char* what;
        bool head, back;
        float impulse;
        bool firstPlay, tutorial, drilling;
        Blixo::BodyState state;
        bool headBump, post, hardHit, backTest;
    };
    const Blixo::BodyState curl = Blixo::Curl;
    // Floats near 12 are about 1e-6 apart, so 12.0001f really lies above the limit and the rows on
    // either side of it test different branches.
    const WallCase cases[] = {
        {"head at exactly 12 is a hard hit", true, false, 12.0f, false, false, false, curl, false, false, true, false},
        {"head just above 12 bumps", true, false, 12.0001f, false, false, false, curl, true, true, false, false},
        {"stretched head bumps", true, false, 40.0f, false, false, false, Blixo::Stretch, true, true, false, false},
        {"limp head bumps without posting", true, false, 40.0f, false, false, false, Blixo::Idle, true, false, false,
         false},
        {"first play: hard hit instead", true, false, 12.0001f, true, false, false, curl, false, false, true, false},
        {"tutorial: hard hit instead", true, false, 40.0f, false, true, false, curl, false, false, true, false},
        {"drilling: hard hit instead", true, false, 40.0f, false, false, true, curl, false, false, true, false},
        {"first play at 8 is nothing", true, false, 8.0f, true, false, false, curl, false, false, false, false},
        {"head at 8 is nothing", true, false, 8.0f, false, false, false, curl, false, false, false, false},
        {"head just above 8", true, false, 8.0001f, false, false, false, curl, false, false, true, false},
        {"torso at 8 is nothing", false, true, 8.0f, false, false, false, curl, false, false, false, false},
        {"torso just above 8 tests the back", false, true, 8.0001f, false, false, false, curl, false, false, true,
         true},
        {"torso never bumps", false, true, 100.0f, false, false, false, curl, false, false, true, true},
        {"lower leg hard hit", false, false, 30.0f, false, false, false, Blixo::Idle, false, false, true, false},
        {"soft touch", false, false, 0.5f, false, false, false, curl, false, false, false, false},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Listener::HeroWallReaction r =
            Listener::classifyHeroWallContact(c.head, c.back, c.impulse, c.firstPlay, c.tutorial, c.drilling, c.state);
        EXPECT_EQ(r.headBump, c.headBump);
        EXPECT_EQ(r.postHeadBump, c.post);
        EXPECT_EQ(r.hardHit, c.hardHit);
        EXPECT_EQ(r.backCrackTest, c.backTest);
        // The contact point is needed for either visible reaction, and a soft touch can do without
        // it.
        EXPECT_EQ(r.needsPoint(), c.headBump || c.hardHit);
    }
}

// The test passes while the torso's direction is less than a quarter turn from the wall's normal.
// From (0, 0) to (1, -1) the upward normal is at 45 degrees; 1.5 rad further round is inside the
// limit of about 1.571 and 1.6 rad is outside.
TEST(ContactRulesTest, BackCrackComparesTheTorsoWithTheWallsUpwardNormal) {
    struct CrackCase {
        const char* what;
        b2Vec2 v0, v1;
        float torsoAngle;
        bool passes;
    };
    const float up = kPi / 2.0f;
    // At angle 0 the torso is exactly at right angles to the floor's normal, which already fails.
    // A vertical wall has no upward normal, so there the vertex order decides: from (0, 1) to (0,
    // 0) it faces left. Full turns must not matter, because a body's angle keeps counting past
    // them.
    const CrackCase cases[] = {
        {"floor, torso along the normal", {-1.0f, 0.0f}, {1.0f, 0.0f}, up, true},
        {"floor stored the other way round", {1.0f, 0.0f}, {-1.0f, 0.0f}, up, true},
        {"floor, torso a hair inside a quarter turn", {-1.0f, 0.0f}, {1.0f, 0.0f}, 0.0001f, true},
        {"floor, torso exactly a quarter turn off", {-1.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, false},
        {"floor, torso upside down", {-1.0f, 0.0f}, {1.0f, 0.0f}, -up, false},
        {"floor, torso a full turn further", {-1.0f, 0.0f}, {1.0f, 0.0f}, up + 2.0f * kPi, true},
        {"left wall sloping in, normal at 45 degrees", {0.0f, 0.0f}, {1.0f, -1.0f}, kPi / 4.0f + 1.5f, true},
        {"left wall sloping in, too far round", {0.0f, 0.0f}, {1.0f, -1.0f}, kPi / 4.0f + 1.6f, false},
        {"left wall sloping in, too far back", {0.0f, 0.0f}, {1.0f, -1.0f}, kPi / 4.0f - 1.6f, false},
        {"right wall, upper vertex second: normal at 135 degrees",
         {0.0f, -1.0f},
         {1.0f, 0.0f},
         3.0f * kPi / 4.0f,
         true},
        {"right wall, torso opposite", {0.0f, -1.0f}, {1.0f, 0.0f}, -kPi / 4.0f, false},
        {"vertical wall facing left", {0.0f, 1.0f}, {0.0f, 0.0f}, kPi, true},
    };
    for (const CrackCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Listener::passesBackCrackTest(c.v0, c.v1, c.torsoAngle), c.passes);
    }
}

// Box2D's contact normal points from fixture A to fixture B. With the wall as A it points at the
// hero, and the added half turn makes it point into the wall again, so the flash looks the same in
// either order: (0, 1) gives 90 degrees, or 270 when the wall is first.
TEST(ContactRulesTest, FlashTurnsWithTheNormalAndHalfRoundWhenTheWallIsFirst) {
    struct FlashCase {
        b2Vec2 normal;
        bool wallIsA;
        float degrees;
    };
    const FlashCase cases[] = {
        {{0.0f, 1.0f}, false, 90.0f}, {{0.0f, 1.0f}, true, 270.0f},   {{1.0f, 0.0f}, false, 0.0f},
        {{1.0f, 0.0f}, true, 180.0f}, {{-1.0f, 0.0f}, false, 180.0f}, {{0.0f, -1.0f}, true, 90.0f},
    };
    for (const FlashCase& c : cases) EXPECT_NEAR(Listener::flashRotation(c.normal, c.wallIsA), c.degrees, 1e-3f);
}

/// A catalogue with the hard hit's moan set ("moan_a", "moan_b") besides the collectibles'.
std::string moanCatalogue() {
    return collectiblesCatalogue(2, {"moan_a", "moan_b"}, {{"moan", {"moan_a", "moan_b"}}});
}

/// A real world with the listener installed, inside the running scene of GameSceneFixture: the
/// hero node and coins live in its world node.
class ContactWorldTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        useCatalogueText(moanCatalogue());
        mWorld = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
        // The world keeps only a plain pointer to the listener, which therefore has to outlive it;
        // TearDown destroys the world while the fixture's members still exist.
        mWorld->SetContactListener(&mListener);
        for (const char* name :
             {"OnTouchGround", "OnHeadBump", "OnBackCrack", "OnHeadCatchCoin", "OnLegCatchCoin", "OnCatchCoin"}) {
            auto recorder = engine::RefPtr<testsupport::NotificationRecorder>(new testsupport::NotificationRecorder());
            // The smart pointer holds its own reference, so the one from new is given up here and
            // clearing the vector is enough to free the recorder.
            recorder->release();
            recorder->watch(name);
            mRecorders.emplace_back(name, recorder);
        }
    }
    // The hero and the coins refer to bodies of the world, so they leave the scene before the
    // world is destroyed, and the base fixture takes down the scene last.
    void TearDown() override {
        mRecorders.clear();
        if (mHero) mHero->removeFromParentAndCleanup(true);
        mHero = nullptr;
        for (Coin* coin : mCoins) coin->removeFromParentAndCleanup(true);
        mCoins.clear();
        mWorld.reset();
        GameSceneFixture::TearDown();
    }

    // Returns -1 for a name that is not recorded, so a misspelt name fails a check for zero
    // instead of passing it.
    int posted(const std::string& name) const {
        for (const auto& entry : mRecorders)
            if (entry.first == name) return entry.second->count();
        return -1;
    }

    /// A hero in the world node whose pelvis sits at `pelvis` (metres), turned by `turn` radians
    /// about the pelvis (-pi/2: head down), every part moving at `velocity` (m/s).
    Blixo* addHero(const b2Vec2& pelvis, float turn, const b2Vec2& velocity) {
        Blixo* hero = Blixo::create(mWorld.get());
        mWorldNode->addChild(hero, 2);
        mHero = hero;
        hero->setPosition(engine::Vec2(pelvis.x * 32.0f, pelvis.y * 32.0f));
        const b2Rot rotation(turn);
        // Read after the hero is placed and before any body is turned, so that all parts turn
        // about the same point.
        const b2Vec2 centre = hero->getBody(Blixo::Pelvis)->GetPosition();
        for (int part = 0; part < Blixo::kPartCount; ++part) {
            b2Body* body = hero->getBody(part);
            // Position and angle turn together, which keeps the parts in the same pose relative to
            // each other and gives the joints nothing to pull straight. With a turn of -pi/2 a
            // part 1 m to the right of the pelvis ends up 1 m below it.
            body->SetTransform(centre + b2Mul(rotation, body->GetPosition() - centre), body->GetAngle() + turn);
            body->SetLinearVelocity(velocity);
        }
        return hero;
    }

    /// A static wall triangle (category 0x0081) with vertices in this order (metres,
    /// counter-clockwise as the tunnel's).
    b2Fixture* addWallTriangle(const b2Vec2& v0, const b2Vec2& v1, const b2Vec2& v2) {
        b2BodyDef def;
        b2Body* body = mWorld->CreateBody(&def);
        const b2Vec2 vertices[3] = {v0, v1, v2};
        b2PolygonShape shape;
        // b2PolygonShape::Set may reorder the vertices, but the back test takes the wall's surface
        // from the first two, so the given order has to be kept.
        EXPECT_TRUE(setPolygonKeepingOrder(shape, vertices, 3));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 3.1f;
        fixture.filter.categoryBits = 0x0081;
        return body->CreateFixture(&fixture);
    }

    /// A coin (or, with `letter`, that letter) on its own static body at `at` (metres).
    Coin* addCoin(const b2Vec2& at, int type, char letter = 0) {
        b2BodyDef def;
        def.position = at;
        b2Body* body = mWorld->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        // The fixture is solid and not a sensor, so it is the listener that has to let the hero
        // pass through the coin.
        fixture.filter.categoryBits = 0x1001;
        body->CreateFixture(&fixture);
        // With a letter the type argument is not used. The 'letter' default of 0 selects a plain
        // coin.
        Coin* coin = letter ? BlixoLetter::create(letter, body) : Coin::create(type, body);
        EXPECT_NE(coin, nullptr);
        coin->setPosition(engine::Vec2(at.x * 32.0f, at.y * 32.0f));
        mWorldNode->addChild(coin, 1);
        // The link from the body back to the coin is how a contact finds its coin, so it must be
        // set before the world is stepped.
        setPhysicsUserData(body, coin);
        mCoins.push_back(coin);
        return coin;
    }

    void step(int n) {
        for (int i = 0; i < n; ++i) mWorld->Step(kStep, 8, 1);
    }
    /// Steps until `name` was posted or `limit` steps have passed; true when it was.
    bool stepUntil(const char* name, int limit) {
        // Stops at the first post, which lets a test look at the state before other parts of the
        // body land and add their own reactions.
        for (int i = 0; i < limit && posted(name) == 0; ++i) mWorld->Step(kStep, 8, 1);
        return posted(name) > 0;
    }

    /// The world node's children of `kind` that sit one above the hero.
    template <class T>
    int countAboveHero() const {
        // Effects are placed one above the hero in z order. The hero himself and the coins are
        // left out, so a general T does not count them.
        int n = 0;
        for (engine::Node* child : mWorldNode->getChildren())
            if (dynamic_cast<T*>(child) && !dynamic_cast<Blixo*>(child) && !dynamic_cast<Coin*>(child) &&
                child->getZOrder() == mHero->getZOrder() + 1)
                ++n;
        return n;
    }
    int flashes() const {
        // A flash has no type of its own; it is known as a sprite one above the hero, scaled to 2,
        // that is not a coin.
        int n = 0;
        for (engine::Node* child : mWorldNode->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && !dynamic_cast<Coin*>(child) && child->getZOrder() == mHero->getZOrder() + 1 &&
                child->getScaleX() == 2.0f)
                ++n;
        }
        return n;
    }
    bool moaned() {
        // The moan set has two effects and either may be played, so only the start of the name is
        // compared.
        for (const std::string& effect : playedEffects())
            if (effect.rfind("moan_", 0) == 0) return true;
        return false;
    }

    std::unique_ptr<b2World> mWorld;
    WorldContactListener mListener;
    Blixo* mHero = nullptr;
    std::vector<Coin*> mCoins;
    std::vector<std::pair<std::string, engine::RefPtr<testsupport::NotificationRecorder>>> mRecorders;
};

}  // namespace

TEST_F(ContactWorldTest, HeroDroppedHeadFirstOntoAWallBumpsHisHead) {
    // The first two vertices are the top of the floor, a level edge at y = 0 from x = 6 to x = -6;
    // the third lies 0.1 m below it, which makes the order counter-clockwise.
    addWallTriangle({6.0f, 0.0f}, {-6.0f, 0.0f}, {0.0f, -0.1f});
    // Head down at the hero's top speed of 25 m/s.
    Blixo* hero = addHero({0.0f, 4.0f}, -kPi / 2.0f, {0.0f, -25.0f});
    hero->curl();
    // From 4 m at 25 m/s the fall takes less than 0.16 s, about ten steps, so the limit of 60
    // leaves plenty of room.
    ASSERT_TRUE(stepUntil("OnHeadBump", 60)) << "touch ground: " << posted("OnTouchGround");
    EXPECT_GT(posted("OnTouchGround"), 0);
    EXPECT_EQ(posted("OnBackCrack"), 0);
    EXPECT_EQ(flashes(), 1);
    // Particles, the hurt face and the moan belong to a hard hit. None of them may show here,
    // since the bump replaces it.
    EXPECT_EQ(countAboveHero<ParticleHit>(), 0);
    EXPECT_EQ(hero->getFace(), Blixo::Normal);
    EXPECT_FALSE(moaned());
    // The flash sits where the head met the wall (y = 0), turned along the normal from the hero
    // into the wall (-90 degrees, whichever fixture the wall is).
    for (engine::Node* child : mWorldNode->getChildren()) {
        if (!dynamic_cast<engine::Sprite*>(child) || dynamic_cast<Coin*>(child) || child->getScaleX() != 2.0f) continue;
        EXPECT_NEAR(child->getPositionY(), 0.0f, 4.0f);
        // Adding 360 before the remainder brings -90 and 270 to the same value, so either way of
        // writing the angle passes.
        EXPECT_NEAR(std::fmod(child->getRotation() + 360.0f, 360.0f), 270.0f, 1.0f);
    }
    // The flash plays its five frames once and leaves.
    runFrames(20);
    EXPECT_EQ(flashes(), 0);
}

TEST_F(ContactWorldTest, LimpOrDrillingHeroPostsNoHeadBump) {
    struct DropCase {
        const char* what;
        bool limp;
        bool drilling;
        bool flash;
        bool hurt;
    };
    const DropCase cases[] = {
        {"limp: flash only", true, false, true, false},
        {"drilling: a hard hit instead", false, true, false, true},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already set up once, so each row first takes that world down and
        // builds a new one. The last row's world is left for the framework's own TearDown.
        TearDown();
        SetUp();
        addWallTriangle({6.0f, 0.0f}, {-6.0f, 0.0f}, {0.0f, -0.1f});
        Blixo* hero = addHero({0.0f, 4.0f}, -kPi / 2.0f, {0.0f, -25.0f});
        if (c.limp) hero->idle();
        if (c.drilling) {
            hero->curl();
            hero->setDrillPower(true);
        }
        // Runs the full second instead of stopping at a post, because the test has to show that no
        // head bump comes at all.
        step(60);
        EXPECT_GT(posted("OnTouchGround"), 0);
        EXPECT_EQ(posted("OnHeadBump"), 0);
        EXPECT_EQ(flashes() > 0, c.flash);
        // The other parts may hit hard too; the drilling head's own hit is a hard one.
        if (c.hurt) {
            EXPECT_EQ(hero->getFace(), Blixo::Hurt);
            EXPECT_TRUE(moaned());
            EXPECT_GT(countAboveHero<ParticleHit>(), 0);
        }
    }
}

TEST_F(ContactWorldTest, TorsoSlammedOntoAFloorCracksItsBackOnlyWhenFacingUp) {
    struct SlamCase {
        const char* what;
        float angle;
        bool crack;
    };
    // The floor's upward normal points at pi/2; the torso box keeps its angle while it lands.
    const SlamCase cases[] = {
        {"along the normal", kPi / 2.0f, true},
        {"1.5 rad off", kPi / 2.0f + 1.5f, true},
        {"1.6 rad off", kPi / 2.0f + 1.6f, false},
        {"facing down", -kPi / 2.0f, false},
    };
    for (const SlamCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        addWallTriangle({6.0f, 0.0f}, {-6.0f, 0.0f}, {0.0f, -0.1f});
        // The hero's own chain falls far away; a torso-category box that names him as its owner
        // lands on the floor at 20 m/s.
        Blixo* hero = addHero({100.0f, 4.0f}, 0.0f, {0.0f, 0.0f});
        hero->curl();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0.0f, 1.0f);
        def.angle = c.angle;
        // Without this the landing could turn the body, and the contact would see another angle
        // than the row's.
        def.fixedRotation = true;
        def.linearVelocity.Set(0.0f, -20.0f);
        setPhysicsUserData(def, hero);
        b2Body* torso = mWorld->CreateBody(&def);
        // A circle meets the floor in the same way at every angle, so only the angle test can
        // differ between the rows.
        b2CircleShape round;
        round.m_radius = 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &round;
        // The mass is about 0.785 kg, so stopping it from 20 m/s takes an impulse of about 15.7,
        // well above the 8 a hard hit needs. It is above 12 too, but a torso does not bump.
        fixture.density = 1.0f;
        fixture.filter.categoryBits = 0x0121;
        torso->CreateFixture(&fixture);
        step(30);
        EXPECT_GT(posted("OnTouchGround"), 0);
        EXPECT_EQ(posted("OnBackCrack") > 0, c.crack);
        EXPECT_EQ(posted("OnHeadBump"), 0);
        // The hard hit shows in each row, whether or not the back cracks; the angle decides only
        // the extra post.
        EXPECT_EQ(hero->getFace(), Blixo::Hurt);
        EXPECT_TRUE(moaned());
        EXPECT_GT(countAboveHero<ParticleHit>(), 0);
        EXPECT_EQ(flashes(), 0);
    }
}

TEST_F(ContactWorldTest, CoinsAreCaughtByTouchAndTheHeroPassesThem) {
    Blixo* hero = addHero({0.0f, 4.0f}, -kPi / 2.0f, {0.0f, 0.0f});
    hero->curl();
    // Just below the tip of the head, clear of the neck.
    const b2Vec2 head = hero->getBody(Blixo::Head)->GetWorldCenter() + b2Vec2(0.0f, -0.7f);
    Coin* coin = addCoin(head, Coin::Red);
    // One step of gravity makes the falling head about 0.17 m/s faster downwards. A push from the
    // coin below would slow it instead, so the comparison shows that the contact was not resolved
    // as a collision.
    const float speedBefore = hero->getBody(Blixo::Head)->GetLinearVelocity().y;
    step(1);
    EXPECT_TRUE(coin->wasCaught());
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 8);
    EXPECT_EQ(posted("OnCatchCoin"), 1);
    EXPECT_EQ(posted("OnHeadCatchCoin"), 1);
    EXPECT_EQ(posted("OnLegCatchCoin"), 0);
    // No bounce: the head keeps falling freely.
    EXPECT_LT(hero->getBody(Blixo::Head)->GetLinearVelocity().y, speedBefore);
    // The head may go on touching the coin during these steps, so the counts stay at one only if a
    // caught coin is ignored.
    step(5);
    EXPECT_EQ(posted("OnCatchCoin"), 1);
    EXPECT_EQ(posted("OnHeadCatchCoin"), 1);
    EXPECT_EQ(posted("OnTouchGround"), 0);
}

TEST_F(ContactWorldTest, ACoinTouchedByHeadAndLegAtOnceIsCaughtOnce) {
    // Curled, the lower leg and head lie close together; a big coin between them touches both.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0.0f, 5.0f);
    // Without gravity the two bodies stay beside the coin, so both overlap it from the first step.
    def.gravityScale = 0.0f;
    b2Body* head = mWorld->CreateBody(&def);
    def.position.Set(0.6f, 5.0f);
    b2Body* leg = mWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.filter.categoryBits = 0x0111;
    head->CreateFixture(&fixture);
    fixture.filter.categoryBits = 0x0141;
    leg->CreateFixture(&fixture);
    // The coin reaches from x = -0.2 to 0.8. The head box ends at 0.4 and the leg box begins at
    // 0.2, so both contacts start together.
    Coin* coin = addCoin({0.3f, 5.0f}, Coin::Normal);
    step(3);
    EXPECT_TRUE(coin->wasCaught());
    EXPECT_EQ(posted("OnCatchCoin"), 1);
    // Which of the two contacts is handled first is not fixed, so only the sum is certain.
    EXPECT_EQ(posted("OnHeadCatchCoin") + posted("OnLegCatchCoin"), 1);
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 2);
}

TEST_F(ContactWorldTest, LettersAreCaughtWithoutHeadOrLegCatches) {
    Blixo* hero = addHero({0.0f, 4.0f}, -kPi / 2.0f, {0.0f, 0.0f});
    hero->curl();
    testsupport::NotificationRecorder letters;
    letters.watch("OnCatchBlixoLetter");
    // Both letters sit at the centre of a body part, one in the head and one in the lower leg, so
    // these would be a head and a leg catch if they were coins.
    Coin* letter = addCoin(hero->getBody(Blixo::Head)->GetWorldCenter(), Coin::Letter, 'x');
    addCoin(hero->getBody(Blixo::LowerLeg)->GetWorldCenter() + b2Vec2(0.0f, 0.0f), Coin::Letter, 'o');
    step(2);
    EXPECT_TRUE(letter->wasCaught());
    EXPECT_EQ(letters.count(), 2);
    EXPECT_EQ(posted("OnHeadCatchCoin"), 0);
    EXPECT_EQ(posted("OnLegCatchCoin"), 0);
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 0);
}

TEST_F(ContactWorldTest, MagnetSensorsAttractCoinsWithoutCatchingThem) {
    Blixo* hero = addHero({0.0f, 4.0f}, 0.0f, {0.0f, 0.0f});
    hero->curl();
    hero->setMagnetPower(true);
    const b2Vec2 pelvis = hero->getBody(Blixo::Pelvis)->GetWorldCenter();
    Coin* near = addCoin(pelvis + b2Vec2(0.0f, 3.5f), Coin::Blue);
    // As far from the pelvis as the blue coin but on the other side, so only its being a letter
    // can explain why it is not attracted.
    Coin* letter = addCoin(pelvis + b2Vec2(0.0f, -3.5f), Coin::Letter, 'b');
    // At 9 m it lies beyond the magnet's reach, while the blue coin at 3.5 m is within it.
    Coin* far = addCoin(pelvis + b2Vec2(0.0f, 9.0f), Coin::Normal);
    // With gravity and all speeds at zero the hero hangs still, so the distances chosen above hold
    // during the step.
    mWorld->SetGravity(b2Vec2(0.0f, 0.0f));
    for (int part = 0; part < Blixo::kPartCount; ++part) hero->getBody(part)->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    step(1);
    EXPECT_TRUE(near->isAttracted());
    EXPECT_EQ(near->getAttractor(), hero);
    EXPECT_FALSE(near->wasCaught());
    EXPECT_FALSE(letter->isAttracted());
    EXPECT_FALSE(letter->wasCaught());
    EXPECT_FALSE(far->isAttracted());
    EXPECT_EQ(posted("OnCatchCoin"), 0);
}

TEST_F(ContactWorldTest, TouchingTheStartLedgePostsNothing) {
    b2BodyDef def;
    b2Body* ledge = mWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(6.0f, 0.5f);
    // The fixture keeps Box2D's default category 0x0001, which no contact rule pairs with the
    // hero.
    ledge->CreateFixture(&box, 0.0f);
    // Falls head first at 20 m/s, hard enough for reactions on a wall, so the silence below comes
    // from the ledge's category and not from a soft landing.
    Blixo* hero = addHero({0.0f, 4.0f}, -kPi / 2.0f, {0.0f, -20.0f});
    hero->curl();
    step(60);
    EXPECT_EQ(posted("OnTouchGround"), 0);
    EXPECT_EQ(posted("OnHeadBump"), 0);
    EXPECT_EQ(flashes(), 0);
    EXPECT_FALSE(moaned());
}
