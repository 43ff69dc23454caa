// The user-settings store: a map of strings kept in memory and in "settings.plist".
//
// The file is read once, on the first access after start-up or purge(). Only the file itself is
// ever read: the temporary file an interrupted flush may leave beside it is ignored (and removed
// by the next flush). A file that is missing, not a property list, or whose root is not a dict
// reads as an empty store; dict entries that are not strings are skipped. flush() writes the
// whole map through FileUtils::writeFileAtomically, so a crash during the write leaves the
// previous file intact.
//
// Only a missing file may be replaced as it is. A file that reads but does not parse is renamed
// to "<file>.damaged" (replacing an older one) by the first flush, before the new file is
// written; when that rename fails the flush fails, so the damaged bytes are never lost. A file
// that exists but cannot be read (no permission, a folder in its place, an I/O error) may still
// hold the player's settings: it is logged once at load and no flush touches it until the next
// load, while the values set stay in memory.
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace engine {

namespace {
constexpr const char* kFileName = "settings.plist";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kLogTag = "UserDefault";
}  // namespace

UserDefault* UserDefault::mInstance = nullptr;

UserDefault& UserDefault::getInstance() {
    if (!mInstance) mInstance = new UserDefault();
    return *mInstance;
}

void UserDefault::purge() {
    UserDefault& store = getInstance();
    store.mValues.clear();
    store.mLoaded = false;
    store.mFileState = FileState::Usable;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    load();
    auto it = mValues.find(key);
    return it == mValues.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    load();
    mValues[key] = value;
}

bool UserDefault::flush() {
    load();
    if (mFileState == FileState::Unreadable) return false;
    if (mFileState == FileState::Damaged && !keepDamagedFile()) return false;
    PlistValue::Dict dict;
    for (const auto& [key, value] : mValues) dict[key] = PlistValue::makeString(value);
    std::string path = filePath();
    if (!FileUtils::getInstance().writeFileAtomically(path, plist::write(PlistValue::makeDict(std::move(dict))))) {
        logTagged(kLogTag, "settings not saved to %s", path.c_str());
        return false;
    }
    return true;
}

std::string UserDefault::filePath() const {
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

std::string UserDefault::damagedFilePath() const {
    return filePath() + kDamagedSuffix;
}

bool UserDefault::keepDamagedFile() {
    const std::string path = filePath();
    const std::string aside = damagedFilePath();
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        logTagged(kLogTag, "damaged settings file kept as %s", aside.c_str());
    } else if (errno != ENOENT) {
        logTagged(kLogTag, "cannot keep the damaged %s as %s; settings not saved", path.c_str(), aside.c_str());
        return false;
    }
    mFileState = FileState::Usable;
    return true;
}

void UserDefault::load() {
    if (mLoaded) return;
    mLoaded = true;
    mValues.clear();
    mFileState = FileState::Usable;
    const std::string path = filePath();
    FileUtils::ReadStatus status = FileUtils::ReadStatus::Missing;
    std::string data = FileUtils::getInstance().getStringFromFile(path, &status);
    if (status == FileUtils::ReadStatus::Missing) return;
    if (status == FileUtils::ReadStatus::Unreadable) {
        mFileState = FileState::Unreadable;
        logTagged(kLogTag, "cannot read %s; it is left as it is, and settings are not saved until the next start",
                  path.c_str());
        return;
    }
    std::optional<PlistValue> root = plist::parse(data);
    if (!root || !root->isDict()) {
        mFileState = FileState::Damaged;
        logTagged(kLogTag, "%s is damaged; starting with empty settings", path.c_str());
        return;
    }
    for (const auto& [key, value] : root->asDict())
        if (value.isString()) mValues[key] = value.asString();
}

}  // namespace engine
