// Writes every sound of the game. The menu music goes to audio_android/, the effects to
// audio_android/sfx/; the sound catalogue (assets/audio.plist) names these files. Effects are
// mono and levelled to the same peak; the music is stereo and sits lower, under the effects.
// Nothing here reads the clock or a global random source, so every run writes the same bytes.
#include "tools/assetgen/sound/Sounds.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "tools/assetgen/sound/Effects.h"
#include "tools/assetgen/sound/Mastering.h"
#include "tools/assetgen/sound/MenuMusic.h"
#include "tools/assetgen/sound/WavFile.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;
using synth::Samples;

// Rendering and writing go strictly one sound at a time: the menu tune is built, levelled and
// saved first, then a table of effects is walked in order, each entry rendered, finished and saved
// before the next begins. The table holds callables rather than audio, so a single effect buffer
// exists at a time. The first failure ends the run with false and leaves the files already written
// in place. The levels below are decibels relative to full scale: −3 dB is a peak of about 0.71,
// −4 dB about 0.63.
constexpr double kEffectPeakDb = -3.0, kEffectMaxRmsDb = -11.0;
constexpr double kMusicPeakDb = -4.0;
constexpr double kFadeInSeconds = 0.003;
constexpr double kShortFadeOut = 0.01, kFadeOut = 0.03, kTailFadeOut = 0.2;

// `make` is called only in the writing loop, so building the list renders nothing. `file` is
// relative to the effects folder.
struct Effect {
    std::string file;
    std::function<Samples()> make;
    double fadeOut;
};

std::vector<Effect> effectList() {
    std::vector<Effect> list{
        {"logo.wav", effects::logo, kTailFadeOut},
        {"menu_button.wav", effects::menuButton, kShortFadeOut},
        {"break_neck.wav", effects::breakNeck, kFadeOut},
        {"blixo_die.wav", effects::blixoDie, kTailFadeOut},
        {"earthquake.wav", effects::earthquake, kFadeOut},
        {"game_over.wav", effects::gameOver, kTailFadeOut},
        {"objective_check.wav", effects::objectiveCheck, kFadeOut},
    };
    // Variant indices start at 0 and file names at 1, so index 0 becomes stretch_1.wav. `i` must
    // be captured by value, because the callable runs after this loop has ended.
    for (int i = 0; i < effects::kStretchVariants; ++i)
        list.push_back({"stretch_" + std::to_string(i + 1) + ".wav", [i] { return effects::stretch(i); }, kFadeOut});
    for (int i = 0; i < effects::kMoanVariants; ++i)
        list.push_back({"moan_" + std::to_string(i + 1) + ".wav", [i] { return effects::moan(i); }, kFadeOut});
    for (int i = 0; i < effects::kCoinSteps; ++i)
        list.push_back({"coin_" + std::to_string(i + 1) + ".wav", [i] { return effects::coin(i); }, kFadeOut});
    // The position in this string is the index passed to effects::letter, so both must keep the
    // same order. kLetterCount must not exceed 5, or the terminator would end up in a file name.
    const char letters[] = "blixo";
    for (int i = 0; i < effects::kLetterCount; ++i)
        list.push_back(
            {std::string("letter_") + letters[i] + ".wav", [i] { return effects::letter(i); }, kTailFadeOut});
    list.push_back({"letter_mode.wav", effects::letterFanfare, kTailFadeOut});
    return list;
}

bool write(const fs::path& path, const std::vector<float>& samples, int channels, const std::string& shownName) {
    if (!sound::writeWav(path.string(), samples, channels)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    // Stereo data is interleaved, so dividing by the channel count turns samples into frames:
    // 88200 stereo samples are 44100 frames, or 1 s. The cast comes first to keep the fraction.
    const double seconds = static_cast<double>(samples.size()) / channels / synth::kSampleRate;
    std::printf("assetgen: sound %s (%.2f s, %s)\n", shownName.c_str(), seconds, channels == 2 ? "stereo" : "mono");
    return true;
}

}  // namespace

bool writeSounds(const std::string& assetsDir) {
    const fs::path musicDir = fs::path(assetsDir) / "audio_android";
    const fs::path effectDir = musicDir / "sfx";
    // With an error code the call reports failure here instead of throwing. It creates the parent
    // music folder too, and folders that already exist are no error.
    std::error_code error;
    fs::create_directories(effectDir, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", effectDir.string().c_str(), error.message().c_str());
        return false;
    }

    std::vector<float> music = music::menuMusic();
    // The offset goes before levelling, since shifting the waveform afterwards would move the peak
    // away from its target.
    sound::removeDc(music, 2);
    sound::normalizePeak(music, kMusicPeakDb);
    if (!write(musicDir / "menu.wav", music, 2, "audio_android/menu.wav")) return false;

    for (const Effect& effect : effectList()) {
        Samples samples = effect.make();
        sound::finishEffect(samples, kFadeInSeconds, effect.fadeOut, kEffectPeakDb, kEffectMaxRmsDb);
        if (!write(effectDir / effect.file, samples, 1, "audio_android/sfx/" + effect.file)) return false;
    }
    return true;
}

}  // namespace assetgen
