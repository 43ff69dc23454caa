#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::synth {

/// Output rate of every generated sound, in frames per second.
constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

/// Mono samples in the range −1 … 1.
using Samples = std::vector<float>;

/// Frames covering `seconds` at kSampleRate (rounded to the nearest frame).
std::size_t framesFor(double seconds);
/// Frequency in Hz of a (fractional) MIDI note number; 69 is A4 = 440 Hz.
double midiToHz(double note);
/// Exponential interpolation from `from` to `to` as `t` goes 0 … 1 (clamped); for pitch glides.
double expLerp(double from, double to, double t);
/// Linear interpolation from `from` to `to` as `t` goes 0 … 1 (clamped).
double lerp(double from, double to, double t);

/// Deterministic noise source (xorshift32); the same seed always gives the same sequence.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    /// Uniform value in [0, 1).
    double uniform();
    /// Uniform value in [−1, 1).
    double white();
    /// Integrated, leaky white noise: a steep low-frequency rumble, roughly within −1 … 1.
    double brown();

private:
    std::uint32_t mState;
    double mBrown = 0.0;
};

/// Phase-accumulating oscillator; the frequency may change every sample (glides, vibrato).
/// Saw and pulse are band-limited with polyBLEP corrections so that high notes do not alias;
/// the pulse has zero mean whatever its width.
class Oscillator {
public:
    enum class Shape { Sine, Triangle, Saw, Pulse };

    explicit Oscillator(Shape shape, double pulseWidth = 0.5, double startPhase = 0.0);
    /// The next sample at `hz`, in −1 … 1.
    double next(double hz);

private:
    Shape mShape;
    double mPulseWidth;
    double mPhase;
};

/// One-pole smoothing filter: low-pass output, or high-pass as input minus low-pass.
class OnePole {
public:
    /// Sets the −3 dB corner in Hz.
    void setCutoff(double hz);
    double lowPass(double x);
    double highPass(double x);

private:
    double mCoefficient = 1.0;
    double mState = 0.0;
};

/// Second-order section with the usual audio-cookbook responses; coefficients may be reset
/// every sample for sweeps (the state is kept).
class Biquad {
public:
    /// Low-pass and high-pass at the corner `hz` with quality `q`.
    void setLowPass(double hz, double q);
    void setHighPass(double hz, double q);
    /// Band-pass with 0 dB gain at the centre.
    void setBandPass(double hz, double q);
    double process(double x);

private:
    void setCoefficients(double b0, double b1, double b2, double a0, double a1, double a2);

    double mB0 = 1.0, mB1 = 0.0, mB2 = 0.0, mA1 = 0.0, mA2 = 0.0;
    double mX1 = 0.0, mX2 = 0.0, mY1 = 0.0, mY2 = 0.0;
};

/// Two-pole resonator used as one formant of a voice: a narrow peak at `hz` with the given
/// bandwidth, scaled so that the peak gain stays near 1 whatever the bandwidth.
class Resonator {
public:
    /// Puts the peak at `hz` with `bandwidthHz`, and filters one sample.
    void set(double hz, double bandwidthHz);
    double process(double x);

private:
    double mGain = 0.0, mA1 = 0.0, mA2 = 0.0, mY1 = 0.0, mY2 = 0.0;
};

/// Attack–decay–sustain–release level at time `t` (seconds) of a note held for `gate`
/// seconds; linear attack, decay and release as quadratic falls, 0 after the release.
double adsr(double t, double attack, double decay, double sustain, double release, double gate);
/// A percussive envelope: linear attack over `attack` seconds, then exp(−t / tau).
double percussive(double t, double attack, double tau);

/// Adds `source` into `target` from frame `offset`, scaled by `gain` (grows `target` as needed).
void mixInto(Samples& target, const Samples& source, std::size_t offset, double gain);
/// Largest absolute sample value.
double peakOf(const Samples& samples);

}  // namespace assetgen::synth
