// The run controller's state machine, camera and scores on a real run scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/particles/ParticleSystem.h"
#include "run/Tunnel.h"
#include "tests/run/RunFixture.h"

namespace {

using GameTest = RunFixture;

/// A free body without fixtures in a run's world: each world step adds exactly gravity times the
/// step to its fall speed, so its speed counts the steps.
class StepCounter {
public:
    explicit StepCounter(b2World* world) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-1000.0f, 0.0f);
        mBody = world->CreateBody(&def);
        // The mass is set by hand because no fixture supplies one. Its value does not affect the
        // count, since gravity accelerates every mass alike, and the zero inertia keeps the body
        // from turning.
        b2MassData mass;
        mass.mass = 1.0f;
        mass.center.SetZero();
        mass.I = 0.0f;
        mBody->SetMassData(&mass);
    }
    /// Steps since the last call.
    int take() {
        // Gravity points down, so the negated y velocity is positive. After three steps the speed
        // is three times gravity times the step, and the division gives 3; rounding absorbs the
        // float error of the repeated additions.
        const float speed = -mBody->GetLinearVelocity().y;
        // Zeroing the speed makes the next call count from here. Without it each result would
        // include all earlier steps.
        mBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return static_cast<int>(std::lround(speed / (-Game::kGravityY * Game::kPhysicsStep)));
    }

private:
    b2Body* mBody = nullptr;
};

}  // namespace

TEST(GameScoreTest, DistanceAndScoresRoundAsTheGameOverScreenShowsThem) {
    struct ScoreCase {
        float fallPoints;
        int metres;
        int distanceScore;
    };
    // A metre is 32 points, and 0.49 is added before the fraction is cut off: 16 points give 0.5 +
    // 0.49 = 0.99, so 0 metres, while 16.33 points give just over 1. Each whole metre scores 14,
    // so 123 metres make 1722.
    const ScoreCase cases[] = {
        {3952.0f, 123, 1722},                         // 123.5 + 0.49 rounds down
        {0.0f, 0, 0},         {16.0f, 0, 0},          // half a metre is not yet one
        {16.33f, 1, 14},      {-3952.0f, 123, 1722},  // the fall counts whichever way it is measured
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.fallPoints);
        EXPECT_EQ(Game::metresForFall(c.fallPoints), c.metres);
        EXPECT_EQ(Game::distanceScoreFor(c.metres), c.distanceScore);
    }
    EXPECT_EQ(Game::coinsScoreFor(0), 0);
    EXPECT_EQ(Game::coinsScoreFor(37), 370);
}

TEST_F(GameTest, FirstPlayStartsWithoutItemPopupAndTheTutorialRunning) {
    // The recorder has to exist before the run is built, or it would miss the notification posted
    // while the run starts.
    testsupport::NotificationRecorder runStarts("OnRunStart");
    // The counter is static and outlives a single Game, so the test compares it with its earlier
    // value and not with a fixed number.
    const int before = Game::getRunsStarted();
    Game& game = startRun();
    EXPECT_EQ(game.getState(), RunState::Playing);
    EXPECT_TRUE(game.isFirstPlay());
    EXPECT_TRUE(game.isTutorialActive());
    EXPECT_EQ(game.getHud()->getReleasesNeeded(), 6);
    EXPECT_EQ(runStarts.count(), 1);
    EXPECT_EQ(Game::getRunsStarted(), before + 1);
    ASSERT_NE(game.getStartLedge(), nullptr);
    EXPECT_FLOAT_EQ(game.getCameraSpeed(), 15.0f);
    EXPECT_EQ(game.getHero()->getParent(), game.getWorldNode());
    EXPECT_EQ(game.getTunnel()->getParent(), game.getWorldNode());
}

TEST_F(GameTest, DistanceIsMeasuredFromTheStartPoint) {
    Game& game = startRun();
    const engine::Vec2 start = game.getStartPoint();
    // The hero is moved directly, without a world step, so the fall is exactly 3952 points and
    // must give the 123 metres of the score table.
    game.getHero()->setPosition(engine::Vec2(start.x, start.y - 3952.0f));
    EXPECT_EQ(game.getDistance(), 123);
}

TEST_F(GameTest, CameraSpeedGrowsToItsCapOnlyOutsideTheTutorial) {
    Game& game = startRun();
    ASSERT_TRUE(game.isTutorialActive());
    const float cameraY = game.getCameraY();
    // Two seconds of camera updates during the tutorial must change neither speed nor position;
    // this also leaves the speed at 15 for the timing below.
    for (int i = 0; i < 120; ++i) game.updateCamera(kFrame);
    EXPECT_FLOAT_EQ(game.getCameraSpeed(), 15.0f);
    EXPECT_FLOAT_EQ(game.getCameraY(), cameraY);

    game.setTutorialMode(false);
    int frames = 0;
    // The frame limit keeps a speed that stops short of the cap from looping forever; the check
    // inside the loop catches one that overshoots it, even for a single frame.
    while (game.getCameraSpeed() < 101.0f && frames < 10000) {
        game.updateCamera(kFrame);
        ++frames;
        ASSERT_LE(game.getCameraSpeed(), 101.0f);
    }
    // Growth is 1.47 per second, so the 86 from 15 to 101 take about 58.5 s, roughly 3510 frames
    // and well under the loop's limit.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, (101.0f - 15.0f) / 1.47f, 0.05f);
    EXPECT_LT(game.getCameraY(), cameraY);
    // The camera never shows the world above the hero.
    EXPECT_LE(game.getCameraY(), game.getHero()->getPositionY());
}

TEST_F(GameTest, HeroIsLeftBehindOnlyBeyondSixtyPointsAboveTheTop) {
    Game& game = startRun();
    placeHeroAgainstDeathLine(game, -0.1f);
    // An update of zero length evaluates the death line without adding time in which the hero or
    // the camera could move away from the tenth of a point being tested.
    game.updatePlaying(0.0f);
    EXPECT_EQ(game.getState(), RunState::Playing);
    placeHeroAgainstDeathLine(game, 0.1f);
    game.updatePlaying(0.0f);
    EXPECT_EQ(game.getState(), RunState::Dying);
    EXPECT_FLOAT_EQ(game.getDyingTimer(), 2.0f);
    EXPECT_FALSE(game.isTutorialActive());
    EXPECT_FALSE(game.isFirstPlay());
}

TEST_F(GameTest, DyingGlidesTwoSecondsFrozenThenOffersAContinueForFourSeconds) {
    testsupport::NotificationRecorder runEnds("OnRunEnd");
    testsupport::NotificationRecorder runEndsFirst("OnRunEndPriority");
    Game& game = startRun();
    killHero(game, 40.0f);
    EXPECT_FLOAT_EQ(game.getSavedSpeed(), 40.0f);
    const float cameraY = game.getCameraY();
    // Every body's position is kept so that the glide can be shown to leave the physics untouched.
    // The later comparison is exact on purpose: a frozen world must not drift even by a rounding
    // error.
    b2Vec2 bodies[Blixo::kPartCount];
    for (int part = 0; part < Blixo::kPartCount; ++part) bodies[part] = game.getHero()->getBody(part)->GetPosition();
    playedEffects();

    const int glideFrames = glideToEnd(game);
    EXPECT_NEAR(glideFrames, 120, 1);
    // At least the speed of death for 2 s (the speed keeps growing during the glide).
    EXPECT_LT(game.getCameraY(), cameraY - 40.0f * 2.0f + 1.0f);
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        EXPECT_EQ(game.getHero()->getBody(part)->GetPosition().x, bodies[part].x);
        EXPECT_EQ(game.getHero()->getBody(part)->GetPosition().y, bodies[part].y);
    }
    EXPECT_TRUE(contains(playedEffects(), "blixo_die.wav"));
    EXPECT_FLOAT_EQ(game.getGameOverDelayLeft(), 4.0f);
    int bursts = 0;
    // The bursts are looked for among the scene's own children, not in the world node that holds
    // hero and tunnel. Their place is therefore given in screen terms, the middle of the top edge,
    // however far the camera has fallen.
    for (engine::Node* child : game.getChildren()) {
        auto* particles = dynamic_cast<engine::ParticleSystem*>(child);
        if (!particles) continue;
        ++bursts;
        EXPECT_TRUE(particles->isAutoRemoveOnFinish());
        EXPECT_FLOAT_EQ(particles->getPositionX(), kWidth / 2.0f);
        EXPECT_FLOAT_EQ(particles->getPositionY(), static_cast<float>(kHeight));
        EXPECT_TRUE(child->getZOrder() == 2 || child->getZOrder() == 3);
    }
    EXPECT_EQ(bursts, 2);

    // The offer lasts 4 s; then the button pops out (0.25 s) and the next frame ends the run.
    int offerFrames = 0;
    while (game.getState() == RunState::Dying && offerFrames < 1000) {
        runFrames(1);
        ++offerFrames;
    }
    // Four seconds are 240 frames, the quarter-second pop-out is 15 more, and one further frame
    // ends the run; the tolerance covers timers that finish a frame early or late.
    EXPECT_NEAR(offerFrames, 240 + 16, 2);
    EXPECT_EQ(runEndsFirst.count(), 1);
    EXPECT_EQ(runEnds.count(), 1);
    // Without a game-over screen on top the restart flash starts at once.
    EXPECT_EQ(game.getState(), RunState::Restarting);
    EXPECT_NE(game.getChildByTag(Game::kFlashTag), nullptr);
}

TEST_F(GameTest, ContinueDrillsFromTheDeathSpotAtTheSpeedOfDeathMinusForty) {
    struct ContinueCase {
        float speedAtDeath;
        float speedAfter;
    };
    // The new speed is the speed of death minus 40, but never below the starting 15: 60 gives 20,
    // while 50 would give 10 and is raised to 15.
    const ContinueCase cases[] = {{101.0f, 61.0f}, {60.0f, 20.0f}, {50.0f, 15.0f}, {15.0f, 15.0f}};
    int continues = 2;
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(c.speedAtDeath);
        // Each pass spends one continue, so two cases use up the stock and the third needs a
        // refill before its run starts. The local count mirrors the saved one, which is checked
        // after every press.
        if (continues == 0) {
            SaveManager::getInstance()->setIntegerForKey("ContinueCount", 2);
            continues = 2;
        }
        Game& game = startRun();
        killHero(game, c.speedAtDeath);
        glideToEnd(game);
        game.pressedContinueButton(nullptr);
        --continues;
        EXPECT_EQ(game.getState(), RunState::Reviving);
        EXPECT_FLOAT_EQ(game.getCameraSpeed(), c.speedAfter);
        EXPECT_TRUE(game.getPowers().isDrilling());
        EXPECT_FLOAT_EQ(game.getPowers().getDrillDistance(), 3000.0f);
        EXPECT_FLOAT_EQ(game.getPowers().getDrillStartY(), game.getHero()->getPositionY());
        EXPECT_TRUE(game.getHero()->isDrillActive());
        EXPECT_TRUE(game.getTunnel()->isOpening());
        // The fallback of -1 can't equal an expected count, so a missing key fails the check and
        // doesn't pass for zero.
        EXPECT_EQ(SaveManager::getInstance()->getIntegerForKey("ContinueCount", -1), continues);
    }
}

TEST_F(GameTest, ContinueWithoutContinuesLeftChangesNothing) {
    SaveManager::getInstance()->setIntegerForKey("ContinueCount", 0);
    Game& game = startRun();
    killHero(game, 30.0f);
    glideToEnd(game);
    game.pressedContinueButton(nullptr);
    EXPECT_EQ(game.getState(), RunState::Dying);
    EXPECT_FALSE(game.getPowers().isDrilling());
    EXPECT_EQ(SaveManager::getInstance()->getIntegerForKey("ContinueCount", -1), 0);
}

TEST_F(GameTest, ContinueDrillingLastsThreeThousandPointsWithTheCameraOnlyFollowing) {
    Game& game = startRun();
    game.pressed();  // drops the hero off the ledge
    game.released();
    killHero(game, 80.0f);
    glideToEnd(game);
    game.pressedContinueButton(nullptr);
    ASSERT_EQ(game.getState(), RunState::Reviving);
    const float startY = game.getPowers().getDrillStartY();
    const float speed = game.getCameraSpeed();
    int frames = 0;
    // The limit of 30 s of frames ends the loop if the drilling never stops; the state check after
    // it then reports that case.
    while (game.getState() == RunState::Reviving && frames < 60 * 30) {
        runFrames(1);
        ++frames;
        ASSERT_FLOAT_EQ(game.getCameraSpeed(), speed);
        ASSERT_LE(game.getCameraY(), game.getHero()->getPositionY());
    }
    ASSERT_EQ(game.getState(), RunState::Playing) << "still drilling after 30 s";
    EXPECT_GE(startY - game.getHero()->getPositionY(), 3000.0f);
    // The end of drilling is noticed only between updates, so the hero may overshoot. The
    // allowance is two frames at 25 metres of 32 points a second, about 26.7 points.
    EXPECT_LT(startY - game.getHero()->getPositionY(), 3000.0f + 25.0f * 32.0f / 60.0f * 2.0f);
    EXPECT_FALSE(game.getPowers().isDrilling());
    EXPECT_FALSE(game.getHero()->isDrillActive());
    EXPECT_FALSE(game.getTunnel()->isOpening());
}

TEST_F(GameTest, RestartFlashRebuildsTheRunBehindWhite) {
    Game& game = startRun();
    const int runs = Game::getRunsStarted();
    // These references keep the old hero and tunnel alive after the scene drops them. That makes
    // it valid to ask for the old hero's parent later, and a new object can't reuse an old address
    // and look unchanged.
    engine::RefPtr<Blixo> oldHero = game.getHero();
    engine::RefPtr<Tunnel> oldTunnel = game.getTunnel();
    // Pressing removes the start ledge, so finding one again later proves that the run was
    // rebuilt.
    game.pressed();
    ASSERT_EQ(game.getStartLedge(), nullptr);
    game.restart();
    EXPECT_EQ(game.getState(), RunState::Restarting);
    ASSERT_NE(game.getChildByTag(Game::kFlashTag), nullptr);
    runFrames(10);
    EXPECT_EQ(game.getHero(), oldHero.get()) << "rebuilt before the screen was white";
    // The swap must fall between the tenth and twentieth frame, while the flash still covers the
    // screen. The state stays Restarting until the flash is gone, which the last twenty frames
    // check.
    runFrames(10);
    EXPECT_NE(game.getHero(), oldHero.get());
    EXPECT_NE(game.getTunnel(), oldTunnel.get());
    EXPECT_EQ(oldHero->getParent(), nullptr);
    EXPECT_NE(game.getStartLedge(), nullptr);
    EXPECT_EQ(game.getState(), RunState::Restarting);
    runFrames(20);
    EXPECT_EQ(game.getChildByTag(Game::kFlashTag), nullptr);
    EXPECT_EQ(game.getState(), RunState::Playing);
    EXPECT_EQ(Game::getRunsStarted(), runs + 1);
}

TEST_F(GameTest, EnteringTheSceneWithARestartPendingRestarts) {
    Game& game = startRun();
    // The call only marks the restart as pending; the rebuild begins when the scene is entered
    // again, and that clears the mark so it can't restart twice.
    game.onReturnToMainMenu(nullptr);
    EXPECT_TRUE(game.isRestartPending());
    game.onEnterTransitionDidFinish();
    EXPECT_EQ(game.getState(), RunState::Restarting);
    EXPECT_FALSE(game.isRestartPending());
}

TEST_F(GameTest, EnteringTheSceneWhileDyingRestartsTheFourSecondOffer) {
    SaveManager::getInstance()->setIntegerForKey("ContinueCount", 0);
    Game& game = startRun();
    killHero(game, 30.0f);
    glideToEnd(game);
    // A hundred frames use about 1.67 s of the offer, leaving some 2.33 s. The later 4 s can then
    // come only from a reset.
    for (int i = 0; i < 100; ++i) game.updateDying(kFrame);
    EXPECT_LT(game.getGameOverDelayLeft(), 3.0f);
    // Without a continue the press disables the button (the store would open above the run).
    auto* button =
        dynamic_cast<engine::MenuItem*>(game.getHud()->getHudMenu()->getChildByTag(GameHud::kContinueButtonTag));
    ASSERT_NE(button, nullptr);
    game.pressedContinueButton(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(game.getState(), RunState::Dying);
    // Back from the store: the button works again, with a fresh four seconds.
    game.onEnterTransitionDidFinish();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FLOAT_EQ(game.getGameOverDelayLeft(), 4.0f);
    EXPECT_EQ(game.getState(), RunState::Dying);
    // The same button object must still be there: re-entering enables it again and does not put a
    // second one in its place.
    EXPECT_EQ(game.getHud()->getHudMenu()->getChildByTag(GameHud::kContinueButtonTag), button);
}

TEST_F(GameTest, FixedStepCarriesTheRemainderAtAnyFrameLength) {
    struct FrameCase {
        const char* name;
        float frame;  // seconds
        int frames;
        int steps;
    };
    const FrameCase cases[] = {
        {"240 Hz", 1.0f / 240.0f, 240, 60},
        {"30 Hz", 1.0f / 30.0f, 60, 120},
        {"40 Hz: one and a half steps a frame", 1.0f / 40.0f, 80, 120},
        {"60 Hz", 1.0f / 60.0f, 60, 60},
    };
    Game& game = startRun();
    ASSERT_EQ(game.getState(), RunState::Playing);
    StepCounter counter(game.getWorld());
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one run, so a change of frame length also meets whatever remainder the
        // previous case left behind.
        engine::Director::getInstance()->setFixedDeltaTime(c.frame);
        // The result is dropped: this only clears steps made before the case, so that its total
        // starts at zero.
        counter.take();
        int total = 0;
        for (int i = 0; i < c.frames; ++i) {
            runFrames(1);
            total += counter.take();
        }
        // A hero who died would freeze the world and lower the count, so this check separates that
        // cause from a wrong step count.
        ASSERT_EQ(game.getState(), RunState::Playing);
        // The remainder left from before, and float rounding, move the count by one at most.
        EXPECT_NEAR(total, c.steps, 1);
    }
}

TEST_F(GameTest, PlayingAndRevivingCarryTheirOwnRemainders) {
    Game& game = startRun();
    StepCounter counter(game.getWorld());
    const float eighth = Game::kPhysicsStep / 8.0f;
    // Feeds eighths of a step until one completes: the remainder is then under an eighth.
    auto alignJustPastAStep = [&](void (Game::*update)(float)) {
        counter.take();
        // Eight eighths complete a step from any starting remainder; the ninth allows for float
        // rounding.
        for (int i = 0; i < 9; ++i) {
            (game.*update)(eighth);
            if (counter.take() > 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(alignJustPastAStep(&Game::updatePlaying));
    game.updatePlaying(4.0f * eighth);  // Playing now holds a half step
    EXPECT_EQ(counter.take(), 0);
    ASSERT_TRUE(alignJustPastAStep(&Game::updateReviving));
    game.updateReviving(2.0f * eighth);  // Reviving holds a quarter step
    EXPECT_EQ(counter.take(), 0);

    // Playing held between 4/8 and 5/8 of a step, so another half completes exactly one. With a
    // single shared remainder, Reviving's quarter would stand here instead and the sum would stay
    // below a step.
    game.updatePlaying(4.0f * eighth);
    EXPECT_EQ(counter.take(), 1) << "the Playing half step was lost or mixed with the Reviving quarter";
    // Reviving's quarter plus a half makes at least 6/8 but less than 7/8, so no step is due; the
    // next quarter completes it.
    game.updateReviving(4.0f * eighth);
    EXPECT_EQ(counter.take(), 0) << "Reviving took over the Playing remainder";
    game.updateReviving(2.0f * eighth);
    EXPECT_EQ(counter.take(), 1) << "the Reviving quarter step was lost";
}

TEST_F(GameTest, DrillSteersTheHeroTowardsTheMiddleTenthOfTheScreen) {
    struct SteerCase {
        float x;
        float force;
    };
    // The window is 640 points wide: the middle tenth runs from 288 to 352.
    const SteerCase cases[] = {{100.0f, 10.0f}, {287.0f, 10.0f}, {320.0f, 0.0f}, {353.0f, -10.0f}, {600.0f, -10.0f}};
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.x);
        // Without gravity, only the steering force can change the hero's total momentum.
        b2World world(b2Vec2(0.0f, 0.0f));
        engine::RefPtr<Blixo> hero = Blixo::create(&world);
        hero->setPosition(engine::Vec2(c.x, 0.0f));
        hero->setDrillPower(true);
        // Momentum is summed over all parts because the forces between joined parts cancel out in
        // the sum. What remains is force times time: 10 over one frame gives about 0.167.
        b2Vec2 before(0.0f, 0.0f), after(0.0f, 0.0f);
        for (int part = 0; part < Blixo::kPartCount; ++part)
            before += hero->getBody(part)->GetMass() * hero->getBody(part)->GetLinearVelocity();
        hero->applyStepForces();
        world.Step(kFrame, 8, 1);
        for (int part = 0; part < Blixo::kPartCount; ++part)
            after += hero->getBody(part)->GetMass() * hero->getBody(part)->GetLinearVelocity();
        EXPECT_NEAR(after.x - before.x, c.force * kFrame, 1e-4f);
        EXPECT_NEAR(after.y - before.y, 0.0f, 1e-4f);
        hero->setDrillPower(false);
        // Emptying the pool drops its hold on the hero, leaving the local reference as the last
        // one. That is declared after the world and so released before it, while the hero's bodies
        // still exist.
        engine::AutoreleasePool::getInstance().clear();
    }
}

TEST_F(GameTest, DrillParticlesFollowTheHeroAndLeaveWithHim) {
    Game& game = startRun();
    game.pressed();
    killHero(game, 30.0f);
    glideToEnd(game);
    game.pressedContinueButton(nullptr);
    engine::RefPtr<engine::ParticleSystem> drill = game.getHero()->getDrillParticles();
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->getParent(), game.getWorldNode());
    // The trail is a sibling of the hero one level below, so it is drawn behind him, and the two
    // positions can be compared directly because they share a parent.
    EXPECT_EQ(drill->getZOrder(), game.getHero()->getZOrder() - 1);
    EXPECT_TRUE(drill->isActive());
    runFrames(5);
    EXPECT_EQ(drill->getPosition(), game.getHero()->getPosition());
    // A new run builds a new hero; the old one's trail goes with him.
    game.restart();
    runFrames(20);
    EXPECT_EQ(drill->getParent(), nullptr);
    for (engine::Node* child : game.getWorldNode()->getChildren())
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child), nullptr);
}
