// Gravity-mode particle emitter.
//
// Live particles occupy the front of a fixed array (the capacity); a dying particle is
// replaced by the last live one, so nothing is allocated while the system runs.
//
// Each update, in this order: every live particle ages by dt and, if still alive, moves
//   a = gravity + radial * unit(p - origin) + tangential * perpendicular(unit(p - origin))
//   v += a dt;  p += v dt;  colour, size and spin += their per-second deltas * dt
// then new particles are emitted (they show at their start values this frame and first move
// in the next update), then the duration is checked. Emission accumulates rate * dt owed
// particles (in double precision, counting only the part of dt inside a finite duration, and
// not while the system is full) and emits the whole ones; a tiny tolerance makes an exact
// rate * duration come out as exactly that many particles despite rounding.
//
// Per-particle deltas are (end - start) / life, so a particle reaches its end values as its
// life runs out. Particles are simulated in the reference space of the position type and
// drawn through referenceToWorldTransform().
//
// The random generator is a 32-bit xorshift shared by all systems of the module: deterministic
// for a given seed and sequence of emissions, and independent of the C library's generator.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Ref.h"

namespace engine {

namespace {

constexpr double kEmitTolerance = 1e-4;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

std::uint32_t gRandomState = ParticleSystem::kDefaultRandomSeed;

/// Uniform in [-1, 1].
float randomMinus1To1() {
    std::uint32_t x = gRandomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    gRandomState = x;
    return static_cast<float>(x >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float vary(float value, float variance) {
    return value + variance * randomMinus1To1();
}

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

Color4F varyColor(const Color4F& color, const Color4F& variance) {
    const float r = clamp01(vary(color.r, variance.r));
    const float g = clamp01(vary(color.g, variance.g));
    const float b = clamp01(vary(color.b, variance.b));
    const float a = clamp01(vary(color.a, variance.a));
    return {r, g, b, a};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setRandomSeed(std::uint32_t seed) {
    gRandomState = seed != 0 ? seed : kDefaultRandomSeed;
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (numberOfParticles < 0 || numberOfParticles > kMaxTotalParticles) return false;
    if (!Node::init()) return false;
    mParticles.assign(static_cast<std::size_t>(numberOfParticles), Particle());
    mParticleCount = 0;
    mMode = Mode::Gravity;
    mActive = true;
    mAutoRemoveOnFinish = false;
    mDuration = kDurationInfinity;
    mElapsed = 0.0;
    mEmitCounter = 0.0;
    mEmissionRate = 0.0f;
    mPositionType = PositionType::Free;
    mSourcePosition = Vec2();
    mPosVar = Vec2();
    mGravity = Vec2();
    mSpeed = mSpeedVar = mAngle = mAngleVar = mLife = mLifeVar = 0.0f;
    mStartSize = mStartSizeVar = mEndSize = mEndSizeVar = 0.0f;
    mRadialAccel = mRadialAccelVar = mTangentialAccel = mTangentialAccelVar = 0.0f;
    mStartColor = mEndColor = Color4F(1.0f, 1.0f, 1.0f, 1.0f);
    mStartColorVar = mEndColorVar = Color4F(0.0f, 0.0f, 0.0f, 0.0f);
    mStartSpin = mStartSpinVar = mEndSpin = mEndSpinVar = 0.0f;
    mBlendFunc = BlendFunc::alphaPremultiplied();
    return true;
}

void ParticleSystem::setTotalParticles(int numberOfParticles) {
    const auto n = static_cast<std::size_t>(std::clamp(numberOfParticles, 0, kMaxTotalParticles));
    mParticles.resize(n);
    mParticleCount = std::min(mParticleCount, n);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    mBlendFunc = additive ? BlendFunc::additive() : BlendFunc::alphaPremultiplied();
}

void ParticleSystem::stopSystem() {
    mActive = false;
    mEmitCounter = 0.0;
}

void ParticleSystem::resetSystem() {
    mActive = true;
    mElapsed = 0.0;
    mEmitCounter = 0.0;
    mParticleCount = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

AffineTransform ParticleSystem::emitterToReferenceTransform() const {
    switch (mPositionType) {
        case PositionType::Free:
            return nodeToWorldTransform();
        case PositionType::Relative:
            return nodeToParentTransform();
        case PositionType::Grouped:
            break;
    }
    return AffineTransform::identity();
}

AffineTransform ParticleSystem::referenceToWorldTransform() const {
    switch (mPositionType) {
        case PositionType::Free:
            break;
        case PositionType::Relative:
            return mParent ? mParent->nodeToWorldTransform() : AffineTransform::identity();
        case PositionType::Grouped:
            return nodeToWorldTransform();
    }
    return AffineTransform::identity();
}

Vec2 ParticleSystem::getParticleWorldPosition(std::size_t index) const {
    return referenceToWorldTransform().apply(mParticles[index].position);
}

void ParticleSystem::addParticle(const AffineTransform& emitterToReference) {
    Particle& p = mParticles[mParticleCount++];
    const Vec2 offset(mPosVar.x * randomMinus1To1(), mPosVar.y * randomMinus1To1());
    p.origin = emitterToReference.apply(mSourcePosition);
    p.position = emitterToReference.apply(mSourcePosition + offset);

    const float life = std::max(0.0f, vary(mLife, mLifeVar));
    p.timeToLive = life;
    const float perSecond = life > 0.0f ? 1.0f / life : 0.0f;

    const Color4F start = varyColor(mStartColor, mStartColorVar);
    const Color4F end = varyColor(mEndColor, mEndColorVar);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                           (end.a - start.a) * perSecond);

    const float startSize = std::max(0.0f, vary(mStartSize, mStartSizeVar));
    p.size = startSize;
    if (mEndSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, vary(mEndSize, mEndSizeVar));
        p.deltaSize = (endSize - startSize) * perSecond;
    }

    const float startSpin = vary(mStartSpin, mStartSpinVar);
    const float endSpin = vary(mEndSpin, mEndSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    const float angle = vary(mAngle, mAngleVar) * kDegreesToRadians;
    const float speed = vary(mSpeed, mSpeedVar);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = vary(mRadialAccel, mRadialAccelVar);
    p.tangentialAccel = vary(mTangentialAccel, mTangentialAccelVar);
}

void ParticleSystem::advanceParticle(Particle& p, float dt) const {
    const Vec2 radial = (p.position - p.origin).normalized();
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 acceleration = mGravity + radial * p.radialAccel + tangential * p.tangentialAccel;
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    std::size_t i = 0;
    while (i < mParticleCount) {
        Particle& p = mParticles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            advanceParticle(p, dt);
            ++i;
        } else {
            p = mParticles[mParticleCount - 1];
            --mParticleCount;
        }
    }

    if (mActive) {
        double emitTime = dt;
        if (mDuration >= 0.0f) emitTime = std::clamp(mDuration - mElapsed, 0.0, emitTime);
        if (mEmissionRate > 0.0f && !isFull()) {
            mEmitCounter += emitTime * mEmissionRate;
            if (mEmitCounter >= 1.0 - kEmitTolerance) {
                const AffineTransform toReference = emitterToReferenceTransform();
                while (!isFull() && mEmitCounter >= 1.0 - kEmitTolerance) {
                    addParticle(toReference);
                    mEmitCounter -= 1.0;
                }
                mEmitCounter = std::max(0.0, mEmitCounter);
            }
        }
        mElapsed += dt;
        if (mDuration >= 0.0f && mElapsed >= mDuration) stopSystem();
    }

    if (!mActive && mParticleCount == 0 && mAutoRemoveOnFinish && mParent) {
        // Kept alive until the end of the frame: the scheduler is still inside this update.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
