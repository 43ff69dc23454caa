// Tilt, powerups, letters and letter mode on a real run scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputDispatchers.h"
#include "pickups/BlixoLetter.h"
#include "pickups/Powerup.h"
#include "tests/run/HudFixture.h"

namespace {

using GamePowersTest = HudFixture;

// Sets only the x axis and sends the sample through the dispatcher, which delivers it before
// returning. The tests can therefore read the push right after the call.
void tilt(double x) {
    engine::Acceleration sample;
    sample.x = x;
    engine::Director::getInstance()->getAccelerometerDispatcher()->dispatch(sample);
}

// One powerup is added first so that there is one to use. A failed assertion here leaves only this
// helper, not the test that called it.
void usePowerup(PowerupType type) {
    Powerup* powerup = PowerupManager::getInstance()->getPowerup(type);
    ASSERT_NE(powerup, nullptr);
    powerup->add(1);
    powerup->use();
}

/// Sum of mass times velocity over the hero's six bodies (kg m/s) and their mass (kg).
b2Vec2 heroMomentum(const Blixo& hero) {
    // Set to zero explicitly, because the default constructor of b2Vec2 leaves its members
    // uninitialised.
    b2Vec2 sum(0.0f, 0.0f);
    for (int part = 0; part < Blixo::kPartCount; ++part)
        sum += hero.getBody(part)->GetMass() * hero.getBody(part)->GetLinearVelocity();
    return sum;
}
// The mass is summed from the bodies, so the gravity expected in the tests follows the hero's real
// fixtures and not a fixed number.
float heroMass(const Blixo& hero) {
    float mass = 0.0f;
    for (int part = 0; part < Blixo::kPartCount; ++part) mass += hero.getBody(part)->GetMass();
    return mass;
}

/// A static wall triangle (wall category) under the hero's pelvis, overlapping it.
b2Body* addWallUnderPelvis(Game& game) {
    const b2Vec2 pelvis = game.getHero()->getBody(Blixo::Pelvis)->GetPosition();
    b2BodyDef def;
    b2Body* wall = game.getWorld()->CreateBody(&def);
    // The body sits at the world's origin, so the corners are world coordinates in metres. The
    // triangle is 6 m wide and reaches from 0.2 m below the pelvis to 0.5 m above it, which puts
    // the pelvis centre inside.
    const b2Vec2 corners[3] = {pelvis + b2Vec2(-3.0f, -0.2f), pelvis + b2Vec2(3.0f, -0.2f),
                               pelvis + b2Vec2(0.0f, 0.5f)};
    b2PolygonShape shape;
    shape.Set(corners, 3);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.filter.categoryBits = 0x0081;
    // The world copies the shape when the fixture is created, so the local polygon may go out of
    // scope afterwards.
    wall->CreateFixture(&fixture);
    return wall;
}

/// Sprites of the HUD at the z order of a caught letter's flying copy (one above the column).
int flyingCopies(Game& game) {
    // With the column at z order 7 the copies are at 8. Another sprite placed directly in the HUD
    // at that order would be counted as well.
    int n = 0;
    for (engine::Node* child : game.getHud()->getChildren())
        if (dynamic_cast<engine::Sprite*>(child) &&
            child->getZOrder() == game.getHud()->getLetterSprite(0)->getZOrder() + 1)
            ++n;
    return n;
}

/// A letter lying in the world node at `at` (points), as the tunnel lays them (without a body).
BlixoLetter* layLetter(Game& game, char letter, const engine::Vec2& at) {
    BlixoLetter* sprite = BlixoLetter::create(letter, nullptr);
    // A fatal assertion only compiles in a function returning void, hence the non-fatal check in
    // this one.
    EXPECT_NE(sprite, nullptr);
    sprite->setPosition(at);
    // The position is in the world node's coordinates, so the letter has to be its child. The
    // conversion to screen coordinates in the flight test relies on that.
    game.getWorldNode()->addChild(sprite, 5);
    return sprite;
}

}  // namespace

TEST(GameTiltTest, AccelerationBecomesTiltWithADeadZoneAndACap) {
    struct TiltCase {
        double x;
        float tilt;
    };
    const TiltCase cases[] = {
        {0.0, 0.0f},
        {0.05, 0.0f},
        {0.1, 0.0f},                    // the double 0.1 lies below the float 0.1
        {0.1000000014, 0.0f},           // so does this one, just
        {0.1000000016, 0.0500000008f},  // above the float 0.1 it moves
        {0.2, 0.1f},
        {0.49, 0.245f},
        {0.5, 0.25f},
        {0.7, 0.25f},
        {-0.05, 0.0f},
        {-0.3, -0.15f},
        {-0.5, -0.25f},
        {-1.0, -0.25f},
        // A faulty sensor's sample is no tilt.
        {std::nan(""), 0.0f},
        {HUGE_VAL, 0.0f},
        {-HUGE_VAL, 0.0f},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(GameInput::tiltFromAcceleration(c.x), c.tilt);
    }
}

TEST_F(GamePowersTest, TiltPushesTheHeroOnlyInLetterModeAndOffTheLedge) {
    Game& game = startRunAfterTutorial();
    game.setBlixoMode(true);
    tilt(0.7);
    EXPECT_FLOAT_EQ(game.getHero()->getPushForce().x, 0.0f) << "tilting before the first touch does nothing";
    // Letter mode is already on, so dropping the ledge is the one condition still missing before a
    // tilt may push.
    game.released();
    ASSERT_EQ(game.getStartLedge(), nullptr);

    struct PushCase {
        const char* what;
        double tilt;  // accelerometer sample (NaN: key instead)
        const char* key;
        int code;
        float push;  // newtons
    };
    // Merely fills the tilt column of the key cases. The loop looks at the key name first, so the
    // value is not sent.
    const double key = std::nan("");
    // The push is 200 N per unit of tilt: a sample of 0.2 becomes a tilt of 0.1 and 20 N, and the
    // cap of 0.25 gives 50 N. A key pushes with 100 N. The order matters, since the dead zone and
    // the key releases have to clear the push left by the case before them.
    const PushCase cases[] = {
        {"full tilt right", 0.7, nullptr, 0, 50.0f}, {"small tilt", 0.2, nullptr, 0, 20.0f},
        {"dead zone", 0.05, nullptr, 0, 0.0f},       {"full tilt left", -1.0, nullptr, 0, -50.0f},
        {"V", key, "PressedKey", 'V', 100.0f},       {"v released", key, "ReleasedKey", 'v', 0.0f},
        {"c", key, "PressedKey", 'c', -100.0f},      {"C released", key, "ReleasedKey", 'C', 0.0f},
        {"other key", key, "PressedKey", 'Q', 0.0f},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key)
            postKey(c.key, c.code);
        else
            tilt(c.tilt);
        EXPECT_FLOAT_EQ(game.getHero()->getPushForce().x, c.push);
        EXPECT_FLOAT_EQ(game.getHero()->getPushForce().y, 0.0f);
    }

    // Outside letter mode the tilt pushes nothing; it only wakes the pelvis (a rotation of gain
    // zero).
    game.setBlixoMode(false);
    game.getHero()->setCanApplyForces(false);
    b2Body* pelvis = game.getHero()->getBody(Blixo::Pelvis);
    // Put to sleep by hand, so that being awake after the sample can only be the effect of the
    // tilt.
    pelvis->SetAwake(false);
    tilt(-1.0);
    EXPECT_TRUE(pelvis->IsAwake());
    EXPECT_FLOAT_EQ(pelvis->GetAngularVelocity(), 0.0f);
    postKey("PressedKey", 'V');
    EXPECT_FLOAT_EQ(game.getHero()->getPushForce().x, 0.0f);
}

TEST_F(GamePowersTest, MagnetLastsTheRun) {
    Game& game = startRun();
    usePowerup(PowerupType::Magnet);
    EXPECT_TRUE(game.getHero()->isMagnetActive());
    EXPECT_NE(game.getHero()->getMagnetSensor(Blixo::Pelvis), nullptr);
    EXPECT_FALSE(game.getPowers().isDrilling());
}

TEST_F(GamePowersTest, HeadStartWaitsOnTheLedgeThenDrillsFiveThousandPointsBelowTheStartPoint) {
    Game& game = startRun();
    usePowerup(PowerupType::HeadStart);
    EXPECT_TRUE(game.getPowers().isDrilling());
    EXPECT_TRUE(game.getTunnel()->isOpening());
    EXPECT_FLOAT_EQ(game.getPowers().getDrillDistance(), 5000.0f);
    // The distance is measured from the start point and not from the hero's resting place, so
    // waiting on the ledge does not change where the drilling ends.
    EXPECT_FLOAT_EQ(game.getPowers().getDrillStartY(), game.getStartPoint().y);
    // Two states are kept apart here: the head start is already pending in the powers, but the
    // hero's own drill stays off until he leaves the ledge.
    EXPECT_FALSE(game.getHero()->isDrillActive());
    // The first second lets the hero settle on the ledge, so the second one compares two resting
    // positions.
    runFrames(60);
    const float restingY = game.getHero()->getPositionY();
    runFrames(60);
    EXPECT_NE(game.getStartLedge(), nullptr);
    EXPECT_NEAR(game.getHero()->getPositionY(), restingY, 5.0f) << "waits on the ledge with the tunnel open";
    EXPECT_TRUE(game.getPowers().isDrilling());

    tap(engine::Vec2(320.0f, 500.0f));
    EXPECT_EQ(game.getStartLedge(), nullptr);
    EXPECT_TRUE(game.getHero()->isDrillActive());
    const int frames = runUntil([&] { return !game.getPowers().isDrilling(); }, 3000);
    ASSERT_LT(frames, 3000);
    // The y coordinate falls as the hero descends, so the depth is start minus current. The end is
    // noticed at a frame, after the hero has passed the mark, hence the allowance of 30 points.
    EXPECT_GE(game.getStartPoint().y - game.getHero()->getPositionY(), 5000.0f);
    EXPECT_LT(game.getStartPoint().y - game.getHero()->getPositionY(), 5000.0f + 30.0f);
    EXPECT_FALSE(game.getHero()->isDrillActive());
    EXPECT_FALSE(game.getTunnel()->isOpening());
}

TEST_F(GamePowersTest, BothPowerupsHeadStartFirstThenMagnet) {
    testsupport::NotificationRecorder uses("OnUsePowerup");
    Game& game = startRun();
    usePowerup(PowerupType::HeadStart);
    usePowerup(PowerupType::Magnet);
    ASSERT_EQ(uses.payloads.size(), 2u);
    EXPECT_EQ(dynamic_cast<Powerup*>(uses.payloads[0])->getPowerupType(), PowerupType::HeadStart);
    EXPECT_TRUE(game.getPowers().isDrilling());
    EXPECT_TRUE(game.getHero()->isMagnetActive());
    // The magnet used second leaves the distance of the running head start as it was.
    EXPECT_FLOAT_EQ(game.getPowers().getDrillDistance(), 5000.0f);
}

TEST_F(GamePowersTest, ACaughtLetterFliesIntoItsSlotAndASecondCopyIsIgnored) {
    Game& game = startRunAfterTutorial();
    const engine::Vec2 at(200.0f, game.getHero()->getPositionY() - 100.0f);
    BlixoLetter* first = layLetter(game, 'l', at);
    BlixoLetter* second = layLetter(game, 'l', at + engine::Vec2(80.0f, 0.0f));
    // The letter itself is the payload. Both catches arrive without a frame in between, so the
    // second has to be refused while the first is still on its way to the slot.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCatchBlixoLetter", first);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCatchBlixoLetter", second);
    EXPECT_TRUE(BlixoLettersManager::getInstance()->hasLetter('l'));
    EXPECT_EQ(BlixoLettersManager::getInstance()->getCompleteLetterCount(), 1);
    EXPECT_EQ(flyingCopies(game), 1);
    engine::Sprite* slot = game.getHud()->getLetterSprite(1);
    // The slot is made visible at the catch but keeps scale 0 until the copy has landed, so
    // visibility alone does not mean the letter can be seen.
    EXPECT_TRUE(slot->isVisible());
    // The copy starts where the letter is on screen.
    engine::Node* copy = nullptr;
    for (engine::Node* child : game.getHud()->getChildren())
        if (dynamic_cast<engine::Sprite*>(child) && child->getZOrder() == slot->getZOrder() + 1) copy = child;
    ASSERT_NE(copy, nullptr);
    // The letter lies in the scrolling world node and its copy in the HUD. Comparing them needs
    // the letter's position in screen coordinates.
    const engine::Vec2 onScreen = game.getWorldNode()->convertToWorldSpace(at);
    EXPECT_NEAR(copy->getPositionX(), onScreen.x, 0.01f);
    EXPECT_NEAR(copy->getPositionY(), onScreen.y, 0.01f);

    runFrames(44);  // just under the 0.75 s flight
    EXPECT_EQ(flyingCopies(game), 1);
    EXPECT_FLOAT_EQ(slot->getScale(), 0.0f) << "the slot waits for the flight";
    // 0.75 s are 45 frames, so 44 leave the copy in flight and 47 have landed it. The 31 frames
    // after that are the pop-in of the slot.
    runFrames(3);
    EXPECT_EQ(flyingCopies(game), 0);
    runFrames(31);
    EXPECT_FLOAT_EQ(slot->getScale(), 0.75f);
    EXPECT_FALSE(game.getPowers().isLetterMode());
}

TEST_F(GamePowersTest, TheFifthLetterStartsLetterModeWithTheDancingWord) {
    // Four letters are owned before the scene is built, so the single catch below completes the
    // word.
    for (char letter : std::string("blix")) BlixoLettersManager::getInstance()->caughtLetter(letter);
    testsupport::NotificationRecorder started("OnBlixoStarted");
    Game& game = startRunAfterTutorial();
    game.released();
    playedEffects();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        "OnCatchBlixoLetter", layLetter(game, 'o', engine::Vec2(300.0f, game.getHero()->getPositionY())));
    // 47 frames for the flight and 31 for the pop-in of the slot, after which letter mode must
    // have begun.
    runFrames(47 + 31);
    ASSERT_TRUE(game.getPowers().isLetterMode());
    EXPECT_EQ(started.count(), 1);
    EXPECT_TRUE(contains(playedEffects(), "blixo_2.wav")) << "the last entry of the set";
    EXPECT_TRUE(game.getTunnel()->isFillingWithCoins());
    EXPECT_TRUE(game.getTunnel()->isOpening());
    EXPECT_FLOAT_EQ(game.getPowers().getDrillDistance(), 6000.0f);
    EXPECT_FALSE(game.getPowers().isDrilling()) << "the camera keeps accelerating in letter mode";
    EXPECT_NE(game.getHud()->getChildByTag(GameHud::kTiltMessageTag), nullptr);

    // The word lines up centred at 80 % of the height, letter after letter, and dances.
    runFrames(20 + 5 * 5);
    // The total width gives the left edge of the centred word, and half a letter before and after
    // each check leads from centre to centre. Five letters of 60 on a width of 640 start at 170,
    // with centres at 200, 260 and so on.
    float width = 0.0f;
    for (int i = 0; i < BlixoLettersManager::kLetterCount; ++i)
        width += game.getHud()->getLetterSprite(i)->getContentSize().width;
    float x = (kWidth - width) / 2.0f;
    float rotations = 0.0f;
    for (int i = 0; i < BlixoLettersManager::kLetterCount; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* sprite = game.getHud()->getLetterSprite(i);
        x += 0.5f * sprite->getContentSize().width;
        EXPECT_NEAR(sprite->getPositionX(), x, 0.01f);
        EXPECT_NEAR(sprite->getPositionY(), 0.8f * kHeight, 0.01f);
        EXPECT_TRUE(sprite->isVisible());
        x += 0.5f * sprite->getContentSize().width;
        // Letters may lean either way at the same moment, so absolute angles are summed. Signed
        // ones could cancel out and hide the dance.
        rotations += std::fabs(sprite->getRotation());
    }
    EXPECT_GT(rotations, 1.0f);
}

TEST_F(GamePowersTest, LetterModeDuringAHeadStartTakesOverTheDrilling) {
    Game& game = startRun();
    usePowerup(PowerupType::HeadStart);
    tap(engine::Vec2(320.0f, 500.0f));
    runFrames(30);
    ASSERT_TRUE(game.getHero()->isDrillActive());
    game.setBlixoMode(true);
    // Read before another frame runs, so it is the very height at which letter mode took over.
    const float letterStart = game.getHero()->getPositionY();
    EXPECT_TRUE(game.getPowers().isDrilling()) << "the camera keeps waiting";
    EXPECT_FALSE(game.getHero()->isDrillActive());
    EXPECT_FLOAT_EQ(game.getPowers().getDrillDistance(), 6000.0f);
    // The start moves to the hero's height at the switch, so the full 6000 points are drilled from
    // there and what remained of the head start is dropped.
    EXPECT_FLOAT_EQ(game.getPowers().getDrillStartY(), letterStart);

    const int frames = runUntil([&] { return !game.getPowers().isLetterMode(); }, 4000);
    ASSERT_LT(frames, 4000);
    EXPECT_GE(letterStart - game.getHero()->getPositionY(), 6000.0f);
    EXPECT_FALSE(game.getPowers().isDrilling());
    EXPECT_FALSE(game.getTunnel()->isFillingWithCoins());
    // The letters are cleared when the mode ends, so the word has to be collected again before it
    // can start once more.
    EXPECT_EQ(BlixoLettersManager::getInstance()->getCompleteLetterCount(), 0);
    runFrames(17);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kTiltMessageTag), nullptr);
}

TEST_F(GamePowersTest, LetterModeEndsWithItsRun) {
    for (char letter : std::string("blixo")) BlixoLettersManager::getInstance()->caughtLetter(letter);
    Game& game = startRunAfterTutorial();
    EXPECT_EQ(BlixoLettersManager::getInstance()->getCompleteLetterCount(), 0)
        << "a run scene never starts with the word";
    game.released();
    // Caught again after the start, since building the run scene has just cleared the complete
    // word. Calling checkBlixoLetters then starts the mode at once, without any flight.
    for (char letter : std::string("blixo")) BlixoLettersManager::getInstance()->caughtLetter(letter);
    game.checkBlixoLetters();
    ASSERT_TRUE(game.getPowers().isLetterMode());
    killHero(game, 40.0f);
    // Dying, the offer, game over and the restart flash.
    runUntil([&] { return game.getState() == RunState::Starting || game.getState() == RunState::Playing; }, 1200);
    EXPECT_FALSE(game.getPowers().isLetterMode());
    EXPECT_FALSE(game.getPowers().isDrilling());
    EXPECT_EQ(BlixoLettersManager::getInstance()->getCompleteLetterCount(), 0);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kTiltMessageTag), nullptr);
    EXPECT_FALSE(game.getTunnel()->isFillingWithCoins());
    for (int i = 0; i < BlixoLettersManager::kLetterCount; ++i)
        EXPECT_FALSE(game.getHud()->getLetterSprite(i)->isVisible());
}

TEST_F(GamePowersTest, TheHeldTiltPushesPerSimulatedSecondAtAnyFrameLength) {
    Game& game = startRunAfterTutorial();
    game.released();
    game.setBlixoMode(true);
    // Sent once and not repeated. The push has to be held over all the frames of the three cases.
    tilt(0.7);  // 50 N
    Blixo* hero = game.getHero();
    struct FrameCase {
        const char* name;
        float frame;
        int frames;  // half a second
    };
    // Every case covers half a second: 30 / 60, 120 / 240 and 15 / 30.
    const FrameCase cases[] = {
        {"60 Hz", 1.0f / 60.0f, 30}, {"240 Hz", 1.0f / 240.0f, 120}, {"30 Hz", 1.0f / 30.0f, 15}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance()->setFixedDeltaTime(c.frame);
        // Far beside the tunnel, at the camera's height: nothing to touch, never left behind.
        hero->setPosition(engine::Vec2(-100000.0f, game.getCameraY()));
        // The cases share one hero, so the speed gained in the previous one is removed first.
        for (int part = 0; part < Blixo::kPartCount; ++part) hero->getBody(part)->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // Momentum is compared and not speed, because forces between the six bodies cancel in the
        // sum and only outside forces remain. 50 N for 0.5 s should add 25 kg m/s along x, while
        // gravity acts along y.
        const b2Vec2 before = heroMomentum(*hero);
        runFrames(c.frames);
        ASSERT_EQ(game.getState(), RunState::Playing);
        ASSERT_TRUE(game.getPowers().isLetterMode());
        // 50 N for half a second, give or take the step that the carried remainder adds.
        EXPECT_NEAR(heroMomentum(*hero).x - before.x, 25.0f, 50.0f * Game::kPhysicsStep + 1e-3f);
    }
}

TEST_F(GamePowersTest, ForcesGatheredWhileTheWorldIsFrozenAreDroppedAtTheContinue) {
    Game& game = startRunAfterTutorial();
    game.released();
    Blixo* hero = game.getHero();
    // Far above the screen in the middle of the window (no drill steering), lying on a wall
    // triangle of his own: left behind at the next frame, frozen while touching that one triangle,
    // so every stretch during the offer adds the ground-helping force.
    hero->setPosition(engine::Vec2(kWidth / 2.0f, game.getCameraY() + 5000.0f));
    b2Body* wall = addWallUnderPelvis(game);
    game.setBlixoMode(true);
    tilt(0.7);  // 50 N to the right, held through the death
    runFrames(1);
    ASSERT_EQ(game.getState(), RunState::Dying);
    // Without this contact the stretches below would add no ground-helping force and the test
    // would pass without proving anything.
    ASSERT_GT(hero->getGroundContactsCount(), 0);
    runUntil([&] { return game.getCameraSpeed() == 0.0f; }, 200);  // the glide
    runFrames(40);                                                 // the button pops in
    for (int i = 0; i < 10; ++i) {
        // The world is not stepped during the offer, so a force applied by a stretch now would
        // stay stored in the bodies until the first step after the continue.
        game.pressed();
        game.released();
    }
    game.pressedContinueButton(nullptr);
    ASSERT_EQ(game.getState(), RunState::Reviving);
    ASSERT_TRUE(game.getPowers().isLetterMode());
    // The triangle is removed before the measurement, as a contact with it would add an impulse of
    // its own.
    game.getWorld()->DestroyBody(wall);
    hero->setPosition(engine::Vec2(kWidth / 2.0f, hero->getPositionY()));

    // Measured over a single frame, the change of momentum shows at once whether ten stretches or
    // the frames of held tilt were stored, since each would add to one step's worth of push and
    // gravity.
    const b2Vec2 before = heroMomentum(*hero);
    runFrames(1);
    const b2Vec2 impulse = heroMomentum(*hero) - before;
    // One step of the held push and of gravity, nothing stored up.
    EXPECT_NEAR(impulse.x, 50.0f * Game::kPhysicsStep, 0.02f);
    EXPECT_NEAR(impulse.y, Game::kGravityY * heroMass(*hero) * Game::kPhysicsStep, 0.02f);
}

TEST_F(GamePowersTest, ANonFiniteTiltIsNoTilt) {
    Game& game = startRunAfterTutorial();
    game.released();
    const double faults[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    Blixo* hero = game.getHero();
    // Each of the six bodies is checked, since the joints could carry a bad value from the one
    // that received it to the others.
    auto heroIsFinite = [hero] {
        for (int part = 0; part < Blixo::kPartCount; ++part) {
            const b2Body* body = hero->getBody(part);
            if (!body->GetPosition().IsValid() || !body->GetLinearVelocity().IsValid() ||
                !std::isfinite(body->GetAngularVelocity()) || !std::isfinite(body->GetAngle()))
                return false;
        }
        return true;
    };
    // Both modes are covered because a sample takes different routes: a push in letter mode, a
    // rotation of the pelvis outside it.
    for (bool letterMode : {true, false}) {
        game.setBlixoMode(letterMode);
        for (double fault : faults) {
            SCOPED_TRACE(std::string(letterMode ? "letter mode, " : "") + std::to_string(fault));
            // A valid tilt goes first, so in letter mode there is a push of 50 N that the faulty
            // sample has to clear. Keeping the last good value would fail here.
            tilt(0.7);
            tilt(fault);
            EXPECT_EQ(hero->getPushForce().x, 0.0f);
            tilt(0.7);
            // Hands the faulty value directly to the game, past the dispatcher, so the check
            // cannot rest on the conversion of the sample alone.
            game.onAccelerometer(static_cast<float>(fault));
            EXPECT_EQ(hero->getPushForce().x, 0.0f);
            // A few steps give a bad force or rotation time to reach positions and speeds, where
            // it would stay for good.
            runFrames(3);
            ASSERT_TRUE(heroIsFinite());
        }
    }
}
