#pragma once

#include <map>
#include <string>

namespace engine {

/// The persistent user-settings store: string values by key, kept in "settings.plist" (an XML
/// property list dict of strings) in the writable folder.
///
/// The file is read on first use; a missing or damaged file reads as empty. `flush` writes the
/// whole store atomically (see FileUtils::writeFileAtomically). A damaged file (one that reads
/// but is not a dict property list) is kept as "settings.plist.damaged" before the first write
/// replaces it. A file that exists but cannot be read is never written over: the store starts
/// empty, keeps what is set in memory, and every flush fails until the next load.
class UserDefault {
public:
    /// The process-wide store (loaded on first use).
    static UserDefault& getInstance();
    /// Forgets the loaded values so that the next access reads the file again (after the
    /// writable folder changed, or in tests).
    static void purge();

    /// The value of `key`, or `defaultValue` when it has none; setting keeps it in memory until
    /// flush().
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);
    /// Writes the store to its file now; false when the write failed or the file could not be
    /// read when it was loaded (the old file stays).
    bool flush();

    /// The settings file's full path.
    std::string filePath() const;
    /// Where a damaged settings file is kept: its path followed by ".damaged".
    std::string damagedFilePath() const;

private:
    /// What the last load found in the settings file.
    enum class FileState {
        Usable,      ///< read and parsed, or missing: a flush may replace it
        Damaged,     ///< read but not a dict property list: kept aside before it is replaced
        Unreadable,  ///< exists but cannot be read: never replaced
    };

    UserDefault() = default;
    /// Reads the file unless it was read already.
    void load();
    /// Moves a damaged file aside before the first write over it; false when it cannot be kept.
    bool keepDamagedFile();

    static UserDefault* mInstance;
    bool mLoaded = false;
    FileState mFileState = FileState::Usable;
    std::map<std::string, std::string> mValues;
};

}  // namespace engine
