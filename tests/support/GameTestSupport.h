#pragma once

// Helpers of the game's test fixtures, shared by the tests of every layer from foundation/ up.
// Header only: each test executable links the layer it tests, and the engine's tests link none
// of these.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/platform/UserDefault.h"
#include "foundation/GameAssets.h"
#include "foundation/SaveManager.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

/// The save store as it was written to disk: the store in memory and the loaded settings file
/// are dropped and read again.
inline SaveManager* reloadedSaveStore() {
    SaveManager::release();
    engine::UserDefault::purge();
    SaveManager* save = SaveManager::getInstance();
    save->init();
    return save;
}

/// The save block as a later launch would find it in the settings file of the writable folder,
/// read from disk without touching the store or the settings in memory: its entries (none when
/// there is no file or no block yet, as on a fresh installation), or nothing when the file or
/// the block is damaged.
inline std::optional<SaveManager::Entries> savedEntriesOnDisk() {
    const std::string path = engine::UserDefault::getInstance().filePath();
    SaveManager::Entries entries;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return entries;
    const std::optional<engine::PlistValue> settings = engine::plist::parse(readFile(path));
    if (!settings || !settings->isDict()) return std::nullopt;
    if (!settings->hasKey("SavedDataKey")) return entries;
    if (!SaveManager::decodeBlock((*settings)["SavedDataKey"].asString(), entries)) return std::nullopt;
    return entries;
}

/// Stores `entries` as the save block of the user settings in `dataDir`, with the game's own
/// save store, as an earlier launch of the host would have left them.
inline void storeSaveBlock(const std::string& dataDir, const SaveManager::Entries& entries) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string oldWritable = files.getWritablePath();
    files.setWritablePath(dataDir);
    engine::UserDefault::purge();
    engine::UserDefault::getInstance().setStringForKey("SavedDataKey", SaveManager::encodeBlock(entries));
    EXPECT_TRUE(engine::UserDefault::getInstance().flush()) << "the settings in " << dataDir;
    engine::UserDefault::purge();
    files.setWritablePath(oldWritable);
}

/// The built assets on the search path (added once) and the game's six sprite sheets loaded, as
/// the start-up screen does it; fails naming the folder when a sheet is missing.
inline ::testing::AssertionResult loadBuiltSheets() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string>& paths = files.getSearchPaths();
    if (std::find(paths.begin(), paths.end(), assetsDir()) == paths.end()) files.addSearchPath(assetsDir());
    if (GameAssets::loadSheets()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the built sheets are missing from " << assetsDir();
}

/// A new audio manager (the old one ended) on a new recording backend, which the manager owns
/// and which is returned, with `clock` as its millisecond clock.
inline RecordingAudioBackend* useRecordingAudio(AudioManager::Clock clock) {
    AudioManager::end();
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recording = backend.get();
    AudioManager::getInstance()->setBackend(std::move(backend));
    AudioManager::getInstance()->setClock(std::move(clock));
    return recording;
}

/// A sound catalogue with the effects `effects` (each "<name>" plays "<name>.wav") and the
/// effect sets `sets` (name and entries), no music.
inline std::string soundCatalogue(const std::vector<std::string>& effects,
                                  const std::vector<std::pair<std::string, std::vector<std::string>>>& sets) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Music</key><dict/>"
        "<key>SFX</key><dict>";
    for (const std::string& name : effects)
        text += "<key>" + name + "</key><dict><key>File</key><string>" + name + ".wav</string></dict>";
    text += "</dict><key>Sets</key><dict>";
    for (const auto& [name, list] : sets) {
        text += "<key>" + name + "</key><dict><key>Type</key><integer>1</integer><key>List</key><array>";
        for (const std::string& item : list) text += "<string>" + item + "</string>";
        text += "</array></dict>";
    }
    return text + "</dict></dict></plist>";
}

/// Writes `catalogue` to `file` and loads it into the audio manager; the backend's calls so far
/// (the preloads) are dropped.
inline void loadSoundCatalogue(RecordingAudioBackend& backend, const std::string& file, const std::string& catalogue) {
    writeFile(file, catalogue);
    AudioManager::getInstance()->loadSoundsFrom(file);
    backend.take();
}

/// The effect files started among the backend's recorded `calls` (played or played and
/// forgotten), in order; music calls and volumes are left out.
inline std::vector<std::string> playedEffectFiles(const std::vector<std::string>& calls) {
    std::vector<std::string> played;
    for (const std::string& call : calls) {
        for (const std::string prefix : {"effect.play ", "effect.forget "}) {
            if (call.compare(0, prefix.size(), prefix) != 0) continue;
            const std::size_t end = call.find(' ', prefix.size());
            played.push_back(call.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size()));
        }
    }
    return played;
}

}  // namespace testsupport
