#pragma once

#include <string>

/// The playback calls the audio manager makes: one music channel and effects with ids. The game
/// plays through the engine's SimpleAudioEngine; tests put an observer in its place
/// (AudioManager::setBackend). Files are the catalogue's file names; volumes are 0.0 - 1.0.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `file` on the music channel from `startPosition` (milliseconds).
    virtual void playBackgroundMusic(const std::string& file, bool loop, int startPosition) = 0;
    /// Stops the music and keeps its data loaded.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    /// The playing music's position as the platform reports it; 0 when it cannot tell.
    virtual int getBackgroundMusicPosition() const = 0;

    /// Plays an effect and returns the id of the running instance (0 when it cannot play).
    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    /// Plays an effect that cannot be stopped, paused or resumed.
    virtual void playAndForgetEffect(const std::string& file) = 0;
    virtual void stopEffect(unsigned soundId) = 0;
    virtual void pauseEffect(unsigned soundId) = 0;
    virtual void resumeEffect(unsigned soundId) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    /// The one effects volume, applied to every effect, also those playing.
    virtual void setEffectsVolume(float volume) = 0;
};
