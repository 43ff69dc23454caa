// The pause screen over a live run (what pushes it, resume, the home question, the stack after
// each move, keys under it) and the options screen with its two switches.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "engine/base/String.h"
#include "engine/menu/Menu.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "screens/MainMenuScene.h"
#include "screens/OptionsScene.h"
#include "screens/PauseScene.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/FMButton.h"
#include "ui/MenuItemCheck.h"
#include "ui/MessageBox.h"

namespace {

/// Frames for the pause screen's entry (the longest button wait and growth: 0.55 s).
constexpr int kPauseEntryFrames = 36;
/// Frames for a message box to take touches (0.5 s).
constexpr int kBoxReadyFrames = 32;
/// Frames for a leaving screen to be popped (0.125 s and the switch).
constexpr int kLeaveFrames = 10;

// Works on a stack whose bottom is the run or the main menu. Stack changes take effect during a
// frame, so the tests act, run the number of frames the move needs, and then look at the top layer
// and the stack size.
class PauseOptionsTest : public GameScreensFixture {
protected:
    // Calls the pause button's handler directly and runs the one frame that brings the pushed
    // screen to the top. A failed check is reported but does not stop the caller.
    PauseScene* pauseRun(Game& game) {
        game.pressedPause(nullptr);
        runFrames(1);
        PauseScene* pause = topLayer<PauseScene>();
        EXPECT_NE(pause, nullptr);
        EXPECT_EQ(layerOf<Game>(0), &game) << "the run stays below";
        return pause;
    }
    // The key travels as decimal text, so 'X' arrives as "88". The notification is delivered
    // before the call returns, and no frame is needed to see its effect.
    static void postKey(const char* name, char key) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(
            name, engine::String::createWithFormat("%d", key));
    }
};

TEST_F(PauseOptionsTest, ThePauseScreenFreezesTheRunAndResumeOrTheBackKeyPopsIt) {
    Game& game = startRun();
    testsupport::NotificationRecorder returns(PauseScene::kReturnToMenuNotification);
    for (const bool withBackKey : {false, true}) {
        SCOPED_TRACE(withBackKey ? "back key" : "resume button");
        PauseScene* pause = pauseRun(game);
        // Taken once the pause screen is on top, so that even a single further step of the run
        // would break the exact comparison below.
        const float gameTime = game.getGameTime();
        runFrames(kPauseEntryFrames);
        EXPECT_EQ(game.getGameTime(), gameTime) << "the run is frozen";
        EXPECT_EQ(pause->getDimLayer()->getOpacity(), PauseScene::kDimOpacity);
        EXPECT_FLOAT_EQ(pause->getTitle()->getPositionY(), 0.72f * kHeight);
        ASSERT_NE(pause->getMissions(), nullptr) << "the current missions";
        EXPECT_FLOAT_EQ(pause->getMissions()->getPositionY(), 0.4f * kHeight);
        for (FMButton* button : pause->getButtons()) EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        // A queued notification waits for the next frame, unlike a posted one, hence the frame
        // before the check.
        engine::NotificationCenter::sharedNotificationCenter()->queueNotification("OnLostFocus");
        runFrames(1);
        EXPECT_EQ(stackSize(), 2u) << "a focus loss under the pause screen pushes nothing";

        if (withBackKey)
            pressBack();
        else
            tap(pause->getButtons()[0]);
        // The pop is still pending here. If this key caused a second one, the run would be gone
        // from the stack.
        pressBack();  // leaving already: nothing more
        runFrames(kLeaveFrames);
        ASSERT_EQ(topLayer<Game>(), &game);
        EXPECT_EQ(stackSize(), 1u);
        // The clock needs frames with the run on top before it can move on.
        runFrames(2);
        EXPECT_GT(game.getGameTime(), gameTime) << "the run goes on";
    }
    // Resuming is not leaving: neither round may announce a return to the menu.
    EXPECT_EQ(returns.count(), 0);
}

TEST_F(PauseOptionsTest, TheBackKeyAndAFocusLossPauseTheRunOnlyWhenItIsOnTop) {
    Game& game = startRun();
    // Goes straight to the run's own handler instead of through the key dispatch.
    game.keyBackClicked();
    runFrames(1);
    EXPECT_NE(topLayer<PauseScene>(), nullptr);
    runFrames(kPauseEntryFrames);
    pressBack();
    runFrames(kLeaveFrames);
    ASSERT_EQ(topLayer<Game>(), &game);
    engine::NotificationCenter::sharedNotificationCenter()->queueNotification("OnLostFocus");
    // Enough for the queued notification to be delivered and for the push it causes to take
    // effect.
    runFrames(2);
    EXPECT_NE(topLayer<PauseScene>(), nullptr) << "the window's focus loss pauses";
    EXPECT_EQ(stackSize(), 2u);
}

TEST_F(PauseOptionsTest, KeysReachTheRunOnlyWhileItIsOnTop) {
    Game& game = startRun();
    postKey("PressedKey", 'X');
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
    // No release is posted before the pause, so the curl checked next comes from the run being
    // covered.
    pauseRun(game);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl) << "a key held when the run is covered is let go";
    postKey("ReleasedKey", 'X');
    // This press is refused while the run is covered, which makes the release posted after the
    // return one without a matching press.
    postKey("PressedKey", 'X');
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl) << "X under the pause screen does not stretch";
    runFrames(kPauseEntryFrames);
    pressBack();
    runFrames(kLeaveFrames);
    ASSERT_EQ(topLayer<Game>(), &game);
    // Compared with the count after the release, because the body is curled either way and would
    // not show whether the release was taken.
    const int releases = game.getHud()->getReleaseCount();
    postKey("ReleasedKey", 'X');
    EXPECT_EQ(game.getHud()->getReleaseCount(), releases) << "the release of a key the run did not take is ignored";
    // A fresh press works at once, so the ignored keys have left nothing behind.
    postKey("PressedKey", 'X');
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
}

TEST_F(PauseOptionsTest, HomeAsksFirstAndConfirmedGoesToAFreshMainMenuAlone) {
    Game& game = startRun();
    testsupport::NotificationRecorder returns(PauseScene::kReturnToMenuNotification);
    // A head bump, counted by the third mission ("Bump your head 2 times in total") but not saved.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnHeadBump", nullptr);
    PauseScene* pause = pauseRun(game);
    runFrames(kPauseEntryFrames);

    tap(pause->getButtons()[1]);
    runFrames(1);
    MessageBox* question = topLayer<MessageBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getText(), "Leave this run and go\nback to the menu?");
    // Index 1 cancels, so the back key keeps the run.
    EXPECT_EQ(question->getBackButtonIndex(), 1);
    // The run, the pause screen and the question.
    EXPECT_EQ(stackSize(), 3u);
    runFrames(kBoxReadyFrames);
    pressBack();
    runFrames(kLeaveFrames);
    ASSERT_EQ(topLayer<PauseScene>(), pause) << "cancelled: the pause screen as it was";
    EXPECT_TRUE(pause->getMenu()->isTouchEnabled());
    // Cancelling must also undo the choice of home, or the next way out of the pause screen would
    // not lead back to the run.
    EXPECT_TRUE(pause->willResume());
    EXPECT_EQ(returns.count(), 0);

    tap(pause->getButtons()[1]);
    runFrames(1 + kBoxReadyFrames);
    question = topLayer<MessageBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(storedValue("saved_objective_2"), "1;0 2 0") << "the bump is not saved yet";
    tap(question->getButtons()[0].item.get());
    // Announced during the tap, while the run still exists and can be asked about its pending
    // restart.
    EXPECT_EQ(returns.count(), 1) << "the abandoned run is announced";
    EXPECT_TRUE(game.isRestartPending());
    // Time for two leaves, one after the other. The run is destroyed within these frames, so
    // neither game nor pause may be used after them.
    runFrames(2 * kLeaveFrames);
    EXPECT_EQ(stackSize(), 1u) << "the stack is replaced";
    EXPECT_EQ(Game::getCurrentInstance(), nullptr) << "the run is gone";
    // The last number is the count of bumps: 0 before the run was left, 1 now.
    EXPECT_EQ(storedValue("saved_objective_2"), "1;0 2 1") << "the missions are saved with the bump";
    EXPECT_EQ(storedValue("SavedCurrentObjectivesLevel"), "0");
    // The stack already has one entry, but the menu is on top only after these further frames,
    // just over half a second.
    runFrames(32);
    EXPECT_NE(topLayer<MainMenuScene>(), nullptr);
    EXPECT_EQ(stackSize(), 1u);
    // Still one: the change to the menu itself does not announce the return again.
    EXPECT_EQ(returns.count(), 1);
}

TEST_F(PauseOptionsTest, OptionsFromThePauseScreenLeaveItAsItWas) {
    Game& game = startRun();
    PauseScene* pause = pauseRun(game);
    runFrames(kPauseEntryFrames);
    tap(pause->getButtons()[2]);
    runFrames(1);
    OptionsScene* options = topLayer<OptionsScene>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(stackSize(), 3u);
    runFrames(35);
    EXPECT_FLOAT_EQ(options->getPanel()->getScale(), 1.0f);
    EXPECT_EQ(options->getDimLayer()->getOpacity(), OptionsScene::kDimOpacity);
    // The close button is the last child of the options menu and is reached by that position.
    tap(dynamic_cast<engine::MenuItem*>(options->getMenu()->getChildren().back()));  // close
    runFrames(kLeaveFrames);
    ASSERT_EQ(topLayer<PauseScene>(), pause);
    EXPECT_FLOAT_EQ(pause->getTitle()->getPositionY(), 0.72f * kHeight);
    for (FMButton* button : pause->getButtons()) {
        // An entry would take up to 0.55 s, about 33 frames. After the 10 frames run here it would
        // still be under way, so zero running actions proves that none was started.
        EXPECT_EQ(button->numberOfRunningActions(), 0u) << "no second entry animation";
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    }
    EXPECT_TRUE(pause->getMenu()->isTouchEnabled());
}

TEST_F(PauseOptionsTest, TheSwitchesFollowTheBoxesAreSavedAndBringTheMenuMusicBack) {
    // The main menu lies underneath to provide the music that the switches act on.
    show(MainMenuScene::scene());
    runFrames(40);
    ASSERT_EQ(audio()->getCurrentMusic(), "menu");
    director()->pushScene(OptionsScene::scene());
    runFrames(1);
    OptionsScene* options = topLayer<OptionsScene>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->getSoundCheck()->isChecked());
    EXPECT_TRUE(options->getMusicCheck()->isChecked());
    runFrames(35);
    // Drops the calls recorded so far, so the next take() holds what the tap alone caused.
    mAudio->take();
    tap(options->getMusicCheck());
    EXPECT_FALSE(options->getMusicCheck()->isChecked());
    EXPECT_TRUE(audio()->getMusicMute());
    EXPECT_FALSE(audio()->getSFXMute());
    // The full list is compared: muting sets the volume to 0 and does not stop the track, which is
    // why it can become audible again later.
    EXPECT_EQ(mAudio->take(), std::vector<std::string>{"music.volume 0"}) << "silent at once";
    tap(options->getSoundCheck());
    EXPECT_TRUE(audio()->getSFXMute());
    // Both switches are stored at the tap, before the screen is closed.
    EXPECT_EQ(storedValue(AudioManager::kMusicMutedKey), "1");
    EXPECT_EQ(storedValue(AudioManager::kSFXMutedKey), "1");
    pressBack();
    runFrames(kLeaveFrames);
    ASSERT_NE(topLayer<MainMenuScene>(), nullptr);

    // Opened again, the boxes show the stored switches; checking music brings the menu's back.
    director()->pushScene(OptionsScene::scene());
    runFrames(1);
    options = topLayer<OptionsScene>();
    ASSERT_NE(options, nullptr);
    // A checked box means sound on, so the stored "1" for muted shows as unchecked.
    EXPECT_FALSE(options->getSoundCheck()->isChecked());
    EXPECT_FALSE(options->getMusicCheck()->isChecked());
    runFrames(35);
    mAudio->take();
    tap(options->getMusicCheck());
    EXPECT_FALSE(audio()->getMusicMute());
    const std::vector<std::string> calls = mAudio->take();
    // front() on an empty vector is undefined, so this check has to end the test.
    ASSERT_FALSE(calls.empty());
    // rfind with position 0 tests for a prefix. The volume itself is left open, apart from not
    // being 0.
    EXPECT_EQ(calls.front().rfind("music.volume ", 0), 0u);
    EXPECT_NE(calls.front(), "music.volume 0") << "audible again";
    EXPECT_EQ(audio()->getCurrentMusic(), "menu");
    pressBack();
    // If the second key popped as well, the main menu would go too and the stack would not hold
    // one scene.
    pressBack();  // leaving already: nothing more
    runFrames(kLeaveFrames);
    EXPECT_NE(topLayer<MainMenuScene>(), nullptr);
    EXPECT_EQ(stackSize(), 1u);
}

}  // namespace
