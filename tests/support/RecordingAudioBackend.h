/*
 * Stands in for a sound engine so that tests can check which audio calls were made, and in what
 * order. Commands append a line to the log, and some also update the public fields, which tests
 * can read or set directly; the getters answer from those fields and leave no line. The wording of
 * the lines is a contract: playedEffectFiles finds effects by the prefixes "effect.play " and
 * "effect.forget " and takes the file name up to the next space.
 */
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

/// An audio backend that plays nothing and records every call as one line of text, with the
/// state a real engine would keep (music volume, effects volume, running and paused ids).
class RecordingAudioBackend : public AudioBackend {
public:
    void playBackgroundMusic(const std::string& file, bool loop, int startPosition) override {
        record("music.play " + file + (loop ? " loop " : " once ") + std::to_string(startPosition));
    }
    void stopBackgroundMusic() override { record("music.stop"); }
    void pauseBackgroundMusic() override { record("music.pause"); }
    void resumeBackgroundMusic() override { record("music.resume"); }
    void setBackgroundMusicVolume(float volume) override {
        musicVolume = volume;
        record("music.volume " + number(volume));
    }
    float getBackgroundMusicVolume() const override { return musicVolume; }
    int getBackgroundMusicPosition() const override { return musicPosition; }

    unsigned playEffect(const std::string& file, bool loop) override {
        // Ids count up from 1 and aren't reused after a stop, so each line names one start.
        unsigned id = ++lastId;
        running.insert(id);
        record("effect.play " + file + (loop ? " loop" : " once") + " -> " + std::to_string(id));
        return id;
    }
    // No id is handed out, so the effect never enters running.
    void playAndForgetEffect(const std::string& file) override { record("effect.forget " + file); }
    void stopEffect(unsigned soundId) override {
        // An unknown id changes neither set, but the call is still recorded.
        running.erase(soundId);
        paused.erase(soundId);
        record("effect.stop " + std::to_string(soundId));
    }
    void pauseEffect(unsigned soundId) override {
        // Only a running effect can become paused, and it stays in running meanwhile; with
        // stopEffect erasing from both, paused remains a subset of running.
        if (running.count(soundId)) paused.insert(soundId);
        record("effect.pause " + std::to_string(soundId));
    }
    void resumeEffect(unsigned soundId) override {
        paused.erase(soundId);
        record("effect.resume " + std::to_string(soundId));
    }
    void preloadEffect(const std::string& file) override { record("effect.preload " + file); }
    void setEffectsVolume(float volume) override {
        effectsVolume = volume;
        record("effects.volume " + number(volume));
    }

    /// The calls recorded since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> calls;
        // The swap leaves the log empty, so the next take starts from here.
        calls.swap(log);
        return calls;
    }

    std::vector<std::string> log;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // No method here changes it; a test sets the position it wants reported.
    int musicPosition = 0;
    unsigned lastId = 0;
    std::set<unsigned> running;
    std::set<unsigned> paused;

private:
    static std::string number(float value) {
        char text[32];
        // %g drops trailing zeros and keeps six significant digits, so 1.0f is logged as "1" and
        // 0.7f as "0.7".
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    void record(std::string line) { log.push_back(std::move(line)); }
};
