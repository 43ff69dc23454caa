/*
 * Checks the order, timing and lifetime rules of the notification centre through one log: a
 * notified observer appends its name and then runs an optional hook, from which a test can add,
 * remove, post or queue in the middle of a delivery. Posts deliver before they return, while
 * queued notifications wait for runFrames. The fixture points the log at its own vector and
 * fetches the shared centre before a test, and purges the centre afterwards so that no
 * registration reaches the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine_ext/NotificationCenter.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

// Borrowed from the running fixture, whose SetUp must set it before an observer can be notified.
std::vector<std::string>* gLog = nullptr;

/// An observer with behaviours the tests switch on.
class Observer : public Ref {
public:
    explicit Observer(std::string name) : mName(std::move(name)) {}
    void onNote(Ref* payload) {
        // The name goes in before the hook runs, so calls made from inside the hook are logged
        // after their cause.
        gLog->push_back(mName);
        if (onCall) onCall(payload);
    }
    void onOther(Ref*) { gLog->push_back(mName + ":other"); }
    std::function<void(Ref*)> onCall;

private:
    std::string mName;
};

const SEL_CallFuncO kNote = callFuncOSelector(&Observer::onNote);
const SEL_CallFuncO kOther = callFuncOSelector(&Observer::onOther);

class NotificationCenterTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        gLog = &mLog;
        centre = NotificationCenter::sharedNotificationCenter();
    }
    void TearDown() override {
        NotificationCenter::purgeNotificationCenter();
        DirectorTest::TearDown();
    }
    NotificationCenter* centre = nullptr;
    std::vector<std::string> mLog;
};

}  // namespace

TEST_F(NotificationCenterTest, PostingANameNobodyObservesDoesNothing) {
    Observer a("a");
    centre->addObserver(&a, kNote, "Known");
    centre->postNotification("Unknown");
    EXPECT_TRUE(mLog.empty());
    EXPECT_TRUE(centre->isIdle());
}

TEST_F(NotificationCenterTest, ObserversAreCalledInRegistrationOrderAndOnlyOnce) {
    Observer a("a"), b("b");
    // b goes first so that the expected order can't come from sorting by name.
    centre->addObserver(&b, kNote, "N");
    centre->addObserver(&a, kNote, "N");
    centre->addObserver(&b, kNote, "N");  // same observer and function: no second registration
    centre->addObserver(&b, kOther, "N");
    centre->postNotification("N");
    EXPECT_EQ(mLog, (std::vector<std::string>{"b", "a", "b:other"}));
    EXPECT_TRUE(centre->isRegistered(&b, kOther, "N"));
    EXPECT_FALSE(centre->isRegistered(&b, kOther, "M"));
}

TEST_F(NotificationCenterTest, AnObserverRemovingItselfIsNotCalledAgainAndTheOthersStillAre) {
    Observer a("a"), b("b");
    a.onCall = [&](Ref*) { centre->removeObserver(&a, kNote, "N"); };
    centre->addObserver(&a, kNote, "N");
    centre->addObserver(&b, kNote, "N");
    // a's registration goes away while the centre is walking the list, and b behind it must still
    // be reached.
    centre->postNotification("N");
    EXPECT_EQ(mLog, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(centre->isRegistered(&a, kNote, "N"));
    mLog.clear();
    centre->postNotification("N");
    EXPECT_EQ(mLog, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedByAnEarlierOneIsNotCalledInTheSameDelivery) {
    // The removed observer may be gone by the time its turn comes (its destructor removes it).
    Observer a("a"), b("b"), c("c");
    a.onCall = [&](Ref*) { centre->removeObserver(&b, nullptr, nullptr); };
    centre->addObserver(&a, kNote, "N");
    centre->addObserver(&b, kNote, "N");
    centre->addObserver(&c, kNote, "N");
    centre->postNotification("N");
    EXPECT_EQ(mLog, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringTheDeliveryIsCalledInThatDelivery) {
    Observer a("a"), late("late");
    // late joins behind a while the list is being walked, so the same walk reaches it; it has no
    // hook, so nothing more is added.
    a.onCall = [&](Ref*) { centre->addObserver(&late, kNote, "N"); };
    centre->addObserver(&a, kNote, "N");
    centre->postNotification("N");
    EXPECT_EQ(mLog, (std::vector<std::string>{"a", "late"}));
}

TEST_F(NotificationCenterTest, RemovalsDuringNestedDeliveriesWaitForTheOutermostOne) {
    Observer a("a"), b("b");
    a.onCall = [&](Ref*) {
        // b is removed before Inner is posted, but Outer is still being delivered, so the nested
        // post has to skip a registration that is only due for clearing.
        centre->removeObserver(&b, kNote, "Inner");
        centre->postNotification("Inner");
        // Inner has finished here but Outer hasn't, and the centre counts as idle only once both
        // have.
        EXPECT_FALSE(centre->isIdle());
    };
    centre->addObserver(&a, kNote, "Outer");
    centre->addObserver(&b, kNote, "Inner");
    centre->postNotification("Outer");
    EXPECT_TRUE(centre->isIdle());
    EXPECT_EQ(mLog, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(centre->isRegistered(&b, kNote, "Inner"));
}

TEST_F(NotificationCenterTest, NullFunctionAndNullNameRemoveEveryRegistration) {
    Observer a("a"), b("b");
    centre->addObserver(&a, kNote, "N");
    centre->addObserver(&a, kOther, "N");
    centre->addObserver(&a, kNote, "M");
    centre->addObserver(&b, kNote, "M");
    centre->removeObserver(&a, nullptr, "N");
    EXPECT_FALSE(centre->isRegistered(&a, kOther, "N"));
    EXPECT_TRUE(centre->isRegistered(&a, kNote, "M"));
    centre->removeObserver(&a, nullptr, nullptr);
    centre->postNotification("N");
    centre->postNotification("M");
    EXPECT_EQ(mLog, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, QueuedNotificationsAreDeliveredOldestFirstAndKeepTheirPayloadAlive) {
    Observer a("a");
    std::vector<std::string> payloads;
    a.onCall = [&](Ref* payload) {
        payloads.push_back(payload ? static_cast<String*>(payload)->getString() : "-");
        // Queues once only, on the first delivery; without the size check each delivery would
        // queue another. The addition still arrives in the same frame, behind the null payload
        // queued earlier.
        if (payloads.size() == 1) centre->queueNotification("N", String::create("queued-during"));
    };
    centre->addObserver(&a, kNote, "N");
    String* first = new String("first");
    centre->queueNotification("N", first);
    first->release();  // the queue's reference keeps it alive
    // Creation gives 1, queueing 2 and the release 1 again, so first may not be touched once the
    // frame has delivered it.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    centre->queueNotification("N", nullptr);
    EXPECT_TRUE(mLog.empty()) << "nothing is delivered before the frame starts";
    runFrames(1);
    EXPECT_EQ(payloads, (std::vector<std::string>{"first", "-", "queued-during"}));
}

/// A text payload that counts the live instances.
class CountedText : public String {
public:
    explicit CountedText(std::string text) : String(std::move(text)) { ++sLive; }
    ~CountedText() override { --sLive; }
    // Atomic because worker threads create payloads while the frames release others. The count
    // carries over between tests, so each test must end at 0.
    static std::atomic<int> sLive;
};
std::atomic<int> CountedText::sLive{0};

TEST_F(NotificationCenterTest, SeveralThreadsQueueWhileFramesDeliverEachNotificationOnceInOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    constexpr int kMarkerEvery = 100;
    Observer a("a");
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<int> bare(kThreads, 0);
    bool payloadShared = false;
    a.onCall = [&](Ref* payload) {
        if (!payload) return;
        // "<thread> <index>", and only the queue holds it.
        const std::string& text = static_cast<String*>(payload)->getString();
        const std::size_t blank = text.find(' ');
        seen[std::stoi(text.substr(0, blank))].push_back(std::stoi(text.substr(blank + 1)));
        if (payload->getReferenceCount() != 1) payloadShared = true;
    };
    centre->addObserver(&a, kNote, "FromPlatform");
    Observer b("b");
    b.onCall = [&](Ref* payload) { ++bare[static_cast<String*>(payload)->intValue()]; };
    centre->addObserver(&b, kNote, "Marker");

    std::atomic<int> running{kThreads};
    std::vector<std::thread> platform;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it; the rest is shared by reference and outlives
        // the threads, which are joined below.
        platform.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                centre->queueNotificationFromAnyThread(
                    "FromPlatform", std::make_unique<CountedText>(std::to_string(t) + " " + std::to_string(i)));
                centre->queueNotification("FromPlatform");
                // True for i = 0, 100, ... 1900, which makes 20 markers per thread.
                if (i % kMarkerEvery == 0)
                    centre->queueNotificationFromAnyThread("Marker", std::make_unique<String>(std::to_string(t)));
            }
            // Comes last, so a count of 0 means that all threads have made their final queue call.
            --running;
        });
    }
    while (running > 0) runFrames(1);
    for (std::thread& thread : platform) thread.join();
    // Picks up what was queued after the loop's last frame had taken its share.
    runFrames(1);

    std::vector<int> inOrder(kPerThread);
    for (int i = 0; i < kPerThread; ++i) inOrder[i] = i;
    for (int t = 0; t < kThreads; ++t) {
        // Order is checked within one thread only; a lost, doubled or swapped index breaks the
        // match with 0 to 1999.
        EXPECT_EQ(seen[t], inOrder) << "thread " << t;
        EXPECT_EQ(bare[t], kPerThread / kMarkerEvery) << "thread " << t;
    }
    // 4 threads x 2000 rounds x 2 notifications, one with and one without payload, give 16000; b's
    // names in the log are left out.
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "a"), 2 * kThreads * kPerThread);
    EXPECT_FALSE(payloadShared);
    EXPECT_EQ(CountedText::sLive, 0) << "every payload is released after its delivery";
}

TEST_F(NotificationCenterTest, HandedOverPayloadsStillQueuedAreReleasedWithTheCentre) {
    centre->queueNotificationFromAnyThread("Nobody", std::make_unique<CountedText>("left over"));
    centre->queueNotificationFromAnyThread("Nobody");
    // No frame runs, so the payload is still waiting in the queue when the centre is purged.
    EXPECT_EQ(CountedText::sLive, 1);
    NotificationCenter::purgeNotificationCenter();
    centre = NotificationCenter::sharedNotificationCenter();
    EXPECT_EQ(CountedText::sLive, 0);
}

TEST_F(NotificationCenterTest, NotificationsMayBeQueuedFromAnotherThread) {
    Observer a("a");
    centre->addObserver(&a, kNote, "FromPlatform");
    std::thread platform([&] {
        for (int i = 0; i < 100; ++i) centre->queueNotification("FromPlatform");
    });
    // Joining before the frame makes sure that all 100 are queued, so one frame must deliver them
    // together.
    platform.join();
    runFrames(1);
    EXPECT_EQ(mLog.size(), 100u);
}
