// The audio device is opened on the first call that needs it (a play or a preload). When that
// fails (no audio driver, no device) the engine stays closed for the rest of its life and every
// call does nothing; volumes are still remembered and applied once a device opens after `end()`.
//
// Effects: decoded chunks are cached by full path. Each play takes a free mixer channel (the
// channel count doubles when all are busy, up to a limit) and gets a fresh id from a counter; the
// channel remembers the id of the instance started on it last. An id addresses its instance only
// while that channel still carries it and is playing, so a finished instance's id never reaches
// a newer instance on the same channel, and ids of running instances are skipped when the counter
// wraps. Nothing is tracked from the mixer's own thread (no channel-finished callback), so no lock
// is needed. Fire-and-forget effects take a channel with id 0: they cannot be addressed.
//
// The effects volume is one value for all channels: setting it changes every channel, playing or
// not, and channels added later get it too.
//
// On Android the music and the fire-and-forget effects go to the Java support class; effects
// with ids stay on SDL_mixer there too.

#include "engine/platform/SimpleAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kInitialMixChannels = 16;
constexpr int kMaxMixChannels = 1024;
constexpr double kMillisecondsPerSecond = 1000.0;

float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

int toMixVolume(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

// Ends a call into Java: a Java exception thrown by a support method must not stay pending for
// the next JNI call. True when the call returned normally.
bool finishCall(JniMethodInfo& info) {
    bool threw = info.env->ExceptionCheck() == JNI_TRUE;
    if (threw) info.env->ExceptionClear();
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

void callStaticVoid(const char* method) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, SimpleAudioEngine::JavaSupport::kClassName, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    finishCall(info);
}

}  // namespace

struct SimpleAudioEngine::Impl {
    enum class Device { Untried, Open, Unavailable };

    Device device = Device::Untried;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    Mix_Music* music = nullptr;
    std::string musicPath;

    std::map<std::string, Mix_Chunk*> chunks;
    std::vector<unsigned> channelIds;
    unsigned lastId = 0;

    ~Impl() { close(); }

    bool ensureDevice() {
        if (device != Device::Untried) return device == Device::Open;
        device = Device::Unavailable;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logTagged("audio", "no audio driver: %s", SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
            logTagged("audio", "no audio device: %s", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        device = Device::Open;
        channelIds.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixChannels)), 0);
        Mix_Volume(-1, toMixVolume(effectsVolume));
        Mix_VolumeMusic(toMixVolume(musicVolume));
        return true;
    }

    void close() {
        if (device != Device::Open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& entry : chunks) Mix_FreeChunk(entry.second);
        chunks.clear();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        musicPath.clear();
        channelIds.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = Device::Untried;
    }

    Mix_Chunk* chunkFor(const std::string& file) {
        if (file.empty() || !ensureDevice()) return nullptr;
        std::string path = FileUtils::getInstance().fullPathForFilename(file);
        auto found = chunks.find(path);
        if (found != chunks.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk) chunks.emplace(path, chunk);
        return chunk;
    }

    bool growChannels() {
        int count = static_cast<int>(channelIds.size());
        if (count >= kMaxMixChannels) return false;
        count = Mix_AllocateChannels(std::min(std::max(count * 2, kInitialMixChannels), kMaxMixChannels));
        channelIds.resize(static_cast<std::size_t>(count), 0);
        Mix_Volume(-1, toMixVolume(effectsVolume));
        return true;
    }

    int startChunk(Mix_Chunk* chunk, bool loop) {
        int loops = loop ? -1 : 0;
        int channel = Mix_PlayChannel(-1, chunk, loops);
        while (channel < 0 && growChannels()) channel = Mix_PlayChannel(-1, chunk, loops);
        if (channel < 0) return -1;
        // Channels may also have been added behind this engine's back.
        if (channel >= static_cast<int>(channelIds.size())) channelIds.resize(static_cast<std::size_t>(channel) + 1, 0);
        return channel;
    }

    int channelOf(unsigned soundId) const {
        if (soundId == 0 || device != Device::Open) return -1;
        for (std::size_t channel = 0; channel < channelIds.size(); ++channel) {
            if (channelIds[channel] == soundId && Mix_Playing(static_cast<int>(channel)))
                return static_cast<int>(channel);
        }
        return -1;
    }

    unsigned nextId() {
        do {
            ++lastId;
        } while (lastId == 0 || channelOf(lastId) >= 0);
        return lastId;
    }
};

SimpleAudioEngine* SimpleAudioEngine::mInstance = nullptr;

SimpleAudioEngine& SimpleAudioEngine::getInstance() {
    if (!mInstance) mInstance = new SimpleAudioEngine();
    return *mInstance;
}

void SimpleAudioEngine::end() {
    delete mInstance;
    mInstance = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() : mImpl(new Impl()) {}

SimpleAudioEngine::~SimpleAudioEngine() {
    delete mImpl;
}

bool SimpleAudioEngine::isAvailable() const {
    return mImpl->device == Impl::Device::Open;
}

#if defined(__ANDROID__)

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop, int startPosition) {
    JavaSupport::playBackgroundMusic(FileUtils::getInstance().fullPathForFilename(file), loop, startPosition);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    JavaSupport::stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    JavaSupport::pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    JavaSupport::resumeBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return JavaSupport::isBackgroundMusicPlaying();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    mImpl->musicVolume = clampVolume(volume);
    JavaSupport::setBackgroundMusicVolume(mImpl->musicVolume);
}

int SimpleAudioEngine::getBackgroundMusicPosition() const {
    return JavaSupport::getBackgroundMusicPosition();
}

void SimpleAudioEngine::playAndForgetEffect(const std::string& file) {
    JavaSupport::playAndForgetEffect(file);
}

#else

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop, int startPosition) {
    if (file.empty() || !mImpl->ensureDevice()) return;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (!mImpl->music || path != mImpl->musicPath) {
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) return;
        Mix_HaltMusic();
        if (mImpl->music) Mix_FreeMusic(mImpl->music);
        mImpl->music = music;
        mImpl->musicPath = path;
    }
    int loops = loop ? -1 : 0;
    int result = -1;
    if (startPosition > 0) {
        result = Mix_FadeInMusicPos(mImpl->music, loops, 0, startPosition / kMillisecondsPerSecond);
    }
    // A start position the decoder cannot seek to starts the music from its beginning.
    if (result != 0) Mix_PlayMusic(mImpl->music, loops);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!isAvailable()) return;
    Mix_HaltMusic();
    if (releaseData && mImpl->music) {
        Mix_FreeMusic(mImpl->music);
        mImpl->music = nullptr;
        mImpl->musicPath.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (isAvailable()) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (isAvailable()) Mix_ResumeMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return isAvailable() && mImpl->music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    mImpl->musicVolume = clampVolume(volume);
    if (isAvailable()) Mix_VolumeMusic(toMixVolume(mImpl->musicVolume));
}

int SimpleAudioEngine::getBackgroundMusicPosition() const {
    if (!isAvailable() || !mImpl->music || !Mix_PlayingMusic()) return 0;
    double seconds = Mix_GetMusicPosition(mImpl->music);
    if (!(seconds > 0.0)) return 0;
    return static_cast<int>(std::lround(seconds * kMillisecondsPerSecond));
}

void SimpleAudioEngine::playAndForgetEffect(const std::string& file) {
    Mix_Chunk* chunk = mImpl->chunkFor(file);
    if (!chunk) return;
    int channel = mImpl->startChunk(chunk, false);
    if (channel >= 0) mImpl->channelIds[static_cast<std::size_t>(channel)] = 0;
}

#endif

float SimpleAudioEngine::getBackgroundMusicVolume() const {
    return mImpl->musicVolume;
}

unsigned SimpleAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = mImpl->chunkFor(file);
    if (!chunk) return 0;
    int channel = mImpl->startChunk(chunk, loop);
    if (channel < 0) return 0;
    // The channel's old id would look in use now that the channel is busy again.
    mImpl->channelIds[static_cast<std::size_t>(channel)] = 0;
    unsigned soundId = mImpl->nextId();
    mImpl->channelIds[static_cast<std::size_t>(channel)] = soundId;
    return soundId;
}

void SimpleAudioEngine::stopEffect(unsigned soundId) {
    int channel = mImpl->channelOf(soundId);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    mImpl->channelIds[static_cast<std::size_t>(channel)] = 0;
}

void SimpleAudioEngine::pauseEffect(unsigned soundId) {
    int channel = mImpl->channelOf(soundId);
    if (channel >= 0) Mix_Pause(channel);
}

void SimpleAudioEngine::resumeEffect(unsigned soundId) {
    int channel = mImpl->channelOf(soundId);
    if (channel >= 0) Mix_Resume(channel);
}

void SimpleAudioEngine::stopAllEffects() {
    if (!isAvailable()) return;
    Mix_HaltChannel(-1);
    std::fill(mImpl->channelIds.begin(), mImpl->channelIds.end(), 0u);
}

bool SimpleAudioEngine::isEffectPlaying(unsigned soundId) const {
    return mImpl->channelOf(soundId) >= 0;
}

bool SimpleAudioEngine::isEffectPaused(unsigned soundId) const {
    int channel = mImpl->channelOf(soundId);
    return channel >= 0 && Mix_Paused(channel);
}

void SimpleAudioEngine::preloadEffect(const std::string& file) {
    mImpl->chunkFor(file);
}

void SimpleAudioEngine::unloadEffect(const std::string& file) {
    if (!isAvailable()) return;
    auto found = mImpl->chunks.find(FileUtils::getInstance().fullPathForFilename(file));
    if (found == mImpl->chunks.end()) return;
    for (std::size_t channel = 0; channel < mImpl->channelIds.size(); ++channel) {
        if (Mix_GetChunk(static_cast<int>(channel)) == found->second) mImpl->channelIds[channel] = 0;
    }
    // Freeing a chunk halts every channel still playing it.
    Mix_FreeChunk(found->second);
    mImpl->chunks.erase(found);
}

float SimpleAudioEngine::getEffectsVolume() const {
    return mImpl->effectsVolume;
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    mImpl->effectsVolume = clampVolume(volume);
    if (isAvailable()) Mix_Volume(-1, toMixVolume(mImpl->effectsVolume));
}

std::string SimpleAudioEngine::JavaSupport::packagePath(const std::string& fullPath) {
    const std::string prefix = kAssetsPrefix;
    if (fullPath.compare(0, prefix.size(), prefix) == 0) return fullPath.substr(prefix.size());
    return fullPath;
}

void SimpleAudioEngine::JavaSupport::playBackgroundMusic(const std::string& fullPath, bool loop, int startPosition) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassName, "playBackgroundMusic", "(Ljava/lang/String;ZI)V")) return;
    jstring path = JniHelper::newStringUTF(info.env, packagePath(fullPath));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, path,
                                   static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE),
                                   static_cast<jint>(startPosition));
    info.env->DeleteLocalRef(path);
    finishCall(info);
}

int SimpleAudioEngine::JavaSupport::getBackgroundMusicPosition() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassName, "getBackgroundMusicPosition", "()I")) return 0;
    jint position = info.env->CallStaticIntMethod(info.classID, info.methodID);
    return finishCall(info) ? static_cast<int>(position) : 0;
}

void SimpleAudioEngine::JavaSupport::playAndForgetEffect(const std::string& file) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassName, "playAndForgetEffect", "(Ljava/lang/String;)V")) return;
    jstring name = JniHelper::newStringUTF(info.env, file);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, name);
    info.env->DeleteLocalRef(name);
    finishCall(info);
}

void SimpleAudioEngine::JavaSupport::stopBackgroundMusic() {
    callStaticVoid("stopBackgroundMusic");
}

void SimpleAudioEngine::JavaSupport::pauseBackgroundMusic() {
    callStaticVoid("pauseBackgroundMusic");
}

void SimpleAudioEngine::JavaSupport::resumeBackgroundMusic() {
    callStaticVoid("resumeBackgroundMusic");
}

void SimpleAudioEngine::JavaSupport::setBackgroundMusicVolume(float volume) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassName, "setBackgroundMusicVolume", "(F)V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jfloat>(volume));
    finishCall(info);
}

bool SimpleAudioEngine::JavaSupport::isBackgroundMusicPlaying() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kClassName, "isBackgroundMusicPlaying", "()Z")) return false;
    jboolean playing = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    return finishCall(info) && playing == JNI_TRUE;
}

}  // namespace engine
