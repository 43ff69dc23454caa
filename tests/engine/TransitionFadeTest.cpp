/*
 * Runs fades between scenes that log their life cycle hooks, and checks the hook order, the scene
 * stack, the duration, the blocking of touches and the colours on screen. A test first gets scene
 * "a" running, because a transition takes the running scene as its outgoing one when it is
 * created. It then hands the fade to the director and steps frames by a fixed time. One frame
 * starts the fade at progress 0, and the updates after it move it on, so a full run takes
 * kUpdatesToFinish + 1 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/transition/TransitionFade.h"
#include "engine/transition/TransitionScene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

/// A scene that logs its hooks and fills the window with one colour.
class ColourScene : public Scene {
public:
    static ColourScene* create(Log* log, std::string name, const Color3B& colour = Color3B::black()) {
        auto* scene = new ColourScene();
        scene->init();
        // The log must be set before the scene reaches the director, because the hooks write
        // through this pointer without checking it.
        scene->mLog = log;
        scene->mName = std::move(name);
        scene->mColour = colour;
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        // As in the other hooks, the entry is written before the base class runs, so it precedes
        // whatever the base call sets off.
        mLog->push_back(mName + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        mLog->push_back(mName + ":didFinish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        mLog->push_back(mName + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        mLog->push_back(mName + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        mLog->push_back(mName + ":cleanup");
        Scene::cleanup();
    }
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) override {
        V3F_C4B* quad = renderer.reserveColorQuads(1, BlendFunc::alphaNonPremultiplied());
        const Size& s = getContentSize();
        // Corner order is top left, bottom left, top right, bottom right, the order in which the
        // four vertices are filled. The transform is applied here, so the renderer receives
        // finished positions.
        const Vec2 corners[4] = {Vec2(0, s.height), Vec2(0, 0), Vec2(s.width, s.height), Vec2(s.width, 0)};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = transform.apply(corners[i]);
            quad[i].vertices = Vertex3F{p.x, p.y, 0.0f};
            quad[i].colors = Color4B(mColour.r, mColour.g, mColour.b, 255);
        }
    }

private:
    Log* mLog = nullptr;
    std::string mName;
    Color3B mColour;
};

/// A layer that claims every touch and counts them.
class TouchCounter : public Layer {
public:
    static TouchCounter* create() {
        auto* layer = new TouchCounter();
        layer->init();
        // Makes the layer ask for touches; without it the counter would stay 0 and the check
        // during the fade would prove nothing.
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class TransitionFadeTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        mDirector = Director::getInstance();
        // A fixed step makes progress depend on the number of frames and not on the speed of the
        // machine.
        mDirector->setFixedDeltaTime(kStep);
    }
    /// Runs scene "a" and returns it with a cleared log.
    ColourScene* runFirstScene(const Color3B& colour = Color3B(255, 0, 0)) {
        ColourScene* a = ColourScene::create(&mLog, "a", colour);
        mDirector->runWithScene(a);
        // The scene becomes the running one in this frame. Clearing the log afterwards drops its
        // own enter hooks, so tests see only what the transition causes.
        runFrames(1);
        mLog.clear();
        return a;
    }

    // 0.125 and 0.5 are exact in binary, so four steps add up to the duration without rounding.
    // kUpdatesToFinish is 0.5 / 0.125 and must change along with them.
    static constexpr float kStep = 0.125f;
    static constexpr float kDuration = 0.5f;
    static constexpr int kUpdatesToFinish = 4;
    Director* mDirector = nullptr;
    Log mLog;
};

}  // namespace

TEST_F(TransitionFadeTest, HooksOfBothScenesRunOnceInOrderAndTheIncomingSceneRunsAfterwards) {
    struct Case {
        const char* name;
        bool push;
        Log expected;
    };
    // The lists differ in "a:cleanup": a replaced scene is finished with, while a pushed-over one
    // stays on the stack and may return.
    const Case cases[] = {
        {"replace", false, {"a:exitStart", "b:enter", "a:exit", "a:cleanup", "b:didFinish"}},
        {"push", true, {"a:exitStart", "b:enter", "a:exit", "b:didFinish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mLog.clear();
        ColourScene* a = runFirstScene();
        ColourScene* b = ColourScene::create(&mLog, "b");
        TransitionFade* fade = TransitionFade::create(kDuration, b, Color3B::white());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getOutScene(), a);
        EXPECT_EQ(fade->getInScene(), b);
        if (c.push)
            mDirector->pushScene(fade);
        else
            mDirector->replaceScene(fade);
        // The starting frame: the incoming scene has entered and the outgoing one knows it is
        // leaving, but has not exited yet, since both are still needed for drawing.
        runFrames(1);
        EXPECT_EQ(mLog, (Log{"a:exitStart", "b:enter"}));
        // Updates 1 to 3 reach progress 0.25, 0.5 and 0.75, so the fade must still be running; the
        // fourth, after the loop, completes it.
        for (int i = 1; i < kUpdatesToFinish; ++i) {
            runFrames(1);
            EXPECT_EQ(mDirector->getRunningScene(), fade) << "update " << i;
        }
        runFrames(1);
        EXPECT_EQ(mDirector->getRunningScene(), b);
        EXPECT_EQ(mLog, c.expected);
        // Further frames must not run a hook a second time.
        runFrames(3);
        EXPECT_EQ(mLog, c.expected);
        // The finished fade has given its place on the stack to the incoming scene.
        EXPECT_EQ(mDirector->getSceneStack(), c.push ? (std::vector<Scene*>{a, b}) : (std::vector<Scene*>{b}));
        if (c.push) {
            mLog.clear();
            mDirector->popScene();
            runFrames(1);
            // Without a transition the leaving scene is completely done, cleanup included, before
            // the one below enters again.
            EXPECT_EQ(mLog, (Log{"b:exitStart", "b:exit", "b:cleanup", "a:enter", "a:didFinish"}));
            EXPECT_EQ(mDirector->getRunningScene(), a);
        }
        // The director is a singleton and carries over into the next case, so its scenes are ended
        // here. What that logs is cleared at the top of the loop.
        mDirector->end();
        runFrames(1);
    }
}

TEST_F(TransitionFadeTest, ReplacingTheWholeStackFromAPushedSceneFadesFromThatScene) {
    runFirstScene();
    ColourScene* popup = ColourScene::create(&mLog, "p");
    mDirector->pushScene(popup);
    runFrames(1);
    mLog.clear();
    ColourScene* b = ColourScene::create(&mLog, "b");
    TransitionFade* fade = TransitionFade::create(kDuration, b, Color3B::white());
    EXPECT_EQ(fade->getOutScene(), popup);
    mDirector->replaceAllWithScene(fade);
    runFrames(1 + kUpdatesToFinish);
    // Scene "a" already left the screen when "p" was pushed, so it gets just its cleanup, and gets
    // it before the fade starts. "p", the running scene, goes through the full exit.
    EXPECT_EQ(mLog, (Log{"a:cleanup", "p:exitStart", "b:enter", "p:exit", "p:cleanup", "b:didFinish"}));
    EXPECT_EQ(mDirector->getSceneStack(), (std::vector<Scene*>{b}));
    EXPECT_EQ(mDirector->getRunningScene(), b);
}

TEST_F(TransitionFadeTest, LastsItsDurationAtSixtyFramesPerSecond) {
    mDirector->setFixedDeltaTime(1.0f / 60.0f);
    runFirstScene();
    ColourScene* b = ColourScene::create(&mLog, "b");
    TransitionFade* fade = TransitionFade::create(kDuration, b);
    mDirector->replaceScene(fade);
    runFrames(1);
    int frames = 0;
    // The limit of 100 turns a fade that does not finish into a failed check instead of a hang.
    while (mDirector->getRunningScene() == fade && frames < 100) {
        runFrames(1);
        ++frames;
    }
    // 0.5 s * 60 = 30 updates, not counting the starting frame above. 1/60 is not exact in binary,
    // so rounding in the sum must not cost or save a frame.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(mDirector->getRunningScene(), b);
}

TEST_F(TransitionFadeTest, TouchesAreOffWhileItRuns) {
    runFirstScene();
    ColourScene* b = ColourScene::create(&mLog, "b");
    TouchCounter* layer = TouchCounter::create();
    b->addChild(layer);
    TouchDispatcher* touches = mDirector->getTouchDispatcher();
    mDirector->replaceScene(TransitionFade::create(kDuration, b));
    runFrames(1);
    // The layer's scene has already entered by now, so it is the dispatcher's switch that keeps
    // the touch from it.
    EXPECT_FALSE(touches->isDispatchEvents());
    touches->touchBegan(Vec2(10.0f, 10.0f));
    // Ends the blocked touch as well, so the second pair of calls starts from a clean state.
    touches->touchEnded(Vec2(10.0f, 10.0f));
    EXPECT_EQ(layer->touches, 0);
    runFrames(kUpdatesToFinish);
    EXPECT_TRUE(touches->isDispatchEvents());
    touches->touchBegan(Vec2(10.0f, 10.0f));
    touches->touchEnded(Vec2(10.0f, 10.0f));
    EXPECT_EQ(layer->touches, 1);
}

TEST_F(TransitionFadeTest, OutgoingSceneFadesIntoTheColourAndIncomingSceneOutOfIt) {
    testsupport::HeadlessGL gl(64, 64);
    ASSERT_TRUE(gl.ok());
    runFirstScene(Color3B(255, 0, 0));
    ColourScene* b = ColourScene::create(&mLog, "b", Color3B(0, 0, 255));
    mDirector->replaceScene(TransitionFade::create(kDuration, b, Color3B::white()));
    runFrames(1);
    // The cover's opacity rises to full at progress 0.5 and falls again. At 0.25 it is one half,
    // which turns red into (255, 127.5, 127.5), about 128; at 0.75 the same happens to blue.
    const Color4B expected[] = {
        {255, 0, 0, 255},      // progress 0: the outgoing scene as it is
        {255, 128, 128, 255},  // 0.25: half covered
        {255, 255, 255, 255},  // 0.5: all colour
        {128, 128, 255, 255},  // 0.75: the incoming scene half uncovered
        {0, 0, 255, 255},      // finished: the incoming scene alone
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The first sample shows the starting frame run above; each later one needs one more
        // update, the last of which finishes the fade.
        if (i > 0) runFrames(1);
        const std::vector<unsigned char> frame = gl.renderFrame();
        const Color4B pixel = gl.pixel(frame, 32, 32);
        // Blending leaves the frame's alpha channel partly covered; only the colour counts.
        EXPECT_TRUE(testsupport::near(Color4B(pixel.r, pixel.g, pixel.b, 255), expected[i]))
            << "frame " << i << ": " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }
}

TEST_F(TransitionFadeTest, EndingTheDirectorMidwayTakesBothScenesOut) {
    runFirstScene();
    ColourScene* b = ColourScene::create(&mLog, "b");
    mDirector->replaceScene(TransitionFade::create(kDuration, b));
    // The starting frame plus one update stops at progress 0.25, with both scenes entered and "a"
    // still on screen.
    runFrames(2);
    mLog.clear();
    mDirector->end();
    // "a:exitStart" is absent because it was logged before the clear. "b" leaves without
    // "b:didFinish", as its fade was cut short, but still gets its full exit.
    EXPECT_EQ(mLog, (Log{"a:exit", "b:exitStart", "b:exit", "b:cleanup", "a:cleanup"}));
    // Touches must come back on here too, or the switch would stay off for whatever runs next.
    EXPECT_TRUE(mDirector->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(TransitionFadeTest, RefusesAMissingOrRunningScene) {
    ColourScene* a = runFirstScene();
    // Creation returns null for a missing incoming scene and for one that is already running,
    // which would otherwise be both sides of the transition.
    EXPECT_EQ(TransitionFade::create(kDuration, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(kDuration, a), nullptr);
    EXPECT_EQ(TransitionScene::create(kDuration, a), nullptr);
    ColourScene* b = ColourScene::create(&mLog, "b");
    // A duration of zero is allowed: one frame starts the transition and the next one completes
    // it.
    TransitionScene* plain = TransitionScene::create(0.0f, b);
    ASSERT_NE(plain, nullptr);
    mDirector->replaceScene(plain);
    runFrames(2);
    EXPECT_EQ(mDirector->getRunningScene(), b);
}
