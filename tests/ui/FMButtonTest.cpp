/*
 * Drives a button with a background through touches, direct calls and property changes, and checks
 * its scale animation, notifications, sounds, tinting and child handling. The fixture puts each
 * button into a running menu and replaces the audio backend with one that records its calls, on a
 * clock that only the tests move. Touches go through the menu to the button, whose handlers write
 * into a recorder, while frames of 1/60 s advance the animation. The default sound is shared by
 * the whole class, so it is saved before a test and restored after it. Tests that loop over cases
 * remove the button at the end of each pass, so that one button at a time sits at the touched
 * position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/actions/Action.h"
#include "engine/base/Selectors.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/FMButton.h"

using namespace engine;
using uitest::Recorder;
using uitest::TintNode;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-4f;
const Vec2 kButtonPosition(100.0f, 100.0f);
const Size kBackgroundSize(80.0f, 40.0f);

constexpr const char* kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>SFX</key>
    <dict>
        <key>menu_button</key>
        <dict><key>File</key><string>menu_button.ogg</string><key>Loop</key><false/><key>Volume</key><real>1.0</real></dict>
        <key>other_click</key>
        <dict><key>File</key><string>other_click.ogg</string><key>Loop</key><false/><key>Volume</key><real>1.0</real></dict>
    </dict>
</dict>
</plist>
)";

/// The scale a scale-to from `from` to `to` over `seconds` shows after `frames` steps of 1/60 s.
float scaleAfter(float from, float to, float seconds, int frames) {
    // An animation of 0.125 s lasts 7.5 frames, so the limit of 1 takes effect from frame 8 on.
    // From 1 to 0.75, four frames give t = 0.533 and a scale of 0.867.
    const float t = std::min(1.0f, static_cast<float>(frames) * kFrame / seconds);
    return from * (1.0f - t) + to * t;
}

/// A button on a plain background in a running menu, and an audio manager playing into a
/// recording backend with a small catalogue.
class FMButtonTest : public uitest::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // The default sound outlives the test, so it is kept for TearDown and cleared here; a test
        // that wants a default sound sets its own.
        mSavedDefaultSound = FMButton::getDefaultActivateSound();
        FMButton::setDefaultActivateSound("");
        // Ended before the setup below, so that a manager used by an earlier test does not bring
        // its state along.
        AudioManager::end();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the ownership moves to the manager. The pointer is good only while the
        // manager keeps this backend.
        mAudio = backend.get();
        AudioManager::getInstance()->setBackend(std::move(backend));
        // The clock reads a member of the fixture, so the manager must not use it once the fixture
        // is gone; TearDown ends the manager first.
        AudioManager::getInstance()->setClock([this] { return mNow; });
        testsupport::writeFile(mDir.file("audio.plist"), kCatalogue);
        AudioManager::getInstance()->loadSoundsFrom(mDir.file("audio.plist"));
        // Throws away whatever loading the catalogue made the backend record, so that a test sees
        // just its own calls.
        mAudio->take();
    }
    void TearDown() override {
        AudioManager::end();
        FMButton::setDefaultActivateSound(mSavedDefaultSound);
        MenuSceneTest::TearDown();
    }

    /// A button on a new plain background, added to the menu at kButtonPosition.
    FMButton* addButton(Ref* target = nullptr, SEL_MenuHandler selector = nullptr) {
        // The member follows the newest button: a second call makes it point to the new
        // background, and the earlier one has to be reached through its button.
        mBackground = TintNode::create(kBackgroundSize);
        FMButton* button = FMButton::buttonWithBackground(mBackground, target, selector);
        button->setPosition(kButtonPosition);
        mMenu->addChild(button);
        return button;
    }
    /// The effects the audio backend was asked to play since the last call.
    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> played;
        // rfind with position 0 matches at the start of the text only, which makes it a prefix
        // test. Other recorded calls are dropped, and take() has already removed them from the
        // backend.
        for (const std::string& call : mAudio->take())
            if (call.rfind("effect.forget", 0) == 0 || call.rfind("effect.play", 0) == 0) played.push_back(call);
        return played;
    }

    testsupport::TempDir mDir;
    RecordingAudioBackend* mAudio = nullptr;
    TintNode* mBackground = nullptr;
    std::string mSavedDefaultSound;
    // The reading of the manager's clock. It stands still while frames run and moves only when a
    // test adds to it.
    std::uint32_t mNow = 100000;
};

TEST_F(FMButtonTest, StartsWithTheDocumentedDefaults) {
    FMButton* button = addButton();
    EXPECT_FLOAT_EQ(button->getSelectedScale(), 0.75f);
    EXPECT_FLOAT_EQ(button->getUnselectedScale(), 1.0f);
    EXPECT_FLOAT_EQ(button->getDisabledScale(), 1.0f);
    EXPECT_FLOAT_EQ(button->getSelectScaleDuration(), 0.125f);
    EXPECT_FLOAT_EQ(button->getUnselectScaleDuration(), 0.125f);
    EXPECT_FLOAT_EQ(button->getDisabledScaleDuration(), 0.125f);
    EXPECT_TRUE(button->getScaleSpriteOnly());
    EXPECT_EQ(button->getPressTarget(), nullptr);
    EXPECT_EQ(button->getPressSelector(), nullptr);
    EXPECT_EQ(button->getReleaseTarget(), nullptr);
    EXPECT_EQ(button->getReleaseSelector(), nullptr);
    EXPECT_EQ(button->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(FMButtonTest, TakesTheBackgroundsSizeAndCentresIt) {
    FMButton* button = addButton();
    EXPECT_EQ(button->getSprite(), mBackground);
    EXPECT_EQ(mBackground->getParent(), button);
    EXPECT_EQ(mBackground->getZOrder(), -1);
    EXPECT_EQ(button->getContentSize(), kBackgroundSize);
    EXPECT_EQ(mBackground->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Half of the 80 x 40 background. After the resize below the middle is (100, 50): the
    // background is centred again but keeps its own size.
    EXPECT_EQ(mBackground->getPosition(), Vec2(40.0f, 20.0f));

    button->setContentSize(Size(200.0f, 100.0f));
    EXPECT_EQ(mBackground->getPosition(), Vec2(100.0f, 50.0f));
    EXPECT_EQ(mBackground->getContentSize(), kBackgroundSize);
}

TEST_F(FMButtonTest, RefusesAMissingOrAlreadyPlacedBackground) {
    EXPECT_EQ(FMButton::buttonWithBackground(nullptr, nullptr, nullptr), nullptr);
    Node* placed = TintNode::create(Size(40.0f, 20.0f));
    mScene->addChild(placed);
    EXPECT_EQ(FMButton::buttonWithBackground(placed, nullptr, nullptr), nullptr);
    // The refusal must leave the node where it was, still a child of the scene.
    EXPECT_EQ(placed->getParent(), static_cast<Node*>(mScene));
}

TEST_F(FMButtonTest, PressShrinksTheBackgroundAndReleaseGrowsItBackWhileTheButtonKeepsItsSize) {
    FMButton* button = addButton();
    const Rect touchArea = button->rect();
    // Frame counts since the touch. 0 is the moment before any frame, 7 the last frame before the
    // end at 7.5, 8 the first one past it, and 12 shows that the scale then stays put.
    const int samples[] = {0, 1, 4, 7, 8, 12};

    touchDown(kButtonPosition);
    int done = 0;
    for (int frames : samples) {
        // The samples are totals, so only the difference is run: going from 4 to 7 takes three
        // frames.
        runFrames(frames - done);
        done = frames;
        SCOPED_TRACE("press, frame " + std::to_string(frames));
        EXPECT_NEAR(mBackground->getScale(), scaleAfter(1.0f, 0.75f, 0.125f, frames), kTolerance);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        EXPECT_EQ(button->getContentSize(), kBackgroundSize);
        // The touch area must not shrink with the picture, or a finger near the edge would fall
        // outside the button it has just pressed.
        EXPECT_EQ(button->rect(), touchArea);
    }
    EXPECT_FLOAT_EQ(mBackground->getScale(), 0.75f);
    EXPECT_TRUE(button->isSelected());

    touchUp(kButtonPosition);
    done = 0;
    for (int frames : samples) {
        runFrames(frames - done);
        done = frames;
        SCOPED_TRACE("release, frame " + std::to_string(frames));
        EXPECT_NEAR(mBackground->getScale(), scaleAfter(0.75f, 1.0f, 0.125f, frames), kTolerance);
        EXPECT_EQ(button->getContentSize(), kBackgroundSize);
    }
    EXPECT_FLOAT_EQ(mBackground->getScale(), 1.0f);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(mBackground->numberOfRunningActions(), 0u);
}

TEST_F(FMButtonTest, ReleaseWithinThePressAnimationReplacesItAndEndsAtRest) {
    // Each count is below the 7.5 frames of the press animation, so the release always comes while
    // that is unfinished. After 3 frames, for example, t is 0.4 and the background has reached
    // 0.9.
    for (int pressFrames : {0, 1, 3, 7}) {
        SCOPED_TRACE("released after " + std::to_string(pressFrames) + " frames");
        FMButton* button = addButton();
        touchDown(kButtonPosition);
        runFrames(pressFrames);
        const float reached = mBackground->getScale();
        touchUp(kButtonPosition);

        // Exactly one action: the release takes the place of the press animation. If both ran,
        // each would set the scale in every frame.
        ASSERT_EQ(mBackground->numberOfRunningActions(), 1u);
        ASSERT_NE(mBackground->getActionByTag(FMButton::kScaleActionTag), nullptr);
        float previous = reached;
        for (int frame = 1; frame <= 8; ++frame) {
            runFrames(1);
            EXPECT_GE(mBackground->getScale(), previous - kTolerance) << "frame " << frame;
            // The way back starts at the scale reached, not at 0.75, and takes the full 0.125 s
            // however short it is. From 0.9, the first frame gives t = 0.133 and a scale of 0.913.
            EXPECT_NEAR(mBackground->getScale(), scaleAfter(reached, 1.0f, 0.125f, frame), kTolerance);
            previous = mBackground->getScale();
        }
        EXPECT_FLOAT_EQ(mBackground->getScale(), 1.0f);
        EXPECT_EQ(mBackground->numberOfRunningActions(), 0u);
        mMenu->removeChild(button, true);
    }
}

TEST_F(FMButtonTest, WithoutScaleSpriteOnlyTheButtonItselfIsAnimated) {
    FMButton* button = addButton();
    button->setScaleSpriteOnly(false);
    touchDown(kButtonPosition);
    EXPECT_NE(button->getActionByTag(FMButton::kScaleActionTag), nullptr);
    // Only one of the two nodes may be animated. The background is a child of the button, so
    // scaling both would show 0.75 x 0.75.
    EXPECT_EQ(mBackground->numberOfRunningActions(), 0u);
    runFrames(8);
    EXPECT_FLOAT_EQ(button->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(mBackground->getScale(), 1.0f);
}

// One pair of scales for the disabled button and the button at rest.
struct DisabledScaleCase {
    const char* name;
    float disabledScale;
    float unselectedScale;
};

TEST_F(FMButtonTest, DisabledButtonShowsTheDisabledScaleAndReEnablingAnimatesToRest) {
    const DisabledScaleCase cases[] = {
        {"defaults", 1.0f, 1.0f},
        {"smaller when disabled", 0.5f, 1.0f},
        {"larger at rest", 0.5f, 1.25f},
    };
    for (const DisabledScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        FMButton* button = addButton(&recorder, menuSelector(&Recorder::activated));
        button->setDisabledScale(c.disabledScale);
        // Setting the scale at rest does not move the background by itself. In the last case it is
        // still at 1.0, not 1.25, when the button is disabled, which is why the animation below is
        // expected to start from 1.0.
        button->setUnselectedScale(c.unselectedScale);

        button->setEnabled(false);
        EXPECT_FALSE(button->isEnabled());
        runFrames(4);
        // Halfway check: towards 0.5, four frames give 1 - 0.5 x 0.533 = 0.733.
        EXPECT_NEAR(mBackground->getScale(), scaleAfter(1.0f, c.disabledScale, 0.125f, 4), kTolerance);
        runFrames(4);
        EXPECT_FLOAT_EQ(mBackground->getScale(), c.disabledScale);

        // A tap on the disabled button must neither start a press animation nor reach the handler.
        tap(kButtonPosition);
        runFrames(8);
        EXPECT_FLOAT_EQ(mBackground->getScale(), c.disabledScale);
        EXPECT_TRUE(recorder.events.empty());

        button->setEnabled(true);
        runFrames(4);
        // Enabling animates from the disabled scale to the one at rest. For 0.5 to 1.25, four
        // frames give 0.5 + 0.75 x 0.533 = 0.9.
        EXPECT_NEAR(mBackground->getScale(), scaleAfter(c.disabledScale, c.unselectedScale, 0.125f, 4), kTolerance);
        runFrames(4);
        EXPECT_FLOAT_EQ(mBackground->getScale(), c.unselectedScale);

        tap(kButtonPosition);
        EXPECT_EQ(recorder.events, std::vector<std::string>{"activate"});
        // Removed while the recorder, a local of this pass that the button points to, still
        // exists.
        mMenu->removeChild(button, true);
    }
}

TEST_F(FMButtonTest, TouchReportsPressThenReleaseThenActivation) {
    Recorder recorder;
    FMButton* button = addButton(&recorder, menuSelector(&Recorder::activated));
    button->setPressTarget(&recorder);
    button->setPressSelector(menuSelector(&Recorder::pressed));
    button->setReleaseTarget(&recorder);
    button->setReleaseSelector(menuSelector(&Recorder::released));

    touchDown(kButtonPosition);
    // The press is reported by the touch itself, before any frame has run.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"press"});
    runFrames(3);
    touchUp(kButtonPosition);
    // Lifting the finger reports the release first and the activation second, both within the same
    // call.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"press", "release", "activate"}));
    for (Ref* sender : recorder.senders) EXPECT_EQ(sender, button);
}

// A combination of target, selector and enabled state, with the notifications it should give.
struct NotifyCase {
    const char* name;
    bool withTarget;
    bool withSelector;
    bool enabled;
    std::vector<std::string> expected;
};

TEST_F(FMButtonTest, PressAndReleaseTargetsNeedTargetSelectorAndAnEnabledButton) {
    const NotifyCase cases[] = {
        {"target and selector", true, true, true, {"press", "release"}},
        {"target without selector", true, false, true, {}},
        {"selector without target", false, true, true, {}},
        {"disabled", true, true, false, {}},
    };
    for (const NotifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        FMButton* button = addButton();
        button->setPressTarget(c.withTarget ? &recorder : nullptr);
        button->setPressSelector(c.withSelector ? menuSelector(&Recorder::pressed) : nullptr);
        button->setReleaseTarget(c.withTarget ? &recorder : nullptr);
        button->setReleaseSelector(c.withSelector ? menuSelector(&Recorder::released) : nullptr);
        button->setEnabled(c.enabled);

        // Called directly, without the menu in between, so the disabled case tests the button's
        // own check and not whether the menu passes touches on.
        button->selected();
        button->unselected();
        EXPECT_EQ(recorder.events, c.expected);
        mMenu->removeChild(button, true);
    }
}

// The sound settings made before and after a button is built, and the effects its activation
// should play.
struct SoundCase {
    const char* name;
    const char* defaultBefore;  // class-wide default when the button is built
    bool changeSound;           // whether setActivateSound is called
    const char* buttonSound;    // its argument
    const char* defaultAfter;   // class-wide default set after the button was built
    std::vector<std::string> expectedEffects;
};

TEST_F(FMButtonTest, ActivationPlaysTheActivateSoundAndAlwaysRunsTheHandler) {
    const SoundCase cases[] = {
        {"default sound", "menu_button", false, nullptr, nullptr, {"effect.forget menu_button.ogg"}},
        {"sound cleared with null", "menu_button", true, nullptr, nullptr, {}},
        {"sound cleared with empty", "menu_button", true, "", nullptr, {}},
        {"own sound", "menu_button", true, "other_click", nullptr, {"effect.forget other_click.ogg"}},
        {"built before a default was set", "", false, nullptr, "menu_button", {}},
        {"default changed afterwards", "menu_button", false, nullptr, "other_click", {"effect.forget menu_button.ogg"}},
        {"name not in the catalogue", "no_such_sound", false, nullptr, nullptr, {}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the button is built, because the button takes over the default of
        // that moment. It also undoes a default that the previous case set at its end.
        FMButton::setDefaultActivateSound(c.defaultBefore);
        Recorder recorder;
        FMButton* button = addButton(&recorder, menuSelector(&Recorder::activated));
        if (c.changeSound) button->setActivateSound(c.buttonSound);
        // Null means that the case leaves the default alone. A later default must not reach the
        // existing button: one built with menu_button keeps playing it after the default becomes
        // other_click.
        if (c.defaultAfter) FMButton::setDefaultActivateSound(c.defaultAfter);
        // Null and an empty text both clear the sound and read back as empty. The pointer is
        // tested before it is dereferenced.
        if (c.changeSound && !(c.buttonSound && *c.buttonSound)) {
            EXPECT_EQ(button->getActivateSound(), "");
        }

        tap(kButtonPosition);
        EXPECT_EQ(effectsPlayed(), c.expectedEffects);
        // The handler runs in every case, also when nothing is played because the sound was
        // cleared or its name is not in the catalogue.
        EXPECT_EQ(recorder.events, std::vector<std::string>{"activate"});
        mMenu->removeChild(button, true);
        mNow += 1000;  // clear of the retrigger guard for the next case
    }
}

TEST_F(FMButtonTest, ADisabledButtonActivatedDirectlyIsSilentAndRunsNoHandler) {
    FMButton::setDefaultActivateSound("menu_button");
    Recorder recorder;
    FMButton* button = addButton(&recorder, menuSelector(&Recorder::activated));
    button->setEnabled(false);
    // Skips the menu, so the button itself has to refuse. A default sound is set above, which
    // means that the silence comes from the disabled state and not from a lack of sound.
    button->activate();
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(FMButtonTest, ColourAndOpacityReachCaptionsAddedAfterCreation) {
    for (bool spriteOnly : {true, false}) {
        SCOPED_TRACE(spriteOnly ? "scale sprite only" : "whole button");
        FMButton* button = addButton();
        button->setScaleSpriteOnly(spriteOnly);
        TintNode* caption = TintNode::create(Size(40.0f, 20.0f));
        // A node that is not a TintNode, placed between two that are: the tint has to travel on
        // through it to reach the deepest one.
        Node* plain = Node::create();
        TintNode* deep = TintNode::create(Size(40.0f, 20.0f));
        button->addChild(caption);
        caption->addChild(plain);
        plain->addChild(deep);
        // The cast gives both branches a common type; TintNode* and FMButton* alone have none, and
        // the expression would not compile.
        EXPECT_EQ(caption->getParent(), spriteOnly ? static_cast<Node*>(mBackground) : button);

        button->setOpacity(128);
        button->setColor(Color3B(10, 20, 30));
        EXPECT_EQ(button->getOpacity(), 128);
        EXPECT_EQ(button->getColor(), Color3B(10, 20, 30));
        // The background is tinted in both modes, whether the caption hangs below it or beside it
        // on the button.
        for (TintNode* node : {mBackground, caption, deep}) {
            EXPECT_EQ(node->getOpacity(), 128);
            EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
        }
        mMenu->removeChild(button, true);
    }
}

TEST_F(FMButtonTest, OpacityNeverModifiesColour) {
    FMButton* button = addButton();
    button->setOpacityModifyRGB(true);
    // The button keeps reporting false, yet the setting is passed on to the background.
    EXPECT_FALSE(button->isOpacityModifyRGB());
    EXPECT_TRUE(mBackground->isOpacityModifyRGB());
}

// Selects the overload of addChild that a case calls.
enum class AddForm { kChild, kChildZ, kChildZTag };

// An overload of addChild, with the order and tag the child should have afterwards.
struct AddCase {
    const char* name;
    AddForm form;
    int expectedZ;
    int expectedTag;
};

TEST_F(FMButtonTest, ChildOperationsActOnTheBackground) {
    const AddCase cases[] = {
        {"addChild(child)", AddForm::kChild, 3, 7},
        {"addChild(child, z)", AddForm::kChildZ, 4, 7},
        {"addChild(child, z, tag)", AddForm::kChildZTag, 4, 9},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        FMButton* button = addButton();
        TintNode* child = TintNode::create(Size(40.0f, 20.0f));
        // Set beforehand to show that a shorter overload keeps the child's own values: without a z
        // argument the order stays 3, and without a tag argument the tag stays 7.
        child->setZOrder(3);
        child->setTag(7);
        switch (c.form) {
            case AddForm::kChild:
                button->addChild(child);
                break;
            case AddForm::kChildZ:
                button->addChild(child, 4);
                break;
            case AddForm::kChildZTag:
                button->addChild(child, 4, 9);
                break;
        }
        EXPECT_EQ(child->getParent(), mBackground);
        EXPECT_EQ(child->getZOrder(), c.expectedZ);
        EXPECT_EQ(child->getTag(), c.expectedTag);
        EXPECT_EQ(button->getChildrenCount(), 1u);
        EXPECT_EQ(button->getChildByTag(c.expectedTag), child);
        // The same lookup through a Node pointer, as general scene code would do it, must also
        // find the child in the background.
        EXPECT_EQ(static_cast<Node*>(button)->getChildByTag(c.expectedTag), child);

        button->reorderChild(child, 6);
        EXPECT_EQ(child->getZOrder(), 6);
        button->removeChildByTag(c.expectedTag, true);
        // The child can still be read here because no frame has run since it was created, so the
        // autorelease pool keeps it alive.
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_EQ(button->getChildByTag(c.expectedTag), nullptr);

        // A second child tests removal by pointer, after the first one was removed by its tag.
        TintNode* other = TintNode::create(Size(40.0f, 20.0f));
        button->addChild(other, 0, 11);
        button->removeChild(other, true);
        EXPECT_EQ(other->getParent(), nullptr);
        EXPECT_EQ(mBackground->getChildrenCount(), 0u);
        mMenu->removeChild(button, true);
    }
}

TEST_F(FMButtonTest, WithoutScaleSpriteOnlyChildOperationsActOnTheButton) {
    FMButton* button = addButton();
    button->setScaleSpriteOnly(false);
    TintNode* child = TintNode::create(Size(40.0f, 20.0f));
    button->addChild(child, 2, 5);
    EXPECT_EQ(child->getParent(), button);
    EXPECT_EQ(button->getChildByTag(5), child);
    button->reorderChild(child, 8);
    EXPECT_EQ(child->getZOrder(), 8);
    button->removeChildByTag(5, true);
    EXPECT_EQ(child->getParent(), nullptr);
    // The background is a child of the button too, and must survive the removal of another child.
    EXPECT_EQ(mBackground->getParent(), button);
}

TEST_F(FMButtonTest, TheBackgroundItselfCanBeReorderedAndRemoved) {
    FMButton* button = addButton();
    mBackground->setZOrder(-3);
    EXPECT_EQ(mBackground->getZOrder(), -3);

    // Keeps the background alive through its removal and the frames below. The release() at the
    // end of the test balances it.
    mBackground->retain();
    mBackground->removeFromParent();
    EXPECT_EQ(mBackground->getParent(), nullptr);
    // The button must forget a background that was removed behind its back, instead of keeping a
    // pointer to it.
    EXPECT_EQ(button->getSprite(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 0u);

    TintNode* child = TintNode::create(Size(40.0f, 20.0f));
    button->addChild(child, 0, 4);
    // Without a background the button stands in for it, although the sprite-only setting was never
    // changed: children go to the button, and the press below scales the button.
    EXPECT_EQ(child->getParent(), button);
    touchDown(kButtonPosition);
    runFrames(8);
    EXPECT_FLOAT_EQ(button->getScale(), 0.75f);
    mBackground->release();
}

/// Takes its sender out of the menu from inside a handler.
class Remover : public Recorder {
public:
    void removeSender(Ref* sender) {
        // Recorded before the removal, since that may drop the last reference to the sender.
        activated(sender);
        dynamic_cast<Node*>(sender)->removeFromParent();
    }
};

TEST_F(FMButtonTest, AHandlerMayRemoveTheButtonFromItsMenu) {
    FMButton::setDefaultActivateSound("menu_button");
    for (bool onPress : {true, false}) {
        SCOPED_TRACE(onPress ? "removed when pressed" : "removed when activated");
        Remover remover;
        // When the removal is to happen on the press, the activation gets a selector but no
        // target, so it cannot call the handler a second time.
        FMButton* button = addButton(onPress ? nullptr : &remover, menuSelector(&Remover::removeSender));
        if (onPress) {
            button->setPressTarget(&remover);
            button->setPressSelector(menuSelector(&Remover::removeSender));
        }
        runFrames(1);  // the menu holds the only reference now
        // In the first pass the button leaves the menu during the touch down, so the lifting
        // finger finds it already gone. In the second pass it goes in the middle of its own
        // activation.
        tap(kButtonPosition);
        runFrames(2);
        // The handler records through activated(), so the text is "activate" for the press as
        // well. One entry means that it ran once.
        EXPECT_EQ(remover.events, std::vector<std::string>{"activate"});
        EXPECT_EQ(mMenu->getChildrenCount(), 0u);
        mNow += 1000;
    }
}

}  // namespace
