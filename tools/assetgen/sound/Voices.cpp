// Instrument voices shared by the effects and the menu music.
//
// Each voice renders one note into its own buffer, so filter and envelope state never leaks
// between notes and the sequencer can place notes anywhere (also across the loop point). The
// bell uses the partial ratios of a free bar (1, 2.76, 5.40, 8.93); the marimba a tuned bar
// (1, 3.9, 9.2); the subtractive voices are oscillators into a biquad low-pass whose cutoff
// follows its own envelope, which is what makes them sound plucked or blown.
#include "tools/assetgen/sound/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::voices {

using namespace synth;

namespace {

// There are two ways of making a note here. Struck bars sum decaying sine partials from a table
// and last a given time, whereas the held voices run oscillators through a low-pass and an
// envelope, in a buffer as long as the gate plus the release. Drums take no pitch and have fixed
// lengths. All state is local to the call, so equal arguments give equal samples, and variation
// between drum hits has to come from the caller's seed.
struct Partial {
    double ratio;
    double level;
    double tau;
};

// Each entry gives the frequency ratio to the note, the starting level and the decay time in
// seconds. Higher partials are weaker and die sooner, so the strike is bright and the tail nearly
// a pure tone.
constexpr std::array<Partial, 4> kBellPartials{
    {{1.0, 1.0, 0.55}, {2.76, 0.45, 0.22}, {5.40, 0.25, 0.09}, {8.93, 0.12, 0.04}}};
constexpr std::array<Partial, 3> kMarimbaPartials{{{1.0, 1.0, 0.28}, {3.9, 0.30, 0.06}, {9.2, 0.10, 0.02}}};
constexpr double kBellAttack = 0.002;
constexpr double kMarimbaAttack = 0.003;
constexpr double kTailFadeSeconds = 0.05, kTailFadeShare = 0.3;
constexpr double kMalletClickSeconds = 0.006;

Samples partials(double hz, double seconds, const Partial* list, std::size_t count, double attack) {
    Samples out(framesFor(seconds), 0.0f);
    for (std::size_t p = 0; p < count; ++p) {
        const double f = hz * list[p].ratio;
        // Partials at or above 19845 Hz are dropped, as they would approach or pass half the
        // sample rate and fold back as false tones. A bell at 3520 Hz loses its 8.93 partial
        // (about 31400 Hz) but keeps the 5.40 one (19008 Hz).
        if (f >= 0.45 * kSampleRate) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out[i] +=
                static_cast<float>(list[p].level * percussive(t, attack, list[p].tau) * std::sin(2.0 * kPi * f * t));
        }
    }
    // The fade lasts 50 ms or 30 % of the note, whichever is shorter: a 0.1 s note fades over 30
    // ms, so its attack is left alone.
    const std::size_t fade = std::min(framesFor(kTailFadeSeconds),
                                      static_cast<std::size_t>(kTailFadeShare * static_cast<double>(out.size())));
    // The index runs backwards from the last sample, whose weight is 0, up towards 1. Without this
    // a 1 s bell would stop at about 16 % of its main partial's level and click. An empty buffer
    // gives a fade of 0 and skips the loop.
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
        out[out.size() - 1 - i] = static_cast<float>(out[out.size() - 1 - i] * w);
    }
    return out;
}

}  // namespace

Samples bell(double hz, double seconds) {
    return partials(hz, seconds, kBellPartials.data(), kBellPartials.size(), kBellAttack);
}

Samples marimba(double hz, double seconds) {
    Samples out = partials(hz, seconds, kMarimbaPartials.data(), kMarimbaPartials.size(), kMarimbaAttack);
    // The seed comes from the pitch, so a repeated note has the same click while other pitches
    // generally differ.
    Noise noise(static_cast<std::uint32_t>(hz * 16.0) + 7u);
    Biquad click;
    // The click brightens with the note, though less than in proportion: its centre is about 1830
    // Hz for a 131 Hz note and 3460 Hz for 784 Hz.
    click.setBandPass(2.5 * hz + 1500.0, 1.2);
    const std::size_t clickFrames = framesFor(kMalletClickSeconds);
    for (std::size_t i = 0; i < clickFrames && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(clickFrames);
        out[i] += static_cast<float>(0.35 * (1.0 - t) * click.process(noise.white()));
    }
    return out;
}

Samples brass(double hz, double gate) {
    constexpr double kAttack = 0.03, kRelease = 0.09;
    constexpr double kVibratoHz = 5.5, kVibratoDepth = 0.006, kVibratoDelay = 0.25;
    Samples out(framesFor(gate + kRelease), 0.0f);
    // The second saw starts at another phase and runs 0.4 % sharp, so the pair drifts slowly in
    // and out of step; at 262 Hz that is about one beat per second.
    Oscillator saw(Oscillator::Shape::Saw), saw2(Oscillator::Shape::Saw, 0.5, 0.37);
    Biquad filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = adsr(t, kAttack, 0.15, 0.75, kRelease, gate);
        const double vibrato = t > kVibratoDelay ? kVibratoDepth * std::sin(2.0 * kPi * kVibratoHz * t) : 0.0;
        const double f = hz * (1.0 + vibrato);
        // The cutoff is a multiple of the pitch, from 1.5 times at silence to 6.5 times at full
        // envelope, so high and low notes open alike. Updating every 16th sample (about 0.36 ms)
        // saves trigonometry, and the filter state carries on across updates.
        if (i % 16 == 0) filter.setLowPass(hz * (1.5 + 5.0 * env), 0.9);
        const double x = 0.5 * (saw.next(f) + saw2.next(f * 1.004));
        out[i] = static_cast<float>(env * filter.process(x));
    }
    return out;
}

Samples bass(double hz, double gate) {
    constexpr double kRelease = 0.05, kDropSeconds = 0.025, kDropRatio = 1.06;
    Samples out(framesFor(gate + kRelease), 0.0f);
    Oscillator saw(Oscillator::Shape::Saw), square(Oscillator::Shape::Pulse, 0.5);
    Oscillator sub(Oscillator::Shape::Sine);
    Biquad filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = adsr(t, 0.004, 0.12, 0.55, kRelease, gate);
        // The note starts 6 % sharp, roughly a semitone, and reaches its pitch after 25 ms;
        // expLerp holds it there.
        const double f = hz * expLerp(kDropRatio, 1.0, t / kDropSeconds);
        // This cutoff is in absolute hertz, unlike the brass: it starts at 1650, is near 765 after
        // 60 ms and settles towards 250 whatever the note.
        if (i % 16 == 0) filter.setLowPass(250.0 + 1400.0 * std::exp(-t / 0.06), 1.1);
        // The sine supplies a steady fundamental that remains once the low-pass has closed over
        // the upper harmonics of the other two.
        const double x = 0.45 * saw.next(f) + 0.3 * square.next(f) + 0.5 * sub.next(f);
        out[i] = static_cast<float>(env * filter.process(x));
    }
    return out;
}

Samples stab(double hz, double gate) {
    constexpr double kRelease = 0.05;
    Samples out(framesFor(gate + kRelease), 0.0f);
    Oscillator square(Oscillator::Shape::Pulse, 0.5), detuned(Oscillator::Shape::Pulse, 0.5, 0.21);
    Biquad filter;
    // The cutoff stays fixed, so it is set once before the loop; the envelope alone shapes the
    // note.
    filter.setLowPass(2600.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = adsr(t, 0.003, 0.08, 0.45, kRelease, gate);
        const double x = 0.5 * (square.next(hz) + detuned.next(hz * 1.003));
        out[i] = static_cast<float>(env * filter.process(x));
    }
    return out;
}

Samples lead(double hz, double gate) {
    constexpr double kRelease = 0.07, kVibratoHz = 5.8, kVibratoDepth = 0.008;
    constexpr double kVibratoDelay = 0.18;
    Samples out(framesFor(gate + kRelease), 0.0f);
    Oscillator pulse(Oscillator::Shape::Pulse, 0.3), tri(Oscillator::Shape::Triangle);
    Biquad filter;
    filter.setLowPass(4200.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = adsr(t, 0.005, 0.1, 0.7, kRelease, gate);
        // Vibrato depth grows from 0 at 0.18 s to its full 0.8 % at 0.33 s, so it enters without a
        // pitch step and shorter notes stay straight.
        const double depth = t > kVibratoDelay ? kVibratoDepth * std::min(1.0, (t - kVibratoDelay) / 0.15) : 0.0;
        const double f = hz * (1.0 + depth * std::sin(2.0 * kPi * kVibratoHz * t));
        const double x = 0.45 * pulse.next(f) + 0.55 * tri.next(f);
        out[i] = static_cast<float>(env * filter.process(x));
    }
    return out;
}

Samples kick() {
    constexpr double kSeconds = 0.32;
    Samples out(framesFor(kSeconds), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 158 Hz towards 48 Hz with a 30 ms time constant. The phase is
        // accumulated so that the sweep follows this curve.
        const double f = 48.0 + 110.0 * std::exp(-t / 0.03);
        phase += f / kSampleRate;
        const double body = std::sin(2.0 * kPi * phase) * percussive(t, 0.001, 0.11);
        // The click is a 1800 Hz burst that fades linearly to zero at 4 ms, so it joins the body
        // without a step.
        const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.4 : 0.0;
        out[i] = static_cast<float>(body + click * std::sin(2.0 * kPi * 1800.0 * t));
    }
    return out;
}

Samples snare(std::uint32_t seed) {
    constexpr double kSeconds = 0.22;
    Samples out(framesFor(kSeconds), 0.0f);
    Noise noise(seed);
    Biquad band;
    band.setBandPass(2200.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The noise decays more slowly (60 ms) than the tone (35 ms), so the hit begins with some
        // pitch and ends as rattle.
        const double rattle = band.process(noise.white()) * percussive(t, 0.001, 0.06);
        const double tone = std::sin(2.0 * kPi * 190.0 * t) * percussive(t, 0.001, 0.035);
        out[i] = static_cast<float>(1.2 * rattle + 0.5 * tone);
    }
    return out;
}

Samples hat(std::uint32_t seed) {
    constexpr double kSeconds = 0.06;
    Samples out(framesFor(kSeconds), 0.0f);
    // A hat and a snare given the same seed draw the same noise sequence; only their filters and
    // envelopes set them apart.
    Noise noise(seed);
    Biquad high;
    high.setHighPass(7000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] = static_cast<float>(high.process(noise.white()) * percussive(t, 0.0005, 0.014));
    }
    return out;
}

}  // namespace assetgen::voices
