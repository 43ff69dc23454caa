#pragma once

#include <box2d/box2d.h>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class ParticleSystem;
class Sprite;
class SpriteFrame;
}  // namespace engine

/// The ragdoll hero of a run: six Box2D bodies (lower leg to head) joined by five revolute
/// joints, and six part sprites that follow them.
///
/// The hero node's position is the pelvis' position (points in its parent, the run's world
/// node); the part sprites are its children, placed relative to the pelvis. The bodies belong
/// to the world passed to `create`; the run controller removes the hero before it deletes that
/// world. Poses are driven by joint motors whose limits ratchet behind the moving joint angle
/// (see updateMotor). Frame-loop thread only; `setFace`, `getBodyState`, `isDrillActive` and
/// `idle` may be called from inside the physics step and never create or destroy fixtures.
class Blixo : public engine::Node {
public:
    /// Picture shown by the head sprite.
    enum FaceType { Normal = 0, Hurt = 1, KO = 2 };
    /// Pose: limp, stretched out straight, curled up.
    enum BodyState { Idle = 0, Stretch = 1, Curl = 2 };
    /// Index of a part in the bodies and sprites arrays.
    enum Part { Neck = 0, LowerLeg = 1, UpperLeg = 2, Pelvis = 3, Torso = 4, Head = 5 };

    static constexpr int kPartCount = 6;
    static constexpr int kJointCount = 5;
    static constexpr int kPoseCount = 3;
    static constexpr int kFaceCount = 3;

    /// The window of a pose around its target angles, and the motor target distance (radians).
    static constexpr float kPoseWindow = 0.05f;
    static constexpr float kSettleDistance = 0.1f;
    /// Initial angle of every body (radians).
    static constexpr float kInitialAngle = -1.5691824f;
    /// Fixture settings of the parts.
    static constexpr float kPartFriction = 0.2f;
    static constexpr float kPartRestitution = -1.0f;
    static constexpr float kPartDensity = 1.0f;
    static constexpr uint16_t kHeadCategory = 0x0111;
    static constexpr uint16_t kTorsoCategory = 0x0121;
    static constexpr uint16_t kLowerLegCategory = 0x0141;
    static constexpr uint16_t kPartCategory = 0x0101;
    static constexpr uint16_t kWallBit = 0x0080;
    /// Largest vertical speed of the chain (m/s).
    static constexpr float kMaxSpeed = 25.0f;
    /// Stretch and curl motor settings: speed (rad/s) and torque (N m).
    static constexpr float kStretchSpeed = 20.0f;
    static constexpr float kStretchTorque = 30.0f;
    static constexpr float kCurlSpeed = 10.0f;
    static constexpr float kCurlTorque = 20.0f;
    /// The ground-helping force of a stretch: turn away from the wall (radians) and size (N).
    static constexpr float kGroundHelpTurn = 0.3926991f;
    static constexpr float kGroundHelpForce = 196.0f;
    /// How long the hurt face stays (s).
    static constexpr float kHurtTime = 1.0f;
    /// Drill steering: the middle band of the window (fractions of its width) and the force (N).
    static constexpr float kDrillBandLow = 0.45f;
    static constexpr float kDrillBandHigh = 0.55f;
    static constexpr float kDrillSteerForce = 10.0f;
    static constexpr int kDrillParticleCount = 100;
    /// Pelvis spin (rad/s) beyond which a rotation force in the same direction is refused.
    static constexpr float kMaxSpinForRotationForce = 3.0f;
    /// Magnet: sensor radius (m), the glow's tag, scale, opacities and half-cycle time (s).
    static constexpr float kMagnetRadius = 4.0625f;
    static constexpr uint16_t kMagnetCategory = 0x0101;
    static constexpr int kMagnetGlowTag = 123;
    static constexpr float kMagnetGlowScale = 3.0f;
    static constexpr std::uint8_t kMagnetGlowLow = 100;
    static constexpr std::uint8_t kMagnetGlowHigh = 255;
    static constexpr float kMagnetGlowFadeTime = 0.5f;

    /// Target angles of one pose of a joint (radians), with its motor speed (rad/s) and maximum
    /// torque (N m).
    struct PoseSetting {
        float upper = 0.0f;
        float lower = 0.0f;
        float motorSpeed = 0.0f;
        float maxTorque = 0.0f;
    };
    /// One joint with its pose settings (indexed by BodyState) and whether it has reached the
    /// window of the current pose (its motor is then off until the pose changes).
    struct JointInfo {
        b2RevoluteJoint* joint = nullptr;
        PoseSetting poseSettings[kPoseCount];
        bool settled = false;
    };

    /// A new autoreleased hero whose bodies live in `world` (not owned), or null.
    static Blixo* create(b2World* world);
    using engine::Node::init;
    /// Builds bodies, joints and part sprites and observes "OnCharacterPartChanged".
    bool init(b2World* world);
    ~Blixo() override;

    /// The per-frame step (dt in seconds), called by the run controller's camera step: speed
    /// cap, pose motors, node and sprites follow the bodies. Applies no force.
    void update(float dt) override;
    /// The standing forces for one physics step: the drill's steering towards the middle tenth
    /// of the window and, while allowed, the push force (on the pelvis). Called by the run
    /// controller right before each world step, never while no step follows.
    void applyStepForces();
    /// Moves the node and the whole body chain so that the pelvis sits at `position` (points in
    /// the parent); no body turns.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

    /// Pose changes; the motors then work frame by frame.
    void idle();
    void stretch();
    void curl();
    BodyState getBodyState() const { return mBodyState; }

    /// Switches the head's face by the face rules (Hurt lasts 1 s; Hurt is ignored while KO).
    void setFace(FaceType face);
    FaceType getFace() const { return mFace; }
    float getHurtTimer() const { return mHurtTimer; }

    /// Six magnet sensors (and the glow) on or off; creates or destroys fixtures, so never call
    /// it inside the physics step.
    void setMagnetPower(bool on);
    bool isMagnetActive() const { return mMagnetOn; }
    /// Drill on (steering towards the middle, particles in the parent) or off.
    void setDrillPower(bool on);
    bool isDrillActive() const { return mDrillOn; }
    /// The drill particle system (a child of the hero's parent), or null before the first drill.
    engine::ParticleSystem* getDrillParticles() const { return mDrillParticles; }

    /// Whether the push force is applied to the pelvis at every step; resets it to zero.
    void setCanApplyForces(bool can);
    /// Sets the push force to (force, 0) newtons; a non-finite force is none.
    void setPushForce(float force);
    b2Vec2 getPushForce() const { return mPushForce; }
    /// Adds `torque` (N m) to the pelvis unless it already spins faster than 3 rad/s that way;
    /// a non-finite torque is none (the pelvis still wakes).
    void setRotationForce(float torque);
    /// Contact-list entries of the six bodies that involve a wall fixture and no sensor
    /// (touching or not).
    int getGroundContactsCount() const;

    /// (Re)builds the part sprites from the selected character parts' frames.
    void updateBodyParts();

    /// Body `part` (owned by the world).
    b2Body* getBody(int part) const { return mBodies[part]; }
    /// Joint `index` in creation order (torso-neck, neck-head, lower-upper leg, upper
    /// leg-pelvis, pelvis-torso).
    const JointInfo& getJointInfo(int index) const { return mJoints[index]; }
    /// The sprite of `part`, or null when its frame is missing.
    engine::Sprite* getPartSprite(int part) const { return mPartSprites[part]; }
    /// The magnet sensor of `part`, or null while the magnet is off.
    b2Fixture* getMagnetSensor(int part) const { return mMagnetSensors[part]; }

    /// Also takes the drill particles out of the parent: they belong to this hero.
    void cleanup() override;

private:
    friend struct engine::Construction;
    Blixo() = default;

    void createBodies();
    void createJoints();
    void updateMotor(JointInfo& info, BodyState state);
    void setPose(BodyState state);
    void applyGroundHelpingForce();
    void applyPoseFaceRule();
    void showFace(FaceType face);
    void onCharacterPartChanged(engine::Ref* object);

    b2World* mWorld = nullptr;
    FaceType mFace = Normal;
    float mHurtTimer = 0.0f;
    b2Body* mBodies[kPartCount] = {};
    b2Fixture* mMagnetSensors[kPartCount] = {};
    engine::Sprite* mPartSprites[kPartCount] = {};
    engine::SpriteFrame* mHeadFrames[kFaceCount] = {};
    BodyState mBodyState = Idle;
    JointInfo mJoints[kJointCount];
    bool mMagnetOn = false;
    bool mDrillOn = false;
    bool mCanApplyForces = false;
    b2Vec2 mPushForce{0.0f, 0.0f};
    /// Retained while the hero lives.
    engine::ParticleSystem* mDrillParticles = nullptr;
    bool mObserving = false;
};
