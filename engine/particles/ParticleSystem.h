#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

/// One live particle. Positions are in the system's reference space (see
/// ParticleSystem::PositionType), points; rates are per second.
struct Particle {
    Vec2 position;
    /// The emitter's source position at emission, in the reference space (the centre of the
    /// radial and tangential accelerations).
    Vec2 origin;
    /// Points per second.
    Vec2 velocity;
    Color4F color;
    Color4F deltaColor;
    /// Side of the particle's square, points.
    float size = 0.0f;
    float deltaSize = 0.0f;
    /// Degrees, clockwise positive.
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    /// Seconds left.
    float timeToLive = 0.0f;
    /// Points per second squared, away from / around the origin.
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
};

/// A particle emitter in gravity mode: particles leave the source position (plus a random
/// offset within the position variance) in a direction and at a speed drawn around the angle
/// and speed, then move under gravity and their radial and tangential accelerations while
/// their colour, size and spin go linearly from start to end values over their life.
///
/// Every "variance" parameter v widens its value x to a uniform draw in [x - v, x + v]. The
/// system updates itself every frame while it is running (scheduled on enter), emitting
/// `emissionRate` particles per second while active, at most `totalParticles` alive. With a
/// finite duration it stops emitting after that many seconds. With auto-remove on, a stopped
/// system removes itself from its parent once its last particle has died.
///
/// Random draws come from the particle module's own deterministic generator, never from the
/// C library's, so effects do not change the game's random sequence. The subclass
/// ParticleSystemQuad draws the particles.
class ParticleSystem : public Node {
public:
    /// Duration of a system that emits until it is stopped.
    static constexpr float kDurationInfinity = -1.0f;
    /// End size meaning "the same as the start size".
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    /// Most particles one system may hold (one draw call's worth).
    static constexpr int kMaxTotalParticles = 16384;
    /// Seed the generator starts from (and falls back to for a seed of 0).
    static constexpr std::uint32_t kDefaultRandomSeed = 0x2545F491u;

    enum class Mode { Gravity };
    /// Where particles live once emitted: Free = world space, where they were emitted (moving
    /// the emitter or its parents leaves them); Relative = the emitter's parent's space (they
    /// follow the parent, not the emitter); Grouped = the emitter's own space (they move with it).
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    /// Makes room for `numberOfParticles` (0 to kMaxTotalParticles) and sets every parameter to
    /// its default: endless, no emission, no motion, white, free positions, normal blending,
    /// active. Subclasses (presets) override it to set their parameters. False when the count
    /// is out of range.
    virtual bool initWithTotalParticles(int numberOfParticles);

    /// Restarts the particle module's generator from `seed` (tests, reproducible runs).
    static void setRandomSeed(std::uint32_t seed);

    /// Stops emitting; live particles go on until they die.
    void stopSystem();
    /// Kills every particle and starts emitting again from time 0.
    void resetSystem();
    /// True while emitting.
    bool isActive() const { return mActive; }
    /// Live particles.
    std::size_t getParticleCount() const { return mParticleCount; }
    bool isFull() const { return mParticleCount >= mParticles.size(); }
    /// With true, a stopped system whose particles are all dead removes itself from its parent
    /// (with cleanup) during its update.
    void setAutoRemoveOnFinish(bool autoRemove) { mAutoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return mAutoRemoveOnFinish; }
    /// Seconds since the system started emitting.
    float getElapsed() const { return static_cast<float>(mElapsed); }

    /// How particles move; gravity mode (speed, gravity, radial and tangential acceleration) is the
    /// only one.
    void setEmitterMode(Mode mode) { mMode = mode; }
    Mode getEmitterMode() const { return mMode; }
    /// Seconds of emission; kDurationInfinity (any negative value) for ever.
    void setDuration(float seconds) { mDuration = seconds; }
    float getDuration() const { return mDuration; }
    /// Particles per second.
    void setEmissionRate(float rate) { mEmissionRate = rate; }
    float getEmissionRate() const { return mEmissionRate; }
    /// Capacity (clamped to [0, kMaxTotalParticles]); particles beyond it are dropped.
    void setTotalParticles(int numberOfParticles);
    int getTotalParticles() const { return static_cast<int>(mParticles.size()); }
    void setPositionType(PositionType type) { mPositionType = type; }
    PositionType getPositionType() const { return mPositionType; }
    /// Where particles are emitted, in the emitter's own space (points).
    void setSourcePosition(const Vec2& position) { mSourcePosition = position; }
    const Vec2& getSourcePosition() const { return mSourcePosition; }
    /// Half-extent of the random emission offset, points.
    void setPosVar(const Vec2& variance) { mPosVar = variance; }
    const Vec2& getPosVar() const { return mPosVar; }

    /// Gravity, points per second squared, in the reference space.
    void setGravity(const Vec2& gravity) { mGravity = gravity; }
    const Vec2& getGravity() const { return mGravity; }
    /// Initial speed, points per second.
    void setSpeed(float speed) { mSpeed = speed; }
    float getSpeed() const { return mSpeed; }
    void setSpeedVar(float variance) { mSpeedVar = variance; }
    float getSpeedVar() const { return mSpeedVar; }
    /// Direction of emission, degrees counter-clockwise from the x axis (90 = up).
    void setAngle(float degrees) { mAngle = degrees; }
    float getAngle() const { return mAngle; }
    void setAngleVar(float degrees) { mAngleVar = degrees; }
    float getAngleVar() const { return mAngleVar; }
    /// Life of a particle, seconds.
    void setLife(float seconds) { mLife = seconds; }
    float getLife() const { return mLife; }
    void setLifeVar(float seconds) { mLifeVar = seconds; }
    float getLifeVar() const { return mLifeVar; }
    /// Sizes, points; an end size of kStartSizeEqualToEndSize keeps the start size.
    void setStartSize(float size) { mStartSize = size; }
    float getStartSize() const { return mStartSize; }
    void setStartSizeVar(float variance) { mStartSizeVar = variance; }
    float getStartSizeVar() const { return mStartSizeVar; }
    void setEndSize(float size) { mEndSize = size; }
    float getEndSize() const { return mEndSize; }
    void setEndSizeVar(float variance) { mEndSizeVar = variance; }
    float getEndSizeVar() const { return mEndSizeVar; }
    /// Accelerations away from and around the emission origin, points per second squared.
    void setRadialAccel(float accel) { mRadialAccel = accel; }
    float getRadialAccel() const { return mRadialAccel; }
    void setRadialAccelVar(float variance) { mRadialAccelVar = variance; }
    float getRadialAccelVar() const { return mRadialAccelVar; }
    void setTangentialAccel(float accel) { mTangentialAccel = accel; }
    float getTangentialAccel() const { return mTangentialAccel; }
    void setTangentialAccelVar(float variance) { mTangentialAccelVar = variance; }
    float getTangentialAccelVar() const { return mTangentialAccelVar; }
    /// Colours with channels in [0, 1]; variances per channel.
    void setStartColor(const Color4F& color) { mStartColor = color; }
    const Color4F& getStartColor() const { return mStartColor; }
    void setStartColorVar(const Color4F& variance) { mStartColorVar = variance; }
    const Color4F& getStartColorVar() const { return mStartColorVar; }
    void setEndColor(const Color4F& color) { mEndColor = color; }
    const Color4F& getEndColor() const { return mEndColor; }
    void setEndColorVar(const Color4F& variance) { mEndColorVar = variance; }
    const Color4F& getEndColorVar() const { return mEndColorVar; }
    /// Spin, degrees clockwise.
    void setStartSpin(float degrees) { mStartSpin = degrees; }
    float getStartSpin() const { return mStartSpin; }
    void setStartSpinVar(float degrees) { mStartSpinVar = degrees; }
    float getStartSpinVar() const { return mStartSpinVar; }
    void setEndSpin(float degrees) { mEndSpin = degrees; }
    float getEndSpin() const { return mEndSpin; }
    void setEndSpinVar(float degrees) { mEndSpinVar = degrees; }
    float getEndSpinVar() const { return mEndSpinVar; }

    /// Additive blending ({GL_ONE, GL_ONE}) or the normal premultiplied blend.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return mBlendFunc == BlendFunc::additive(); }
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    /// Live particle `index` (< getParticleCount()).
    const Particle& getParticle(std::size_t index) const { return mParticles[index]; }
    /// The transform from the reference space of the particles to world space, now.
    AffineTransform referenceToWorldTransform() const;
    /// Where live particle `index` is, in world points.
    Vec2 getParticleWorldPosition(std::size_t index) const;

    /// Starts the per-frame update.
    void onEnter() override;
    /// Ages and moves the particles, emits new ones, stops at the end of the duration, and
    /// removes a finished system when asked to; `dt` in seconds.
    void update(float dt) override;

    ParticleSystem();
    ~ParticleSystem() override;

protected:
    /// Transform from the emitter's space to the reference space for particles emitted now.
    AffineTransform emitterToReferenceTransform() const;
    void addParticle(const AffineTransform& emitterToReference);
    void advanceParticle(Particle& particle, float dt) const;

    std::vector<Particle> mParticles;
    std::size_t mParticleCount = 0;

    Mode mMode = Mode::Gravity;
    bool mActive = true;
    bool mAutoRemoveOnFinish = false;
    float mDuration = kDurationInfinity;
    double mElapsed = 0.0;
    /// Particles owed to the emission rate and not emitted yet.
    double mEmitCounter = 0.0;
    float mEmissionRate = 0.0f;
    PositionType mPositionType = PositionType::Free;
    Vec2 mSourcePosition;
    Vec2 mPosVar;

    Vec2 mGravity;
    float mSpeed = 0.0f;
    float mSpeedVar = 0.0f;
    float mAngle = 0.0f;
    float mAngleVar = 0.0f;
    float mLife = 0.0f;
    float mLifeVar = 0.0f;
    float mStartSize = 0.0f;
    float mStartSizeVar = 0.0f;
    float mEndSize = 0.0f;
    float mEndSizeVar = 0.0f;
    float mRadialAccel = 0.0f;
    float mRadialAccelVar = 0.0f;
    float mTangentialAccel = 0.0f;
    float mTangentialAccelVar = 0.0f;
    Color4F mStartColor;
    Color4F mStartColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F mEndColor;
    Color4F mEndColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    float mStartSpin = 0.0f;
    float mStartSpinVar = 0.0f;
    float mEndSpin = 0.0f;
    float mEndSpinVar = 0.0f;
    BlendFunc mBlendFunc = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
