// The run's HUD and prompts on a real run scene: counters, letters column, knock-out message,
// tutorial, continue offer and tilt message, with their pop-in and pop-out timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "pickups/ContinueCount.h"
#include "tests/run/HudFixture.h"

namespace {

using GameHudTest = HudFixture;

/// Pop-in (0.5 s) and pop-out (0.25 s) in frames, with one frame for the action's first step.
constexpr int kPopInFrames = 31;
// At 60 frames a second 0.25 s is 15 frames and 0.5 s is 30, so with the extra frame the two
// constants come to 16 and 31.
constexpr int kPopOutFrames = 16;

// Gives null for a null node as well as for a node of another type, so the tests assert the result
// before they read through it.
engine::LabelBMFont* label(engine::Node* node) {
    return dynamic_cast<engine::LabelBMFont*>(node);
}

/// The pause button: the HUD menu's one button without a tag.
FMButton* pauseButton(Game& game) {
    // The other buttons of the menu are found by their tags, so a second untagged button would
    // make this search depend on the order of the children: the first one with tag -1 is returned.
    for (engine::Node* child : game.getHud()->getHudMenu()->getChildren())
        if (child->getTag() == -1) return dynamic_cast<FMButton*>(child);
    return nullptr;
}

}  // namespace

TEST_F(GameHudTest, CoinCounterShowsTheRunCountWithTheIconJustLeftOfTheNumber) {
    Game& game = startRun();
    engine::LabelBMFont* coins = label(game.getHud()->getCoinLabel());
    engine::Sprite* icon = game.getHud()->getCoinIcon();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(icon, nullptr);
    FMButton* pause = pauseButton(game);
    ASSERT_NE(pause, nullptr);
    const float pictureWidth = pause->getSprite()->getContentSize().width;
    // The label is anchored at its right edge, so that edge stays 0.7 picture widths left of the
    // pause button's position and a longer number grows to the left.
    EXPECT_FLOAT_EQ(coins->getPositionX(), pause->getPositionX() - 0.7f * pictureWidth);
    EXPECT_FLOAT_EQ(coins->getPositionY(), pause->getPositionY());
    EXPECT_FLOAT_EQ(coins->getAnchorPoint().x, 1.0f);
    EXPECT_FLOAT_EQ(coins->getAnchorPoint().y, 0.45f);

    struct CountCase {
        int addBaseValue;  // credited twice
        const char* text;
    };
    // The count carries over from case to case: 0, then 2 x 4 = 8, 8 + 2 x 1 = 10, 10 + 2 x 612 =
    // 1234, and a last credit of nothing that must leave the text alone.
    const CountCase cases[] = {{0, "=0"}, {4, "=8"}, {1, "=10"}, {612, "=1234"}, {0, "=1234"}};
    float lastIconX = 1e9f;
    std::size_t lastLength = 0;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.text);
        CoinManager::getInstance()->addIngameCoins(c.addBaseValue);
        // The label is read only after a frame has run, unlike the continue counter, which is
        // checked straight after its value is set.
        runFrames(1);
        EXPECT_EQ(coins->getString(), c.text);
        // The left edge of the number is its position minus its width, since the anchor is on the
        // right. The icon's position keeps a further 0.2 icon widths away from it.
        EXPECT_NEAR(icon->getPositionX(),
                    coins->getPositionX() - coins->getContentSize().width - 0.2f * icon->getContentSize().width, 1e-3f);
        EXPECT_FLOAT_EQ(icon->getPositionY(), coins->getPositionY());
        // A number that gains a digit pushes the icon left.
        const std::size_t length = coins->getString().size();
        // With these cases the comparison runs twice, from "=8" to "=10" and from "=10" to
        // "=1234". Equal lengths are skipped because digits may differ in width, and the first
        // case has no predecessor.
        if (length > lastLength && lastLength > 0) {
            EXPECT_LT(icon->getPositionX(), lastIconX);
        }
        lastIconX = icon->getPositionX();
        lastLength = length;
    }
}

TEST_F(GameHudTest, ContinueCounterSeparatesThousandsWithCommas) {
    Game& game = startRun();
    engine::LabelBMFont* continues = label(game.getHud()->getContinueLabel());
    ASSERT_NE(continues, nullptr);
    EXPECT_EQ(continues->getString(), "=2");
    struct ContinueCase {
        int count;
        const char* text;
    };
    // The values go down as well as up, so a longer text has to be replaced completely by a
    // shorter one. 999 is the largest count without a comma and 1234567 needs two.
    const ContinueCase cases[] = {{1234, "=1,234"}, {0, "=0"}, {1234567, "=1,234,567"}, {999, "=999"}};
    for (const ContinueCase& c : cases) {
        // No frame runs between the set and the check, so the new count has to reach the label
        // within this call.
        ContinueCount::set(c.count);
        EXPECT_EQ(continues->getString(), c.text);
    }
}

TEST_F(GameHudTest, PauseButtonSitsTopRightAndCatchesTouchesAroundItsPicture) {
    Game& game = startRun();
    // A release without a press drops the hero off the ledge and leaves him curled. A touch that
    // leaked through the button would stretch him, which is what the curl check below detects.
    game.released();
    game.setTutorialMode(false);
    runFrames(kPopInFrames);
    FMButton* pause = pauseButton(game);
    ASSERT_NE(pause, nullptr);
    const engine::Size picture = pause->getSprite()->getContentSize();
    EXPECT_FLOAT_EQ(pause->getPositionX(), kWidth - 0.6f * picture.width);
    EXPECT_FLOAT_EQ(pause->getPositionY(), kHeight - 0.6f * picture.height);
    // Three picture widths reach 1.5 widths to either side of the middle. The touch below, 1.2
    // widths to the left, is therefore outside the picture, which ends at 0.5, but still inside
    // the button.
    EXPECT_FLOAT_EQ(pause->getContentSize().width, 3.0f * picture.width);
    EXPECT_FLOAT_EQ(pause->getContentSize().height, 3.0f * picture.height);
    // A touch beside the picture goes to the button, not to the hero; pausing pushes nothing yet.
    touches()->touchBegan(engine::Vec2(pause->getPositionX() - 1.2f * picture.width, pause->getPositionY()));
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    touches()->touchEnded(engine::Vec2(pause->getPositionX() - 1.2f * picture.width, pause->getPositionY()));
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStack().size(), 1u);
}

TEST_F(GameHudTest, LettersColumnShowsTheOwnedLettersUnderTheHeartAndShrinksAway) {
    // Both letters are caught before the run starts, so the column has to pick them up from the
    // manager while the scene is built, with no flight and no notification.
    BlixoLettersManager::getInstance()->caughtLetter('b');
    BlixoLettersManager::getInstance()->caughtLetter('x');
    Game& game = startRun();
    // The slots follow the order of the word, so 'b' is index 0 and 'x' is index 3.
    const bool owned[] = {true, false, false, true, false};
    engine::Vec2 slot = game.getHud()->getLettersOrigin();
    slot.x += 0.5f * game.getHud()->getLetterSprite(0)->getContentSize().width;
    std::vector<engine::Vec2> slots;
    for (int i = 0; i < BlixoLettersManager::kLetterCount; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* sprite = game.getHud()->getLetterSprite(i);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getZOrder(), 7);
        // Half a height is taken off before the check and half after it, which stacks the letters
        // edge to edge even if their heights differ. With heights of 40 and 60 the centres lie 20
        // and 70 below the origin.
        slot.y -= 0.5f * sprite->getContentSize().height;
        EXPECT_FLOAT_EQ(sprite->getPositionX(), slot.x);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), slot.y);
        EXPECT_EQ(sprite->isVisible(), owned[i]);
        // An owned letter is drawn at 0.75 of its size, yet the spacing of the slots uses the
        // unscaled height, which leaves a gap between neighbours.
        EXPECT_FLOAT_EQ(sprite->getScale(), owned[i] ? 0.75f : 0.0f);
        slots.push_back(slot);
        slot.y -= 0.5f * sprite->getContentSize().height;
    }
    // Below the heart at the top left, one slot under the other.
    EXPECT_LT(game.getHud()->getLettersOrigin().y, static_cast<float>(kHeight));
    EXPECT_LT(slots.back().y, slots.front().y);

    BlixoLettersManager::getInstance()->reset();
    // Clearing the manager and clearing the column are separate steps. With true the letters
    // shrink over several frames: after 8 they are still visible, after 18 they are hidden at
    // scale 0.
    game.resetBlixoLetters(true);
    runFrames(8);
    EXPECT_TRUE(game.getHud()->getLetterSprite(0)->isVisible()) << "still shrinking";
    EXPECT_GT(game.getHud()->getLetterSprite(0)->getScale(), 0.0f);
    runFrames(10);
    for (int i = 0; i < BlixoLettersManager::kLetterCount; ++i) {
        EXPECT_FALSE(game.getHud()->getLetterSprite(i)->isVisible());
        EXPECT_FLOAT_EQ(game.getHud()->getLetterSprite(i)->getScale(), 0.0f);
        // Only scale and visibility change when a letter goes. Its slot is kept, so a letter
        // caught later can appear in the same place.
        EXPECT_FLOAT_EQ(game.getHud()->getLetterSprite(i)->getPositionY(), slots[i].y);
    }
}

TEST_F(GameHudTest, KnockOutMessagePopsInWithItsBarAndFadesWhenTheKnockOutEnds) {
    Game& game = startRunAfterTutorial();
    // The run is past its tutorial here because head bumps are ignored while the tutorial is
    // active, and no message would be built.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnHeadBump");
    engine::Node* message = game.getHud()->getChildByTag(GameHud::kHeadBumpMessageTag);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getZOrder(), 13);
    // The message exists as soon as the notification has been handled, but the pop-in starts from
    // scale 0 and no frame has run yet.
    EXPECT_FLOAT_EQ(message->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(message->getPositionX(), kWidth / 2.0f);
    EXPECT_FLOAT_EQ(message->getPositionY(), 0.3f * kHeight);
    engine::Node* term = message->getChildByTag(GameHud::kKnockOutNodeTag);
    ASSERT_NE(term, nullptr);
    auto* bar = dynamic_cast<engine::ProgressTimer*>(term->getChildByTag(GameHud::kKnockOutBarTag));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    // Midpoint (0.5, 0) with a change rate of (0, 1) lets the bar keep its full width and grow
    // upwards from its bottom edge.
    EXPECT_FLOAT_EQ(bar->getMidpoint().x, 0.5f);
    EXPECT_FLOAT_EQ(bar->getMidpoint().y, 0.0f);
    EXPECT_FLOAT_EQ(bar->getBarChangeRate().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->getBarChangeRate().y, 1.0f);
    EXPECT_EQ(term->getChildren().size(), 2u);
    // The tutorial uses the same tag for a hint that is a direct child of the HUD. The tag is
    // therefore only meaningful together with the parent it is looked up in.
    EXPECT_NE(message->getChildByTag(GameHud::kTapHintTag), nullptr);

    runFrames(16);  // 0.25 s
    EXPECT_FLOAT_EQ(message->getScale(), 1.0f);
    const std::size_t children = message->getChildren().size();
    // Shrunk by hand, so that the full scale seen 16 frames later can only come from the second
    // show.
    message->setScale(0.5f);
    game.showHeadBumpMessage();
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kHeadBumpMessageTag), message) << "a second show rebuilds nothing";
    EXPECT_EQ(message->getChildren().size(), children);
    runFrames(16);
    EXPECT_FLOAT_EQ(message->getScale(), 1.0f) << "the pop-in replays";

    // The bar fills from the bottom as the knock-out runs out: half after three seconds.
    runFrames(180 - 32);
    // The two waits of 16 frames above already used 32 of the 180, so exactly 3 s of the 6 s
    // knock-out have passed.
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1.0f);
    // A tap takes 0.15 s off, so the 3 s left would need 20 taps. The surplus only meets the
    // timer's lower limit, and the next frame ends the knock-out.
    for (int i = 0; i < 30; ++i) game.pressed();
    runFrames(1);
    EXPECT_FLOAT_EQ(game.getKoTimer(), 0.0f);
    EXPECT_NE(game.getHud()->getChildByTag(GameHud::kHeadBumpMessageTag), nullptr) << "fading for 0.125 s";
    // The fade of 0.125 s is 7.5 frames, so one frame after the end the message must still be
    // there and nine frames later it must be gone.
    runFrames(9);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kHeadBumpMessageTag), nullptr);
}

TEST_F(GameHudTest, KnockOutMessageKeepsItsBottomOnScreenInALowWindow) {
    struct HeightCase {
        float windowHeight;
        float y;  // max(0.3 x window height, half the 120-point picture)
    };
    // 0.3 x 960 = 288 and 0.3 x 400 = 120 are both above 60, half the picture's height. 0.3 x 150
    // = 45 is not, so there the limit of 60 decides.
    const HeightCase cases[] = {{960.0f, 288.0f}, {400.0f, 120.0f}, {150.0f, 60.0f}};
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.windowHeight);
        // The height is set before the run is started, so scene and message are both laid out for
        // the window of this case.
        mGL->view()->setDesignResolutionSize(static_cast<float>(kWidth), c.windowHeight,
                                             engine::ResolutionPolicy::ShowAll);
        Game& game = startRun();
        game.showHeadBumpMessage();
        engine::Node* message = game.getHud()->getChildByTag(GameHud::kHeadBumpMessageTag);
        ASSERT_NE(message, nullptr);
        EXPECT_FLOAT_EQ(message->getPositionY(), c.y);
        // The bottom edge lies 60 below the centre: 288 - 60 = 228, 120 - 60 = 60, and 60 - 60 = 0
        // for the lowest window, where the message just touches the edge.
        EXPECT_FLOAT_EQ(message->getPositionY() - 0.5f * message->getContentSize().height,
                        std::max(0.0f, 0.3f * c.windowHeight - 60.0f));
    }
}

TEST_F(GameHudTest, TutorialDarkensTheScreenOnlyOnTheFirstPlay) {
    struct DarkCase {
        bool firstPlay;
        int opacity;
        int releases;
    };
    // The first play has to come first, because passing it is stored and the later case depends on
    // that.
    const DarkCase cases[] = {{true, 180, 6}, {false, 0, 3}};
    for (const DarkCase& c : cases) {
        SCOPED_TRACE(c.firstPlay);
        if (!c.firstPlay) passFirstPlay();
        Game& game = startPlaying();
        EXPECT_EQ(game.getHud()->getReleasesNeeded(), c.releases);
        auto* darkening = dynamic_cast<engine::LayerColor*>(game.getHud()->getChildByTag(GameHud::kDarkeningTag));
        // The layer is present on later plays too. It merely stays fully transparent, so code
        // looking for it by tag must not take its presence for a dark screen.
        ASSERT_NE(darkening, nullptr);
        EXPECT_EQ(darkening->getZOrder(), 4);
        runFrames(20);
        EXPECT_EQ(darkening->getOpacity(), c.opacity);
        EXPECT_EQ(darkening->getColor(), engine::Color3B(0, 0, 0));
    }
}

// Position, size and prompts are checked before any frame runs. The touches are sent after the
// pop-in, when the button has reached its full scale.
TEST_F(GameHudTest, StretchButtonCoversTheScreenAndStretchesTheHeroWithItsPromptsAround) {
    Game& game = startRun();
    FMButton* button = hudButton(game, GameHud::kStretchButtonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getZOrder(), -1);
    EXPECT_FLOAT_EQ(button->getPositionX(), kWidth / 2.0f);
    EXPECT_FLOAT_EQ(button->getPositionY(), 0.9f * 120.0f);
    EXPECT_FLOAT_EQ(button->getContentSize().width, static_cast<float>(kWidth));
    // The button is centred at a height of only 108, so a touch area one screen high would end
    // half a screen above that. Twice the height reaches 108 + kHeight and covers the top edge as
    // well.
    EXPECT_FLOAT_EQ(button->getContentSize().height, 2.0f * kHeight);
    EXPECT_TRUE(button->getActivateSound().empty());
    EXPECT_EQ(button->getPressTarget(), &game);
    EXPECT_EQ(button->getReleaseTarget(), &game);
    auto* background = dynamic_cast<engine::Scale9Sprite*>(button->getSprite());
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->getContentSize().width, 230.0f);
    EXPECT_FLOAT_EQ(background->getContentSize().height, 120.0f);

    engine::Node* tap = game.getHud()->getChildByTag(GameHud::kTapHintTag);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->getZOrder(), 11);
    // The hint is offset from the centre of the button by 0.2 x 230 = 46 to the right and 0.2 x
    // 120 = 24 downwards, which puts it at a height of 84.
    EXPECT_FLOAT_EQ(tap->getPositionX(), button->getPositionX() + 0.2f * 230.0f);
    EXPECT_FLOAT_EQ(tap->getPositionY(), button->getPositionY() - 0.2f * 120.0f);
    auto* message = dynamic_cast<engine::LabelTTF*>(game.getHud()->getChildByTag(GameHud::kTutorialMessageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getZOrder(), 10);
    // Adding half of each height rests the bottom edge of the text on the top edge of the picture,
    // at 108 + 60 = 168, however many lines the text has.
    EXPECT_FLOAT_EQ(message->getPositionY(),
                    button->getPositionY() + 0.5f * 120.0f + 0.5f * message->getContentSize().height);
    runFrames(kPopInFrames);
    for (engine::Node* node : {static_cast<engine::Node*>(button), tap, static_cast<engine::Node*>(message)})
        EXPECT_FLOAT_EQ(node->getScale(), 1.0f);

    // A touch far from the picture, at the top of the screen, still reaches the button.
    const engine::Vec2 corner(kWidth - 5.0f, kHeight - 200.0f);
    touches()->touchBegan(corner);
    // The missing ledge and the stretched hero show that the touch was passed on to the game and
    // not just swallowed by the button.
    EXPECT_EQ(game.getStartLedge(), nullptr);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
    // The first touch fades the darkening away.
    runFrames(17);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kDarkeningTag), nullptr);
    touches()->touchEnded(corner);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    EXPECT_EQ(game.getHud()->getReleaseCount(), 1);
    EXPECT_TRUE(playedEffects().size() <= 1u) << "the button makes no click (only the stretch sound)";
}

TEST_F(GameHudTest, StretchButtonStaysTenSecondsAfterTheTutorialThenTouchesReachTheLayer) {
    // With the first play passed, three releases end the tutorial, which is why three taps are
    // enough below.
    passFirstPlay();
    Game& game = startPlaying();
    const engine::Vec2 at(320.0f, 500.0f);
    for (int i = 0; i < 3; ++i) tap(at);
    ASSERT_FALSE(game.isTutorialActive());
    // One frame more than a pop-out, after which the prompts are gone while the button remains in
    // use.
    runFrames(kPopOutFrames + 1);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kTutorialMessageTag), nullptr);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kTapHintTag), nullptr);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kDarkeningTag), nullptr);
    FMButton* button = hudButton(game, GameHud::kStretchButtonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    // Held stretched through the button when it goes: the hero curls up.
    touches()->touchBegan(at);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
    // 10 s after its 0.125 s scale back, then the pop-out.
    runFrames(600 - (kPopOutFrames + 1));
    // 600 frames have now passed since the last tap. The ten seconds only start after the scale
    // back of 0.125 s, so the button must still be there.
    EXPECT_NE(hudButton(game, GameHud::kStretchButtonTag), nullptr);
    // 8 frames cover the scale back of 7.5 frames, 16 the pop-out, and 2 are spare.
    runFrames(8 + kPopOutFrames + 2);
    EXPECT_EQ(hudButton(game, GameHud::kStretchButtonTag), nullptr);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
    // The finger was still down when the button went. Ending that touch here lets the next one
    // begin afresh.
    touches()->touchEnded(at);

    // From now on the layer itself takes the touches.
    touches()->touchBegan(at);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Stretch);
    touches()->touchEnded(at);
    EXPECT_EQ(game.getHero()->getBodyState(), Blixo::Curl);
}

TEST_F(GameHudTest, ContinueOfferPopsInWithABeatingHeartAndPopsOutDisabled) {
    Game& game = startRunAfterTutorial();
    game.showContinueButton();
    FMButton* button = hudButton(game, GameHud::kContinueButtonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getZOrder(), 0);
    EXPECT_FLOAT_EQ(button->getPositionX(), kWidth / 2.0f);
    EXPECT_FLOAT_EQ(button->getPositionY(), 0.4f * kHeight);
    EXPECT_FLOAT_EQ(button->getScale(), 0.0f);
    ASSERT_EQ(button->getSprite()->getChildren().size(), 1u);
    engine::Node* heart = button->getSprite()->getChildren().front();
    // The same inset, taken from the heart's width, is used on both axes, so the heart overlaps
    // the top right corner of the button evenly.
    const float inset = 0.2f * heart->getContentSize().width;
    EXPECT_FLOAT_EQ(heart->getPositionX(), button->getContentSize().width - inset);
    EXPECT_FLOAT_EQ(heart->getPositionY(), button->getContentSize().height - inset);

    runFrames(kPopInFrames);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // The scale at a single frame would depend on the phase of the beat, so the smallest of 70
    // frames is kept. The bound of 0.85 leaves room for a lowest point of 0.8 that falls between
    // two frames.
    float smallest = 1.0f;
    for (int i = 0; i < 70; ++i) {
        runFrames(1);
        smallest = std::min(smallest, heart->getScale());
    }
    EXPECT_LT(smallest, 0.85f) << "the heart beats down to 0.8";

    game.hideContinueButton();
    // The button is disabled at once, while it is still on screen for its pop-out, so a late tap
    // can no longer accept the offer.
    EXPECT_FALSE(button->isEnabled());
    runFrames(kPopOutFrames);
    EXPECT_EQ(hudButton(game, GameHud::kContinueButtonTag), nullptr);
}

TEST_F(GameHudTest, ContinueOfferEndsTheRunOneFrameAfterItIsGone) {
    testsupport::NotificationRecorder runEnds("OnRunEnd");
    Game& game = startRunAfterTutorial();
    // The hero is released from the ledge before he is killed, so the death happens in a run under
    // way.
    game.released();
    killHero(game, 40.0f);
    // The glide (2 s), the offer (4 s), the pop-out (0.25 s), then the next frame ends the run.
    const int frames = runUntil([&] { return runEnds.count() > 0; }, 1000);
    // The sum is 120 + 240 + 16 + 1 = 377 frames. Three frames of tolerance cover the rounding at
    // the borders between the phases.
    EXPECT_NEAR(frames, 120 + 240 + kPopOutFrames + 1, 3);
}

TEST_F(GameHudTest, TiltMessageRocksWhilePoppedIn) {
    Game& game = startRunAfterTutorial();
    game.showTiltMessage();
    engine::Node* tilt = game.getHud()->getChildByTag(GameHud::kTiltMessageTag);
    ASSERT_NE(tilt, nullptr);
    EXPECT_EQ(tilt->getZOrder(), 9);
    EXPECT_FLOAT_EQ(tilt->getPositionX(), kWidth / 2.0f);
    // Centred at 0.6 of its own height, the message keeps its bottom edge a tenth of that height
    // above the bottom of the screen.
    EXPECT_FLOAT_EQ(tilt->getPositionY(), 0.6f * tilt->getContentSize().height);
    // The 70 frames have to contain a full swing to both sides, so the two extremes are collected
    // separately and compared with 20 degrees each way.
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        runFrames(1);
        lowest = std::min(lowest, tilt->getRotation());
        highest = std::max(highest, tilt->getRotation());
    }
    EXPECT_FLOAT_EQ(tilt->getScale(), 1.0f);
    EXPECT_NEAR(highest, 20.0f, 0.5f);
    EXPECT_NEAR(lowest, -20.0f, 0.5f);
    game.hideTiltMessage();
    runFrames(kPopOutFrames);
    EXPECT_EQ(game.getHud()->getChildByTag(GameHud::kTiltMessageTag), nullptr);
}
