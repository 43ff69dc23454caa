// The ragdoll hero.
//
// Bodies and joints: six dynamic bodies created lying along the x axis (every body turned by
// almost -90 degrees, so the local y axes point along +x) with their joint anchors coinciding;
// their polygons keep the vertex order given here (the shared polygon helper). Each joint starts
// locked at its curl angle; the curl pose that follows creation frees it.
//
// Pose motors (updateMotor): every frame each unsettled joint is driven towards the lower end
// lo = lower - 0.05 of its pose window [lower - 0.05, upper + 0.05]. While the angle is more than
// 0.1 rad from lo the motor turns the joint towards lo and the limit on the far side follows the
// angle, so the joint can only come closer; once within 0.1 rad the motor stops and the limits
// open to the whole window. The Idle pose has zero speed and torque: the ratchet alone lets the
// joints sink towards their idle lower bounds.
//
// Speed cap: the signed largest vertical velocity of the parts decides; falling, that is the
// slowest part, so the whole chain is scaled once every part falls faster than 25 m/s, and a
// part thrown upwards faster than 25 m/s scales all parts too.
//
// Standing forces (the drill's steering and the push) are applied once before every physics step
// (applyStepForces), not by the frame step: a frame without a step (a frozen world, or frames
// shorter than the step) adds nothing to the next step, and a frame of several steps pushes in
// each of them.
//
// Ground: a contact holds the hero up when one of its fixtures carries the wall bit and neither
// is a sensor. The magnet's circles overlap wall triangles that no solid part touches, so they
// must not count for the ground-helping force or the ground contacts.
#include "run/Blixo.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/Utils.h"
#include "pickups/CharacterManager.h"
#include "run/ParticleDrill.h"
#include "run/PhysicsUtils.h"

namespace {

struct PartShape {
    int part;
    b2Vec2 position;
    int vertexCount;
    b2Vec2 vertices[8];
};

// In creation order.
const PartShape kPartShapes[Blixo::kPartCount] = {
    {Blixo::UpperLeg,
     {-2.170113f, 1.202785f},
     8,
     {{0.2401092f, 0.284028f}, {0.143588f, 0.4577268f}, {-0.1857588f, 0.4666063f}, {-0.2980305f, 0.2702025f},
      {-0.2815784f, -0.2147489f}, {-0.1869688f, -0.5357654f}, {0.07258397f, -0.5677531f}, {0.176123f, -0.4512463f}}},
    {Blixo::Neck,
     {-0.2516498f, 1.245633f},
     4,
     {{0.08738614f, -0.2351107f}, {0.08218485f, 0.2266579f}, {-0.08465542f, 0.2241874f}, {-0.08218491f, -0.2321195f}}},
    {Blixo::Pelvis,
     {-1.500149f, 1.150519f},
     8,
     {{0.314625f, 0.3769293f}, {-0.001748979f, 0.4894947f}, {-0.3244064f, 0.3795062f}, {-0.3844488f, 0.02605709f},
      {-0.4104022f, -0.312048f}, {-0.242328f, -0.4894946f}, {0.1390313f, -0.4227604f}, {0.2948519f, -0.2330592f}}},
    {Blixo::Torso,
     {-0.8667731f, 1.233548f},
     7,
     {{0.5036831f, -0.2651817f}, {0.3867007f, 0.3167222f}, {-0.003683112f, 0.45212f}, {-0.5229746f, 0.2835745f},
      {-0.4152892f, -0.3793571f}, {-0.0294646f, -0.5883939f}, {0.3572371f, -0.6481993f}}},
    {Blixo::Head,
     {0.2250503f, 1.493837f},
     8,
     {{0.6418492f, 0.1320664f}, {0.353553f, 0.353553f}, {0.03423951f, 0.4608692f}, {-0.2899653f, 0.3242049f},
      {-0.3434767f, -0.166306f}, {-0.201921f, -0.2704f}, {0.2592416f, -0.4608692f}, {0.573665f, -0.3877924f}}},
    {Blixo::LowerLeg,
     {-3.230766f, 1.023773f},
     8,
     {{0.01726413f, 0.5442308f}, {-0.1138091f, 0.7348221f}, {-0.2675033f, 0.7429053f}, {-0.3965996f, 0.5810845f},
      {-0.4231311f, -0.1721862f}, {-0.2818159f, -0.5831415f}, {-0.04713892f, -0.5778434f}, {0.003032446f, -0.3105065f}}},
};

struct JointShape {
    int bodyA;
    int bodyB;
    b2Vec2 anchorA;
    b2Vec2 anchorB;
    float curlAngle;
    float idleLower;
    float idleUpper;
};

// In creation order.
const JointShape kJointShapes[Blixo::kJointCount] = {
    {Blixo::Torso, Blixo::Neck, {-0.00926769f, 0.405151f}, {0.00182509f, -0.209989f}, -0.7853982f, -0.785398f, 0.785398f},
    {Blixo::Neck, Blixo::Head, {-0.00153005f, 0.160464f}, {0.245904f, -0.316641f}, -0.3490658f, -0.785398f, 0.785398f},
    {Blixo::LowerLeg, Blixo::UpperLeg, {-0.198419f, 0.613312f}, {-0.0211192f, -0.447626f}, 2.094395f, 0.0f, 1.74533f},
    {Blixo::UpperLeg, Blixo::Pelvis, {-0.0102733f, 0.35409f}, {-0.0636201f, -0.31579f}, -1.570796f, -1.39626f, 0.610865f},
    {Blixo::Pelvis, Blixo::Torso, {-0.0158629f, 0.318247f}, {0.0661434f, -0.315261f}, -0.7853982f, -1.22173f, 0.785398f},
};

const char* const kHeadFrameNames[Blixo::kFaceCount] = {"head.png", "head_hurt.png", "head_ko.png"};

struct PartSpriteInfo {
    const char* frame;  // null for the head, whose frame follows the face
    int prefixPart;     // character part whose prefix goes first; -1 for none
    int zOrder;
};

// Character part types whose prefix names the frames.
constexpr int kHeadPartType = static_cast<int>(CharacterPartType::Head);
constexpr int kLegsPartType = static_cast<int>(CharacterPartType::Legs);

// In array order (neck, lower leg, upper leg, pelvis, torso, head).
const PartSpriteInfo kPartSprites[Blixo::kPartCount] = {
    {"neck.png", kHeadPartType, 1}, {"leg_down.png", kLegsPartType, 2}, {"leg_up.png", kLegsPartType, 3},
    {"pelvis.png", kLegsPartType, 0}, {"torso.png", -1, 4},            {nullptr, kHeadPartType, 5},
};

constexpr int kMagnetGlowZ = -1;
constexpr const char* kMagnetGlowFrame = "ui_magnet_effect.png";
constexpr const char* kStretchSoundSet = "stretch";

// The frame prefix of the selected character part of `partType` (empty: the default look).
const char* selectedPartPrefix(int partType) {
    return CharacterManager::getInstance()->getSelectedPartPrefix(static_cast<CharacterPartType>(partType)).c_str();
}

std::string joinString(const char* prefix, const char* base) { return std::string(prefix) + base; }

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
}

void setLimitsOrdered(b2RevoluteJoint* joint, float a, float b) { joint->SetLimits(std::min(a, b), std::max(a, b)); }

bool hasWallBit(const b2Fixture* fixture) { return (fixture->GetFilterData().categoryBits & Blixo::kWallBit) != 0; }

// The wall fixture of a contact that can hold the hero up: fixture A when it carries the wall
// bit, else fixture B when it does; none when either side is a sensor (a magnet circle, which
// overlaps wall triangles it never touches with a solid part).
const b2Fixture* groundFixtureOf(const b2Contact* contact) {
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) return nullptr;
    if (hasWallBit(a)) return a;
    if (hasWallBit(b)) return b;
    return nullptr;
}

}  // namespace

Blixo* Blixo::create(b2World* world) { return engine::createAutoreleased<Blixo>(world); }

bool Blixo::init(b2World* world) {
    if (!world || !engine::Node::init()) return false;
    mWorld = world;
    createBodies();
    createJoints();
    for (b2Body* body : mBodies) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    mFace = Normal;
    mHurtTimer = 0.0f;
    mBodyState = Idle;
    mMagnetOn = false;
    mDrillOn = false;
    mCanApplyForces = false;
    updateBodyParts();
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callFuncOSelector(&Blixo::onCharacterPartChanged), CharacterManager::kPartChangedNotification);
    mObserving = true;
    return true;
}

Blixo::~Blixo() {
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
    for (engine::SpriteFrame*& frame : mHeadFrames) {
        if (frame) frame->release();
        frame = nullptr;
    }
    if (mDrillParticles) mDrillParticles->release();
}

void Blixo::createBodies() {
    for (const PartShape& shape : kPartShapes) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position = shape.position;
        bodyDef.angle = kInitialAngle;
        b2Body* body = mWorld->CreateBody(&bodyDef);

        b2PolygonShape polygon;
        // The part shapes are fixed, solid polygons; a refused one is a fault in the table above.
        [[maybe_unused]] const bool solid = setPolygonKeepingOrder(polygon, shape.vertices, shape.vertexCount);
        assert(solid);
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &polygon;
        fixtureDef.friction = kPartFriction;
        fixtureDef.restitution = kPartRestitution;
        fixtureDef.density = kPartDensity;
        fixtureDef.isSensor = false;
        fixtureDef.filter.maskBits = 0xFFFF;
        fixtureDef.filter.groupIndex = 0;
        switch (shape.part) {
            case Head: fixtureDef.filter.categoryBits = kHeadCategory; break;
            case Torso: fixtureDef.filter.categoryBits = kTorsoCategory; break;
            case LowerLeg: fixtureDef.filter.categoryBits = kLowerLegCategory; break;
            default: fixtureDef.filter.categoryBits = kPartCategory; break;
        }
        body->CreateFixture(&fixtureDef);
        mBodies[shape.part] = body;
    }
}

void Blixo::createJoints() {
    for (int i = 0; i < kJointCount; ++i) {
        const JointShape& shape = kJointShapes[i];
        b2RevoluteJointDef def;
        def.bodyA = mBodies[shape.bodyA];
        def.bodyB = mBodies[shape.bodyB];
        def.localAnchorA = shape.anchorA;
        def.localAnchorB = shape.anchorB;
        def.referenceAngle = 0.0f;
        def.collideConnected = false;
        def.enableLimit = true;
        def.lowerAngle = shape.curlAngle;
        def.upperAngle = shape.curlAngle;
        def.enableMotor = false;
        JointInfo& info = mJoints[i];
        info.joint = static_cast<b2RevoluteJoint*>(mWorld->CreateJoint(&def));
        info.poseSettings[Idle] = {shape.idleUpper, shape.idleLower, 0.0f, 0.0f};
        info.poseSettings[Stretch] = {0.0f, 0.0f, kStretchSpeed, kStretchTorque};
        info.poseSettings[Curl] = {info.joint->GetUpperLimit(), info.joint->GetLowerLimit(), kCurlSpeed, kCurlTorque};
        info.settled = false;
    }
}

void Blixo::updateBodyParts() {
    const char* headPrefix = selectedPartPrefix(kHeadPartType);
    for (int face = 0; face < kFaceCount; ++face) {
        if (mHeadFrames[face]) mHeadFrames[face]->release();
        mHeadFrames[face] = frameNamed(joinString(headPrefix, kHeadFrameNames[face]));
        if (mHeadFrames[face]) mHeadFrames[face]->retain();
    }
    for (int part = 0; part < kPartCount; ++part) {
        const PartSpriteInfo& info = kPartSprites[part];
        engine::Sprite* sprite = nullptr;
        if (part == Head) {
            if (mHeadFrames[mFace]) sprite = engine::Sprite::createWithSpriteFrame(mHeadFrames[mFace]);
        } else {
            const char* prefix = info.prefixPart < 0 ? "" : selectedPartPrefix(info.prefixPart);
            sprite = engine::Sprite::createWithSpriteFrameName(joinString(prefix, info.frame));
        }
        engine::Sprite* old = mPartSprites[part];
        if (old) {
            if (sprite) {
                sprite->setPosition(old->getPosition());
                sprite->setRotation(old->getRotation());
            }
            removeChild(old, true);
        }
        mPartSprites[part] = sprite;
        if (sprite) addChild(sprite, info.zOrder);
    }
}

void Blixo::onCharacterPartChanged(engine::Ref*) { updateBodyParts(); }

void Blixo::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    const b2Vec2 target(position.x * kMetresPerPoint, position.y * kMetresPerPoint);
    const b2Vec2 origin = mBodies[Pelvis]->GetPosition();
    for (int part = 0; part < kPartCount; ++part) {
        b2Body* body = mBodies[part];
        const b2Vec2 moved = part == Pelvis ? target : body->GetPosition() + (target - origin);
        body->SetTransform(moved, body->GetAngle());
    }
}

void Blixo::update(float dt) {
    float vy = mBodies[0]->GetLinearVelocity().y;
    for (b2Body* body : mBodies) vy = std::max(vy, body->GetLinearVelocity().y);
    if (std::fabs(vy) > kMaxSpeed) {
        const float scale = kMaxSpeed / std::fabs(vy);
        for (b2Body* body : mBodies)
            if (body->GetType() != b2_staticBody) body->SetLinearVelocity(scale * body->GetLinearVelocity());
    }

    for (JointInfo& info : mJoints) updateMotor(info, mBodyState);

    const b2Vec2 pelvisPosition = mBodies[Pelvis]->GetPosition();
    mPosition = engine::Vec2(pelvisPosition.x * kPointsPerMetre, pelvisPosition.y * kPointsPerMetre);
    markTransformDirty();

    for (int part = 0; part < kPartCount; ++part) {
        engine::Sprite* sprite = mPartSprites[part];
        if (!sprite) continue;
        const b2Body* body = mBodies[part];
        sprite->setRotation(-body->GetAngle() * kDegreesPerRadian);
        const b2Vec2 offset = body->GetPosition() - pelvisPosition;
        sprite->setPosition(engine::Vec2(offset.x * kPointsPerMetre, offset.y * kPointsPerMetre));
    }

    if (mFace == Hurt) {
        mHurtTimer -= dt;
        if (mHurtTimer <= 0.0f) {
            mFace = Normal;
            showFace(Normal);
        }
    }

    if (mDrillParticles) mDrillParticles->setPosition(mPosition);
}

void Blixo::applyStepForces() {
    b2Body* pelvis = mBodies[Pelvis];
    if (mDrillOn) {
        const float width = engine::Director::getInstance()->getWinSize().width;
        const float x = pelvis->GetPosition().x * kPointsPerMetre;
        if (x < kDrillBandLow * width)
            pelvis->ApplyForceToCenter(b2Vec2(kDrillSteerForce, 0.0f), true);
        else if (x > kDrillBandHigh * width)
            pelvis->ApplyForceToCenter(b2Vec2(-kDrillSteerForce, 0.0f), true);
    }
    if (mCanApplyForces) pelvis->ApplyForceToCenter(mPushForce, true);
}

void Blixo::updateMotor(JointInfo& info, BodyState state) {
    if (info.settled) return;
    const PoseSetting& pose = info.poseSettings[state];
    b2RevoluteJoint* joint = info.joint;
    const float angle = joint->GetJointAngle();
    const float lo = pose.lower - kPoseWindow;
    const float hi = pose.upper + kPoseWindow;
    const float d = Utils::angleRadiansDistance(angle, lo);
    if (d > kSettleDistance) {
        const float d1 = Utils::angleDegreesDistance(lo + d, angle);
        const float d2 = Utils::angleDegreesDistance(lo - d, angle);
        if (d1 < d2) {
            joint->SetMotorSpeed(-pose.motorSpeed);
            setLimitsOrdered(joint, lo, angle);
        } else {
            joint->SetMotorSpeed(pose.motorSpeed);
            setLimitsOrdered(joint, angle, hi);
        }
        joint->EnableMotor(true);
        joint->SetMaxMotorTorque(pose.maxTorque);
    } else {
        joint->EnableMotor(false);
        info.settled = true;
        setLimitsOrdered(joint, lo, hi);
    }
}

void Blixo::setPose(BodyState state) {
    mBodyState = state;
    for (JointInfo& info : mJoints) info.settled = false;
    for (JointInfo& info : mJoints) updateMotor(info, mBodyState);
}

void Blixo::idle() {
    mBodyState = Idle;
    for (JointInfo& info : mJoints) {
        info.settled = false;
        info.joint->EnableMotor(false);
        setLimitsOrdered(info.joint, info.poseSettings[Idle].lower, info.poseSettings[Idle].upper);
    }
    if (mFace != KO) {
        mFace = KO;
        showFace(KO);
    }
}

void Blixo::stretch() {
    mBodyState = Stretch;
    applyGroundHelpingForce();
    setPose(Stretch);
    AudioManager::getInstance()->playFromSet(kStretchSoundSet);
    applyPoseFaceRule();
}

void Blixo::curl() {
    setPose(Curl);
    applyPoseFaceRule();
}

void Blixo::applyPoseFaceRule() {
    if (mFace == KO || (mFace == Hurt && mHurtTimer <= 0.0f)) {
        mFace = Normal;
        showFace(Normal);
    }
}

void Blixo::applyGroundHelpingForce() {
    const b2Fixture* wall = nullptr;
    for (b2Body* body : mBodies) {
        for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            if (!edge->contact->IsTouching()) continue;
            const b2Fixture* found = groundFixtureOf(edge->contact);
            if (!found) continue;
            if (wall && wall != found) return;
            wall = found;
        }
    }
    if (!wall || wall->GetType() != b2Shape::e_polygon) return;
    const auto* polygon = static_cast<const b2PolygonShape*>(wall->GetShape());
    const b2Vec2 e0 = polygon->m_vertices[0];
    const b2Vec2 e1 = polygon->m_vertices[1];
    const b2Rot turn(kGroundHelpTurn);
    b2Vec2 direction = e0.y < e1.y ? b2Mul(turn, e0 - e1) : b2MulT(turn, e1 - e0);
    direction.Normalize();
    mBodies[Pelvis]->ApplyForceToCenter(kGroundHelpForce * direction, true);
}

void Blixo::setFace(FaceType face) {
    switch (face) {
        case Hurt:
            if (mFace == KO) return;
            mHurtTimer = kHurtTime;
            if (mFace == Hurt) return;
            mFace = Hurt;
            showFace(Hurt);
            return;
        case Normal:
            if (mFace == Hurt && mHurtTimer > 0.0f) return;
            if (mFace == Normal) return;
            mFace = Normal;
            showFace(Normal);
            return;
        case KO:
            if (mFace == KO) return;
            mFace = KO;
            showFace(KO);
            return;
    }
}

void Blixo::showFace(FaceType face) {
    engine::Sprite* head = mPartSprites[Head];
    if (head && mHeadFrames[face]) head->setDisplayFrame(mHeadFrames[face]);
}

void Blixo::setMagnetPower(bool on) {
    if (on == mMagnetOn) return;
    mMagnetOn = on;
    if (on) {
        for (int part = 0; part < kPartCount; ++part) {
            b2Body* body = mBodies[part];
            b2CircleShape circle;
            circle.m_radius = kMagnetRadius;
            circle.m_p = body->GetLocalCenter();
            b2FixtureDef def;
            def.shape = &circle;
            def.friction = 1.0f;
            def.restitution = 0.0f;
            def.density = 0.0f;
            def.isSensor = true;
            def.filter.categoryBits = kMagnetCategory;
            def.filter.maskBits = 0xFFFF;
            def.filter.groupIndex = 0;
            def.userData.pointer = reinterpret_cast<uintptr_t>(this);
            mMagnetSensors[part] = body->CreateFixture(&def);
        }
        if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(kMagnetGlowFrame)) {
            glow->setOpacity(0);
            glow->setScale(kMagnetGlowScale);
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(kMagnetGlowFadeTime, kMagnetGlowLow),
                                         engine::FadeTo::create(kMagnetGlowFadeTime, kMagnetGlowHigh))));
            addChild(glow, kMagnetGlowZ, kMagnetGlowTag);
        }
    } else {
        for (int part = 0; part < kPartCount; ++part) {
            if (mMagnetSensors[part]) mBodies[part]->DestroyFixture(mMagnetSensors[part]);
            mMagnetSensors[part] = nullptr;
        }
        removeChildByTag(kMagnetGlowTag, true);
    }
}

void Blixo::setDrillPower(bool on) {
    mDrillOn = on;
    if (on) {
        if (!mDrillParticles) {
            mDrillParticles = ParticleDrill::particleWithCount(kDrillParticleCount);
            if (mDrillParticles) {
                mDrillParticles->retain();
                mDrillParticles->setPosition(mPosition);
                if (getParent()) getParent()->addChild(mDrillParticles, getZOrder() - 1);
            }
        }
        if (mDrillParticles) mDrillParticles->resetSystem();
    } else if (mDrillParticles) {
        mDrillParticles->stopSystem();
    }
}

void Blixo::cleanup() {
    engine::Node::cleanup();
    if (mDrillParticles && mDrillParticles->getParent()) mDrillParticles->removeFromParentAndCleanup(true);
}

void Blixo::setCanApplyForces(bool can) {
    mCanApplyForces = can;
    mPushForce.SetZero();
}

void Blixo::setPushForce(float force) { mPushForce.Set(std::isfinite(force) ? force : 0.0f, 0.0f); }

void Blixo::setRotationForce(float torque) {
    if (!std::isfinite(torque)) torque = 0.0f;
    b2Body* pelvis = mBodies[Pelvis];
    const float spin = pelvis->GetAngularVelocity();
    if (torque < 0.0f && spin < -kMaxSpinForRotationForce) return;
    if (torque > 0.0f && spin > kMaxSpinForRotationForce) return;
    pelvis->ApplyTorque(torque, true);
}

int Blixo::getGroundContactsCount() const {
    int count = 0;
    for (const b2Body* body : mBodies)
        for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
            if (groundFixtureOf(edge->contact)) ++count;
    return count;
}
