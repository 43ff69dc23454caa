/*
 * Compares the easing actions with reference curves written out in double precision. The table
 * from `easeCases` pairs a factory for an ease with its expected curve, and most tests loop over
 * it. The inner action is usually a Probe, which records the progress values the ease hands on and
 * logs its start and stop. Exact values, run order, reversal and cloning are checked by driving
 * the actions by hand; the last test runs one on a node through the Director's frame loop.
 */
#include <gtest/gtest.h>

#include <cmath>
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
using actiontest::Log;
using actiontest::Probe;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of the same steepness, each with its own centre and floor, that meet at height 1.
// For t = 0.5 the second one applies: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75 =
// 0.765625.
double bounceOut(double t) {
    // This is 2.75 squared, which makes the first arc reach 1 exactly where the second begins.
    // Changing one number without the other would tear the curve apart.
    const double s = 7.5625;
    if (t < 1 / 2.75) return s * t * t;
    if (t < 2 / 2.75) return s * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return s * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return s * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// A sine of period p around 1 whose swing shrinks as 2^(-10t). The shift by p / 4 makes the sine
// -1 at t = 0, so the curve starts at 0.
double elasticOut(double t, double p) {
    // The formula does not quite arrive at t = 1: with p = 0.5 it gives 1 - 2^-10, about 0.99902.
    // The ends are therefore returned as they are.
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}

// The out curve turned about the point (0.5, 0.5), the same relation the reversal test uses.
double elasticIn(double t, double p) {
    return 1 - elasticOut(1 - t, p);
}

struct EaseCase {
    // Not just a label for messages: the reversal test picks out the plain rate eases by the start
    // of this text, including the space before the rate.
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<double(double)> curve;
};

std::vector<EaseCase> easeCases() {
    // The lambdas below capture this by value because they live on in the returned vector after
    // the function has ended.
    const double s = 1.70158;
    return {
        {"EaseIn 3", [](ActionInterval* a) { return EaseIn::create(a, 3.0f); }, [](double t) { return t * t * t; }},
        {"EaseOut 3", [](ActionInterval* a) { return EaseOut::create(a, 3.0f); },
         [](double t) { return std::cbrt(t); }},
        {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2.0f); },
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
         [](double t) {
             // Without this the curve would start at 2^-10 / 2, about 0.0005, and end the same
             // distance short of 1.
             if (t == 0 || t == 1) return t;
             return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : 1 - std::pow(2, 10 - 20 * t) / 2;
         }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](double t) { return 1 - std::cos(t * kPi / 2); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); },
         [](double t) { return std::sin(t * kPi / 2); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         [](double t) { return (1 - std::cos(t * kPi)) / 2; }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, bounceOut},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); },
         [](double t) { return 1 - bounceOut(1 - t); }},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); },
         [](double t) { return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5; }},
        {"EaseElasticOut 0.5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
         [](double t) { return elasticOut(t, 0.5); }},
        {"EaseElasticOut default", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](double t) { return elasticOut(t, 0.3); }},
        {"EaseElasticIn 0.4", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.4f); },
         [](double t) { return elasticIn(t, 0.4); }},
        {"EaseElasticInOut 0.45", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); },
         [](double t) { return t < 0.5 ? elasticIn(2 * t, 0.45) / 2 : elasticOut(2 * t - 1, 0.45) / 2 + 0.5; }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [s](double t) { return t * t * ((s + 1) * t - s); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [s](double t) { return 1 - (1 - t) * (1 - t) * ((s + 1) * (1 - t) - s); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); },
         [s](double t) {
             const double k = s * 1.525;
             auto in = [k](double u) { return u * u * ((k + 1) * u - k); };
             // The second half is the first one mirrored. They meet at t = 0.5, where in(1) = (k +
             // 1) - k = 1 gives 1/2 from either side.
             return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
         }},
    };
}

const double kTimes[] = {0.0, 0.05, 0.1, 0.25, 1 / 2.75, 0.4, 0.5, 0.6, 2 / 2.75, 0.75, 0.9, 0.97, 1.0};

class ActionEaseTest : public testsupport::DirectorTest {
protected:
    Log mLog;
};

}  // namespace

TEST_F(ActionEaseTest, EachEaseFollowsItsCurve) {
    for (const EaseCase& c : easeCases()) {
        Probe* inner = Probe::create(2.0f, &mLog, "inner");
        ActionEase* ease = c.make(inner);
        ASSERT_NE(ease, nullptr) << c.name;
        for (double t : kTimes) {
            // The ease is updated without being started: it maps the progress and passes the
            // result to the inner action's `update`, where the probe records it.
            ease->update(static_cast<float>(t));
            // The tolerance covers the difference between the engine's float results and the
            // double reference.
            EXPECT_NEAR(inner->updates.back(), c.curve(t), 2e-5) << c.name << " at t = " << t;
        }
    }
}

TEST_F(ActionEaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (const EaseCase& c : easeCases()) {
        ActionEase* ease = c.make(DelayTime::create(1.0f));
        // Compared exactly, without a tolerance: an end value slightly off 1 would leave the inner
        // action slightly off its target.
        EXPECT_EQ(ease->ease(0.0f), 0.0f) << c.name;
        EXPECT_EQ(ease->ease(1.0f), 1.0f) << c.name;
    }
}

TEST_F(ActionEaseTest, AnEaseRunsItsInnerActionOverTheInnerDuration) {
    for (const EaseCase& c : easeCases()) {
        mLog.clear();
        Probe* inner = Probe::create(2.0f, &mLog, "inner");
        ActionEase* ease = c.make(inner);
        EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f) << c.name;
        ease->startWithTarget(nullptr);
        ease->step(1.0f);
        ease->step(1.0f);
        EXPECT_TRUE(ease->isDone()) << c.name;
        ease->stop();
        // The four entries are start, progress at half time, progress 1 and stop. The second has a
        // different text for each curve, so it is checked as a number through `updates` further
        // down.
        ASSERT_EQ(mLog.size(), 4u) << c.name;
        EXPECT_EQ(mLog.front(), "inner:start") << c.name;
        EXPECT_EQ(mLog[2], "inner:1") << c.name;
        EXPECT_EQ(mLog.back(), "inner:stop") << c.name;
        EXPECT_NEAR(inner->updates.front(), c.curve(0.5), 2e-5) << c.name;
    }
}

TEST_F(ActionEaseTest, ReversesMirrorTheCurveOnTheReversedInnerAction) {
    // Every curve except the plain rate ones has an exact mirror: reverse(t) = 1 - f(1 - t).
    for (const EaseCase& c : easeCases()) {
        const std::string name = c.name;
        // `rfind` at position 0 tests for a prefix, and the space keeps "EaseInOut 2" in the test.
        // The rate eases reverse into each other instead of being mirrored: EaseIn 3 gives 0.125
        // at t = 0.5, whose mirror is 0.875, while EaseOut 3 gives about 0.794.
        if (name.rfind("EaseIn ", 0) == 0 || name.rfind("EaseOut ", 0) == 0) continue;
        mLog.clear();
        ActionEase* ease = c.make(Probe::create(1.0f, &mLog, "inner"));
        ActionEase* back = ease->reverse();
        ASSERT_NE(back, nullptr) << name;
        // `reverse` also reverses the inner action, so the progress arrives at a different probe
        // from the one passed to the factory.
        auto* reversedInner = dynamic_cast<Probe*>(back->getInnerAction());
        ASSERT_NE(reversedInner, nullptr) << name;
        for (double t : kTimes) {
            back->update(static_cast<float>(t));
            EXPECT_NEAR(reversedInner->updates.back(), 1 - c.curve(1 - t), 2e-5) << name << " at t = " << t;
        }
    }
    auto* in = EaseIn::create(DelayTime::create(1.0f), 3.0f);
    auto* out = dynamic_cast<EaseOut*>(in->reverse());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getRate(), 3.0f);
    EXPECT_NE(dynamic_cast<EaseIn*>(out->reverse()), nullptr);
    // An ease can be reversed only if its inner action can, and MoveTo has no reverse.
    EXPECT_EQ(EaseElasticOut::create(MoveTo::create(1.0f, Vec2()))->reverse(), nullptr);
}

TEST_F(ActionEaseTest, ClonesKeepTheirParameters) {
    // The period 0.5 differs from the default 0.3 in the table above, so a clone that dropped it
    // would be noticed.
    auto* elastic = EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.5f);
    EXPECT_EQ(elastic->clone()->getPeriod(), 0.5f);
    EXPECT_FLOAT_EQ(elastic->clone()->getDuration(), 0.5f);
    auto* rate = EaseInOut::create(RotateTo::create(0.3f, 2.0f), 2.0f);
    EXPECT_EQ(rate->clone()->getRate(), 2.0f);
    for (const EaseCase& c : easeCases()) {
        ActionEase* ease = c.make(DelayTime::create(1.0f));
        ActionEase* copy = ease->clone();
        // Original and copy do the same float arithmetic with the same parameters, so their
        // results must be equal to the last bit.
        for (double t : kTimes) EXPECT_EQ(copy->ease(float(t)), ease->ease(float(t))) << c.name << " at " << t;
    }
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
}

TEST_F(ActionEaseTest, ElasticPopInOvershootsAndSettlesExactlyAtFullScale) {
    Scene* scene = Scene::create();
    Node* node = Node::create();
    node->setScale(0.0f);
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    // The curve passes its target early: at t = 0.25 the sine is at its top and the value is 1 +
    // 2^-2.5, about 1.18. The bound of 1.05 below leaves room for frames that miss the peak.
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.5f));
    float largest = 0.0f;
    // The frames must add up to more than the half second of the action, because the checks
    // afterwards expect it to have ended and left the node.
    for (int frame = 0; frame < 40; ++frame) {
        runFrames(1);
        largest = std::max(largest, node->getScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}
