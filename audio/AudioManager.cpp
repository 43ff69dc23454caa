// Catalogue: the root dictionary's "Music" and "SFX" sections map names to entries ("File",
// "Loop" read as an integer, "Volume" read as a float and kept within [0, 1], not a number
// counting as 0); "Sets" maps names to a "Type" and a "List" of names. Loading merges into the
// tables (an entry of the same name is replaced, a missing or empty section changes nothing) and
// preloads every effect file.
//
// Music: one name is current (last started), at most one is pending (requested while muted).
// Asking for the current music does nothing, so muting and unmuting never restart it; unmuting
// starts the pending music.
//
// Effects: a play is refused while muted, for unknown names, and within kRetriggerGuardMs of the
// last accepted play of the same name (an unsigned 32-bit difference, so the clock may wrap). A
// looping effect keeps the id of its one running instance (a new play stops the old instance
// first); only those ids can be stopped, paused and resumed, singly or by group. The engine has
// one effects volume for all effects, so each accepted play sets it from its entry and it then
// applies to everything still playing.

#include "audio/AudioManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/platform/Plist.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"

namespace {

constexpr const char* kMusicSection = "Music";
constexpr const char* kEffectSection = "SFX";
constexpr const char* kSetSection = "Sets";
constexpr const char* kFileKey = "File";
constexpr const char* kLoopKey = "Loop";
constexpr const char* kVolumeKey = "Volume";
constexpr const char* kTypeKey = "Type";
constexpr const char* kListKey = "List";

// Plays through the engine's audio engine (looked up at every call: the engine may be ended and
// created again).
class EngineAudioBackend : public AudioBackend {
public:
    void playBackgroundMusic(const std::string& file, bool loop, int startPosition) override {
        engine().playBackgroundMusic(file, loop, startPosition);
    }
    void stopBackgroundMusic() override { engine().stopBackgroundMusic(false); }
    void pauseBackgroundMusic() override { engine().pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { engine().resumeBackgroundMusic(); }
    void setBackgroundMusicVolume(float volume) override { engine().setBackgroundMusicVolume(volume); }
    float getBackgroundMusicVolume() const override { return engine().getBackgroundMusicVolume(); }
    int getBackgroundMusicPosition() const override { return engine().getBackgroundMusicPosition(); }
    unsigned playEffect(const std::string& file, bool loop) override { return engine().playEffect(file, loop); }
    void playAndForgetEffect(const std::string& file) override { engine().playAndForgetEffect(file); }
    void stopEffect(unsigned soundId) override { engine().stopEffect(soundId); }
    void pauseEffect(unsigned soundId) override { engine().pauseEffect(soundId); }
    void resumeEffect(unsigned soundId) override { engine().resumeEffect(soundId); }
    void preloadEffect(const std::string& file) override { engine().preloadEffect(file); }
    void setEffectsVolume(float volume) override { engine().setEffectsVolume(volume); }

private:
    static engine::SimpleAudioEngine& engine() { return engine::SimpleAudioEngine::getInstance(); }
};

// A catalogue volume within [0, 1]: the file is outside data, and the backends take volumes
// in that range only.
float catalogueVolume(float volume) {
    if (!(volume > AudioManager::kMutedVolume)) return AudioManager::kMutedVolume;
    return std::min(volume, AudioManager::kMaxEntryVolume);
}

// The section's entries as SoundInfo values (play state cleared); entries that are not
// dictionaries are skipped.
std::map<std::string, AudioManager::SoundInfo> readEntries(const engine::PlistValue& section) {
    std::map<std::string, AudioManager::SoundInfo> entries;
    for (const auto& [name, entry] : section.asDict()) {
        if (!entry.isDict()) continue;
        AudioManager::SoundInfo info;
        info.file = entry[kFileKey].asString();
        info.loop = entry[kLoopKey].asInt() != 0;
        info.volume =
            entry.hasKey(kVolumeKey) ? catalogueVolume(entry[kVolumeKey].asFloat()) : AudioManager::kDefaultEntryVolume;
        entries.emplace(name, info);
    }
    return entries;
}

}  // namespace

AudioManager::AudioManager() : mClock(Utils::getTicks), mBackend(std::make_unique<EngineAudioBackend>()) {}

AudioManager::~AudioManager() = default;

void AudioManager::setClock(Clock clock) {
    mClock = clock ? std::move(clock) : Clock(Utils::getTicks);
}

void AudioManager::setBackend(std::unique_ptr<AudioBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<EngineAudioBackend>();
}

void AudioManager::setupAudioManager() {
    SaveManager* save = SaveManager::getInstance();
    mSFXMuted = save->getBoolForKey(kSFXMutedKey, false);
    mMusicMuted = save->getBoolForKey(kMusicMutedKey, false);
}

bool AudioManager::loadSoundsFrom(const std::string& fileName) {
    std::optional<engine::PlistValue> root = engine::plist::parseFile(fileName);
    if (root && root->isDict()) {
        for (auto& [name, info] : readEntries((*root)[kMusicSection])) mMusic[name] = info;
        for (auto& [name, info] : readEntries((*root)[kEffectSection])) {
            // A replaced looping effect would otherwise run on with nobody holding its id.
            auto old = mEffects.find(name);
            if (old != mEffects.end() && old->second.soundId != 0) mBackend->stopEffect(old->second.soundId);
            mEffects[name] = info;
        }
        for (const auto& [name, entry] : (*root)[kSetSection].asDict()) {
            if (!entry.isDict()) continue;
            SetInfo set;
            if (entry.hasKey(kTypeKey)) set.type = static_cast<int>(entry[kTypeKey].asInt());
            for (const engine::PlistValue& item : entry[kListKey].asArray()) {
                if (item.isString()) set.list.push_back(item.asString());
            }
            mSets[name] = std::move(set);
        }
    }
    for (const auto& [name, info] : mEffects) mBackend->preloadEffect(info.file);
    return true;
}

void AudioManager::playMusic(const std::string& name, int startPosition) {
    if (name == mCurrentMusic) return;
    if (mMusicMuted) {
        mPendingMusic = name;
        return;
    }
    auto found = mMusic.find(name);
    if (found == mMusic.end()) return;
    mCurrentMusic = name;
    mBackend->setBackgroundMusicVolume(found->second.volume);
    mBackend->playBackgroundMusic(found->second.file, found->second.loop, startPosition);
    mPendingMusic.clear();
}

void AudioManager::stopMusic() {
    mCurrentMusic.clear();
    mPendingMusic.clear();
    mBackend->stopBackgroundMusic();
}

void AudioManager::pauseMusic() {
    mBackend->pauseBackgroundMusic();
}

void AudioManager::resumeMusic() {
    mBackend->resumeBackgroundMusic();
}

void AudioManager::setMusicVolume(float volume) {
    mBackend->setBackgroundMusicVolume(mMusicMuted ? kMutedVolume : volume);
}

float AudioManager::getMusicVolume() const {
    return mBackend->getBackgroundMusicVolume();
}

int AudioManager::getMusicPosition() const {
    return mBackend->getBackgroundMusicPosition();
}

std::uint32_t AudioManager::playSFX(const std::string& name, std::uint32_t group) {
    if (mSFXMuted) return 0;
    auto found = mEffects.find(name);
    if (found == mEffects.end()) return 0;
    SoundInfo& info = found->second;
    const std::uint32_t now = mClock();
    if (static_cast<std::uint32_t>(now - info.lastPlayTime) < kRetriggerGuardMs) return 0;
    info.lastPlayTime = now;
    if (info.soundId != 0) mBackend->stopEffect(info.soundId);
    info.group = group;
    mBackend->setEffectsVolume(info.volume);
    if (info.loop) {
        info.soundId = mBackend->playEffect(info.file, true);
        return info.soundId;
    }
    mBackend->playAndForgetEffect(info.file);
    info.soundId = 0;
    return 0;
}

std::uint32_t AudioManager::playSound(const std::string& name, std::uint32_t group) {
    if (mSets.count(name)) return playFromSet(name, group);
    return playSFX(name, group);
}

std::uint32_t AudioManager::playFromSet(const std::string& name, std::uint32_t group) {
    auto found = mSets.find(name);
    if (found == mSets.end() || found->second.list.empty()) return 0;
    const int index = Utils::generateInt(0, static_cast<int>(found->second.list.size()));
    return playFromSetAtIndex(name, index, group);
}

std::uint32_t AudioManager::playFromSetAtIndex(const std::string& name, int index, std::uint32_t group) {
    auto found = mSets.find(name);
    if (found == mSets.end()) return 0;
    const SetInfo& set = found->second;
    if (index < 0 || static_cast<std::size_t>(index) >= set.list.size()) return 0;
    const std::string entry = set.list[static_cast<std::size_t>(index)];
    if (set.type == kEffectSet) return playSFX(entry, group);
    if (set.type == kMusicSet) playMusic(entry, 0);
    return 0;
}

int AudioManager::getSetIndexCount(const std::string& name) const {
    auto found = mSets.find(name);
    return found == mSets.end() ? 0 : static_cast<int>(found->second.list.size());
}

void AudioManager::stopSFX(std::uint32_t soundId) {
    if (soundId == 0) return;
    for (auto& [name, info] : mEffects) {
        if (info.soundId != soundId) continue;
        mBackend->stopEffect(info.soundId);
        info.soundId = 0;
        info.group = 0;
    }
}

void AudioManager::pauseGroup(std::uint32_t group) {
    for (auto& [name, info] : mEffects) {
        if (info.soundId != 0 && info.group == group) mBackend->pauseEffect(info.soundId);
    }
}

void AudioManager::unpauseGroup(std::uint32_t group) {
    for (auto& [name, info] : mEffects) {
        if (info.soundId != 0 && info.group == group) mBackend->resumeEffect(info.soundId);
    }
}

void AudioManager::stopGroup(std::uint32_t group) {
    for (auto& [name, info] : mEffects) {
        if (info.soundId == 0 || info.group != group) continue;
        mBackend->stopEffect(info.soundId);
        info.soundId = 0;
        info.group = 0;
    }
}

void AudioManager::setSFXMute(bool muted) {
    SaveManager* save = SaveManager::getInstance();
    save->setBoolForKey(kSFXMutedKey, muted);
    save->synchronize();
    mSFXMuted = muted;
    mBackend->setEffectsVolume(kMutedVolume);
}

void AudioManager::setMusicMute(bool muted) {
    const bool wasMuted = mMusicMuted;
    SaveManager* save = SaveManager::getInstance();
    save->setBoolForKey(kMusicMutedKey, muted);
    save->synchronize();
    mMusicMuted = muted;
    mBackend->setBackgroundMusicVolume(muted ? kMutedVolume : kUnmutedMusicVolume);
    if (wasMuted && !muted && !mPendingMusic.empty()) {
        const std::string pending = mPendingMusic;
        playMusic(pending, 0);
    }
}
