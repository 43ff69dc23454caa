#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "pickups/PowerupManager.h"
#include "run/Tunnel.h"
#include "tests/run/RunFixture.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"

/// A run with its HUD as the game builds it: RunFixture plus the widget definitions of the
/// stretch button, the powerups, and a sound catalogue with the letter set "blixo" (entries
/// "blixo_0" ... "blixo_2") and the hard hit's "moan".
class HudFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        GUIFactory::registerStandardDefinitions();
        PowerupManager::reset();
        PowerupManager::getInstance()->init();
        loadHudSounds();
    }
    void TearDown() override {
        RunFixture::TearDown();
        PowerupManager::reset();
        GUIFactory::release();
    }

    /// Marks the first tutorial as passed, so the next run needs three releases and does not
    /// darken the screen.
    static void passFirstPlay() {
        SaveManager::getInstance()->setBoolForKey("first_play", false);
        SaveManager::getInstance()->synchronize();
    }
    /// A new run scene, run until the run has started (a later play first passes through the
    /// item selection state).
    Game& startPlaying() {
        Game& game = startRun();
        runUntil([&] { return game.getState() == RunState::Playing; }, 5);
        EXPECT_EQ(game.getState(), RunState::Playing);
        return game;
    }
    /// A run whose tutorial is over (the stretch button stays for its 10 s).
    Game& startRunAfterTutorial() {
        Game& game = startPlaying();
        game.setTutorialMode(false);
        return game;
    }

    static engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
    void tap(const engine::Vec2& at) {
        touches()->touchBegan(at);
        touches()->touchEnded(at);
    }
    static void postKey(const char* name, int code) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(
            name, engine::String::createWithFormat("%d", code));
    }

    /// The HUD menu's buttons by tag (null when absent).
    static FMButton* hudButton(Game& game, int tag) {
        return dynamic_cast<FMButton*>(game.getHud()->getHudMenu()->getChildByTag(tag));
    }

    void loadHudSounds() {
        testsupport::loadSoundCatalogue(
            *mAudio, mDataDir.file("hud_sounds.plist"),
            testsupport::soundCatalogue({"blixo_die", "break_neck", "earthquake", "stretch_a", "moan_a", "blixo_0",
                                         "blixo_1", "blixo_2", "coin_a", "coin_b"},
                                        {{"stretch", {"stretch_a"}},
                                         {"moan", {"moan_a"}},
                                         {"blixo", {"blixo_0", "blixo_1", "blixo_2"}},
                                         {"coin", {"coin_a", "coin_b"}}}));
    }
};
