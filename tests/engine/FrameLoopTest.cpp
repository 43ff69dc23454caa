/*
 * Checks the order of work within one director frame by letting scenes and an observer append to a
 * shared log. Queued notifications go out first, then updates, then a pending scene change, then
 * drawing; while the director is paused, notifications and drawing go on without updates. The last
 * test covers the fixed time step and the draining of the autorelease pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine_ext/NotificationCenter.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

// Points at the log of the current test between SetUp and TearDown and is null otherwise. The
// scene hooks and the observer use it unchecked, so they may run only in that span.
std::vector<std::string>* gLog = nullptr;

/// A scene that logs entering, updating and drawing.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(const char* name) {
        auto* s = new LoggingScene();
        s->mName = name;
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        gLog->push_back(mName + ":enter");
        Scene::onEnter();
        scheduleUpdate();
    }
    void update(float) override {
        gLog->push_back(mName + ":update");
        if (pushOnUpdate) {
            Director::getInstance()->pushScene(pushOnUpdate);
            // Cleared so that later updates do not push the same scene again.
            pushOnUpdate = nullptr;
        }
    }
    void draw(Renderer&, const AffineTransform&, std::uint32_t) override { gLog->push_back(mName + ":draw"); }
    // Borrowed, not retained: the scene must still be alive when the next update pushes it.
    Scene* pushOnUpdate = nullptr;

private:
    std::string mName;
};

class Observer : public Ref {
public:
    void onPing(Ref* payload) {
        // A notification without a payload logs a bare "notify:". Any other payload is cast
        // unchecked, so it has to be a String.
        gLog->push_back(std::string("notify:") + (payload ? static_cast<String*>(payload)->getString() : ""));
    }
};

class FrameLoopTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        gLog = &mLog;
    }
    void TearDown() override {
        NotificationCenter::purgeNotificationCenter();
        DirectorTest::TearDown();
        // Reset last, so that a scene hook called during the base teardown still finds a log.
        gLog = nullptr;
    }
    std::vector<std::string> mLog;
};

}  // namespace

TEST_F(FrameLoopTest, QueuedNotificationsThenUpdatesThenSceneSwitchThenDrawing) {
    Observer observer;
    NotificationCenter* centre = NotificationCenter::sharedNotificationCenter();
    centre->addObserver(&observer, callFuncOSelector(&Observer::onPing), "Ping");

    LoggingScene* first = LoggingScene::create("first");
    Director::getInstance()->runWithScene(first);
    runFrames(1);
    // There is no update in the first frame, because the scene enters after the update stage has
    // passed.
    EXPECT_EQ(mLog, (std::vector<std::string>{"first:enter", "first:draw"}));

    mLog.clear();
    LoggingScene* second = LoggingScene::create("second");
    first->pushOnUpdate = second;
    centre->queueNotification("Ping", String::create("a"));
    runFrames(1);
    // The pushed scene enters after the updates of the frame and is drawn in that frame.
    EXPECT_EQ(mLog, (std::vector<std::string>{"notify:a", "first:update", "second:enter", "second:draw"}));
    // The observer lives on the stack, so it is taken out of the centre before it goes out of
    // scope.
    centre->removeObserver(&observer, nullptr, nullptr);
}

TEST_F(FrameLoopTest, APausedDirectorStillDeliversQueuedNotificationsAndDraws) {
    Observer observer;
    NotificationCenter* centre = NotificationCenter::sharedNotificationCenter();
    centre->addObserver(&observer, callFuncOSelector(&Observer::onPing), "Ping");
    Director::getInstance()->runWithScene(LoggingScene::create("s"));
    runFrames(1);
    mLog.clear();

    Director::getInstance()->pause();
    centre->queueNotification("Ping");
    runFrames(1);
    EXPECT_EQ(mLog, (std::vector<std::string>{"notify:", "s:draw"}));
    Director::getInstance()->resume();
    mLog.clear();
    runFrames(1);
    EXPECT_EQ(mLog, (std::vector<std::string>{"s:update", "s:draw"}));
    centre->removeObserver(&observer, nullptr, nullptr);
}

TEST_F(FrameLoopTest, FixedStepGivesExactlyThatDeltaAndTheAutoreleasePoolDrainsEachFrame) {
    Director* director = Director::getInstance();
    director->setFixedDeltaTime(0.25f);
    director->runWithScene(Scene::create());
    runFrames(1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    String* text = String::create("gone at the end of the frame");
    // The extra reference lets the test watch the drain: the count is 2 with the pool's share
    // still pending, and 1 once the next frame has ended.
    text->retain();
    EXPECT_EQ(text->getReferenceCount(), 2u);
    runFrames(1);
    EXPECT_EQ(text->getReferenceCount(), 1u);
    text->release();
    EXPECT_EQ(director->getTotalFrames(), 2u);
}
