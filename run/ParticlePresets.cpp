/*
 * Gives the run's particle presets their common look and their particle count, and keeps no state
 * between calls. Creating a preset scales the count first, because it becomes the emitter's
 * capacity. applyCommon then runs inside the initialisation, before the preset's own values, and
 * applyFrame comes last, on a system that has initialised.
 */
#include "run/ParticlePresets.h"

#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/GameAssets.h"

namespace {

constexpr float kStandardDefinitionShare = 0.5f;
constexpr float kRounding = 0.5f;
constexpr engine::Vec2 kPositionVariance(10.0f, 10.0f);
constexpr float kAngle = 90.0f;
// Around 90 degrees this spans -90 to 270, one full turn.
constexpr float kAngleVariance = 180.0f;
constexpr float kSpeed = 200.0f;
constexpr float kSpeedVariance = 50.0f;
constexpr engine::Color4F kStartColor(1.0f, 1.0f, 1.0f, 1.0f);
constexpr engine::Color4F kEndColor(0.0f, 0.0f, 0.0f, 0.0f);
constexpr engine::Color4F kNoColorVariance(0.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

namespace ParticlePresets {

int scaledCount(int count) {
    if (GameAssets::useHD()) return count;
    // The cast truncates, so the added half does the rounding: 5 gives 2.5 + 0.5 = 3, and 10 gives
    // 5.5, cut to 5.
    return static_cast<int>(static_cast<float>(count) * kStandardDefinitionShare + kRounding);
}

void applyCommon(engine::ParticleSystemQuad& system) {
    system.setEmitterMode(engine::ParticleSystem::Mode::Gravity);
    system.setPosition(0.0f, 0.0f);
    system.setSourcePosition(engine::Vec2(0.0f, 0.0f));
    system.setPosVar(kPositionVariance);
    system.setAngle(kAngle);
    system.setAngleVar(kAngleVariance);
    system.setSpeed(kSpeed);
    system.setSpeedVar(kSpeedVariance);
    system.setRadialAccel(0.0f);
    system.setRadialAccelVar(0.0f);
    system.setTangentialAccel(0.0f);
    system.setTangentialAccelVar(0.0f);
    system.setStartColor(kStartColor);
    system.setStartColorVar(kNoColorVariance);
    system.setEndColor(kEndColor);
    system.setEndColorVar(kNoColorVariance);
    // A marker rather than a size: the end size follows the start size, which the presets set only
    // after this call.
    system.setEndSize(engine::ParticleSystem::kStartSizeEqualToEndSize);
    system.setEndSizeVar(0.0f);
    system.setStartSpin(0.0f);
    system.setStartSpinVar(0.0f);
    system.setEndSpin(0.0f);
    system.setEndSpinVar(0.0f);
    system.setBlendAdditive(false);
}

void applyFrame(engine::ParticleSystemQuad& system, const char* frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (frame == nullptr) return;
    system.setTextureWithRect(frame->getTexture(), frame->getRect());
}

}  // namespace ParticlePresets
