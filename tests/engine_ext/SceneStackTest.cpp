/*
 * Drives the director's scene stack and reads the effects from scenes that count their entries,
 * exits, cleanups and draws. Push, pop and replace are requests which take effect within the next
 * frame, so a test asks for a change, runs frames and only then looks at the counters. A ticking
 * action shows whether a scene's actions advance or stand still. Scenes come autoreleased, so a
 * test that reads one after the director has dropped it retains it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

/// A scene that counts its hooks, draws and action steps.
class CountingScene : public Scene {
public:
    static CountingScene* create() {
        auto* s = new CountingScene();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        ++didFinish;
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    void cleanup() override {
        ++cleanups;
        Scene::cleanup();
    }
    // Leaves out the base call: a draw is counted but nothing is rendered.
    void draw(Renderer&, const AffineTransform&, std::uint32_t) override { ++draws; }
    int enters = 0, didFinish = 0, exits = 0, cleanups = 0, draws = 0;
};

class Ticker : public ActionInterval {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        // Far longer than the few frames of a test, so a standstill of ticks can't come from the
        // action having ended.
        t->initWithDuration(1e6f);
        t->autorelease();
        return t;
    }
    Ticker* clone() const override { return create(); }
    void update(float) override { ++ticks; }
    int ticks = 0;
};

class SceneStackTest : public testsupport::DirectorTest {
protected:
    Director& director() { return *Director::getInstance(); }
};

}  // namespace

TEST_F(SceneStackTest, WithOneSceneDrawingIsTheSameWithTheSwitchOnOrOff) {
    CountingScene* scene = CountingScene::create();
    director().runWithScene(scene);
    runFrames(1);
    EXPECT_EQ(director().scenesToDraw(), std::vector<Scene*>{scene});
    director().setDrawAllScenes(true);
    EXPECT_EQ(director().scenesToDraw(), std::vector<Scene*>{scene});
    runFrames(2);
    // One frame before the switch and two after it; drawing the scene twice per frame with the
    // switch on would give 5.
    EXPECT_EQ(scene->draws, 3);
}

TEST_F(SceneStackTest, APushedSceneIsDrawnOverTheFrozenSceneBelowAndPopResumesIt) {
    director().setDrawAllScenes(true);
    CountingScene* below = CountingScene::create();
    director().runWithScene(below);
    Ticker* ticker = Ticker::create();
    below->runAction(ticker);
    runFrames(2);
    EXPECT_EQ(below->didFinish, 1);

    CountingScene* popup = CountingScene::create();
    director().pushScene(popup);
    runFrames(1);  // the push takes effect after this frame's updates
    // Taken after the push frame, because the scene below still gets that frame's updates.
    const int ticks = ticker->ticks;
    runFrames(2);
    EXPECT_EQ(ticker->ticks, ticks) << "the scene below is frozen";
    EXPECT_EQ(below->exits, 1);
    // A covered scene is exited but not cleaned up, since it has to come back with its actions.
    EXPECT_EQ(below->cleanups, 0);
    // The push frame already draws the popup, so three frames give 3.
    EXPECT_EQ(popup->draws, 3);
    EXPECT_EQ(below->draws, 2 + 3) << "the scene below is still drawn";
    EXPECT_EQ(director().getRunningScene(), popup);

    // Keeps the counters readable after the pop has dropped the director's reference.
    popup->retain();
    director().popScene();
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), below);
    EXPECT_EQ(below->enters, 2);
    EXPECT_EQ(below->didFinish, 2) << "entry after the transition runs again after a pop";
    // The pop, too, takes effect after the updates of its frame, so the first new tick comes in
    // the one after.
    runFrames(1);
    EXPECT_EQ(ticker->ticks, ticks + 1) << "its actions run again";
    EXPECT_EQ(popup->exits, 1);
    EXPECT_EQ(popup->cleanups, 1);
    popup->release();
}

TEST_F(SceneStackTest, WithoutDrawAllOnlyTheRunningSceneIsDrawn) {
    CountingScene* below = CountingScene::create();
    director().runWithScene(below);
    runFrames(1);
    CountingScene* top = CountingScene::create();
    director().pushScene(top);
    runFrames(2);
    EXPECT_EQ(below->draws, 1);
    EXPECT_EQ(top->draws, 2);
}

TEST_F(SceneStackTest, ABlockingSceneHidesEverySceneBelowIt) {
    director().setDrawAllScenes(true);
    CountingScene* a = CountingScene::create();
    CountingScene* b = CountingScene::create();
    CountingScene* c = CountingScene::create();
    director().runWithScene(a);
    director().pushScene(b);
    director().pushScene(c);
    runFrames(1);
    b->setBlockDrawing(true);
    // b sits at index 1 and is the highest blocking scene, so drawing starts there and leaves out
    // a.
    EXPECT_EQ(director().scenesToDraw(), (std::vector<Scene*>{b, c}));
    c->setBlockDrawing(true);
    EXPECT_EQ(director().scenesToDraw(), (std::vector<Scene*>{c}));
    // The bottom scene's own flag plays no part: the search stops at index 1.
    b->setBlockDrawing(false);
    c->setBlockDrawing(false);
    a->setBlockDrawing(true);
    EXPECT_EQ(director().scenesToDraw(), (std::vector<Scene*>{a, b, c}));
}

TEST_F(SceneStackTest, FirstDrawnIndexIsTheHighestBlockingSceneAboveTheBottom) {
    struct Case {
        std::vector<bool> blocking;
        std::size_t expected;
    };
    // Listed bottom first. For {false, true, false} index 2 doesn't block and index 1 does, which
    // gives 1; {true, false, false} falls through to 0, the start of the full stack.
    const Case cases[] = {{{false}, 0},
                          {{true}, 0},
                          {{false, true}, 1},
                          {{false, true, false}, 1},
                          {{false, true, true}, 2},
                          {{true, false, false}, 0}};
    for (const Case& c : cases) {
        std::vector<Scene*> stack;
        for (bool block : c.blocking) {
            Scene* s = Scene::create();
            s->setBlockDrawing(block);
            stack.push_back(s);
        }
        EXPECT_EQ(Director::firstDrawnSceneIndex(stack), c.expected);
    }
}

TEST_F(SceneStackTest, ReplaceAllLeavesOnlyTheNewSceneAndExitsEveryOldOneOnce) {
    CountingScene* a = CountingScene::create();
    CountingScene* b = CountingScene::create();
    CountingScene* c = CountingScene::create();
    for (CountingScene* s : {a, b, c}) s->retain();
    director().runWithScene(a);
    runFrames(1);
    // A frame after each push lets the scenes be entered in turn, so a and b have exited already
    // when they are replaced; a second exit would show as 2.
    director().pushScene(b);
    runFrames(1);
    director().pushScene(c);
    runFrames(1);

    CountingScene* fresh = CountingScene::create();
    director().replaceAllWithScene(fresh);
    runFrames(1);
    EXPECT_EQ(director().getSceneStack(), std::vector<Scene*>{fresh});
    EXPECT_EQ(director().getRunningScene(), fresh);
    for (CountingScene* s : {a, b, c}) {
        EXPECT_EQ(s->exits, 1);
        EXPECT_EQ(s->cleanups, 1);
        EXPECT_FALSE(s->isRunning());
        // The remaining 1 is the retain above, so neither the stack nor the autorelease pool holds
        // the scene any longer.
        EXPECT_EQ(s->getReferenceCount(), 1u) << "released by the director";
        s->release();
    }
    EXPECT_EQ(fresh->enters, 1);
}

TEST_F(SceneStackTest, ReplaceSwapsOnlyTheTopScene) {
    CountingScene* a = CountingScene::create();
    CountingScene* b = CountingScene::create();
    director().runWithScene(a);
    director().pushScene(b);
    runFrames(1);
    CountingScene* c = CountingScene::create();
    director().replaceScene(c);
    runFrames(1);
    EXPECT_EQ(director().getSceneStack(), (std::vector<Scene*>{a, c}));
    director().popScene();
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), a);
}

TEST_F(SceneStackTest, PushAndPopInOneFrameNeverEntersThePushedScene) {
    CountingScene* a = CountingScene::create();
    director().runWithScene(a);
    runFrames(1);
    CountingScene* b = CountingScene::create();
    b->retain();
    // Both requests fall before the frame that would carry them out, so a stays the running scene
    // and sees no exit.
    director().pushScene(b);
    director().popScene();
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(a->exits, 0);
    EXPECT_EQ(a->cleanups, 0);
    EXPECT_EQ(b->enters, 0);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
}
