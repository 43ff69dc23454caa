// Touches, keys, knock-outs and the tutorial switch of a run.
#include <gtest/gtest.h>

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/run/RunFixture.h"

namespace {

using GameInputTest = RunFixture;

// The key code travels as decimal text in a string object, since a notification carries an object
// and not a number. Code 88 is sent as "88".
void postKey(const char* name, int code) {
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        name, engine::String::createWithFormat("%d", code));
}

}  // namespace

TEST_F(GameInputTest, TutorialNeedsSixReleasesOnTheFirstPlayAndThreeLater) {
    Game& game = startRun();
    ASSERT_TRUE(game.isTutorialActive());
    // Five of the six releases must leave both the tutorial and the first play untouched. The
    // sixth ends the two together.
    for (int i = 0; i < 5; ++i) {
        game.pressed();
        game.released();
    }
    EXPECT_TRUE(game.isTutorialActive());
    EXPECT_TRUE(game.isFirstPlay());
    game.pressed();
    game.released();
    EXPECT_FALSE(game.isTutorialActive());
    EXPECT_FALSE(game.isFirstPlay());
    EXPECT_EQ(game.getHud()->getReleasesNeeded(), 0);

    // Switching the tutorial on again after the first play asks for three releases. It also takes
    // just releases to finish, since no press comes before them in the loop below.
    game.setTutorialMode(true);
    EXPECT_EQ(game.getHud()->getReleasesNeeded(), 3);
    for (int i = 0; i < 3; ++i) game.released();
    EXPECT_FALSE(game.isTutorialActive());
    // Outside the tutorial releases are never counted towards an end.
    for (int i = 0; i < 10; ++i) game.released();
    EXPECT_FALSE(game.isTutorialActive());
}

TEST_F(GameInputTest, PassingTheFirstTutorialIsStored) {
    Game& game = startRun();
    game.passedFirstPlay();
    // Both in-memory copies are dropped before the read, so the value has to come back from
    // storage. The default is true, so a flag that was never written would fail the check.
    SaveManager::release();
    engine::UserDefault::purge();
    SaveManager::getInstance()->init();
    EXPECT_FALSE(SaveManager::getInstance()->getBoolForKey("first_play", true));
}

TEST_F(GameInputTest, FirstTouchDropsTheHeroOffTheLedgeAndStretchesHim) {
    Game& game = startRun();
    ASSERT_NE(game.getStartLedge(), nullptr);
    // Counted before the touch, because the ledge is a physics body of its own: dropping the
    // pointer alone would leave the count unchanged.
    const int bodies = game.getWorld()->GetBodyCount();
    // Goes through the touch dispatcher instead of calling pressed() directly, so the route from
    // the screen to the hero is covered too.
    engine::Director::getInstance()->getTouchDispatcher()->touchBegan(engine::Vec2(320.0f, 300.0f));
    EXPECT_EQ(game.getStartLedge(), nullptr);
    EXPECT_EQ(game.getWorld()->GetBodyCount(), bodies - 1);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
    EXPECT_FALSE(game.getHero()->isDrillActive());
    engine::Director::getInstance()->getTouchDispatcher()->touchEnded(engine::Vec2(320.0f, 300.0f));
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    EXPECT_EQ(game.getHud()->getReleaseCount(), 1);
}

// Press and release each remove the ledge by themselves, so the hero is freed whichever of the two
// arrives first.
TEST_F(GameInputTest, ReleaseWithoutPressAlsoRemovesTheLedge) {
    Game& game = startRun();
    game.released();
    EXPECT_EQ(game.getStartLedge(), nullptr);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
}

TEST_F(GameInputTest, KeyXStretchesAndCurlsOtherKeysDoNothing) {
    struct KeyCase {
        int code;
        bool stretches;
    };
    // The codes are ASCII: 88 and 120 are 'X' and 'x', 67 and 86 are 'C' and 'V', 32 is the space
    // bar. 'C' and 'V' push the hero in letter mode but must not stretch him.
    const KeyCase cases[] = {{88, true}, {120, true}, {67, false}, {86, false}, {32, false}};
    Game& game = startRun();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Curled before each key, so a stretched hero can only be the work of the key in this
        // case.
        game.getHero()->curl();
        postKey("PressedKey", c.code);
        EXPECT_EQ(game.getHero()->getBodyState() == Blixo::Stretch, c.stretches);
        postKey("ReleasedKey", c.code);
        EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    }
}

TEST_F(GameInputTest, HeadBumpsAreIgnoredDuringTheTutorial) {
    Game& game = startRun();
    ASSERT_TRUE(game.isTutorialActive());
    game.getHero()->curl();
    playedEffects();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnHeadBump");
    EXPECT_FLOAT_EQ(game.getKoTimer(), 0.0f);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    EXPECT_FALSE(contains(playedEffects(), "break_neck.wav"));

    // Only the tutorial switch changes between the two bumps, so the difference in timer, body,
    // face and sound comes from it alone.
    game.setTutorialMode(false);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnHeadBump");
    EXPECT_FLOAT_EQ(game.getKoTimer(), 6.0f);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Idle);
    EXPECT_EQ(game.getHero()->getFace(), Blixo::KO);
    EXPECT_TRUE(contains(playedEffects(), "break_neck.wav"));
}

TEST_F(GameInputTest, TapsShortenTheKnockOutWhichThenEndsInTheNextFrame) {
    Game& game = startRun();
    game.setTutorialMode(false);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnHeadBump");
    ASSERT_FLOAT_EQ(game.getKoTimer(), 6.0f);
    for (int i = 0; i < 10; ++i) {
        game.pressed();
        game.released();
    }
    // Ten taps take the timer from 6.0 to 4.5 s, which is 0.15 s for each tap.
    EXPECT_NEAR(game.getKoTimer(), 4.5f, 1e-4f);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Idle) << "a tap during a knock-out must not stretch";
    // Forty more taps would take off 6 s with only 4.5 s left. The timer stops just above zero
    // instead, so the knock-out still counts as running.
    for (int i = 0; i < 40; ++i) game.pressed();
    EXPECT_FLOAT_EQ(game.getKoTimer(), 0.000001f);
    // Ending the knock-out is left to the frame update, which takes the tiny rest to zero and
    // curls the hero. A tap that set zero itself would bypass that step.
    game.updatePlaying(kFrame);
    EXPECT_FLOAT_EQ(game.getKoTimer(), 0.0f);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    // After the knock-out taps stretch again.
    game.pressed();
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
}

TEST_F(GameInputTest, KnockOutRunsOutAfterSixSeconds) {
    Game& game = startRun();
    game.setTutorialMode(false);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnHeadBump");
    int frames = 0;
    // The limit of 1000 frames keeps the loop from running forever should the timer stop counting
    // down.
    while (game.getKoTimer() > 0.0f && frames < 1000) {
        game.updatePlaying(kFrame);
        ++frames;
    }
    // 6 s at 60 frames a second are 360 frames. Summing rounded frame times may shift the end by
    // one.
    EXPECT_NEAR(frames, 360, 1);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
}
