// Sounds of the tunnel and its pickups: the earthquake of the opening tunnel, the coins, the
// letters and the letter-mode fanfare.
//
// The rumble layers brown noise under a low-pass with band-limited noise whose level follows a
// slow random swell, shaken at a few hertz, with low thuds and sparse debris ticks on top. Coins
// and letters climb a major pentatonic scale (0, 2, 4, 7, 9 semitones), so successive pickups
// sound like a rising tune rather than a repeated blip.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/sound/Effects.h"
#include "tools/assetgen/sound/Voices.h"

namespace assetgen::effects {

using namespace synth;

namespace {

// Renders each sound into a buffer of fixed length, either sample by sample or by mixing separate
// voices in at their start times, and returns it. The functions share only constants: oscillators,
// filters and noise generators are local, and the noise seeds are fixed. Where voices are mixed
// in, a final resize pins the length to the sound's nominal duration.
constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};

constexpr double kQuakeSeconds = 1.5;
constexpr double kQuakeAttack = 0.2, kQuakeRelease = 0.5;
constexpr double kShakeHz = 9.0, kQuakeLowestHz = 35.0;
constexpr int kThuds = 5;
constexpr double kDebrisPerSecond = 25.0;

constexpr double kCoinLowNote = 83, kCoinHighNote = 88;  // B5 then E6
constexpr double kCoinFirstSeconds = 0.07, kCoinSeconds = 0.34;
constexpr double kCoinFirstLevel = 0.7, kCoinRiseSeconds = 0.004, kCoinTau = 0.09;

constexpr double kLetterRoot = 72;  // C5
constexpr std::array<int, 4> kLetterArpeggio{0, 4, 7, 12};
constexpr double kLetterStep = 0.045, kLetterSeconds = 0.6;

constexpr double kFanfareSeconds = 1.5;
constexpr double kFanfarePickupStep = 0.1, kFanfarePickupGate = 0.07;
// The chord time equals three pickup steps of 0.1 s, so the chord lands on the beat after the last
// pickup; change them together.
constexpr double kFanfareChordTime = 0.3, kFanfareChordGate = 0.85;
constexpr std::array<double, 3> kFanfareChord{72, 76, 79};
constexpr std::array<double, 5> kFanfareBells{84, 88, 91, 96, 100};

// Advances both oscillators and the filter by one sample, so it must be called exactly once per
// output frame. Only the pulse is softened; the sine goes in unfiltered.
double squareBlipSample(Oscillator& square, Oscillator& sine, Biquad& soften, double hz) {
    return 0.6 * soften.process(square.next(hz)) + 0.5 * sine.next(hz);
}

}  // namespace

// One noise generator feeds the rumble, the thuds and the debris in turn, so adding, removing or
// reordering a draw changes everything rendered after it.
Samples earthquake() {
    Samples out(framesFor(kQuakeSeconds), 0.0f);
    Noise noise(0xE47Cu);
    Biquad low, mid;
    low.setLowPass(140.0, 0.7);
    mid.setLowPass(450.0, 0.7);
    OnePole swell;
    swell.setCutoff(3.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The smallest of the three terms wins: a rise over 0.2 s, a hold at 1, then a fall over
        // the last 0.5 s. At t = 0.1 and at t = 1.25 the result is 0.5.
        const double env = std::min({1.0, t / kQuakeAttack, (kQuakeSeconds - t) / kQuakeRelease});
        // The level swings between 0.65 and 1.35. The inner 1.3 Hz sine bends the phase, so the
        // shake drifts between 6.4 and 11.6 Hz instead of pulsing evenly.
        const double shake = 1.0 + 0.35 * std::sin(2.0 * kPi * kShakeHz * t + 2.0 * std::sin(2.0 * kPi * 1.3 * t));
        // The absolute value makes the swell one-sided, and the 0.5 offset keeps the mid band from
        // dropping out when it passes through zero.
        const double surge = 0.5 + 4.0 * std::fabs(swell.lowPass(noise.white()));
        const double x = 3.0 * low.process(noise.brown()) + 1.2 * surge * mid.process(noise.white());
        out[i] = static_cast<float>(std::max(0.0, env) * shake * x);
    }
    for (int k = 0; k < kThuds; ++k) {
        // Each thud falls at random within its own 0.2 s slot, which spreads them out: the first
        // slot opens at 0.1 s and the last at 0.9 s.
        const double start = 0.1 + (static_cast<double>(k) + noise.uniform()) * 0.2;
        const double hz = 55.0 + 15.0 * noise.uniform();
        Samples thud(framesFor(0.35), 0.0f);
        double phase = 0.0;
        for (std::size_t i = 0; i < thud.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The phase is summed in cycles because the pitch moves: it starts at 1.8 times hz and
            // settles within a few 30 ms time constants, so 60 Hz begins at 108 Hz.
            phase += hz * (1.0 + 0.8 * std::exp(-t / 0.03)) / kSampleRate;
            thud[i] = static_cast<float>(std::sin(2.0 * kPi * phase) * percussive(t, 0.004, 0.12));
        }
        mixInto(out, thud, framesFor(start), 0.8);
    }
    // 25 per second over the 1.0 s before the release gives 25 ticks.
    const int debris = static_cast<int>(kDebrisPerSecond * (kQuakeSeconds - kQuakeRelease));
    for (int k = 0; k < debris; ++k) {
        const double start = 0.15 + noise.uniform() * (kQuakeSeconds - kQuakeRelease - 0.15);
        // A new filter for each tick keeps the ringing of the previous one out of it.
        Biquad band;
        band.setBandPass(1500.0 + 1500.0 * noise.uniform(), 2.0);
        Samples tick(framesFor(0.02), 0.0f);
        for (std::size_t i = 0; i < tick.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            tick[i] = static_cast<float>(band.process(noise.white()) * percussive(t, 0.0003, 0.004));
        }
        mixInto(out, tick, framesFor(start), 0.25 + 0.2 * noise.uniform());
    }
    out.resize(framesFor(kQuakeSeconds));
    // The high-pass runs last so that it covers the sum of all layers, including the slow drift of
    // the brown noise.
    Biquad floor;
    floor.setHighPass(kQuakeLowestHz, 0.7);
    for (float& s : out) s = static_cast<float>(floor.process(s));
    return out;
}

Samples coin(int step) {
    // Steps past the end repeat the highest coin. kCoinSteps must not exceed the size of
    // kPentatonic, which is indexed with the result.
    const int s = std::clamp(step, 0, kCoinSteps - 1);
    const double shift = kPentatonic[static_cast<std::size_t>(s)];
    const double low = midiToHz(kCoinLowNote + shift), high = midiToHz(kCoinHighNote + shift);
    Samples out(framesFor(kCoinSeconds), 0.0f);
    // Both notes use the same oscillators and filter, so the phase carries on across the change of
    // pitch instead of restarting with a click.
    Oscillator square(Oscillator::Shape::Pulse, 0.5), sine(Oscillator::Shape::Sine);
    Biquad soften;
    soften.setLowPass(6000.0, 0.7);
    const std::size_t split = framesFor(kCoinFirstSeconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i < split) {
            out[i] = static_cast<float>(kCoinFirstLevel * squareBlipSample(square, sine, soften, low));
        } else {
            const double local = t - kCoinFirstSeconds;
            const double rise = std::min(1.0, local / kCoinRiseSeconds);
            // At the split this equals kCoinFirstLevel, matching the first note; it then climbs
            // towards full level over 4 ms while the decay is already running.
            const double env = (kCoinFirstLevel + (1.0 - kCoinFirstLevel) * rise) * std::exp(-local / kCoinTau);
            out[i] = static_cast<float>(env * squareBlipSample(square, sine, soften, high));
        }
    }
    return out;
}

Samples letter(int index) {
    const int s = std::clamp(index, 0, kLetterCount - 1);
    // Index 3 gives 72 + 7 = 79, and the arpeggio then plays 79, 83, 86 and 91.
    const double root = kLetterRoot + kPentatonic[static_cast<std::size_t>(s)];
    Samples out(framesFor(kLetterSeconds), 0.0f);
    for (std::size_t k = 0; k < kLetterArpeggio.size(); ++k) {
        const double note = root + kLetterArpeggio[k];
        const double time = kLetterStep * static_cast<double>(k);
        // Later bells are made shorter by their delay, so all four end at 0.6 s; the last starts
        // at 0.135 s and lasts 0.465 s.
        mixInto(out, voices::bell(midiToHz(note), kLetterSeconds - time), framesFor(time), 0.7);
        mixInto(out, voices::bell(midiToHz(note + 12), 0.3), framesFor(time), 0.2);
    }
    mixInto(out, voices::marimba(midiToHz(root - 12), 0.4), 0, 0.6);
    out.resize(framesFor(kLetterSeconds));
    return out;
}

Samples letterFanfare() {
    Samples out(framesFor(kFanfareSeconds), 0.0f);
    for (int k = 0; k < 3; ++k) {
        const double time = kFanfarePickupStep * k;
        // A gate of 0.07 s in a step of 0.1 s leaves a gap, so the repeated note is heard as three
        // separate hits.
        mixInto(out, voices::brass(midiToHz(67), kFanfarePickupGate), framesFor(time), 0.5);
    }
    for (double note : kFanfareChord)
        mixInto(out, voices::brass(midiToHz(note), kFanfareChordGate), framesFor(kFanfareChordTime), 0.4);
    mixInto(out, voices::bass(midiToHz(48), kFanfareChordGate), framesFor(kFanfareChordTime), 0.6);
    for (std::size_t k = 0; k < kFanfareBells.size(); ++k) {
        // The bells enter 50 ms apart from the chord onwards; the last starts at 0.5 s and its 0.8
        // s end before the buffer does.
        const double time = kFanfareChordTime + 0.05 * static_cast<double>(k);
        mixInto(out, voices::bell(midiToHz(kFanfareBells[k]), 0.8), framesFor(time), 0.25);
    }
    Noise noise(0xFA4Fu);
    Biquad high;
    high.setHighPass(5000.0, 0.7);
    const std::size_t start = framesFor(kFanfareChordTime);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kSampleRate;
        // Time counts from the chord, so the noise burst strikes with it, and it is added to the
        // voices already mixed there.
        out[i] += static_cast<float>(0.25 * high.process(noise.white()) * percussive(t, 0.002, 0.35));
    }
    out.resize(framesFor(kFanfareSeconds));
    return out;
}

}  // namespace assetgen::effects
