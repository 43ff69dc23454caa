#pragma once

#include <map>
#include <string>

namespace engine {

/// The persistent user-settings store: string values by key, kept in "settings.plist" (an XML
/// property list dict of strings) in the writable folder.
///
/// The file is read on first use; a missing or damaged file reads as empty. `flush` writes the
/// whole store atomically (see FileUtils::writeFileAtomically).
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
    /// Writes the store to its file now; false when the write failed (the old file stays).
    bool flush();

    /// The settings file's full path.
    std::string filePath() const;

private:
    UserDefault() = default;
    /// Reads the file unless it was read already.
    void load();

    static UserDefault* mInstance;
    bool mLoaded = false;
    std::map<std::string, std::string> mValues;
};

}  // namespace engine
