// Checks the built sound catalogue, its wave files and the English texts against the manifests
// in assets/manifest/: every name the game plays is defined and points to a playable file, the
// sets hold what the game indexes into, the menu music loops without a seam, the coin sounds
// climb, and every text key is there with printf conversions that match what its caller passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Plist.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMinMusicSeconds = 20.0;
// Bounds in seconds for the length of one effect.
constexpr double kMinEffectSeconds = 0.05, kMaxEffectSeconds = 1.6;
// Peak range relative to full scale: -0.5 dB is an amplitude of about 0.94, -9 dB about 0.35.
constexpr double kMaxPeakDb = -0.5, kMinPeakDb = -9.0;
// Largest level allowed for the first and last sample of an effect, about 328 of 32768 steps. A
// larger jump from or to silence would be heard as a click.
constexpr double kMaxEdgeLevel = 0.01;
constexpr double kMaxDcOffset = 0.005;
constexpr std::size_t kMinSetEntries = 3;
constexpr std::size_t kLetterSetEntries = 6;  // five letters, then the letter-mode fanfare

// The parsed sounds.txt, which is the expectation that audio.plist is held against.
struct SoundManifest {
    std::map<std::string, std::string> music, effects;  // name -> file
    struct Set {
        // Type 0 means the entries name music; the tests look up the entries of other types among
        // the effects.
        int type = -1;
        std::vector<std::string> entries;
    };
    std::map<std::string, Set> sets;
};

// Splits a manifest file into white-space separated fields, one vector for each line kept. A '#'
// starts a comment only in the first column; further along it is an ordinary character.
std::vector<std::vector<std::string>> manifestLines(const std::string& name) {
    std::istringstream in(testsupport::readFile(testsupport::sourceDir() + "/assets/manifest/" + name));
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        lines.push_back(fields);
    }
    return lines;
}

SoundManifest loadSoundManifest() {
    SoundManifest m;
    // Lines read "Music name file", "SFX name file" or "Set name type entry...". A line that fits
    // none of these is ignored, and a repeated name keeps its last line.
    for (const auto& f : manifestLines("sounds.txt")) {
        if (f.size() == 3 && f[0] == "Music") m.music[f[1]] = f[2];
        if (f.size() == 3 && f[0] == "SFX") m.effects[f[1]] = f[2];
        if (f.size() >= 3 && f[0] == "Set") {
            SoundManifest::Set s;
            // std::stoi throws if the type is not a number, which fails the test that is loading
            // the manifest.
            s.type = std::stoi(f[2]);
            // Skips the word Set, the name and the type. The order of the rest is kept because it
            // is compared with the catalogue's list.
            s.entries.assign(f.begin() + 3, f.end());
            m.sets[f[1]] = s;
        }
    }
    return m;
}

// Text key -> the printf conversions its caller fills, in order (empty: not a format).
std::map<std::string, std::vector<std::string>> loadTextManifest() {
    std::map<std::string, std::vector<std::string>> keys;
    // The first field is the key and the others its conversions. A key on its own gets an empty
    // list, which marks a plain text.
    for (const auto& f : manifestLines("texts.txt")) keys[f[0]].assign(f.begin() + 1, f.end());
    return keys;
}

struct Wave {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::vector<double>> samples;  // per channel, −1 … 1
    // The empty check comes first so that a default Wave, whose rate is 0, gives 0 instead of a
    // division by zero.
    double seconds() const { return samples.empty() ? 0.0 : double(samples[0].size()) / rate; }
};

// Reads up to four bytes as a little-endian number, starting from the highest: 44 AC 00 00 gives
// 0xAC44, or 44100. The cast to uint8_t keeps bytes above 0x7F from being sign-extended into the
// upper bits. The caller must make sure that the bytes exist.
std::uint32_t le(const std::string& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(d[at + i]);
    return v;
}

// Parses a RIFF/WAVE file holding 16-bit PCM; describes the first fault found in `error`.
std::optional<Wave> parseWave(const std::string& d, std::string& error) {
    // The length test stands first, so the later reads of the 12-byte header stay inside the
    // string.
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size leaves out its own 8-byte header: a file of 48 bytes must say 40. This catches
    // cut-off files before any chunk is read.
    if (le(d, 4, 4) + 8 != d.size()) {
        error = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Wave w;
    bool haveFormat = false;
    // `at` stands on a chunk header of 8 bytes, an id and a payload size. The walk starts behind
    // "WAVE" and ends when no whole header fits.
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const std::size_t size = le(d, at + 4, 4);
        // Must come before the payload is read, as le() does not check bounds itself.
        if (at + 8 + size > d.size()) {
            error = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The payload begins at at + 8 with the format tag, where 1 stands for PCM. Channels,
            // rate, byte rate, block align and bits follow at payload offsets 2, 4, 8, 12 and 14,
            // which fill the required 16 bytes.
            if (size < 16 || le(d, at + 8, 2) != 1) {
                error = "format is not PCM";
                return std::nullopt;
            }
            w.channels = static_cast<int>(le(d, at + 10, 2));
            w.rate = static_cast<int>(le(d, at + 12, 4));
            w.bits = static_cast<int>(le(d, at + 22, 2));
            const auto blockAlign = le(d, at + 20, 2), byteRate = le(d, at + 16, 4);
            // Two bytes for each sample, so 44100 Hz mono needs a block align of 2 and a byte rate
            // of 88200.
            if (w.channels < 1 || w.bits != 16 || blockAlign != std::uint32_t(w.channels * 2) ||
                byteRate != std::uint32_t(w.rate) * blockAlign) {
                error = "inconsistent format chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            // haveFormat is tested first because w.channels is 0 until the format chunk was read,
            // and the remainder would then divide by zero.
            if (!haveFormat || size % std::size_t(w.channels * 2) != 0) {
                error = "data chunk before the format, or not whole frames";
                return std::nullopt;
            }
            // A frame holds one sample for each channel: 4 bytes of mono data are 2 frames.
            const std::size_t frames = size / std::size_t(w.channels * 2);
            w.samples.assign(std::size_t(w.channels), std::vector<double>(frames));
            for (std::size_t f = 0; f < frames; ++f)
                for (int c = 0; c < w.channels; ++c) {
                    // Samples are interleaved by channel. The cast restores the sign: 0xC000
                    // becomes -16384, which scales to -0.5. Dividing by 32768 maps the lowest
                    // value to exactly -1 and keeps the highest just below 1.
                    const auto raw = static_cast<std::int16_t>(le(d, at + 8 + (f * w.channels + c) * 2, 2));
                    w.samples[std::size_t(c)][f] = raw / 32768.0;
                }
            // The first data chunk ends the parse; chunks behind it are not examined.
            return w;
        }
        // Chunks are padded to an even length and the pad byte is not part of the size: a payload
        // of 5 bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

// The file as the game finds it: the assets root, then audio_android, then audio_android/sfx.
std::optional<fs::path> resolveSound(const std::string& file) {
    // The first folder that holds the file wins, so a file of the same name in the root hides one
    // in the sound folders.
    for (const char* folder : {"", "audio_android", "audio_android/sfx"}) {
        const fs::path p = fs::path(testsupport::assetsDir()) / folder / file;
        if (fs::is_regular_file(p)) return p;
    }
    return std::nullopt;
}

// Finds and parses a sound in one step; `error` tells a missing file from a damaged one.
std::optional<Wave> loadWave(const std::string& file, std::string& error) {
    const auto path = resolveSound(file);
    if (!path) {
        error = "not found on the search paths";
        return std::nullopt;
    }
    return parseWave(testsupport::readFile(path->string()), error);
}

// In-place radix-2 Fourier transform without scaling. The size of `a` must be a power of two,
// which dominantHz provides.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Sorts the input into bit-reversed order. `j` counts along as the mirror image of `i`: with n
    // = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped
    // back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half the length into ones of length `len`, doubling until the whole
    // array is covered. `w` steps through the roots of unity for that length.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Frequency (Hz) of the strongest spectral peak of the first channel, above 60 Hz.
double dominantHz(const Wave& w) {
    const auto& s = w.samples[0];
    // Pads with zeros to at least four times the sound's length for a finer frequency grid. One
    // second at 44100 Hz needs 176400 points, so n becomes 262144 and the bins lie about 0.17 Hz
    // apart.
    std::size_t n = 1;
    while (n < s.size() * 4) n <<= 1;
    std::vector<std::complex<double>> a(n);
    // A Hann window fades both ends to zero, so that the cut at the edges does not smear the peak
    // over other frequencies.
    for (std::size_t i = 0; i < s.size(); ++i)
        a[i] = s[i] * (0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / double(s.size())));
    fft(a);
    std::size_t best = 0;
    // Starts at the bin for 60 Hz, rounded down (bin 356 for n = 262144 at 44100 Hz), and stops at
    // n / 2 because the upper half of a real signal's spectrum mirrors the lower. A `best` of 0
    // means that no bin was chosen yet.
    for (std::size_t i = std::size_t(60.0 * double(n) / w.rate); i < n / 2; ++i)
        if (best == 0 || std::abs(a[i]) > std::abs(a[best])) best = i;
    return double(best) * w.rate / double(n);
}

// Loads the built catalogue and the manifest anew for each test. A failed ASSERT in SetUp keeps
// the test body from running, so the tests can rely on both being there.
class SoundCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto root = engine::plist::parse(testsupport::readFile(testsupport::assetsDir() + "/audio.plist"));
        ASSERT_TRUE(root && root->isDict()) << "the built assets hold no readable audio.plist";
        mCatalogue = *root;
        mManifest = loadSoundManifest();
        // Fails if any one of the three groups is empty, since the loops over it would otherwise
        // pass without checking anything.
        ASSERT_FALSE(mManifest.music.empty() || mManifest.effects.empty() || mManifest.sets.empty())
            << "assets/manifest/sounds.txt is missing or incomplete";
    }

    const engine::PlistValue& section(const char* name) const { return mCatalogue[name]; }

    engine::PlistValue mCatalogue;
    SoundManifest mManifest;
};

TEST_F(SoundCatalogueTest, DefinesEveryManifestNameWithItsFileLoopAndVolume) {
    // Goes from the manifest to the catalogue, so a name that is absent from audio.plist fails at
    // isDict().
    const std::pair<const char*, const std::map<std::string, std::string>*> sections[] = {{"Music", &mManifest.music},
                                                                                          {"SFX", &mManifest.effects}};
    for (const auto& [sectionName, names] : sections) {
        ASSERT_TRUE(section(sectionName).isDict()) << sectionName;
        for (const auto& [name, file] : *names) {
            SCOPED_TRACE(std::string(sectionName) + " " + name);
            const engine::PlistValue& entry = section(sectionName)[name];
            ASSERT_TRUE(entry.isDict());
            EXPECT_EQ(entry["File"].asString(), file);
            EXPECT_TRUE(entry.hasKey("Loop"));
            // An ASSERT, so the range checks below only judge a volume that is really given. Zero
            // is refused because the sound would be silent.
            ASSERT_TRUE(entry.hasKey("Volume"));
            EXPECT_GT(entry["Volume"].asDouble(), 0.0);
            EXPECT_LE(entry["Volume"].asDouble(), 1.0);
        }
    }
}

TEST_F(SoundCatalogueTest, EveryEntryIsAValidWaveInItsFolder) {
    const std::pair<const char*, const char*> sections[] = {{"Music", "audio_android"}, {"SFX", "audio_android/sfx"}};
    for (const auto& [sectionName, folder] : sections) {
        ASSERT_FALSE(section(sectionName).asDict().empty()) << sectionName;
        // Walks the catalogue instead of the manifest, so entries that the manifest does not list
        // are checked too.
        for (const auto& [name, entry] : section(sectionName).asDict()) {
            SCOPED_TRACE(std::string(sectionName) + " " + name);
            const std::string file = entry["File"].asString();
            const auto path = resolveSound(file);
            ASSERT_TRUE(path) << file << " is not on the search paths";
            // The search accepts a file in any of its folders; this pins music and effects to
            // their own. A copy earlier on the search path fails here as well.
            EXPECT_EQ(path->parent_path(), fs::path(testsupport::assetsDir()) / folder);
            std::string error;
            const auto wave = parseWave(testsupport::readFile(path->string()), error);
            ASSERT_TRUE(wave) << file << ": " << error;
            EXPECT_EQ(wave->rate, kSampleRate);
            EXPECT_GT(wave->seconds(), 0.0);
            if (std::string(sectionName) == "SFX")
                EXPECT_EQ(wave->channels, 1) << "effects are mono";
            else
                EXPECT_LE(wave->channels, 2);
        }
    }
}

// The vectors are compared as a whole, so a changed order or a repeated entry fails just like a
// missing one.
TEST_F(SoundCatalogueTest, SetsListEffectsInTheOrderTheGameIndexes) {
    for (const auto& [name, expected] : mManifest.sets) {
        SCOPED_TRACE("set " + name);
        const engine::PlistValue& set = section("Sets")[name];
        ASSERT_TRUE(set.isDict());
        EXPECT_EQ(set["Type"].asInt(), expected.type);
        std::vector<std::string> entries;
        for (const auto& item : set["List"].asArray()) entries.push_back(item.asString());
        EXPECT_EQ(entries, expected.entries);
        // Every entry must be defined in the section that the set's type points to, or the set
        // would name a sound that does not exist.
        const char* target = expected.type == 0 ? "Music" : "SFX";
        for (const auto& entry : entries) EXPECT_TRUE(section(target).hasKey(entry)) << entry << " in " << target;
    }
    // The manifest comparison alone would accept a set that was shortened in both places; these
    // lower limits would not.
    for (const char* name : {"stretch", "moan", "coin"})
        EXPECT_GE(section("Sets")[name]["List"].asArray().size(), kMinSetEntries) << name;
    EXPECT_EQ(section("Sets")["blixo"]["List"].asArray().size(), kLetterSetEntries);
}

TEST_F(SoundCatalogueTest, MenuMusicLoopsSeamlesslyForAtLeastTwentySeconds) {
    const engine::PlistValue& menu = section("Music")["menu"];
    ASSERT_TRUE(menu.isDict());
    EXPECT_NE(menu["Loop"].asInt(), 0);
    std::string error;
    const auto wave = loadWave(menu["File"].asString(), error);
    ASSERT_TRUE(wave) << error;
    EXPECT_GE(wave->seconds(), kMinMusicSeconds);
    // Each channel is checked on its own, since a jump in one of them is enough to be heard.
    for (const auto& channel : wave->samples) {
        // The step from the last frame back to the first must look like any other step of the
        // music, not like a cut: compare it with the 99.9th percentile of all steps.
        std::vector<double> steps;
        for (std::size_t i = 1; i < channel.size(); ++i) steps.push_back(std::fabs(channel[i] - channel[i - 1]));
        // nth_element puts the wanted value at its sorted position without sorting the rest.
        // Twenty seconds at 44100 Hz have 881999 steps, and the index is then 881117.
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        const double typical = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(channel.front() - channel.back()), typical);
    }
}

TEST_F(SoundCatalogueTest, CoinSoundsRiseInPitchInSetOrder) {
    // Starting from 0 lets any first pitch above 0 pass. After that each sound must be over 3 %
    // higher: 1000 Hz must be followed by more than 1030 Hz.
    double previous = 0.0;
    const auto& entries = section("Sets")["coin"]["List"].asArray();
    ASSERT_GE(entries.size(), kMinSetEntries);
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.asString());
        std::string error;
        // Set entries are effect names, so the file is looked up through the SFX section.
        const auto wave = loadWave(section("SFX")[entry.asString()]["File"].asString(), error);
        ASSERT_TRUE(wave) << error;
        const double hz = dominantHz(*wave);
        EXPECT_GT(hz, previous * 1.03) << "each coin sound is pitched above the one before";
        previous = hz;
    }
}

TEST_F(SoundCatalogueTest, EffectsAreLevelledAndStartAndEndInSilence) {
    for (const auto& [name, entry] : section("SFX").asDict()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto wave = loadWave(entry["File"].asString(), error);
        ASSERT_TRUE(wave) << error;
        const auto& s = wave->samples[0];
        // Must hold before the mean is divided by the size and before front() and back() are read.
        ASSERT_FALSE(s.empty());
        EXPECT_GE(wave->seconds(), kMinEffectSeconds);
        EXPECT_LE(wave->seconds(), kMaxEffectSeconds);
        double peak = 0.0, sum = 0.0;
        for (double v : s) {
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        // Level relative to full scale: a peak of 0.5 is about -6 dB and passes. A wholly silent
        // file has a peak of 0, which gives minus infinity and fails the lower limit.
        const double peakDb = 20.0 * std::log10(peak);
        EXPECT_LE(peakDb, kMaxPeakDb) << "too close to clipping";
        EXPECT_GE(peakDb, kMinPeakDb) << "much quieter than the other effects";
        // The mean of all samples; a waveform centred on zero has a mean near 0.
        EXPECT_LE(std::fabs(sum / double(s.size())), kMaxDcOffset) << "DC offset";
        EXPECT_LE(std::fabs(s.front()), kMaxEdgeLevel) << "starts with a click";
        EXPECT_LE(std::fabs(s.back()), kMaxEdgeLevel) << "ends with a click";
    }
}

// The conversions of a printf format in order ("%d", "%s", …); "%%" is skipped. Returns
// nullopt for a malformed conversion (a lone "%" at the end, an unknown conversion character).
std::optional<std::vector<std::string>> conversionsOf(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            // Jumps to the second percent sign so that it is not taken for the start of a
            // conversion.
            i = j;
            continue;
        }
        while (j < text.size() && std::string("-+ #0").find(text[j]) != std::string::npos) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // Flags and width were skipped above; precision and length modifiers follow in printf's
        // order. The digits after the point are optional. A '*' is not accepted and ends as a
        // malformed conversion.
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        while (j < text.size() && std::string("hlLqjzt").find(text[j]) != std::string::npos) ++j;
        if (j >= text.size() || std::string("diouxXeEfFgGaAcsp").find(text[j]) == std::string::npos)
            return std::nullopt;
        // Keeps only the conversion letter, so "%5.2f" counts as "%f" and "%-3ld" as "%d". The
        // manifest therefore fixes the kind and order of the arguments, not their layout.
        out.push_back(std::string("%") + text[j]);
        // Continues behind the conversion letter after the loop's increment.
        i = j;
    }
    return out;
}

// Holds the language file both raw, for the grammar checks, and split into texts by key. SetUp
// runs for each test, so entries that a test adds through operator[] do not reach another.
class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        mData = testsupport::readFile(testsupport::assetsDir() + "/language_en");
        ASSERT_FALSE(mData.empty()) << "the built assets hold no language_en";
        mManifest = loadTextManifest();
        ASSERT_FALSE(mManifest.empty()) << "assets/manifest/texts.txt is missing";
        std::istringstream in(mData);
        for (std::string line; std::getline(in, line);) {
            const auto colon = line.find(':');
            // Splits at the first colon, so a text may contain colons itself. Lines without a
            // colon are left out here and reported by the grammar test.
            if (colon != std::string::npos) mTexts[line.substr(0, colon)].push_back(line.substr(colon + 1));
        }
    }

    std::string mData;
    std::map<std::string, std::vector<std::string>> mManifest;
    std::map<std::string, std::vector<std::string>> mTexts;  // key -> every text given for it
};

TEST_F(LanguageFileTest, FollowsTheLineGrammar) {
    // getline cuts only at the line feed, so a carriage return would stay at the end of the text.
    EXPECT_EQ(mData.find('\r'), std::string::npos) << "carriage returns become part of the texts";
    EXPECT_EQ(mData.back(), '\n');
    EXPECT_EQ(mData.find("\n\n"), std::string::npos) << "a blank line spoils the next key";
    // Covers a blank first line, which the search for two line feeds in a row cannot see.
    EXPECT_NE(mData.front(), '\n');
    std::istringstream in(mData);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        SCOPED_TRACE("line " + std::to_string(lineNumber));
        const auto colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << "a line without a colon joins the next key";
        EXPECT_GT(colon, 0u);
        // The first space of the line must also be the first one behind the colon. In "a b:c d"
        // the positions are 1 and 5, so it fails; a line without spaces gives npos twice and
        // passes.
        EXPECT_EQ(line.find(' '), line.find(' ', colon)) << "the key holds a space";
    }
    for (const auto& [key, texts] : mTexts) EXPECT_EQ(texts.size(), 1u) << key << " is given twice";
}

TEST_F(LanguageFileTest, HoldsExactlyTheManifestKeys) {
    for (const auto& [key, conversions] : mManifest) {
        // An ASSERT, because operator[] below would create an empty list for a missing key, and
        // back() needs at least one element.
        ASSERT_EQ(mTexts.count(key), 1u) << key << " is missing";
        EXPECT_FALSE(mTexts[key].back().empty()) << key;
    }
    // The opposite direction: texts that the manifest does not know are refused as well.
    for (const auto& [key, texts] : mTexts) EXPECT_EQ(mManifest.count(key), 1u) << key << " is not in the manifest";
}

TEST_F(LanguageFileTest, FormatsMatchTheArgumentsTheirCallersPass) {
    // Types 0 to 20 each need at least one conversion. operator[] yields an empty list for a key
    // that the manifest lacks, so a missing description fails here too.
    for (int type = 0; type <= 20; ++type)
        EXPECT_FALSE(mManifest["objective_description_" + std::to_string(type)].empty()) << type;
    for (const auto& [key, expected] : mManifest) {
        SCOPED_TRACE(key);
        // Missing keys are reported by HoldsExactlyTheManifestKeys; skipping them here avoids
        // calling back() on an empty list.
        if (!mTexts.count(key)) continue;
        const std::string& text = mTexts[key].back();
        // For a plain text even "%%" is refused, since without formatting both signs would be
        // shown.
        if (expected.empty()) {
            EXPECT_EQ(text.find('%'), std::string::npos) << "a text that is not a format holds a percent sign";
            continue;
        }
        const auto conversions = conversionsOf(text);
        ASSERT_TRUE(conversions) << "malformed conversion in: " << text;
        // Compares order as well as kind: "%s %d" does not satisfy a caller that passes a number
        // first and a string second.
        EXPECT_EQ(*conversions, expected) << text;
    }
}

TEST_F(LanguageFileTest, ButtonCaptionsAreOneOrTwoWords) {
    for (const auto& [key, texts] : mTexts) {
        // rfind with position 0 can only match at the start, which makes it a prefix test.
        const bool button =
            key.rfind("button_", 0) == 0 || key.rfind("btn_", 0) == 0 || key == "close" || key == "ready";
        if (!button) continue;
        // Words are counted by white space, so an empty caption counts 0 and fails the lower
        // limit.
        std::istringstream words(texts.back());
        int count = 0;
        for (std::string w; words >> w;) ++count;
        EXPECT_GE(count, 1) << key;
        EXPECT_LE(count, 2) << key << ": " << texts.back();
    }
}

TEST(PrintfConversions, ParsesTheFormsTheTextsUse) {
    struct Case {
        const char* text;
        // nullopt stands for a malformed format, which differs from an empty list, a valid text
        // without conversions.
        std::optional<std::vector<std::string>> expected;
    };
    const Case cases[] = {
        {"Fall %d m within %d seconds", std::vector<std::string>{"%d", "%d"}},
        {"100%% sure, %5.2f and %-3ld", std::vector<std::string>{"%f", "%d"}},
        {"no format", std::vector<std::string>{}},
        {"dangling %", std::nullopt},
        {"unknown %y", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(conversionsOf(c.text), c.expected) << c.text;
}

// The string pieces are built with explicit lengths because they contain zero bytes, at which a
// plain C string would end.
TEST(WaveParser, RejectsDamagedFiles) {
    // A minimal valid mono file of two frames, then damaged copies of it.
    std::string good = std::string("RIFF") + std::string(4, '\0') + "WAVEfmt " +
                       std::string("\x10\0\0\0\x01\0\x01\0", 8) +
                       std::string("\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0", 12) + "data" +
                       std::string("\x04\0\0\0\x00\x40\x00\xC0", 8);
    // Fills in the RIFF size: the file has 48 bytes, so the value is 40. It fits the lowest of the
    // four bytes and the others stay zero.
    good[4] = static_cast<char>(good.size() - 8);
    std::string error;
    const auto wave = parseWave(good, error);
    ASSERT_TRUE(wave) << error;
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->rate, kSampleRate);
    // The two samples are 0x4000 and 0xC000, that is 16384 and -16384 out of 32768.
    EXPECT_DOUBLE_EQ(wave->samples[0][0], 0.5);
    EXPECT_DOUBLE_EQ(wave->samples[0][1], -0.5);

    // Two bytes are cut off while the header still announces 40, so the RIFF size check refuses
    // it.
    std::string truncated = good.substr(0, good.size() - 2);
    std::string eightBit = good;
    // Byte 34 is the low byte of the bits field: 12 for the file header, 8 for the chunk header,
    // 14 into the payload.
    eightBit[34] = 8;
    std::string compressed = good;
    // Byte 20 is the low byte of the format tag, the first field of the payload; any value but 1
    // is refused as not PCM.
    compressed[20] = 3;
    for (const std::string* bad : {&truncated, &eightBit, &compressed}) EXPECT_FALSE(parseWave(*bad, error));
}

}  // namespace
