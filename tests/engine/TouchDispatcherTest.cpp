/*
 * Checks who receives a touch from its beginning to its end. Handlers write their events to a
 * shared log, and each test compares the whole log, so an extra, missing or misplaced event fails
 * it. A handler claims a touch by returning true when it begins, and from then on it is the one
 * that is told of it. Most tests drive a dispatcher of their own, while the layer test goes
 * through the director's and needs frames to run before scene changes take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

/// A handler that records its events and claims when told to.
struct Handler : TouchDelegate {
    // The log is borrowed, not owned, so the tests declare it before the handlers.
    Handler(std::vector<std::string>* eventLog, std::string handlerName, bool claimsTouches)
        : log(eventLog), name(std::move(handlerName)), claims(claimsTouches) {}
    bool onTouchBegan(Touch*) override {
        log->push_back(name + ":began");
        // True takes the touch; false lets the dispatcher ask the next handler.
        return claims;
    }
    void onTouchMoved(Touch*) override { log->push_back(name + ":moved"); }
    void onTouchEnded(Touch*) override { log->push_back(name + ":ended"); }
    void onTouchCancelled(Touch*) override { log->push_back(name + ":cancelled"); }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
};

class LayerTouchTest : public testsupport::DirectorTest {};

}  // namespace

TEST(TouchDispatcher, TheFirstClaimingHandlerByPriorityGetsTheWholeTouch) {
    std::vector<std::string> log;
    TouchDispatcher d;
    // The menu is asked first because of its priority, although it was added second, and declines.
    // The layer then claims, so "late", equal in priority but added after it, is not even asked.
    Handler layer(&log, "layer", true), menu(&log, "menu", false), late(&log, "late", true);
    d.addTargetedDelegate(&layer, 0);
    d.addTargetedDelegate(&menu, TouchDispatcher::kMenuHandlerPriority);
    d.addTargetedDelegate(&late, 0);
    d.touchBegan(Vec2(1, 1));
    d.touchMoved(Vec2(2, 2));
    d.touchEnded(Vec2(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"menu:began", "layer:began", "layer:moved", "layer:ended"}));
}

TEST(TouchDispatcher, AHolderThatUnregistersGetsNothingMoreAndACancelWhenAskedFor) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Handler quiet(&log, "quiet", true), leaving(&log, "leaving", true);
    d.addTargetedDelegate(&quiet, 0);
    d.touchBegan(Vec2(1, 1));
    // Removing the holder drops its touch silently: neither an end nor a cancel reaches it.
    d.removeDelegate(&quiet);
    d.touchEnded(Vec2(3, 3));

    d.addTargetedDelegate(&leaving, 0);
    d.touchBegan(Vec2(1, 1));
    // The cancel has to be requested while the handler is still registered, since removal alone
    // sends none, as "quiet" has just shown.
    d.cancelTouchOf(&leaving);
    d.removeDelegate(&leaving);
    d.touchMoved(Vec2(2, 2));
    d.touchEnded(Vec2(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"quiet:began", "leaving:began", "leaving:cancelled"}));
}

TEST_F(LayerTouchTest, ALayerCoveredByAPushedSceneWhileHoldingTheTouchIsCancelled) {
    struct HoldingLayer : Layer {
        std::vector<std::string>* log = nullptr;
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchEnded(Touch*) override { log->push_back("ended"); }
        void onTouchCancelled(Touch*) override { log->push_back("cancelled"); }
    };
    std::vector<std::string> log;
    auto* layer = new HoldingLayer();
    layer->log = &log;
    layer->init();
    layer->autorelease();
    layer->setTouchEnabled(true);
    Scene* scene = Scene::create();
    scene->addChild(layer);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    // The scene is entered during this frame; the touch must come after it to find the layer
    // listening.
    runFrames(1);
    director->getTouchDispatcher()->touchBegan(Vec2(10, 10));
    director->pushScene(Scene::create());
    // The push, too, is carried out by the next frame, and that is when the covered layer loses
    // its touch. The end sent afterwards must not reach it, so the log holds the cancel alone.
    runFrames(1);
    director->getTouchDispatcher()->touchEnded(Vec2(10, 10));
    EXPECT_EQ(log, std::vector<std::string>{"cancelled"});
    // Takes the scenes down while the log that the layer points to is still in scope.
    director->end();
}

TEST(TouchDispatcher, ChangingThePriorityOfTheHolderKeepsItsTouch) {
    std::vector<std::string> log;
    TouchDispatcher d;
    Handler layer(&log, "layer", true);
    d.addTargetedDelegate(&layer, 0);
    d.touchBegan(Vec2(1, 1));
    // Changing the priority must not act like removing and adding again, which would lose the
    // claim and with it the end.
    d.setPriority(-5, &layer);
    d.touchEnded(Vec2(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"layer:began", "layer:ended"}));
}
