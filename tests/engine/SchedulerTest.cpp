/*
 * Pins down when the scheduler calls its targets, by stepping the director's scheduler by hand
 * with chosen time steps instead of running frames. Recorder nodes leave two traces: the per-frame
 * update appends the node's name to a log that several nodes can share, which shows order across
 * targets, and the timed selector appends the time it was given to the node's own list, which
 * shows count and spacing. The tests then compare both traces after a known number of updates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

class Recorder : public Node {
public:
    // The new node goes to the autorelease pool, so the caller receives a pointer it does not own
    // and must not release.
    static Recorder* create(std::vector<std::string>* log, std::string name) {
        auto* r = new Recorder();
        r->mLog = log;
        r->mName = std::move(name);
        r->autorelease();
        return r;
    }
    void update(float) override { mLog->push_back(mName); }
    void tick(float dt) {
        ticks.push_back(dt);
        // The time is recorded before the hook runs, so a hook that unschedules this node still
        // leaves its call counted. The check is needed because calling an empty std::function
        // throws.
        if (onTick) onTick();
    }
    std::vector<float> ticks;
    std::function<void()> onTick;

private:
    // Borrowed from the test body, where it is a local vector; update must not run on this node
    // once that test has returned.
    std::vector<std::string>* mLog = nullptr;
    std::string mName;
};

class SchedulerTest : public testsupport::DirectorTest {
protected:
    Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
};

}  // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> log;
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    Recorder* c = Recorder::create(&log, "c");
    Recorder* d = Recorder::create(&log, "d");
    scheduler().scheduleUpdateForTarget(a, 0, false);
    scheduler().scheduleUpdateForTarget(b, -5, false);
    scheduler().scheduleUpdateForTarget(c, 0, false);
    scheduler().scheduleUpdateForTarget(d, 3, false);
    scheduler().scheduleUpdateForTarget(a, -10, false);  // already scheduled: no change
    scheduler().update(0.1f);
    // Had the second call for a taken effect, its priority of -10 would put it ahead of b at -5.
    // The tie at 0 between a and c is settled by who was scheduled first.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST_F(SchedulerTest, TimedSelectorGetsTheTimeSinceItsLastCall) {
    std::vector<std::string> log;
    Recorder* r = Recorder::create(&log, "r");
    scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), r, 0.1f, false);
    for (int i = 0; i < 5; ++i) scheduler().update(0.03f);
    // Called at 0.12 and again at 0.24 (0.12 after the first call), not at 0.15.
    ASSERT_EQ(r->ticks.size(), 1u);
    EXPECT_NEAR(r->ticks[0], 0.12f, 1e-5);
    // The fifth step above left 0.03 s counted, so these three bring it to 0.12 and pass the 0.1
    // interval again.
    scheduler().update(0.03f);
    scheduler().update(0.03f);
    scheduler().update(0.03f);
    ASSERT_EQ(r->ticks.size(), 2u);
    EXPECT_NEAR(r->ticks[1], 0.12f, 1e-5);
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameAndRepeatAndDelayLimitCalls) {
    std::vector<std::string> log;
    Recorder* every = Recorder::create(&log, "every");
    Recorder* limited = Recorder::create(&log, "limited");
    scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), every, 0.0f, false);
    // First call after 0.5 s, then two more every 0.25 s.
    scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), limited, 0.25f, 2, 0.5f, false);
    // Steps of 0.125 are exact in binary, so the calls fall on known steps: the limited one at
    // 0.5, 0.75 and 1.0 s. The remaining twelve steps must add nothing.
    for (int i = 0; i < 20; ++i) scheduler().update(0.125f);
    EXPECT_EQ(every->ticks.size(), 20u);
    EXPECT_FLOAT_EQ(every->ticks[3], 0.125f);
    ASSERT_EQ(limited->ticks.size(), 3u);
    EXPECT_FLOAT_EQ(limited->ticks[0], 0.5f);
    EXPECT_FLOAT_EQ(limited->ticks[1], 0.25f);
    EXPECT_FALSE(scheduler().isScheduled(scheduleSelector(&Recorder::tick), limited));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndScheduleOthersForTheNextFrame) {
    std::vector<std::string> log;
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    a->onTick = [&] {
        scheduler().unscheduleSelector(scheduleSelector(&Recorder::tick), a);
        scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), b, 0.0f, false);
        scheduler().scheduleUpdateForTarget(b, 0, false);
    };
    scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), a, 0.0f, false);
    scheduler().update(0.1f);
    EXPECT_EQ(a->ticks.size(), 1u);
    // Both of b's callbacks were added while this update was running, so neither may fire before
    // the next one.
    EXPECT_TRUE(b->ticks.empty());
    EXPECT_TRUE(log.empty());
    scheduler().update(0.1f);
    EXPECT_EQ(a->ticks.size(), 1u);
    EXPECT_EQ(b->ticks.size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(SchedulerTest, PausedTargetsAreSkippedUntilResumed) {
    std::vector<std::string> log;
    Recorder* r = Recorder::create(&log, "r");
    scheduler().scheduleUpdateForTarget(r, 0, false);
    scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), r, 0.0f, false);
    scheduler().pauseTarget(r);
    scheduler().update(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(r->ticks.empty());
    EXPECT_TRUE(scheduler().isTargetPaused(r));
    scheduler().resumeTarget(r);
    scheduler().update(0.1f);
    // Exactly one call each: the update missed during the pause is not made up for.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(r->ticks.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetRemovesUpdateAndSelectors) {
    std::vector<std::string> log;
    Recorder* r = Recorder::create(&log, "r");
    scheduler().scheduleUpdateForTarget(r, 0, false);
    scheduler().scheduleSelector(scheduleSelector(&Recorder::tick), r, 0.0f, false);
    scheduler().unscheduleAllForTarget(r);
    scheduler().update(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(r->ticks.empty());
    EXPECT_FALSE(scheduler().isUpdateScheduled(r));
}
