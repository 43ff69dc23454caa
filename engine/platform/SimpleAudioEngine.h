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
    static SimpleAudioEngine& getInstance();
    /// Stops everything and frees all loaded sounds and the device.
    static void end();

    /// Starts `file` (looked up through the search paths) on the music channel from
    /// `startPosition` (milliseconds), looping when `loop` is true.
    void playBackgroundMusic(const std::string& file, bool loop = true, int startPosition = 0);
    /// Stops the music; with `releaseData` false the music stays loaded for a later start.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// Music volume 0.0 - 1.0.
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    /// Position of the playing music in milliseconds; 0 when nothing plays or it cannot tell.
    int getBackgroundMusicPosition() const;

    /// Plays an effect; returns a non-zero id for the running instance (0 when it cannot play).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned soundId);
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    void stopAllEffects();
    /// Loads an effect so that its first play has no loading delay.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    /// The one global effects volume, 0.0 - 1.0; applies to every effect, also those playing.
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    /// Plays an effect that cannot be stopped; the catalogue's file name is used unchanged.
    void playAndForgetEffect(const std::string& file);

    /// True when an audio device is open.
    bool isAvailable() const;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    struct Impl;
    Impl* mImpl;
};

}  // namespace engine
