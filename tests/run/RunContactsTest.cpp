// The contact rules inside a real run: coins caught along the way and a hard head-first landing.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/label/LabelBMFont.h"
#include "pickups/Coin.h"
#include "run/PhysicsUtils.h"
#include "tests/run/HudFixture.h"

namespace {

/// Sums the credited values of the coins posted with "OnCatchCoin".
struct CoinCredits {
    // Kept independently of the manager's own total, so the test can compare the two after each
    // frame.
    int credited = 0;
    int caught = 0;
    // Declared after the counters, so they are initialised before a notification can arrive. The
    // callback captures this, so the struct must stay where it was created.
    testsupport::NotificationRecorder recorder{"OnCatchCoin", [this](engine::Ref* object) {
                                                   // Objects that are not coins are ignored and count
                                                   // towards neither total.
                                                   if (auto* coin = dynamic_cast<Coin*>(object)) {
                                                       credited +=
                                                           CoinManager::getInstance()->getCoinValue(coin->getValue());
                                                       ++caught;
                                                   }
                                               }};
};

using RunContactsTest = HudFixture;

}  // namespace

TEST_F(RunContactsTest, CoinsCaughtOnTheWayDownAddTheirCreditedValues) {
    CoinCredits credits;
    Game& game = startRunAfterTutorial();
    game.released();
    // Stretch now and then to brake against the walls, as a player does, until the hero dies or
    // enough coins were caught.
    int frames = 0;
    // Ends at the hero's death, at twelve coins or after 3000 frames, whichever comes first, so a
    // run without coins cannot loop forever.
    while (game.getState() == RunState::Playing && credits.caught < 12 && frames < 3000) {
        // Each cycle of 90 frames holds the touch for the first 30: pressed at 0, 90, 180 and
        // released at 30, 120, 210.
        if (frames % 90 == 0) game.pressed();
        if (frames % 90 == 30) game.released();
        runFrames(1);
        ++frames;
        // Checked after every frame, so a failure names the frame in which the notification and
        // the manager's total parted.
        ASSERT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), credits.credited) << "frame " << frames;
    }
    EXPECT_GT(credits.caught, 0) << "no coin caught in " << frames << " frames";
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount() % 2, 0);
    // Gives the HUD one more frame before its label is read.
    runFrames(1);
    auto* label = dynamic_cast<engine::LabelBMFont*>(game.getHud()->getCoinLabel());
    ASSERT_NE(label, nullptr);
    // The label puts an equals sign before the amount, so a total of 6 reads "=6".
    EXPECT_EQ(label->getString(), "=" + std::to_string(credits.credited));
}

TEST_F(RunContactsTest, AHardHeadFirstLandingKnocksTheHeroOutOnlyAfterTheFirstPlay) {
    struct LandingCase {
        const char* what;
        bool afterTutorial;
        bool knockedOut;
    };
    // The first-play case comes first, before this test has called startRunAfterTutorial.
    const LandingCase cases[] = {{"first play, tutorial running", false, false}, {"later", true, true}};
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Game& game = c.afterTutorial ? startRunAfterTutorial() : startRun();
        game.released();
        // Discards the effects played so far, so that the check at the end sees only those of the
        // landing.
        playedEffects();
        // A wall triangle three metres under the pelvis; the hero turned head down at his top
        // speed.
        Blixo* hero = game.getHero();
        // Copied before any part moves, because it is the pivot for all of them, the pelvis
        // included.
        const b2Vec2 pelvis = hero->getBody(Blixo::Pelvis)->GetPosition();
        // A default definition gives a static body at the origin, so the corners below can be
        // given in world coordinates.
        b2BodyDef def;
        b2Body* wall = game.getWorld()->CreateBody(&def);
        // A flat top 12 m wide and only 0.1 m deep, listed counter-clockwise.
        const b2Vec2 corners[3] = {pelvis + b2Vec2(6.0f, -3.0f), pelvis + b2Vec2(-6.0f, -3.0f),
                                   pelvis + b2Vec2(0.0f, -3.1f)};
        b2PolygonShape shape;
        ASSERT_TRUE(setPolygonKeepingOrder(shape, corners, 3));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.filter.categoryBits = 0x0081;
        wall->CreateFixture(&fixture);
        const b2Rot down(-b2_pi / 2.0f);
        for (int part = 0; part < Blixo::kPartCount; ++part) {
            b2Body* body = hero->getBody(part);
            // Turns each part a quarter turn clockwise about the pelvis, both its offset and its
            // own angle, so the parts keep their places relative to each other. An offset of (1,
            // 0) becomes (0, -1).
            body->SetTransform(pelvis + b2Mul(down, body->GetPosition() - pelvis), body->GetAngle() - b2_pi / 2.0f);
            // All parts get the same velocity, so the body falls as one piece.
            body->SetLinearVelocity(b2Vec2(0.0f, -25.0f));
        }
        hero->curl();
        // At 25 m/s the 3 m take about 0.12 s, far less than the limit of 40. The limit is what
        // ends the wait when no knock-out comes.
        runUntil([&] { return game.getKoTimer() > 0.0f; }, 40);
        // The timer, the HUD message, the body state and the sound must agree: all present after a
        // knock-out, all absent during the tutorial.
        EXPECT_EQ(game.getKoTimer() > 0.0f, c.knockedOut);
        EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kHeadBumpMessageTag) != nullptr, c.knockedOut);
        EXPECT_EQ(hero->getBodyState() == Blixo::Idle, c.knockedOut);
        EXPECT_EQ(contains(playedEffects(), "break_neck.wav"), c.knockedOut);
    }
}
