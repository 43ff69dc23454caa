#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "engine/base/Ref.h"
#include "foundation/Singleton.h"

/// The one place through which the game plays sound. Callers name entries of the sound catalogue
/// (music, effects and sets of either); the manager keeps the mute switches (saved in the save
/// store), the music to start once music is unmuted, a 70 ms retrigger guard per effect, and the
/// ids of running looping effects so that they can be stopped, paused and resumed by group.
/// Names that are not in the catalogue play nothing. A service that is an engine object
/// (foundation/Singleton.h): created on first use (switches off, tables empty, playing through
/// the engine), destroyed by release() or end(). Frame-loop thread only.
class AudioManager : public engine::Ref, public Singleton<AudioManager> {
public:
    using Singleton<AudioManager>::release;

    /// One catalogue entry and its play state.
    struct SoundInfo {
        std::string file;                ///< file name given to the audio engine ("File")
        bool loop = false;               ///< plays in a loop ("Loop" non-zero)
        float volume = 1.0f;             ///< 0.0 - 1.0 ("Volume")
        std::uint32_t soundId = 0;       ///< engine id of the running looping instance; 0 when none
        std::uint32_t group = 0;         ///< group given with the last play; 0 after a stop
        std::uint32_t lastPlayTime = 0;  ///< clock value (ms) of the last accepted play; 0 at load
    };
    /// A named list of music (type 0) or effect (type 1) names; other types play nothing. A set
    /// without "Type" is an effect set.
    struct SetInfo {
        int type = kEffectSet;
        std::vector<std::string> list;
    };
    using Clock = std::function<std::uint32_t()>;

    static constexpr int kMusicSet = 0;
    static constexpr int kEffectSet = 1;
    static constexpr std::uint32_t kRetriggerGuardMs = 70;
    static constexpr float kUnmutedMusicVolume = 1.0f;
    static constexpr float kMutedVolume = 0.0f;
    static constexpr float kDefaultEntryVolume = 1.0f;
    /// The loudest catalogue volume; a louder one is read as this, a negative one as 0.
    static constexpr float kMaxEntryVolume = 1.0f;
    static constexpr const char* kSFXMutedKey = "SFXMuted";
    static constexpr const char* kMusicMutedKey = "MusicMuted";

    /// Destroys the manager (release() under the name the game gives it here); running sounds
    /// are left to the engine.
    static void end() { release(); }

    /// Reads the mute switches "SFXMuted" and "MusicMuted" from the save store (default false).
    /// Called at start-up after the save store is loaded.
    void setupAudioManager();
    /// Reads the catalogue `fileName` (through the search paths) into the tables and preloads
    /// every effect file. A missing file or section leaves the tables as they were; an entry
    /// without "Loop" does not loop, one without "Volume" plays at 1.0, a volume outside 0.0 - 1.0
    /// is read as the nearest of the two (not a number as 0). Returns true.
    bool loadSoundsFrom(const std::string& fileName);

    /// Starts the music `name` from `startPosition` (milliseconds) unless it is the current music;
    /// while music is muted it becomes the pending music instead.
    void playMusic(const std::string& name, int startPosition);
    /// Clears the current and the pending music and stops the music channel (data kept).
    void stopMusic();
    /// Pause / resume the music channel.
    void pauseMusic();
    void resumeMusic();
    /// Sets the engine's music volume (0.0 - 1.0), or 0 while music is muted.
    void setMusicVolume(float volume);
    /// The engine's current music volume.
    float getMusicVolume() const;
    /// The playing music's position as the platform reports it; 0 when it cannot tell.
    int getMusicPosition() const;
    /// The name of the music last started; empty when none.
    const std::string& getCurrentMusic() const { return mCurrentMusic; }

    /// Plays the effect `name` in `group`: the engine id for a looping effect, otherwise 0. Refused
    /// (0) while effects are muted and within 70 ms of the last accepted play of the same name.
    std::uint32_t playSFX(const std::string& name, std::uint32_t group);
    /// playSFX in group 0.
    std::uint32_t playSFX(const std::string& name) { return playSFX(name, 0); }
    /// Plays from the set `name` if such a set exists, otherwise the effect `name`.
    std::uint32_t playSound(const std::string& name, std::uint32_t group);
    /// Plays a random entry of the set `name` (see playFromSetAtIndex).
    std::uint32_t playFromSet(const std::string& name, std::uint32_t group);
    /// playFromSet in group 0.
    std::uint32_t playFromSet(const std::string& name) { return playFromSet(name, 0); }
    /// Plays entry `index` (from 0) of the set `name`: an effect set plays it as playSFX does and
    /// returns its id; a music set starts it with playMusic and returns 0. An index outside the
    /// list plays nothing.
    std::uint32_t playFromSetAtIndex(const std::string& name, int index, std::uint32_t group);
    /// The number of entries of the set `name`; 0 when there is no such set.
    int getSetIndexCount(const std::string& name) const;

    /// Stops the looping effects whose running instance has `soundId`.
    void stopSFX(std::uint32_t soundId);
    /// Pauses / resumes / stops the running looping effects of `group`.
    void pauseGroup(std::uint32_t group);
    void unpauseGroup(std::uint32_t group);
    void stopGroup(std::uint32_t group);

    /// Switches effects off or on (saved as "SFXMuted" at once); sets the effects volume to 0
    /// either way, the next accepted play sets it again.
    void setSFXMute(bool muted);
    /// True while effects are switched off.
    bool getSFXMute() const { return mSFXMuted; }
    /// Switches music off or on (saved as "MusicMuted" at once): volume 0 or 1.0; on unmuting,
    /// starts the pending music.
    void setMusicMute(bool muted);
    /// True while music is switched off.
    bool getMusicMute() const { return mMusicMuted; }

    /// The music name requested while music was muted; empty when none.
    const std::string& getPendingMusic() const { return mPendingMusic; }
    /// The catalogue tables with their play state, by name.
    const std::map<std::string, SoundInfo>& getMusicTable() const { return mMusic; }
    const std::map<std::string, SoundInfo>& getEffectTable() const { return mEffects; }
    const std::map<std::string, SetInfo>& getSetTable() const { return mSets; }

    /// Replaces the millisecond clock of the retrigger guard (Utils::getTicks by default; an
    /// empty function restores it). For tests.
    void setClock(Clock clock);
    /// Replaces the playback backend (the engine's audio engine by default; null restores it).
    /// The manager owns it. For tests.
    void setBackend(std::unique_ptr<AudioBackend> backend);

private:
    friend class Singleton<AudioManager>;
    AudioManager();
    ~AudioManager() override;

    std::map<std::string, SoundInfo> mMusic;
    std::map<std::string, SoundInfo> mEffects;
    std::map<std::string, SetInfo> mSets;
    bool mMusicMuted = false;
    bool mSFXMuted = false;
    std::string mPendingMusic;
    std::string mCurrentMusic;
    Clock mClock;
    std::unique_ptr<AudioBackend> mBackend;
};
