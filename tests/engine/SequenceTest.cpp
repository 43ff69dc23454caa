/*
 * Checks how composed actions (sequences, spawns, repeats, speed changes) pass time on to their
 * parts, by stepping them directly with chosen time steps. Probe parts write their start, progress
 * and stop to one shared log, so a test compares the exact order of events as well as the final
 * state. Progress is logged as a fraction of the part's own duration, not in seconds. Other tests
 * count callback calls or read the node's position instead. One test runs in the director's frame
 * loop; the rest need no scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/ActionProbe.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;
using actiontest::InstantProbe;
using actiontest::Log;
using actiontest::Probe;

namespace {

class SequenceTest : public testsupport::DirectorTest {
protected:
    /// Starts `action` on a fresh node and steps it by each of `steps`.
    void run(Action* action, const std::vector<float>& steps) {
        // Kept in the member so that the node outlives this call and tests can step the action
        // further or read where it ended up. Each run replaces the previous node.
        mNode = Node::create();
        action->startWithTarget(mNode.get());
        // Steps are passed on even when the action is already done, which lets tests check that
        // extra steps have no effect.
        for (float dt : steps) action->step(dt);
    }
    Probe* probe(float duration, const char* name) { return Probe::create(duration, &mLog, name); }
    InstantProbe* instant(const char* name) { return InstantProbe::create(&mLog, name); }

    // Not cleared by run, so a test that runs several actions must clear it between them.
    Log mLog;
    RefPtr<Node> mNode;
};

}  // namespace

TEST_F(SequenceTest, PartsStartWhenReachedAndFinishOnceInOrder) {
    run(Sequence::create({probe(1.0f, "a"), probe(1.0f, "b")}), {0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    // The second step lands exactly on the boundary at 1 s: a finishes and b starts within that
    // same step, with progress 0. The fifth step comes after the end and leaves no entry.
    EXPECT_EQ(mLog, (Log{"a:start", "a:0.5", "a:1", "a:stop", "b:start", "b:0", "b:0.5", "b:1", "b:stop"}));
}

TEST_F(SequenceTest, AStepThatJumpsSeveralPartsFinishesEachOfThemInOrder) {
    Sequence* sequence = Sequence::create(probe(0.25f, "a"), instant("i"), probe(0.25f, "b"), DelayTime::create(0.0f),
                                          instant("j"), probe(1.0f, "c"));
    run(sequence, {0.75f});
    // Of the 0.75 s, a uses 0.25 and b the next 0.25; the instants and the empty delay use none.
    // That leaves 0.25 s for c, a quarter of its 1 s.
    EXPECT_EQ(mLog, (Log{"a:start", "a:1", "a:stop", "i:start", "i:1", "i:stop", "b:start", "b:1", "b:stop", "j:start",
                         "j:1", "j:stop", "c:start", "c:0.25"}));
    mLog.clear();
    sequence->step(5.0f);
    sequence->step(1.0f);
    // The 5 s step is cut off at c's end, so its progress stops at 1, and the step after that logs
    // nothing.
    EXPECT_EQ(mLog, (Log{"c:1", "c:stop"}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, InstantPartsRunExactlyOnceAlsoInZeroLengthAndNestedSequences) {
    struct Case {
        const char* name;
        std::function<Sequence*()> make;
        Log expected;
    };
    const Case cases[] = {
        {"two instants",
         [&] {
             return Sequence::create({instant("i"), instant("j")});
         },
         {"i:start", "i:1", "i:stop", "j:start", "j:1", "j:stop"}},
        {"zero delay between",
         [&] {
             return Sequence::create({instant("i"), DelayTime::create(0.0f), instant("j")});
         },
         {"i:start", "i:1", "i:stop", "j:start", "j:1", "j:stop"}},
        {"nested",
         [&] {
             return Sequence::create({Sequence::create({instant("i")}), instant("j")});
         },
         {"i:start", "i:1", "i:stop", "j:start", "j:1", "j:stop"}},
        {"after a delay",
         [&] {
             return Sequence::create({DelayTime::create(0.5f), instant("i")});
         },
         {"i:start", "i:1", "i:stop"}},
        {"empty", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }, {}},
    };
    // Four steps are given although the zero-length sequences need only one, so a part that ran
    // again on a later step would show up as extra entries. The 0.5 s delay is used up on the
    // second step.
    for (const Case& c : cases) {
        mLog.clear();
        run(c.make(), {0.25f, 0.25f, 0.25f, 0.25f});
        EXPECT_EQ(mLog, c.expected) << c.name;
    }
}

TEST_F(SequenceTest, SpawnEndsShorterPartsAtTheirOwnEnd) {
    Spawn* spawn = Spawn::create(probe(1.0f, "long"), probe(0.5f, "short"), instant("i"));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    run(spawn, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f});
    // After the starts, each row holds one step. A quarter second is half of the short part, so it
    // ends on the second step while the long one is only at 0.5. The fifth step adds no row.
    EXPECT_EQ(mLog, (Log{"long:start", "short:start", "i:start",     //
                         "long:0.25", "short:0.5", "i:1", "i:stop",  //
                         "long:0.5", "short:1", "short:stop",        //
                         "long:0.75", "long:1", "long:stop"}));
    EXPECT_TRUE(spawn->isDone());
}

TEST_F(SequenceTest, CompositionDurations) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        float duration;
    };
    auto d = [](float seconds) { return DelayTime::create(seconds); };
    // Sequences add up their parts, spawns take the longest, repeats multiply and easing leaves
    // the duration alone. The mixed case gives max(1, 2) + 4 * 0.5 = 4.
    const Case cases[] = {
        {"sequence",
         [&] {
             return Sequence::create({d(1.0f), d(0.5f), CallFunc::create([] {})});
         },
         1.5f},
        {"spawn",
         [&] {
             return Spawn::create({d(1.0f), d(2.0f), d(0.0f)});
         },
         2.0f},
        {"repeat of a sequence",
         [&] {
             return Repeat::create(Sequence::create({d(1.0f), d(0.5f)}), 3);
         },
         4.5f},
        {"sequence of spawn and repeat",
         [&] {
             return Sequence::create({Spawn::create({d(1.0f), d(2.0f)}), Repeat::create(d(0.5f), 4)});
         },
         4.0f},
        {"repeat of nothing", [&] { return Repeat::create(d(1.0f), 0); }, 0.0f},
        {"eased spawn",
         [&] {
             return EaseIn::create(Spawn::create({d(0.25f), d(0.75f)}), 2.0f);
         },
         0.75f},
        {"nested sequences",
         [&] {
             return Sequence::create({Sequence::create({d(0.25f)}), d(0.25f)});
         },
         0.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.make()->getDuration(), c.duration) << c.name;
}

TEST_F(SequenceTest, RepeatCarriesTheOvershootIntoTheNextRound) {
    Repeat* repeat = Repeat::create(probe(1.0f, "p"), 3);
    run(repeat, {0.75f, 0.75f, 0.75f});
    EXPECT_FALSE(repeat->isDone());
    repeat->step(0.75f);  // exactly 3 s
    EXPECT_TRUE(repeat->isDone());
    // Each row is one step. The second reaches 1.5 s in total, so it closes round one and gives
    // the remaining 0.5 to round two; the third reaches 2.25. No fourth start follows the last
    // stop.
    EXPECT_EQ(mLog, (Log{"p:start", "p:0.75",                   //
                         "p:1", "p:stop", "p:start", "p:0.5",   //
                         "p:1", "p:stop", "p:start", "p:0.25",  //
                         "p:1", "p:stop"}));
}

TEST_F(SequenceTest, RepeatRestartsEachRoundFromWhereThePreviousEnded) {
    Repeat* repeat = Repeat::create(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), 3);
    run(repeat, {2.5f});
    // Two full rounds of 10 plus half of the third. If each round started from the original
    // position, the result would be 5.
    EXPECT_FLOAT_EQ(mNode->getPositionX(), 25.0f);
    repeat->step(0.5f);
    EXPECT_FLOAT_EQ(mNode->getPositionX(), 30.0f);

    int calls = 0;
    run(Repeat::create(CallFunc::create([&calls] { ++calls; }), 4), {0.1f, 0.1f});
    // Rounds of zero length cannot be counted by elapsed time, yet the total must still be four
    // after two steps.
    EXPECT_EQ(calls, 4);
}

TEST_F(SequenceTest, RepeatForeverCarriesTheOvershootAndIsNeverDone) {
    RepeatForever* forever = RepeatForever::create(probe(1.0f, "p"));
    run(forever, {0.75f, 0.75f, 0.75f});
    EXPECT_EQ(mLog, (Log{"p:start", "p:0.75",                  //
                         "p:1", "p:stop", "p:start", "p:0.5",  //
                         "p:1", "p:stop", "p:start", "p:0.25"}));
    mLog.clear();
    forever->step(2.0f);  // 2.25 s into the round: two more rounds end
    EXPECT_EQ(mLog, (Log{"p:1", "p:stop", "p:start", "p:1", "p:stop", "p:start", "p:0.25"}));
    EXPECT_FALSE(forever->isDone());
}

TEST_F(SequenceTest, RepeatForeverOfASequenceKeepsExactTime) {
    int calls = 0;
    RepeatForever* forever =
        RepeatForever::create(Sequence::create({DelayTime::create(0.125f), CallFunc::create([&calls] { ++calls; })}));
    // The step 0.025 has no exact binary form and a round ends on every fifth step, so time lost
    // between rounds would show up as a missing call.
    run(forever, std::vector<float>(40, 0.025f));  // 1 s
    EXPECT_EQ(calls, 8);
    // One long step holds four whole rounds of 0.125 s, and each must make its call.
    forever->step(0.5f);
    EXPECT_EQ(calls, 12);
}

TEST_F(SequenceTest, RepeatForeverRunsAtMostTheRoundLimitInOneStep) {
    int calls = 0;
    RepeatForever* forever =
        RepeatForever::create(Sequence::create({DelayTime::create(0.001f), CallFunc::create([&calls] { ++calls; })}));
    run(forever, {1.0f});
    // One second would hold about 1000 rounds of 0.001 s; the limit cuts the step short before
    // that.
    EXPECT_EQ(calls, static_cast<int>(RepeatForever::kMaxRoundsPerStep));

    calls = 0;
    RepeatForever* instantForever = RepeatForever::create(Sequence::create({CallFunc::create([&calls] { ++calls; })}));
    run(instantForever, {0.5f, 0.5f, 0.5f});
    // A round without length never uses up any time, so it runs once per step instead of looping
    // up to the limit.
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, RepeatForeverKeepsRunningInTheFrameLoop) {
    Scene* scene = Scene::create();
    Node* node = Node::create();
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    Probe* p = probe(0.1f, "p");
    node->runAction(RepeatForever::create(p));
    runFrames(120);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Counts finished rounds, since each one logs progress 1 for the probe.
    EXPECT_GE(std::count(mLog.begin(), mLog.end(), "p:1"), 19);
}

TEST_F(SequenceTest, SpeedScalesTheSteps) {
    Speed* speed = Speed::create(probe(1.0f, "p"), 2.0f);
    run(speed, {0.25f});
    speed->setSpeed(0.5f);
    speed->step(0.5f);
    EXPECT_FALSE(speed->isDone());
    speed->step(0.5f);
    EXPECT_TRUE(speed->isDone());
    // At double speed 0.25 s counts as 0.5; at half speed each 0.5 s counts as 0.25. There is no
    // stop entry because nothing stops the action here.
    EXPECT_EQ(mLog, (Log{"p:start", "p:0.5", "p:0.75", "p:1"}));
}

TEST_F(SequenceTest, StoppingFromInsideAPartEndsTheStep) {
    // Declared ahead of the actions because the callbacks capture these variables by reference and
    // read them only when called. The references also keep each action alive while it is stopped
    // from inside its own step.
    RefPtr<Sequence> sequence;
    RefPtr<Repeat> repeat;
    RefPtr<Spawn> spawn;
    sequence = Sequence::create(probe(0.5f, "a"), CallFunc::create([&] { sequence->stop(); }), probe(0.5f, "b"));
    run(sequence.get(), {2.0f});
    // The 2 s step was long enough to finish b as well, but b must not even start once the
    // callback has stopped the sequence.
    EXPECT_EQ(mLog, (Log{"a:start", "a:1", "a:stop"}));

    mLog.clear();
    repeat = Repeat::create(Sequence::create({instant("i"), CallFunc::create([&] { repeat->stop(); })}), 5);
    run(repeat.get(), {1.0f});
    EXPECT_EQ(mLog, (Log{"i:start", "i:1", "i:stop"}));

    mLog.clear();
    spawn = Spawn::create(CallFunc::create([&] { spawn->stop(); }), probe(1.0f, "c"));
    run(spawn.get(), {2.0f});
    // Both parts start before either is stepped. The callback then stops the spawn, so c gets its
    // stop without any progress.
    EXPECT_EQ(mLog, (Log{"c:start", "c:stop"}));
}

TEST_F(SequenceTest, ReverseAndCloneOfCompositions) {
    Sequence* sequence =
        Sequence::create(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), MoveBy::create(1.0f, Vec2(0.0f, 5.0f)));
    Spawn* spawn = Spawn::create(MoveBy::create(1.0f, Vec2(2.0f, 0.0f)), RotateBy::create(0.5f, 90.0f));
    Repeat* repeat = Repeat::create(MoveBy::create(0.5f, Vec2(0.0f, 1.0f)), 3);
    for (ActionInterval* action : std::vector<ActionInterval*>{sequence, spawn, repeat}) {
        ActionInterval* copy = action->clone();
        ActionInterval* back = action->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(copy->getDuration(), action->getDuration());
        EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
        Node* original = Node::create();
        Node* copied = Node::create();
        // The action and its clone run on separate nodes, each in a single step of the full
        // duration, so equal end states show that the clone carries the same parts.
        for (auto [a, node] : {std::pair<ActionInterval*, Node*>{action, original}, {copy, copied}}) {
            a->startWithTarget(node);
            a->step(a->getDuration());
        }
        EXPECT_EQ(copied->getPosition(), original->getPosition());
        EXPECT_EQ(copied->getRotation(), original->getRotation());
        // The reverse runs on the node the action has already moved, so it has to bring it back to
        // the origin: for the sequence, from (10, 5) to (0, 0).
        back->startWithTarget(original);
        back->step(back->getDuration());
        EXPECT_NEAR(original->getPositionX(), 0.0f, 1e-5f);
        EXPECT_NEAR(original->getPositionY(), 0.0f, 1e-5f);
        EXPECT_NEAR(original->getRotation(), 0.0f, 1e-5f);
    }
    // MoveTo names only its destination and so has no reverse; one such part makes the reverse of
    // the whole sequence null.
    EXPECT_EQ(Sequence::create(MoveTo::create(1.0f, Vec2()), DelayTime::create(1.0f))->reverse(), nullptr);
}
