// Interface sounds: the start-up jingle, the button click, the mission tick and the game-over
// sting. They are short phrases of the shared voices (bells, marimba, brass) placed at fixed
// times, plus a few hand-made transients for the clicks.
#include <array>
#include <cmath>

#include "tools/assetgen/sound/Effects.h"
#include "tools/assetgen/sound/Voices.h"

namespace assetgen::effects {

using namespace synth;

namespace {

// Each function builds a finished mono buffer of fixed length. The phrases start from silence, mix
// rendered notes in at times and levels taken from the tables, and are cut or padded back to
// length at the end, because mixing can lengthen the buffer. The button click instead computes
// every sample directly, and the mission tick puts a filtered noise burst ahead of its two bells.
// Noise seeds are constants, so repeated calls give identical samples.
struct Hit {
    double time;  // seconds from the start of the effect
    double note;  // MIDI note
    double level;
};

constexpr std::array<Hit, 4> kLogoArpeggio{{{0.00, 72, 0.8}, {0.09, 76, 0.8}, {0.18, 79, 0.85}, {0.27, 84, 0.9}}};
// These bells last 1 s, so starting at 0.40 they end exactly at kLogoSeconds. A later start would
// have its tail cut by trim().
constexpr std::array<Hit, 3> kLogoChord{{{0.40, 84, 0.45}, {0.40, 88, 0.4}, {0.40, 91, 0.4}}};
constexpr std::array<double, 5> kSparkleNotes{96, 98, 100, 103, 105};
constexpr double kLogoSeconds = 1.4;
constexpr double kLogoSparkleStart = 0.45, kLogoSparkleStep = 0.055;
constexpr int kLogoSparkles = 8;

constexpr double kClickSeconds = 0.1;

constexpr std::array<Hit, 2> kCheckChime{{{0.005, 88, 0.75}, {0.065, 95, 1.0}}};
constexpr double kCheckSeconds = 0.5;

constexpr std::array<Hit, 4> kGameOverPhrase{{{0.00, 79, 0.9}, {0.16, 76, 0.85}, {0.32, 72, 0.85}, {0.48, 67, 0.9}}};
// The phrase falls through the C major notes G, E, C, G; the 63 here is E flat, which turns the
// closing chord minor.
constexpr std::array<double, 3> kGameOverChord{60, 63, 67};
constexpr double kGameOverChordTime = 0.68, kGameOverChordGate = 0.5;
constexpr double kGameOverSeconds = 1.5;

Samples silence(double seconds) {
    return Samples(framesFor(seconds), 0.0f);
}

void place(Samples& out, const Samples& note, double time, double level) {
    mixInto(out, note, framesFor(time), level);
}

void trim(Samples& out, double seconds) {
    out.resize(framesFor(seconds), 0.0f);
}

}  // namespace

Samples logo() {
    Samples out = silence(kLogoSeconds);
    for (const Hit& h : kLogoArpeggio) place(out, voices::bell(midiToHz(h.note), 1.0), h.time, h.level);
    for (const Hit& h : kLogoChord) place(out, voices::bell(midiToHz(h.note), 1.0), h.time, h.level);
    // Two low notes an octave apart support the chord. They take their time from its first entry,
    // so they move with it.
    place(out, voices::marimba(midiToHz(48), 0.9), kLogoChord[0].time, 0.45);
    place(out, voices::marimba(midiToHz(60), 0.9), kLogoChord[0].time, 0.3);
    Noise pick(0x10601u);
    for (int i = 0; i < kLogoSparkles; ++i) {
        // uniform() stays below 1, so the index is at most 4 and always inside the table.
        const double note = kSparkleNotes[static_cast<std::size_t>(pick.uniform() * kSparkleNotes.size())];
        // Levels fall in equal steps from 0.22 to 0.0275. The last sparkle starts at 0.835 s and
        // rings for 0.5 s, ending before the 1.4 s limit.
        const double level = 0.22 * (1.0 - static_cast<double>(i) / kLogoSparkles);
        place(out, voices::bell(midiToHz(note), 0.5), kLogoSparkleStart + i * kLogoSparkleStep, level);
    }
    trim(out, kLogoSeconds);
    return out;
}

Samples menuButton() {
    Samples out = silence(kClickSeconds);
    Noise noise(0xC11Cu);
    Biquad high;
    high.setHighPass(3000.0, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The phase is summed step by step because the pitch glides; multiplying a changing
        // frequency by `t` would give the wrong pitch. expLerp clamps, so the tone stays at 700 Hz
        // after 40 ms.
        phase += expLerp(1500.0, 700.0, t / 0.04) / kSampleRate;
        const double tick = std::sin(2.0 * kPi * phase) * percussive(t, 0.0008, 0.012);
        const double body = 0.5 * std::sin(2.0 * kPi * 420.0 * t) * percussive(t, 0.002, 0.02);
        // Noise and filter advance only during the first 3 ms, while the linear fade brings the
        // snap down to zero.
        const double snap = t < 0.003 ? 0.6 * (1.0 - t / 0.003) * high.process(noise.white()) : 0.0;
        out[i] = static_cast<float>(tick + body + snap);
    }
    return out;
}

Samples objectiveCheck() {
    Samples out = silence(kCheckSeconds);
    Noise noise(0xC4EC4u);
    Biquad band;
    band.setBandPass(5000.0, 1.5);
    // The burst takes 176 frames and is over just before the first bell at 5 ms. It is written
    // straight into `out`, which must be at least this long.
    const std::size_t clickFrames = framesFor(0.004);
    for (std::size_t i = 0; i < clickFrames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(clickFrames);
        out[i] += static_cast<float>(0.8 * (1.0 - t) * band.process(noise.white()));
    }
    for (const Hit& h : kCheckChime) place(out, voices::bell(midiToHz(h.note), 0.4), h.time, h.level);
    trim(out, kCheckSeconds);
    return out;
}

Samples gameOver() {
    Samples out = silence(kGameOverSeconds);
    for (const Hit& h : kGameOverPhrase) place(out, voices::marimba(midiToHz(h.note), 0.6), h.time, h.level);
    for (double note : kGameOverChord)
        place(out, voices::brass(midiToHz(note), kGameOverChordGate), kGameOverChordTime, 0.3);
    // The bass is held 0.1 s longer than the brass, so the low note outlasts the chord.
    place(out, voices::bass(midiToHz(36), kGameOverChordGate + 0.1), kGameOverChordTime, 0.7);
    place(out, voices::marimba(midiToHz(48), 0.8), kGameOverChordTime, 0.6);
    trim(out, kGameOverSeconds);
    return out;
}

}  // namespace assetgen::effects
