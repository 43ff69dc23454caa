// The sound catalogue ("audio.plist") on arbitrary bytes: the input is written to a file and
// loaded by the audio manager, which then plays every music, every effect and every entry of
// every set (and the indices just outside each set) through a recording backend, then loads the
// same catalogue again. Every volume the manager keeps or hands the backend must lie in
// [0, 1]; an index outside a set plays nothing; loading again changes no table and leaves no
// looping effect running that the manager holds no id of.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "tests/support/RecordingAudioBackend.h"

namespace {

/// Milliseconds between two plays, beyond the retrigger guard, so that every play is accepted.
constexpr std::uint32_t kClockStep = 1000;

const std::string& cataloguePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("blixo_fuzz_audio_" + std::to_string(getpid()) + ".plist")).string();
    return path;
}

bool inUnitRange(float volume) {
    return std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f;
}

void checkTable(const std::map<std::string, AudioManager::SoundInfo>& table) {
    for (const auto& [name, info] : table)
        if (!inUnitRange(info.volume)) std::abort();
}

void checkBackendVolumes(const RecordingAudioBackend& backend) {
    if (!inUnitRange(backend.musicVolume) || !inUnitRange(backend.effectsVolume)) std::abort();
}

/// The tables without their play state, to compare two loads.
std::string describe(const AudioManager& audio) {
    std::string text;
    for (const auto* table : {&audio.getMusicTable(), &audio.getEffectTable()}) {
        for (const auto& [name, info] : *table) {
            char volume[32];
            std::snprintf(volume, sizeof volume, "%a", static_cast<double>(info.volume));
            text += name + '\n' + info.file + '\n' + (info.loop ? "loop\n" : "once\n") + volume + '\n';
        }
        text += "--\n";
    }
    for (const auto& [name, set] : audio.getSetTable()) {
        text += name + '\n' + std::to_string(set.type) + '\n';
        for (const std::string& entry : set.list) text += entry + '\n';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(cataloguePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    AudioManager* audio = AudioManager::getInstance();
    auto owned = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* backend = owned.get();
    audio->setBackend(std::move(owned));
    std::uint32_t now = 0;
    audio->setClock([&now] { return now += kClockStep; });

    if (!audio->loadSoundsFrom(cataloguePath())) std::abort();
    checkTable(audio->getMusicTable());
    checkTable(audio->getEffectTable());
    const std::string loaded = describe(*audio);

    for (const auto& [name, info] : audio->getMusicTable()) {
        audio->playMusic(name, 0);
        checkBackendVolumes(*backend);
    }
    std::vector<std::string> effects;
    for (const auto& [name, info] : audio->getEffectTable()) effects.push_back(name);
    for (const std::string& name : effects) {
        audio->playSFX(name, 1);
        checkBackendVolumes(*backend);
    }
    std::vector<std::string> sets;
    for (const auto& [name, set] : audio->getSetTable()) sets.push_back(name);
    for (const std::string& name : sets) {
        const int count = audio->getSetIndexCount(name);
        for (int index = 0; index < count; ++index) {
            audio->playFromSetAtIndex(name, index, 2);
            checkBackendVolumes(*backend);
        }
        backend->take();
        for (int outside : {-1, count})
            if (audio->playFromSetAtIndex(name, outside, 2) != 0) std::abort();
        if (!backend->take().empty()) std::abort();
    }

    if (!audio->loadSoundsFrom(cataloguePath()) || describe(*audio) != loaded) std::abort();
    for (unsigned id : backend->running) {
        bool held = false;
        for (const auto& [name, info] : audio->getEffectTable()) held = held || info.soundId == id;
        if (!held) std::abort();
    }

    AudioManager::release();
    std::remove(cataloguePath().c_str());
    return 0;
}
