// The menu music, written as data for a small step sequencer.
//
// Time is counted in swung eighth notes: the even eighth of a beat sits on the beat, the odd
// one at kSwing of the beat, which gives the tune its bounce. Each bar has one chord; the bass
// plays root and fifth on beats 1 and 3 ("oom") with a chromatic walk-up into every fourth bar,
// the chords answer on beats 2 and 4 ("pah"), the melody is a table of (eighth, length, note)
// per bar, and the drums are a fixed pattern with a snare pickup before bars 9 and 1. All notes
// are mixed into a LoopMixer, so tails and echoes that run past bar 16 land in bar 1. A gentle
// tanh saturation of the finished mix rounds off the drum peaks (sample by sample, so the loop
// stays seamless).
#include "tools/assetgen/sound/MenuMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/sound/LoopMixer.h"
#include "tools/assetgen/sound/Voices.h"

namespace assetgen::music {

using namespace synth;

namespace {

constexpr int kBeatsPerMinute = 140;
constexpr std::size_t kFramesPerBeat = kSampleRate * 60 / kBeatsPerMinute;  // 18900, exact
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr double kSwing = 0.6;

constexpr double kBassGain = 0.42, kStabGain = 0.11, kLeadGain = 0.4, kBellGain = 0.12;
constexpr double kKickGain = 0.45, kSnareGain = 0.28, kHatGain = 0.13, kHatOffbeatGain = 0.09;
constexpr double kLeadPan = -0.1, kBellPan = 0.3, kSnarePan = 0.1, kHatPan = 0.35;
constexpr std::array<double, 3> kStabPans{-0.35, 0.0, 0.35};
constexpr double kBassGate = 0.7, kStabGate = 0.22, kLeadGate = 0.85;  // fractions of the note
constexpr double kEchoBeats = 0.75, kEchoFeedback = 0.3, kEchoWet = 0.35;
constexpr double kGlueDrive = 1.2;

struct Chord {
    int root;                    // bass root, MIDI
    std::array<int, 3> voicing;  // stab notes, MIDI
};

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kD7{38, {60, 62, 66}};
constexpr Chord kDm{38, {60, 62, 65}};
constexpr Chord kG7{43, {59, 62, 65}};

constexpr std::array<Chord, kBars> kChords{kC, kF, kG, kC, kC, kF, kG, kC, kF, kC, kD7, kG, kC, kF, kDm, kG7};

struct Note {
    int eighth;  // 0 … 7 within the bar
    int length;  // in eighths
    int note;    // MIDI
};

using Bar = std::array<Note, 8>;
constexpr Note kRest{-1, 0, 0};

constexpr Bar kHookC{{{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 79}, {5, 1, 76}, {6, 2, 79}, kRest, kRest}};
constexpr Bar kHookF{{{0, 1, 77}, {1, 1, 81}, {2, 2, 84}, {4, 1, 81}, {5, 1, 77}, {6, 2, 81}, kRest, kRest}};

constexpr std::array<Bar, kBars> kMelody{{
    kHookC,
    kHookF,
    {{{0, 1, 83}, {1, 1, 86}, {2, 1, 83}, {3, 1, 79}, {4, 2, 74}, {6, 2, 79}, kRest, kRest}},
    {{{0, 2, 84}, {2, 1, 79}, {3, 1, 76}, {4, 2, 72}, kRest, kRest, kRest, kRest}},
    {{{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 86}, {5, 1, 88}, {6, 1, 86}, {7, 1, 84}, kRest}},
    {{{0, 2, 81}, {2, 1, 77}, {3, 1, 81}, {4, 2, 84}, {6, 2, 81}, kRest, kRest, kRest}},
    {{{0, 1, 79}, {1, 1, 81}, {2, 1, 83}, {3, 1, 86}, {4, 2, 91}, {6, 1, 89}, {7, 1, 86}, kRest}},
    {{{0, 2, 88}, {2, 2, 84}, {4, 1, 79}, {5, 1, 76}, {6, 2, 72}, kRest, kRest, kRest}},
    {{{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 81}, kRest, kRest, kRest, kRest}},
    {{{0, 3, 79}, {3, 1, 76}, {4, 2, 72}, {6, 2, 76}, kRest, kRest, kRest, kRest}},
    {{{0, 2, 78}, {2, 2, 81}, {4, 2, 84}, {6, 2, 86}, kRest, kRest, kRest, kRest}},
    {{{0, 2, 86}, {2, 1, 83}, {3, 1, 81}, {4, 1, 79}, {5, 1, 77}, {6, 1, 76}, {7, 1, 74}}},
    kHookC,
    kHookF,
    {{{0, 1, 77}, {1, 1, 81}, {2, 2, 86}, {4, 1, 84}, {5, 1, 81}, {6, 2, 77}, kRest, kRest}},
    {{{0, 1, 79}, {1, 1, 83}, {2, 1, 86}, {3, 1, 89}, {4, 1, 88}, {5, 1, 86}, {6, 1, 83}, {7, 1, 79}}},
}};

// Bars (from 0) whose melody is doubled by bells an octave up.
constexpr std::array<bool, kBars> kBellBars{false, false, false, false, true, true, true, true,
                                            false, false, false, false, true, true, true, true};

/// Beat position of an eighth-note index counted from the start of the loop.
double beatOfEighth(int eighth) {
    const int beat = eighth / 2;
    return beat + (eighth % 2 == 1 ? kSwing : 0.0);
}

std::size_t frameOfBeat(double beat) {
    return static_cast<std::size_t>(beat * static_cast<double>(kFramesPerBeat) + 0.5);
}

double secondsOfBeats(double beats) {
    return beats * 60.0 / kBeatsPerMinute;
}

void addBass(sound::LoopMixer& mix) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        const int barBeat = bar * kBeatsPerBar;
        const double gate = secondsOfBeats(kBassGate);
        mix.add(voices::bass(midiToHz(chord.root), gate), frameOfBeat(barBeat), kBassGain, 0.0);
        mix.add(voices::bass(midiToHz(chord.root + 7), gate), frameOfBeat(barBeat + 2), kBassGain, 0.0);
        if (bar % 4 == 3) {
            const int next = kChords[static_cast<std::size_t>((bar + 1) % kBars)].root;
            mix.add(voices::bass(midiToHz(next - 1), gate), frameOfBeat(barBeat + 3), kBassGain, 0.0);
        }
    }
}

void addStabs(sound::LoopMixer& mix) {
    const double gate = secondsOfBeats(kStabGate);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        for (int beat : {1, 3})
            for (std::size_t v = 0; v < chord.voicing.size(); ++v)
                mix.add(voices::stab(midiToHz(chord.voicing[v]), gate), frameOfBeat(bar * kBeatsPerBar + beat),
                        kStabGain, kStabPans[v]);
    }
}

void addMelody(sound::LoopMixer& lead) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& n : kMelody[static_cast<std::size_t>(bar)]) {
            if (n.eighth < 0) continue;
            const int first = bar * kBeatsPerBar * 2 + n.eighth;
            const double start = beatOfEighth(first);
            const double length = beatOfEighth(first + n.length) - start;
            const std::size_t at = frameOfBeat(start);
            lead.add(voices::lead(midiToHz(n.note), secondsOfBeats(length * kLeadGate)), at, kLeadGain, kLeadPan);
            if (kBellBars[static_cast<std::size_t>(bar)])
                lead.add(voices::bell(midiToHz(n.note + 12), 0.6), at, kBellGain, kBellPan);
        }
    }
}

void addDrums(sound::LoopMixer& mix) {
    const Samples kickHit = voices::kick();
    std::uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        const int barBeat = bar * kBeatsPerBar;
        for (int beat : {0, 2}) mix.add(kickHit, frameOfBeat(barBeat + beat), kKickGain, 0.0);
        for (int beat : {1, 3}) mix.add(voices::snare(seed++), frameOfBeat(barBeat + beat), kSnareGain, kSnarePan);
        for (int e = 0; e < 8; ++e) {
            const double gain = e % 2 == 0 ? kHatGain : kHatOffbeatGain;
            mix.add(voices::hat(seed++), frameOfBeat(beatOfEighth(bar * 8 + e)), gain, kHatPan);
        }
        if (bar % 8 == 7) {
            mix.add(voices::snare(seed++), frameOfBeat(beatOfEighth(bar * 8 + 7)), kSnareGain * 0.8, kSnarePan);
            mix.add(voices::snare(seed++), frameOfBeat(barBeat + 3.75), kSnareGain * 0.6, kSnarePan);
        }
    }
}

}  // namespace

std::vector<float> menuMusic() {
    const std::size_t frames = kFramesPerBeat * kBeatsPerBar * kBars;
    sound::LoopMixer mix(frames), lead(frames);
    addBass(mix);
    addStabs(mix);
    addDrums(mix);
    addMelody(lead);
    lead.pingPong(frameOfBeat(kEchoBeats), kEchoFeedback, kEchoWet);
    mix.add(lead, 1.0);
    std::vector<float> out = mix.interleaved();
    double peak = 0.0;
    for (float s : out) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    if (peak > 0.0)
        for (float& s : out) s = static_cast<float>(std::tanh(kGlueDrive * s / peak) / std::tanh(kGlueDrive));
    return out;
}

}  // namespace assetgen::music
