// Signal building blocks of the sound generator.
//
// Everything runs in double precision on plain sample loops, so the output depends only on the
// code and the seeds: no clocks, no threads, no library randomness. Oscillators keep a phase in
// 0 … 1; the saw and pulse shapes subtract a polynomial band-limited step (polyBLEP) at each
// discontinuity (the pulse is also shifted to zero mean); the triangle is drawn directly, its
// harmonics fall fast enough. Filters are the audio-cookbook biquads and two-pole resonators.
#include "tools/assetgen/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

namespace {

// Stateless helpers convert time and pitch and shape envelopes, while small stateful objects
// (noise, oscillators, filters) advance by one sample per call. A caller therefore makes a fresh
// object for each independent sound, sets its coefficients, and calls it exactly once per frame in
// order. Finished buffers are then summed, with no limiting, so a mix may exceed full scale until
// it is levelled.
constexpr double kBrownLeak = 0.996;
constexpr double kBrownStep = 0.06;

// `t` is the phase since the last jump and `dt` the phase step per sample. Only the sample on
// either side of a jump is corrected: at t = 0 the result is −1, which puts a saw at 0, halfway
// through its jump. With dt = 0 neither branch is taken, so nothing is divided by zero.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Equal steps of `t` give equal pitch ratios: 1500 to 700 passes about 1025 at t = 0.5, not 1100.
// Both ends must be non-zero and of the same sign.
double expLerp(double from, double to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return from * std::pow(to / from, t);
}

double lerp(double from, double to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return from + (to - from) * t;
}

// A zero state would stay zero through every shift and xor, so seed 0 is replaced by a fixed
// constant.
Noise::Noise(std::uint32_t seed) : mState(seed != 0 ? seed : 0x9E3779B9u) {}

double Noise::uniform() {
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return static_cast<double>(mState) / 4294967296.0;
}

double Noise::white() {
    return uniform() * 2.0 - 1.0;
}

// The leak pulls the sum back towards zero, which keeps it from wandering off. Only the returned
// value is clamped; the stored state is not.
double Noise::brown() {
    mBrown = mBrown * kBrownLeak + white() * kBrownStep;
    return std::clamp(mBrown, -1.0, 1.0);
}

Oscillator::Oscillator(Shape shape, double pulseWidth, double startPhase)
    : mShape(shape), mPulseWidth(pulseWidth), mPhase(startPhase - std::floor(startPhase)) {}

double Oscillator::next(double hz) {
    // The step is capped at half a cycle per sample, the highest frequency the rate can carry.
    const double dt = std::clamp(hz / kSampleRate, 0.0, 0.5);
    double value = 0.0;
    switch (mShape) {
        case Shape::Sine:
            value = std::sin(2.0 * kPi * mPhase);
            break;
        case Shape::Saw:
            value = 2.0 * mPhase - 1.0 - polyBlep(mPhase, dt);
            break;
        case Shape::Triangle:
            value = 4.0 * std::fabs(mPhase - 0.5) - 1.0;
            break;
        case Shape::Pulse: {
            value = mPhase < mPulseWidth ? 1.0 : -1.0;
            value += polyBlep(mPhase, dt);
            // The falling edge sits at mPulseWidth, so the phase is shifted to make that edge read
            // as 0 and the same correction is applied with the opposite sign.
            double shifted = mPhase + 1.0 - mPulseWidth;
            shifted -= std::floor(shifted);
            value -= polyBlep(shifted, dt);
            // The mean of the raw pulse is 2 × width − 1. At width 0.3 that is −0.4, so the two
            // levels become 1.4 and −0.6.
            value -= 2.0 * mPulseWidth - 1.0;
            break;
        }
    }
    mPhase += dt;
    mPhase -= std::floor(mPhase);
    return value;
}

void OnePole::setCutoff(double hz) {
    mCoefficient = 1.0 - std::exp(-2.0 * kPi * std::max(hz, 1.0) / kSampleRate);
}

double OnePole::lowPass(double x) {
    mState += mCoefficient * (x - mState);
    return mState;
}

double OnePole::highPass(double x) {
    return x - lowPass(x);
}

// Dividing by a0 here lets process() leave that term out.
void Biquad::setCoefficients(double b0, double b1, double b2, double a0, double a1, double a2) {
    mB0 = b0 / a0;
    mB1 = b1 / a0;
    mB2 = b2 / a0;
    mA1 = a1 / a0;
    mA2 = a2 / a0;
}

void Biquad::setLowPass(double hz, double q) {
    // The clamp keeps the corner at or below 19845 Hz, short of half the sample rate, where sin(w)
    // and with it alpha would reach zero. `q` must not be zero.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    setCoefficients((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::setHighPass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    setCoefficients((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::setBandPass(double hz, double q) {
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    setCoefficients(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

// The history holds plain past inputs and outputs, independent of the coefficients, which is why a
// sweep can change those between samples.
double Biquad::process(double x) {
    const double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    mX2 = mX1;
    mX1 = x;
    mY2 = mY1;
    mY1 = y;
    return y;
}

void Resonator::set(double hz, double bandwidthHz) {
    // `r` is the pole radius: a positive bandwidth keeps it below 1, so the ringing dies away. A
    // narrower band brings it closer to 1 and rings longer; 100 Hz gives about 0.993.
    const double r = std::exp(-kPi * bandwidthHz / kSampleRate);
    const double w = 2.0 * kPi * hz / kSampleRate;
    mA1 = 2.0 * r * std::cos(w);
    mA2 = -r * r;
    mGain = (1.0 - r * r) * std::sin(w) + (1.0 - r);
}

double Resonator::process(double x) {
    const double y = mGain * x + mA1 * mY1 + mA2 * mY2;
    mY2 = mY1;
    mY1 = y;
    return y;
}

double adsr(double t, double attack, double decay, double sustain, double release, double gate) {
    auto held = [&](double time) {
        if (time < 0.0) return 0.0;
        if (time < attack) return time / attack;
        const double d = (time - attack) / decay;
        if (d < 1.0) return sustain + (1.0 - sustain) * (1.0 - d) * (1.0 - d);
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0.0) return 0.0;
    const double r = (t - gate) / release;
    if (r >= 1.0) return 0.0;
    // The release starts from the level reached at the gate, not from the sustain level. A note
    // let go halfway through its attack falls from 0.5, without a jump.
    return held(gate) * (1.0 - r) * (1.0 - r);
}

double percussive(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Growth is filled with silence, so notes may be placed in any order and may run past the current
// end.
void mixInto(Samples& target, const Samples& source, std::size_t offset, double gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += static_cast<float>(source[i] * gain);
}

double peakOf(const Samples& samples) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

}  // namespace assetgen::synth
