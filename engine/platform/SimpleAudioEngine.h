#pragma once

#include <string>

namespace engine {

/// The simple audio engine: one background-music channel and any number of effects.
///
/// On the desktop it plays through SDL_mixer (SDL_AUDIODRIVER=dummy makes it silent but fully
/// working). The three "Java support" calls (music start position, music position,
/// fire-and-forget effects) are this engine's platform side. Every call is safe when no audio
/// device could be opened: nothing plays and ids are 0.
class SimpleAudioEngine {
public:
    /// The engine, created on first use; the device opens on the first play or preload.
    static SimpleAudioEngine& getInstance();
    /// Stops everything and frees all loaded sounds and the device.
    static void end();

    /// Starts `file` (looked up through the search paths) on the music channel from
    /// `startPosition` (milliseconds), looping when `loop` is true.
    void playBackgroundMusic(const std::string& file, bool loop = true, int startPosition = 0);
    /// Stops the music; with `releaseData` false the music stays loaded for a later start.
    void stopBackgroundMusic(bool releaseData = false);
    /// Pauses / resumes the music channel.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// True while music runs: started, not paused, not stopped and not finished.
    bool isBackgroundMusicPlaying() const;
    /// Music volume 0.0 - 1.0 (values outside are clamped); remembered without a device.
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    /// Position of the playing music in milliseconds; 0 when nothing plays or it cannot tell.
    int getBackgroundMusicPosition() const;

    /// Plays an effect; returns a non-zero id for the running instance (0 when it cannot play).
    unsigned playEffect(const std::string& file, bool loop = false);
    /// Stop / pause / resume the instance `soundId`; ids of finished instances (and 0) do nothing.
    void stopEffect(unsigned soundId);
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    /// Stops every effect, fire-and-forget ones included.
    void stopAllEffects();
    /// True while the instance `soundId` is playing or paused.
    bool isEffectPlaying(unsigned soundId) const;
    /// True while the instance `soundId` is paused.
    bool isEffectPaused(unsigned soundId) const;
    /// Loads an effect so that its first play has no loading delay.
    void preloadEffect(const std::string& file);
    /// Frees a loaded effect; instances of it still playing stop.
    void unloadEffect(const std::string& file);
    /// The one global effects volume, 0.0 - 1.0 (clamped); applies to every effect, also those
    /// playing and those started later.
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    /// Plays an effect that cannot be stopped; the catalogue's file name is used unchanged.
    void playAndForgetEffect(const std::string& file);

    /// True when an audio device is open.
    bool isAvailable() const;

    /// The static methods of the Java support class that play music and fire-and-forget effects
    /// on Android. Built on every platform (the desktop reaches them only through a JVM created
    /// with the invocation API); without a VM or without the class every call does nothing.
    struct JavaSupport {
        static constexpr const char* kClassName = "com/zembrook/framework/AudioEngineSupport";
        static constexpr const char* kAssetsPrefix = "assets/";

        /// `fullPath` without a leading "assets/" (the Java side opens package assets by their
        /// path inside the package).
        static std::string packagePath(const std::string& fullPath);
        /// "playBackgroundMusic" (String, boolean, int): the music at `fullPath` (minus a
        /// leading "assets/"), looping or not, from `startPosition` milliseconds.
        static void playBackgroundMusic(const std::string& fullPath, bool loop, int startPosition);
        /// "getBackgroundMusicPosition" (): the Java side's music position; 0 when not found.
        static int getBackgroundMusicPosition();
        /// "playAndForgetEffect" (String): plays `file` as given.
        static void playAndForgetEffect(const std::string& file);
        /// "stopBackgroundMusic", "pauseBackgroundMusic", "resumeBackgroundMusic" ().
        static void stopBackgroundMusic();
        static void pauseBackgroundMusic();
        static void resumeBackgroundMusic();
        /// "setBackgroundMusicVolume" (float): volume 0.0 - 1.0.
        static void setBackgroundMusicVolume(float volume);
        /// "isBackgroundMusicPlaying" (): false when not found.
        static bool isBackgroundMusicPlaying();
    };

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    struct Impl;
    Impl* mImpl;

    static SimpleAudioEngine* mInstance;
};

}  // namespace engine
