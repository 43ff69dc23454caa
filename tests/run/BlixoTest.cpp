// The ragdoll hero on a real Box2D world without sprites (no sheets are loaded here).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "run/Blixo.h"
#include "run/PhysicsUtils.h"

namespace {

// Drives a jointed hero of six bodies through poses, forces and faces, then reads the Box2D
// bodies, joints and contacts back. The fixture keeps one hero in a world without gravity, so a
// change in the chain's summed momentum comes from the force under test. A pose call sets joint
// limits and motors at once, but the motion needs repeated frames: forces first, then the physics
// step, then the hero's own update. The tests of wall help and of refused spin build a new world
// for each case, so nothing carries over between cases.
constexpr float kStep = 1.0f / 60.0f;

// Target joint angles of the curled pose in radians, indexed like getJointInfo(): about -45, -20,
// 120, -90 and -45 degrees.
const float kCurlAngles[Blixo::kJointCount] = {-0.7853982f, -0.3490658f, 2.094395f, -1.570796f, -0.7853982f};

/// A world with one hero in it.
class BlixoTest : public ::testing::Test {
protected:
    // mHero takes its own reference before the pool is cleared, so the hero survives the clearing
    // and is held by the fixture from then on.
    explicit BlixoTest(b2Vec2 gravity = b2Vec2(0.0f, 0.0f)) : mWorld(std::make_unique<b2World>(gravity)) {
        mHero = Blixo::create(mWorld.get());
        engine::AutoreleasePool::getInstance().clear();
    }

    Blixo& hero() { return *mHero; }
    b2World& world() { return *mWorld; }

    /// One physics step with the hero's standing forces, followed by his frame step, as the run
    /// does it.
    void frame() {
        // Box2D uses up the accumulated forces inside Step and clears them afterwards, so the
        // standing forces have to be applied again before each step. The update comes last because
        // it reads the positions and angles the step has produced.
        mHero->applyStepForces();
        mWorld->Step(kStep, 8, 1);
        mHero->update(kStep);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // True only when no joint is still on its way to the current pose; a single unsettled joint is
    // enough to make it false.
    bool allSettled() const {
        for (int i = 0; i < Blixo::kJointCount; ++i)
            if (!mHero->getJointInfo(i).settled) return false;
        return true;
    }
    /// Sum of mass times velocity over the six bodies (kg m/s).
    b2Vec2 momentum() const {
        // Joints push their two bodies equally and in opposite directions, so their impulses
        // cancel in this sum. Without gravity or contacts it changes only through forces applied
        // from outside the chain, by force times step time.
        b2Vec2 sum(0.0f, 0.0f);
        for (int part = 0; part < Blixo::kPartCount; ++part) {
            const b2Body* body = mHero->getBody(part);
            sum += body->GetMass() * body->GetLinearVelocity();
        }
        return sum;
    }

    // Members are destroyed in reverse order, so the hero is let go while the world holding his
    // bodies still exists. Swapping these two declarations would break that.
    std::unique_ptr<b2World> mWorld;
    engine::RefPtr<Blixo> mHero;
};

// Box2D returns both anchors in world coordinates, so the two can be compared directly although
// they belong to different bodies.
b2Vec2 worldAnchorA(const b2RevoluteJoint* joint) {
    return joint->GetAnchorA();
}
b2Vec2 worldAnchorB(const b2RevoluteJoint* joint) {
    return joint->GetAnchorB();
}

}  // namespace

TEST_F(BlixoTest, BodiesAreBuiltAsTheRagdollNeedsThem) {
    struct PartCase {
        int part;
        int vertexCount;
        uint16_t category;
        b2Vec2 firstVertex;
    };
    // The category values share the bits 0x0100 and 0x0001; the lower leg, torso and head each
    // carry one further bit of their own.
    const PartCase cases[] = {
        {Blixo::Neck, 4, 0x0101, {0.08738614f, -0.2351107f}},  {Blixo::LowerLeg, 8, 0x0141, {0.01726413f, 0.5442308f}},
        {Blixo::UpperLeg, 8, 0x0101, {0.2401092f, 0.284028f}}, {Blixo::Pelvis, 8, 0x0101, {0.314625f, 0.3769293f}},
        {Blixo::Torso, 7, 0x0121, {0.5036831f, -0.2651817f}},  {Blixo::Head, 8, 0x0111, {0.6418492f, 0.1320664f}},
    };
    EXPECT_EQ(world().GetBodyCount(), 6);
    EXPECT_EQ(world().GetJointCount(), 5);
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.part);
        b2Body* body = hero().getBody(c.part);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        // Just short of a quarter turn clockwise (-1.5707963 would be exact), and the same for the
        // six bodies, which is why the joint angles of a fresh hero are 0.
        EXPECT_FLOAT_EQ(body->GetAngle(), -1.5691824f);
        EXPECT_EQ(physicsUserData<Blixo>(body), &hero());
        b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        // One solid fixture per body is the baseline that the magnet test counts from.
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, c.category);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f);
        // Box2D's default mixing takes the larger of two restitutions, so a negative value here
        // leaves the bounce to the other fixture.
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), -1.0f);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.0f);
        EXPECT_FALSE(fixture->IsSensor());
        // The hero is found through the body, not through the solid fixture. The magnet sensors do
        // carry him in their own user data, so the two kinds of fixture differ in this.
        EXPECT_EQ(physicsUserData<Blixo>(fixture), nullptr);
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        EXPECT_EQ(polygon->m_count, c.vertexCount);
        // The passed order is kept: the stored vertex 0 is the first one of the outline.
        EXPECT_FLOAT_EQ(polygon->m_vertices[0].x, c.firstVertex.x);
        EXPECT_FLOAT_EQ(polygon->m_vertices[0].y, c.firstVertex.y);
    }
}

// The limits already sit at the curl angles while the joints are still at 0. That is possible
// because no physics step has run yet: the solver pulls the joints towards their limits only
// during a step.
TEST_F(BlixoTest, FreshHeroLiesStraightWithCoincidingAnchorsAndLockedCurlLimits) {
    for (int i = 0; i < Blixo::kJointCount; ++i) {
        SCOPED_TRACE(i);
        const Blixo::JointInfo& info = hero().getJointInfo(i);
        const b2Vec2 a = worldAnchorA(info.joint);
        const b2Vec2 b = worldAnchorB(info.joint);
        EXPECT_NEAR(a.x, b.x, 2e-3f);
        EXPECT_NEAR(a.y, b.y, 2e-3f);
        EXPECT_TRUE(info.joint->IsLimitEnabled());
        EXPECT_FALSE(info.joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(info.joint->GetLowerLimit(), kCurlAngles[i]);
        EXPECT_FLOAT_EQ(info.joint->GetUpperLimit(), kCurlAngles[i]);
        EXPECT_NEAR(info.joint->GetJointAngle(), 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(info.poseSettings[Blixo::Curl].lower, kCurlAngles[i]);
        EXPECT_FLOAT_EQ(info.poseSettings[Blixo::Curl].upper, kCurlAngles[i]);
        EXPECT_FLOAT_EQ(info.poseSettings[Blixo::Stretch].motorSpeed, 20.0f);
        EXPECT_FLOAT_EQ(info.poseSettings[Blixo::Stretch].maxTorque, 30.0f);
        EXPECT_FLOAT_EQ(info.poseSettings[Blixo::Curl].motorSpeed, 10.0f);
        EXPECT_FLOAT_EQ(info.poseSettings[Blixo::Idle].maxTorque, 0.0f);
        EXPECT_FALSE(info.settled);
    }
    EXPECT_EQ(hero().getBodyState(), Blixo::Idle);
    // A new hero is in the idle state with the normal face; it takes a call of idle() to show the
    // knocked-out one.
    EXPECT_EQ(hero().getFace(), Blixo::Normal);
    // Straight along x: every body keeps the creation angle, the y positions stay close.
    for (int part = 0; part < Blixo::kPartCount; ++part) EXPECT_NEAR(hero().getBody(part)->GetPosition().y, 1.2f, 0.3f);
}

// The stretch window reaches from -0.05 to 0.05 rad. An angle of 0 is inside it, so stretch()
// settles the joint in the call itself, without waiting for a frame.
TEST_F(BlixoTest, JointAlreadyInsideItsWindowSettlesAtOnceWithoutMotor) {
    // The fresh hero lies straight: every joint angle is 0, inside the stretch window.
    hero().stretch();
    for (int i = 0; i < Blixo::kJointCount; ++i) {
        SCOPED_TRACE(i);
        const Blixo::JointInfo& info = hero().getJointInfo(i);
        EXPECT_TRUE(info.settled);
        EXPECT_FALSE(info.joint->IsMotorEnabled());
        EXPECT_NEAR(info.joint->GetLowerLimit(), -0.05f, 1e-6f);
        EXPECT_NEAR(info.joint->GetUpperLimit(), 0.05f, 1e-6f);
    }
    // Curling from there needs the motors.
    hero().curl();
    // The nearest curl target is -0.349 rad, about 20 degrees away from the straight pose, so no
    // joint can settle at once here.
    for (int i = 0; i < Blixo::kJointCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(hero().getJointInfo(i).settled);
        EXPECT_TRUE(hero().getJointInfo(i).joint->IsMotorEnabled());
    }
}

TEST_F(BlixoTest, StretchDrivesEveryJointIntoItsWindowAndSettles) {
    // Half a second of curling bends the chain first; from the fresh straight pose the stretch
    // would settle at once and prove nothing about the motors.
    hero().curl();
    frames(30);
    hero().stretch();
    EXPECT_EQ(hero().getBodyState(), Blixo::Stretch);
    // Joints far from the straight pose get a motor towards it, limits ratcheting behind.
    bool anyMotor = false;
    for (int i = 0; i < Blixo::kJointCount; ++i) anyMotor |= hero().getJointInfo(i).joint->IsMotorEnabled();
    EXPECT_TRUE(anyMotor);
    int framesNeeded = 0;
    // The bound of 600 frames is 10 s of game time and keeps a joint that never settles from
    // hanging the test.
    while (!allSettled() && framesNeeded < 600) {
        frame();
        ++framesNeeded;
    }
    ASSERT_TRUE(allSettled()) << "not settled after 10 s";
    // One more second after settling shows that the limits alone hold the pose once the motors are
    // off.
    frames(60);
    for (int i = 0; i < Blixo::kJointCount; ++i) {
        SCOPED_TRACE(i);
        const b2RevoluteJoint* joint = hero().getJointInfo(i).joint;
        EXPECT_FALSE(joint->IsMotorEnabled());
        EXPECT_NEAR(joint->GetLowerLimit(), -0.05f, 1e-6f);
        EXPECT_NEAR(joint->GetUpperLimit(), 0.05f, 1e-6f);
        // Joint limits are solved step by step and can be overrun slightly, hence the extra 0.01
        // rad beyond the window.
        EXPECT_LE(std::fabs(joint->GetJointAngle()), 0.05f + 0.01f);
    }
}

TEST_F(BlixoTest, MotorRatchetsTheLimitBehindTheMovingAngle) {
    hero().curl();
    frames(30);
    hero().stretch();
    // Joint 3 (lower leg to upper leg) is curled at +120 degrees: it must come down.
    const Blixo::JointInfo& knee = hero().getJointInfo(2);
    // The ratchet can be watched only on a joint that still has a way to go, so a knee that
    // settled at once would make the rest of the test empty.
    ASSERT_FALSE(knee.settled);
    float lastUpper = knee.joint->GetUpperLimit();
    // The pose setting stores the speed as a positive 20; the sign comes from the direction to the
    // window. From about 2.09 rad the knee has to turn down to 0.05, so the motor runs at -20.
    EXPECT_FLOAT_EQ(knee.joint->GetMotorSpeed(), -20.0f);
    EXPECT_NEAR(knee.joint->GetLowerLimit(), -0.05f, 1e-6f);
    for (int i = 0; i < 120 && !knee.settled; ++i) {
        frame();
        // A settled joint has the plain pose window as its limits instead of the ratchet, so the
        // frame in which it settles is left out of the comparison.
        if (knee.settled) break;
        // The upper limit follows the falling angle and may stay or drop but not rise, so the knee
        // cannot swing back; 1e-5 only allows for rounding.
        EXPECT_LE(knee.joint->GetUpperLimit(), lastUpper + 1e-5f) << "the limit moved back at frame " << i;
        lastUpper = knee.joint->GetUpperLimit();
    }
    EXPECT_TRUE(knee.settled);
}

TEST_F(BlixoTest, CurlPullsTheStretchedHeroBackIntoBall) {
    hero().stretch();
    // Two seconds of stretching, then five of curling: the second pose has to start from a chain
    // that is really straight and be given time to finish.
    frames(120);
    hero().curl();
    frames(300);
    ASSERT_TRUE(allSettled());
    for (int i = 0; i < Blixo::kJointCount; ++i) {
        SCOPED_TRACE(i);
        // The tolerance of 0.16 rad is about 9 degrees, so this checks that the ball shape is
        // reached, not the exact target angles.
        EXPECT_NEAR(hero().getJointInfo(i).joint->GetJointAngle(), kCurlAngles[i], 0.16f);
    }
}

TEST_F(BlixoTest, IdleFreesTheIdleRangeAndShowsTheKnockedOutFace) {
    hero().idle();
    EXPECT_EQ(hero().getBodyState(), Blixo::Idle);
    EXPECT_EQ(hero().getFace(), Blixo::KO);
    const float idleLower[Blixo::kJointCount] = {-0.785398f, -0.785398f, 0.0f, -1.39626f, -1.22173f};
    const float idleUpper[Blixo::kJointCount] = {0.785398f, 0.785398f, 1.74533f, 0.610865f, 0.785398f};
    for (int i = 0; i < Blixo::kJointCount; ++i) {
        SCOPED_TRACE(i);
        const Blixo::JointInfo& info = hero().getJointInfo(i);
        // The straight joints at 0 already lie within their idle ranges, yet they do not count as
        // settled, unlike after a stretch() from the same pose.
        EXPECT_FALSE(info.settled);
        EXPECT_FALSE(info.joint->IsMotorEnabled());
        EXPECT_FLOAT_EQ(info.joint->GetLowerLimit(), idleLower[i]);
        EXPECT_FLOAT_EQ(info.joint->GetUpperLimit(), idleUpper[i]);
    }
    // Zero torque: the ratchet alone works; the motors never push.
    frames(120);
    for (int i = 0; i < Blixo::kJointCount; ++i)
        EXPECT_FLOAT_EQ(hero().getJointInfo(i).joint->GetMaxMotorTorque(), 0.0f);
    // The next pose change brings the normal face back.
    hero().curl();
    // The knocked-out face belongs to the idle pose and has no time to run out, so the change of
    // pose is what ends it.
    EXPECT_EQ(hero().getFace(), Blixo::Normal);
}

TEST_F(BlixoTest, SetPositionMovesTheChainWithoutTurningIt) {
    hero().curl();
    // Some frames of curling give the parts different angles and offsets, so a move that rebuilt
    // the chain straight would be noticed.
    frames(20);
    b2Vec2 before[Blixo::kPartCount];
    float angles[Blixo::kPartCount];
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        before[part] = hero().getBody(part)->GetPosition();
        angles[part] = hero().getBody(part)->GetAngle();
    }
    const engine::Vec2 target(320.0f, -640.0f);
    hero().setPosition(target);
    EXPECT_EQ(hero().getPosition(), target);
    const b2Vec2 pelvis = hero().getBody(Blixo::Pelvis)->GetPosition();
    // Node positions are in points and bodies in metres, at 32 points per metre: 320 / 32 = 10 and
    // -640 / 32 = -20.
    EXPECT_FLOAT_EQ(pelvis.x, 10.0f);
    EXPECT_FLOAT_EQ(pelvis.y, -20.0f);
    const b2Vec2 shift = pelvis - before[Blixo::Pelvis];
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        SCOPED_TRACE(part);
        const b2Body* body = hero().getBody(part);
        EXPECT_NEAR(body->GetPosition().x, before[part].x + shift.x, 1e-4f);
        EXPECT_NEAR(body->GetPosition().y, before[part].y + shift.y, 1e-4f);
        // Compared exactly, since the move must hand the angle over untouched rather than work it
        // out again.
        EXPECT_EQ(body->GetAngle(), angles[part]);
    }
    // The next frame step reads the node position back from the pelvis.
    hero().update(0.0f);
    EXPECT_NEAR(hero().getPositionX(), 320.0f, 1e-3f);
    EXPECT_NEAR(hero().getPositionY(), -640.0f, 1e-3f);
}

TEST_F(BlixoTest, SpeedCapScalesTheWholeChainByTheSignedLargestVerticalSpeed) {
    struct CapCase {
        const char* name;
        float vy[Blixo::kPartCount];
        float expectedScale;
    };
    // The cap is 25 m/s and is measured on the largest signed vertical speed, not the largest
    // magnitude. With five parts at -40 and one at -20 the largest is -20, so nothing is scaled.
    // With one part at 30 the scale is 25 / 30, which also takes the parts at -5 to about -4.17.
    const CapCase cases[] = {
        {"all falling at 30 m/s", {-30, -30, -30, -30, -30, -30}, 25.0f / 30.0f},
        {"one part rising at 30 m/s", {-5, -5, 30, -5, -5, -5}, 25.0f / 30.0f},
        {"slowest part under the cap", {-40, -40, -40, -20, -40, -40}, 1.0f},
        {"all exactly at the cap", {-25, -25, -25, -25, -25, -25}, 1.0f},
        {"rising just over the cap", {0, 0, 0, 0, 26, 0}, 25.0f / 26.0f},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int part = 0; part < Blixo::kPartCount; ++part)
            hero().getBody(part)->SetLinearVelocity(b2Vec2(2.0f, c.vy[part]));
        // With a time of 0 and no physics step, the cap is the only thing that can change the
        // velocities just set.
        hero().update(0.0f);
        for (int part = 0; part < Blixo::kPartCount; ++part) {
            const b2Vec2 v = hero().getBody(part)->GetLinearVelocity();
            EXPECT_NEAR(v.y, c.vy[part] * c.expectedScale, 1e-4f) << "part " << part;
            // The sideways speed shrinks by the same factor, 2 to about 1.67 in the first case, so
            // the direction of flight is kept.
            EXPECT_NEAR(v.x, 2.0f * c.expectedScale, 1e-5f) << "part " << part;
        }
    }
}

TEST_F(BlixoTest, FaceRules) {
    // Hurt twice: the face stays hurt for 1 s after the second call.
    hero().setFace(Blixo::Hurt);
    // Timer by numbers: 1.0 - 0.6 leaves 0.4, the second hurt sets it back to 1.0, 0.9 later 0.1
    // is left, and the final 0.2 runs it out.
    hero().update(0.6f);
    hero().setFace(Blixo::Hurt);
    EXPECT_FLOAT_EQ(hero().getHurtTimer(), 1.0f);
    hero().update(0.9f);
    EXPECT_EQ(hero().getFace(), Blixo::Hurt);
    // Normal does not cut a running hurt face short.
    hero().setFace(Blixo::Normal);
    EXPECT_EQ(hero().getFace(), Blixo::Hurt);
    hero().update(0.2f);
    EXPECT_EQ(hero().getFace(), Blixo::Normal);

    // Hurt during a knock-out changes nothing.
    hero().setFace(Blixo::KO);
    hero().setFace(Blixo::Hurt);
    EXPECT_EQ(hero().getFace(), Blixo::KO);
    // The refused hurt must not start the timer either, or the hurt face could take effect later.
    EXPECT_LE(hero().getHurtTimer(), 0.0f);
    // A stretch ends the knocked-out face.
    hero().stretch();
    EXPECT_EQ(hero().getFace(), Blixo::Normal);

    // A hurt face with time left survives a pose change.
    hero().setFace(Blixo::Hurt);
    hero().curl();
    EXPECT_EQ(hero().getFace(), Blixo::Hurt);
}

TEST_F(BlixoTest, MagnetAddsSixSensorsOnceAndRemovesExactlyThem) {
    auto fixtureCount = [this](int part) {
        int n = 0;
        for (const b2Fixture* f = hero().getBody(part)->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    };
    hero().setMagnetPower(true);
    // The second call must not add another set of circles; the fixture counts below would then be
    // 3 instead of 2.
    hero().setMagnetPower(true);
    EXPECT_TRUE(hero().isMagnetActive());
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        SCOPED_TRACE(part);
        EXPECT_EQ(fixtureCount(part), 2);
        b2Fixture* sensor = hero().getMagnetSensor(part);
        ASSERT_NE(sensor, nullptr);
        EXPECT_TRUE(sensor->IsSensor());
        // The circles have the same category on every part, even where the solid fixture has an
        // extra bit, as on the head.
        EXPECT_EQ(sensor->GetFilterData().categoryBits, 0x0101);
        EXPECT_EQ(physicsUserData<Blixo>(sensor), &hero());
        ASSERT_EQ(sensor->GetType(), b2Shape::e_circle);
        const auto* circle = static_cast<const b2CircleShape*>(sensor->GetShape());
        EXPECT_FLOAT_EQ(circle->m_radius, 4.0625f);
        // The circle is centred on the body's centre of mass, not on its origin.
        EXPECT_NEAR(circle->m_p.x, hero().getBody(part)->GetLocalCenter().x, 1e-6f);
        EXPECT_NEAR(circle->m_p.y, hero().getBody(part)->GetLocalCenter().y, 1e-6f);
    }
    hero().setMagnetPower(false);
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        EXPECT_EQ(fixtureCount(part), 1);
        EXPECT_EQ(hero().getMagnetSensor(part), nullptr);
        // A count of 1 alone could also mean that the solid shape was removed and the sensor left
        // behind.
        EXPECT_FALSE(hero().getBody(part)->GetFixtureList()->IsSensor());
    }
}

TEST_F(BlixoTest, PushForceActsOnlyWhileForcesAreAllowed) {
    hero().curl();
    frame();
    hero().setPushForce(60.0f);
    b2Vec2 p0 = momentum();
    frame();
    EXPECT_NEAR(momentum().x - p0.x, 0.0f, 1e-3f) << "pushed before forces were allowed";

    hero().setCanApplyForces(true);
    // Allowing forces starts from zero: the 60 set before is not kept for later.
    EXPECT_EQ(hero().getPushForce().x, 0.0f);
    hero().setPushForce(60.0f);
    // Frame steps without a physics step (a frozen world) store nothing up for the next step.
    for (int i = 0; i < 30; ++i) hero().update(kStep);
    p0 = momentum();
    hero().applyStepForces();
    mWorld->Step(kStep, 8, 1);
    // One step of a 60 N push adds 60 / 60 = 1 kg m/s to the whole chain, however the joints share
    // it out among the parts.
    EXPECT_NEAR(momentum().x - p0.x, 60.0f * kStep, 1e-3f);
    // Each step gets the push once.
    p0 = momentum();
    frames(3);
    EXPECT_NEAR(momentum().x - p0.x, 3.0f * 60.0f * kStep, 1e-3f);
}

TEST_F(BlixoTest, NonFiniteForcesAreNone) {
    const float faults[] = {std::nanf(""), INFINITY, -INFINITY};
    hero().setCanApplyForces(true);
    for (float fault : faults) {
        SCOPED_TRACE(fault);
        // A valid force is set first, so a result of 0 shows that the faulty value replaced it and
        // was not merely ignored.
        hero().setPushForce(40.0f);
        hero().setPushForce(fault);
        EXPECT_EQ(hero().getPushForce().x, 0.0f);
        EXPECT_EQ(hero().getPushForce().y, 0.0f);
        b2Body* pelvis = hero().getBody(Blixo::Pelvis);
        // Put to sleep so that waking can be seen: a non-finite torque counts as zero, and a zero
        // torque still wakes the pelvis.
        pelvis->SetAwake(false);
        hero().setRotationForce(fault);
        EXPECT_TRUE(pelvis->IsAwake());
        frames(2);
        // The joints would spread a NaN from one body to its neighbours within the two frames, so
        // the whole chain is checked.
        for (int part = 0; part < Blixo::kPartCount; ++part) {
            const b2Body* body = hero().getBody(part);
            ASSERT_TRUE(body->GetPosition().IsValid()) << "part " << part;
            ASSERT_TRUE(std::isfinite(body->GetAngularVelocity())) << "part " << part;
            ASSERT_TRUE(body->GetLinearVelocity().IsValid()) << "part " << part;
        }
    }
}

namespace {

/// A static triangle with the wall category whose segment is vertices 0 and 1.
b2Fixture* addWallTriangle(b2World& world, const b2Vec2& a, const b2Vec2& b, bool sensor) {
    // A default body definition is static and sits at the origin without rotation, so the vertices
    // can be given in world coordinates.
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    // The third corner lies level with the lower end and 0.1 m left of the leftmost one. The two
    // ends need different heights, or the three corners would fall on one line.
    b2Vec2 v[3] = {a, b, b2Vec2(std::min(a.x, b.x) - 0.1f, std::min(a.y, b.y))};
    b2PolygonShape shape;
    const b2Vec2 e = b - a;
    const b2Vec2 f = v[2] - a;
    // Box2D expects counter-clockwise polygons. For a = (-4, 1.6) and b = (1.5, 0.9) the cross
    // product is -3.92, so the ends are swapped; swapping just these two keeps the segment at
    // vertices 0 and 1.
    if (b2Cross(e, f) < 0.0f) std::swap(v[0], v[1]);
    EXPECT_TRUE(setPolygonKeepingOrder(shape, v, 3));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    // Contains the bit 0x0080, by which the contact-counting test recognises a wall.
    fixture.filter.categoryBits = 0x0081;
    return body->CreateFixture(&fixture);
}

/// Lets every contact touch but never push: the chain's change of momentum over a step is then
/// exactly the forces applied to it.
class TouchWithoutResponse : public b2ContactListener {
public:
    // Disabling lasts for the current step only, so it is repeated whenever Box2D calls back. The
    // contact still reports touching, which the hero's wall check depends on.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

/// Touching sensor contacts between the hero's magnet circles and `wall`.
int magnetContactsWith(Blixo& hero, const b2Fixture* wall) {
    // Box2D does not promise which side of a contact the wall is on, so both are tested. For a
    // solid wall, the sensor in the pair has to be the magnet circle.
    int n = 0;
    for (int part = 0; part < Blixo::kPartCount; ++part)
        for (const b2ContactEdge* e = hero.getBody(part)->GetContactList(); e; e = e->next) {
            const b2Contact* contact = e->contact;
            const b2Fixture* a = contact->GetFixtureA();
            const b2Fixture* b = contact->GetFixtureB();
            if (contact->IsTouching() && (a == wall || b == wall) && (a->IsSensor() || b->IsSensor())) ++n;
        }
    return n;
}

b2Vec2 expectedGroundHelp(const b2Fixture* wall) {
    const auto* polygon = static_cast<const b2PolygonShape*>(wall->GetShape());
    const b2Vec2 e0 = polygon->m_vertices[0], e1 = polygon->m_vertices[1];
    const float turn = 0.3926991f;
    // The direction runs down the segment, then turns 22.5 degrees away from the solid side. For
    // the first wall (1.5, 0.9) is vertex 0 and (-4, 1.6) vertex 1, so (5.5, -0.7) turned
    // counter-clockwise gives about (0.965, 0.263), or a force of roughly (189, 52).
    b2Vec2 d = e0.y < e1.y ? b2Mul(b2Rot(turn), e0 - e1) : b2MulT(b2Rot(turn), e1 - e0);
    d.Normalize();
    return 196.0f * d;
}

}  // namespace

TEST_F(BlixoTest, StretchHelpsOffOneTouchedWallOnly) {
    // The walls touch without pushing back (contacts disabled before the solver), so the chain's
    // change of momentum over one step is exactly the ground-helping impulse.
    struct WallCase {
        const char* name;
        int triangles;  // solid wall triangles under the hero
        bool sensorWall;
        bool magnetReachesAnother;  // the magnet on, its circles overlapping a far triangle
        bool helped;
    };
    const WallCase cases[] = {
        {"one wall triangle under several parts", 1, false, false, true},
        {"two wall triangles", 2, false, false, false},
        {"one wall triangle, the magnet overlapping another", 1, false, true, true},
        {"a sensor wall triangle", 1, true, false, false},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        // Declared between the world and the hero, so at the end of a case the hero goes first,
        // then the listener, then the world.
        TouchWithoutResponse listener;
        world->SetContactListener(&listener);
        engine::RefPtr<Blixo> hero = Blixo::create(world.get());
        engine::AutoreleasePool::getInstance().clear();
        // The hero lies along y = 1.2 from x = -3.3 to 0.9: a slanted segment through all of it.
        const b2Fixture* first = addWallTriangle(*world, b2Vec2(-4.0f, 1.6f), b2Vec2(1.5f, 0.9f), c.sensorWall);
        if (c.triangles == 2) addWallTriangle(*world, b2Vec2(-1.0f, 2.0f), b2Vec2(-0.5f, 0.5f), false);
        const b2Fixture* far = nullptr;
        if (c.magnetReachesAnother) {
            // Two metres above every solid part, well inside the 4.06 m circles.
            far = addWallTriangle(*world, b2Vec2(-1.0f, 4.0f), b2Vec2(0.0f, 3.8f), false);
            hero->setMagnetPower(true);
        }
        // Contacts come into being during a step, so one has to run before stretch() can find a
        // wall.
        world->Step(kStep, 8, 1);
        if (c.sensorWall) {
            EXPECT_EQ(hero->getGroundContactsCount(), 0);
        } else {
            // Several parts touch the same triangle, and help is still expected for it: what
            // counts is the number of different walls, not of contacts.
            ASSERT_GT(hero->getGroundContactsCount(), 1);
        }
        if (far) {
            ASSERT_GT(magnetContactsWith(*hero, far), 0) << "the magnet does not reach the far triangle";
        }
        b2Vec2 p0(0.0f, 0.0f);
        for (int part = 0; part < Blixo::kPartCount; ++part)
            p0 += hero->getBody(part)->GetMass() * hero->getBody(part)->GetLinearVelocity();
        // The force is only stored here; it turns into momentum in the step that follows, which is
        // why the second sum is taken after it.
        hero->stretch();
        world->Step(kStep, 8, 1);
        b2Vec2 p1(0.0f, 0.0f);
        for (int part = 0; part < Blixo::kPartCount; ++part)
            p1 += hero->getBody(part)->GetMass() * hero->getBody(part)->GetLinearVelocity();
        // For the helped cases the expected change is about (3.15, 0.86) kg m/s, the force of 196
        // acting for 1/60 s.
        const b2Vec2 expected = c.helped ? kStep * expectedGroundHelp(first) : b2Vec2(0.0f, 0.0f);
        EXPECT_NEAR(p1.x - p0.x, expected.x, 1e-3f);
        EXPECT_NEAR(p1.y - p0.y, expected.y, 1e-3f);
        hero->setMagnetPower(false);
    }
}

TEST_F(BlixoTest, GroundContactsCountEveryWallEntryTouchingOrNot) {
    EXPECT_EQ(hero().getGroundContactsCount(), 0);
    float lowest = 1e9f, leftmost = 1e9f;
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        // Taken before any step, so these are the bounds of the fresh straight hero, and the walls
        // below are placed relative to them.
        const b2AABB box = hero().getBody(part)->GetFixtureList()->GetAABB(0);
        lowest = std::min(lowest, box.lowerBound.y);
        leftmost = std::min(leftmost, box.lowerBound.x);
    }
    // A wall 5 cm below the hero: the broad phase's fattened boxes overlap, the shapes do not.
    addWallTriangle(world(), b2Vec2(-1.0f, lowest - 0.05f), b2Vec2(-2.0f, lowest - 0.06f), false);
    world().Step(kStep, 8, 1);
    int wallEntries = 0, touching = 0;
    for (int part = 0; part < Blixo::kPartCount; ++part)
        for (b2ContactEdge* e = hero().getBody(part)->GetContactList(); e; e = e->next) {
            const bool wall = (e->contact->GetFixtureA()->GetFilterData().categoryBits & 0x0080) ||
                              (e->contact->GetFixtureB()->GetFilterData().categoryBits & 0x0080);
            if (!wall) continue;
            ++wallEntries;
            if (e->contact->IsTouching()) ++touching;
        }
    EXPECT_GT(wallEntries, 0);
    // Without this the test could pass on real touches and say nothing about entries whose shapes
    // stay apart.
    EXPECT_EQ(touching, 0);
    EXPECT_EQ(hero().getGroundContactsCount(), wallEntries);
    // The magnet's circles overlap the wall too, but sensor entries are no ground.
    hero().setMagnetPower(true);
    world().Step(kStep, 8, 1);
    int sensorWallEntries = 0;
    for (int part = 0; part < Blixo::kPartCount; ++part)
        for (b2ContactEdge* e = hero().getBody(part)->GetContactList(); e; e = e->next) {
            const b2Fixture* a = e->contact->GetFixtureA();
            const b2Fixture* b = e->contact->GetFixtureB();
            const bool wall = (a->GetFilterData().categoryBits & 0x0080) || (b->GetFilterData().categoryBits & 0x0080);
            if (wall && (a->IsSensor() || b->IsSensor())) ++sensorWallEntries;
        }
    // Makes sure the circles really have wall entries; otherwise the unchanged count below would
    // prove nothing.
    ASSERT_GT(sensorWallEntries, 0);
    EXPECT_EQ(hero().getGroundContactsCount(), wallEntries);
    hero().setMagnetPower(false);
    // A second wall that the lower leg touches adds its entries too.
    addWallTriangle(world(), b2Vec2(leftmost + 0.3f, 2.0f), b2Vec2(leftmost + 0.2f, 0.0f), false);
    world().Step(kStep, 8, 1);
    EXPECT_GT(hero().getGroundContactsCount(), wallEntries);
}

TEST_F(BlixoTest, RotationForceIsRefusedWhenThePelvisAlreadySpinsThatWay) {
    struct SpinCase {
        const char* name;
        float spin;
        float torque;
        bool applied;
    };
    // A torque is refused only when it has the sign of the current spin and that spin is already
    // fast. At 4 rad/s more of the same is dropped while the opposite passes, and at 2 rad/s it
    // still goes through.
    const SpinCase cases[] = {
        {"spinning clockwise fast, more clockwise", -4.0f, -5.0f, false},
        {"spinning clockwise fast, counter-clockwise", -4.0f, 5.0f, true},
        {"spinning counter-clockwise fast, more of it", 4.0f, 5.0f, false},
        {"spinning slowly", 2.0f, 5.0f, true},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two identical worlds; only one gets the call. The pelvis' spin after one step differs
        // exactly when the torque was applied.
        float spins[2];
        for (int run = 0; run < 2; ++run) {
            auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
            engine::RefPtr<Blixo> hero = Blixo::create(world.get());
            engine::AutoreleasePool::getInstance().clear();
            hero->getBody(Blixo::Pelvis)->SetAngularVelocity(c.spin);
            // The spin has to be set before this call, because the decision is made from the
            // pelvis' speed at that moment.
            if (run == 1) hero->setRotationForce(c.torque);
            world->Step(kStep, 8, 1);
            spins[run] = hero->getBody(Blixo::Pelvis)->GetAngularVelocity();
        }
        if (c.applied)
            EXPECT_NE(spins[0], spins[1]);
        else
            EXPECT_EQ(spins[0], spins[1]);
    }
    // A zero torque still wakes the pelvis.
    hero().getBody(Blixo::Pelvis)->SetAwake(false);
    hero().setRotationForce(0.0f);
    EXPECT_TRUE(hero().getBody(Blixo::Pelvis)->IsAwake());
}
