// Sounds of the hero's body: the head bump, the death, stretching and pained moans.
//
// The voice (moans and the straining groan) is a small source–filter model: a saw-shaped
// glottal pulse train, tilted by a one-pole low-pass and roughened with slow pitch jitter and a
// little breath noise, feeds three parallel formant resonators whose frequencies glide from one
// vowel to another. An optional fricative tail ("f" of "oof") is high-passed noise, and vocal
// fry is made by damping every other glottal period. The sad trombone is one legato saw voice
// whose low-pass opens and closes on every note, like a plunger mute.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/sound/Effects.h"

namespace assetgen::effects {

using namespace synth;

namespace {

// Renders the hero's body sounds as mono sample buffers, computed frame by frame from the elapsed
// time. moan and the last variant of stretch hand a VoiceShape to voice, the other stretch
// variants have small generators of their own, and breakNeck and blixoDie build their sounds
// directly. The loops mostly follow one path: work out the pitch, drive oscillators and filters
// with it, then scale by an envelope. Oscillators, filters and noise are local to a call and carry
// state from frame to frame, so frames must be computed in order and calls do not affect each
// other.
struct Vowel {
    double f1, f2, f3;
};

constexpr Vowel kVowelUh{640, 1190, 2390};
constexpr Vowel kVowelOo{320, 850, 2300};
constexpr Vowel kVowelAh{780, 1150, 2500};
constexpr Vowel kVowelEe{280, 2250, 2900};
constexpr Vowel kVowelNg{300, 1500, 2600};
// Level and bandwidth are matched by index to f1, f2 and f3 of a Vowel.
constexpr std::array<double, 3> kFormantLevels{1.0, 0.55, 0.3};
constexpr std::array<double, 3> kFormantBandwidths{90, 120, 170};
constexpr double kFricativeLevel = 0.7, kFricativeLowestHz = 1800.0;
constexpr double kGlottalTiltHz = 900.0;
constexpr double kJitterDepth = 0.03, kJitterHz = 12.0;
constexpr double kFryDamping = 0.25;
constexpr double kVoiceGain = 6.0;
constexpr double kVoiceDecay = 0.08, kVoiceSustain = 0.8;
// At 44100 frames per second, 8 frames are about 0.18 ms, short enough for the glide to sound
// smooth without setting the filters on each frame.
constexpr int kFormantUpdateFrames = 8;

// One voiced sound as data for voice. Keep peakTime between 0 and seconds, and release no longer
// than seconds, because the start of the hiss is found by an unsigned subtraction.
struct VoiceShape {
    double seconds;
    double f0Start, f0Peak, f0End, peakTime;  // Hz, and when the peak is reached (seconds)
    Vowel from, to;
    double moveStart, moveEnd;  // seconds during which the vowel glides
    double breath;              // breath-noise level
    double attack, release;     // seconds
    double fricative;           // seconds of "f" hiss after the voice; 0 for none
    double fryFrom;             // fraction of the voice after which vocal fry sets in; > 1 none
    double tremoloHz, tremoloDepth;
    std::uint32_t seed;
};

constexpr std::array<VoiceShape, kMoanVariants> kMoans{{
    // "oof": a punched, falling "uh-oo" with a breathy f.
    {0.30, 240, 255, 165, 0.03, kVowelUh, kVowelOo, 0.04, 0.18, 0.10, 0.010, 0.05, 0.09, 2.0, 0, 0, 0x00F1u},
    // "ugh": a flat "uh" that sinks into a croak.
    {0.40, 205, 215, 140, 0.05, kVowelUh, kVowelAh, 0.0, 0.4, 0.06, 0.015, 0.03, 0.0, 0.55, 0, 0, 0x0061u},
    // "ow": a rising-falling "ah-oo".
    {0.46, 200, 265, 160, 0.11, kVowelAh, kVowelOo, 0.12, 0.36, 0.07, 0.02, 0.08, 0.0, 2.0, 0, 0, 0x00A3u},
}};

// The straining "nnnngh" among the stretch sounds.
constexpr VoiceShape kGroan{0.50, 150,  185,  175, 0.35, kVowelNg, kVowelEe, 0.05,   0.4,
                            0.05, 0.04, 0.08, 0.0, 2.0,  17.0,     0.35,     0x57E7u};

// Renders the voiced part first and then adds the hiss over its end. The buffer is longer than the
// voice by the fricative time, so "oof" has 0.30 s of voice in a buffer of 0.39 s.
Samples voice(const VoiceShape& v) {
    const std::size_t voicedFrames = framesFor(v.seconds);
    Samples out(voicedFrames + framesFor(v.fricative), 0.0f);
    Noise noise(v.seed);
    Oscillator glottis(Oscillator::Shape::Saw);
    OnePole tilt, jitterSmooth;
    tilt.setCutoff(kGlottalTiltHz);
    jitterSmooth.setCutoff(kJitterHz);
    std::array<Resonator, 3> formants;
    double phase = 0.0;
    int period = 0;
    for (std::size_t i = 0; i < voicedFrames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Pitch moves in two stretches, start to peak and peak to end. With a peakTime of 0 the
        // first branch is not taken, so its division cannot fail.
        const double f0base = t < v.peakTime ? expLerp(v.f0Start, v.f0Peak, t / v.peakTime)
                                             : expLerp(v.f0Peak, v.f0End, (t - v.peakTime) / (v.seconds - v.peakTime));
        // Low-passing the white noise turns it into a slow drift; unfiltered, it would be heard as
        // hiss rather than an unsteady voice.
        const double f0 = f0base * (1.0 + kJitterDepth * jitterSmooth.lowPass(noise.white()));
        // Counts glottal periods with the same f0 the oscillator receives, because the fry below
        // needs to know whether a period is odd. The step is far below 1, so one subtraction is
        // enough to wrap.
        phase += f0 / kSampleRate;
        if (phase >= 1.0) {
            phase -= 1.0;
            ++period;
        }
        // The lower bound avoids dividing by zero when moveStart equals moveEnd. Clamping then
        // holds the first vowel before the glide and the second after it.
        const double along = (t - v.moveStart) / std::max(1e-3, v.moveEnd - v.moveStart);
        const double k = std::clamp(along, 0.0, 1.0);
        const std::array<double, 3> freq{lerp(v.from.f1, v.to.f1, k), lerp(v.from.f2, v.to.f2, k),
                                         lerp(v.from.f3, v.to.f3, k)};
        // Frame 0 passes this test, so the resonators are tuned before they process their first
        // sample.
        if (i % kFormantUpdateFrames == 0)
            for (std::size_t f = 0; f < formants.size(); ++f) formants[f].set(freq[f], kFormantBandwidths[f]);
        double source = tilt.lowPass(glottis.next(f0)) + v.breath * noise.white();
        // Damping odd periods makes the pattern repeat every two periods, which is heard as a
        // croak an octave lower. For "ugh" it sets in at 0.55 × 0.40 = 0.22 s; a fryFrom of 2.0 is
        // out of reach, as the ratio stays below 1.
        if (t / v.seconds > v.fryFrom && period % 2 == 1) source *= kFryDamping;
        double y = 0.0;
        for (std::size_t f = 0; f < formants.size(); ++f) y += kFormantLevels[f] * formants[f].process(source);
        const double env = adsr(t, v.attack, kVoiceDecay, kVoiceSustain, v.release, v.seconds - v.release);
        // Swings between 1 − tremoloDepth and 1, so it only ever lowers the level: 0.65 to 1 for
        // the groan, constant 1 for a depth of 0.
        const double tremolo = 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(2.0 * kPi * v.tremoloHz * t));
        out[i] = static_cast<float>(kVoiceGain * y * env * tremolo);
    }
    if (v.fricative > 0.0) {
        Biquad hiss;
        hiss.setHighPass(kFricativeLowestHz, 0.7);
        // Starts the hiss as the voice begins its release, so the two overlap without a gap. For
        // "oof" it runs from 0.25 s to 0.39 s, and the half sine peaks in the middle, at 0.32 s.
        const std::size_t start = voicedFrames - framesFor(v.release);
        for (std::size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / kSampleRate;
            const double total = static_cast<double>(out.size() - start) / kSampleRate;
            const double env = std::sin(kPi * std::clamp(t / total, 0.0, 1.0));
            out[i] += static_cast<float>(kFricativeLevel * env * hiss.process(noise.white()));
        }
    }
    return out;
}

// Sad trombone: F4, E4, E-flat 4, D4, the last one long, wobbling and sagging.
constexpr std::array<double, 4> kTromboneNotes{65, 64, 63, 62};
// Indexed together with kTromboneNotes, so both need the same number of entries. The sum, 1.5 s,
// is the length of the sound.
constexpr std::array<double, 4> kTromboneLengths{0.26, 0.26, 0.26, 0.72};
constexpr double kTromboneGlide = 0.02, kTromboneGap = 0.03;
constexpr double kTromboneSagSemitones = 1.0, kTromboneSagSeconds = 0.3;

// Head bump.
constexpr double kBonkSeconds = 0.55;
constexpr int kCrackles = 7;

// Stretch sounds other than the groan.
constexpr double kBoingSeconds = 0.42;
constexpr double kWhistleSeconds = 0.38;

// A saw whose pitch and band-pass climb together, reaching 190 Hz and 2200 Hz at 0.8 × 0.42 =
// 0.336 s. The fixed low-pass adds back the low end that the moving band removes.
Samples boing() {
    Samples out(framesFor(kBoingSeconds), 0.0f);
    Oscillator saw(Oscillator::Shape::Saw);
    Biquad sweep, body;
    body.setLowPass(900.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double k = t / kBoingSeconds;
        // An 11 Hz wobble of at most 4.5 percent that dies away like a released spring. It scales
        // pitch and filter alike, so the two stay in step.
        const double wobble = 1.0 + 0.045 * std::sin(2.0 * kPi * 11.0 * t) * std::exp(-t / 0.25);
        const double f = expLerp(110.0, 190.0, k / 0.8) * wobble;
        if (i % 16 == 0) sweep.setBandPass(expLerp(500.0, 2200.0, k / 0.8) * wobble, 5.0);
        const double x = saw.next(f);
        const double env = adsr(t, 0.015, 0.1, 0.8, 0.1, kBoingSeconds - 0.1);
        out[i] = static_cast<float>(env * (1.6 * sweep.process(x) + 0.35 * body.process(x)));
    }
    return out;
}

// A sine with a faint octave above it, sliding from 520 to 1050 Hz in 0.3 s. The breath noise is
// filtered around the current pitch, so it follows the slide.
Samples slideWhistle() {
    Samples out(framesFor(kWhistleSeconds), 0.0f);
    Noise noise(0x5A1Du);
    Oscillator tone(Oscillator::Shape::Sine), overtone(Oscillator::Shape::Sine);
    Biquad breath;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double vibrato = 1.0 + 0.015 * std::sin(2.0 * kPi * 7.0 * t);
        const double f = expLerp(520.0, 1050.0, t / 0.3) * vibrato;
        if (i % 16 == 0) breath.setBandPass(f, 8.0);
        const double env = adsr(t, 0.03, 0.1, 0.85, 0.08, kWhistleSeconds - 0.08);
        const double x = tone.next(f) + 0.15 * overtone.next(2.0 * f) + 0.6 * breath.process(noise.white());
        out[i] = static_cast<float>(env * x);
    }
    return out;
}

}  // namespace

// Clamps an out-of-range variant, so −1 gives the first moan and 7 the last.
Samples moan(int variant) {
    return voice(kMoans[static_cast<std::size_t>(std::clamp(variant, 0, kMoanVariants - 1))]);
}

// Anything other than 0 or 1 gives the groan, negative numbers included.
Samples stretch(int variant) {
    switch (variant) {
        case 0:
            return boing();
        case 1:
            return slideWhistle();
        default:
            return voice(kGroan);
    }
}

// Layers three parts in one buffer: a falling tone, a short knock and a run of crackles.
Samples breakNeck() {
    Samples out(framesFor(kBonkSeconds), 0.0f);
    double phase = 0.0, hollow = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Falls from 420 Hz towards 90 Hz and is near 211 Hz after 0.04 s. Because the frequency
        // changes, the phase is summed step by step; multiplying it by t would bend the pitch
        // wrongly.
        const double f = 90.0 + 330.0 * std::exp(-t / 0.04);
        phase += f / kSampleRate;
        // The ratio of 2.3 is not a whole number, so this partial does not blend in as a harmonic;
        // it also fades sooner than the main tone.
        hollow += 2.3 * f / kSampleRate;
        out[i] = static_cast<float>(std::sin(2.0 * kPi * phase) * percussive(t, 0.001, 0.09) +
                                    0.4 * std::sin(2.0 * kPi * hollow) * percussive(t, 0.001, 0.03));
    }
    Noise noise(0xB0C4u);
    Biquad knock;
    knock.setBandPass(1200.0, 4.0);
    // No bounds check here: kBonkSeconds has to stay above 0.06.
    for (std::size_t i = 0; i < framesFor(0.06); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] += static_cast<float>(2.5 * knock.process(noise.white()) * percussive(t, 0.0005, 0.015));
    }
    double time = 0.01;
    for (int k = 0; k < kCrackles; ++k) {
        Biquad band;
        band.setBandPass(1800.0 + 2700.0 * noise.uniform(), 1.5);
        const double length = 0.008 + 0.012 * noise.uniform();
        // Each crackle has 0.8 times the level of the one before: 0.9, 0.72, 0.576 and so on.
        const double level = 0.9 * std::pow(0.8, k);
        const std::size_t start = framesFor(time);
        // The second condition cuts off a crackle that would run past the end of the buffer.
        for (std::size_t i = 0; i < framesFor(length) && start + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double x = band.process(noise.white()) * percussive(t, 0.0003, length / 3.0);
            // tanh flattens the loud peaks, which adds the crunch.
            out[start + i] += static_cast<float>(level * std::tanh(3.0 * x));
        }
        time += 0.015 + 0.035 * noise.uniform();
    }
    return out;
}

// Plays the notes through one pair of oscillators that is never restarted, so the wave carries on
// unbroken from note to note.
Samples blixoDie() {
    double total = 0.0;
    for (double l : kTromboneLengths) total += l;
    Samples out(framesFor(total), 0.0f);
    Oscillator saw(Oscillator::Shape::Saw), pulse(Oscillator::Shape::Pulse, 0.4);
    Biquad mute;
    double noteStart = 0.0;
    std::size_t note = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Stops advancing at the last note, so the index stays valid even if rounding leaves a
        // frame beyond the summed lengths.
        while (note + 1 < kTromboneNotes.size() && t >= noteStart + kTromboneLengths[note]) {
            noteStart += kTromboneLengths[note];
            ++note;
        }
        const double local = t - noteStart;
        // Each note slides in from the one before; the first has none and starts a semitone
        // higher, at 66.
        const double previous = note > 0 ? kTromboneNotes[note - 1] : kTromboneNotes[0] + 1.0;
        double pitch = lerp(previous, kTromboneNotes[note], local / kTromboneGlide);
        const bool last = note + 1 == kTromboneNotes.size();
        if (last) {
            // The vibrato grows to 0.45 semitones over 0.3 s, so the last note starts steady.
            const double depth = 0.45 * std::min(1.0, local / 0.3);
            pitch += depth * std::sin(2.0 * kPi * 5.0 * local);
            // The sag covers the final 0.3 s, from 0.42 s to 0.72 s into the note.
            const double sagStart = kTromboneLengths[note] - kTromboneSagSeconds;
            if (local > sagStart) pitch -= kTromboneSagSemitones * (local - sagStart) / kTromboneSagSeconds;
        }
        const double hz = midiToHz(pitch);
        // Opens in 0.08 s and then closes, more slowly on the last note. The cutoff peaks at 1950
        // Hz and is back near 707 Hz when a short note ends.
        const double wah = local < 0.08 ? local / 0.08 : std::exp(-(local - 0.08) / (last ? 0.35 : 0.12));
        if (i % 16 == 0) mute.setLowPass(350.0 + 1600.0 * wah, 1.8);
        // Short notes fade out over their last 0.03 s to separate them. The last note is left at
        // full level here, since fading the end is up to the caller.
        const double articulation = last ? 1.0 : std::min(1.0, (kTromboneLengths[note] - local) / kTromboneGap);
        const double swell = std::min({1.0, local / kTromboneGap, articulation}) * (last ? 1.0 : 0.85 + 0.15 * wah);
        const double x = 0.6 * saw.next(hz) + 0.4 * pulse.next(hz);
        out[i] = static_cast<float>(swell * mute.process(x));
    }
    return out;
}

}  // namespace assetgen::effects
