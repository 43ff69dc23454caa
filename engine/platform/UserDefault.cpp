// The user-settings store: a map of strings kept in memory and in "settings.plist".
//
// The file is read once, on the first access after start-up or purge(). Only the file itself is
// ever read: the temporary file an interrupted flush may leave beside it is ignored (and removed
// by the next flush). A file that is missing, unreadable, not a property list, or whose root is
// not a dict reads as an empty store; dict entries that are not strings are skipped. flush()
// writes the whole map through FileUtils::writeFileAtomically, so a crash during the write
// leaves the previous file intact.
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace engine {

namespace {
constexpr const char* kFileName = "settings.plist";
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
    PlistValue::Dict dict;
    for (const auto& [key, value] : mValues) dict[key] = PlistValue::makeString(value);
    std::string path = filePath();
    if (!FileUtils::getInstance().writeFileAtomically(path, plist::write(PlistValue::makeDict(std::move(dict))))) {
        logTagged("UserDefault", "settings not saved to %s", path.c_str());
        return false;
    }
    return true;
}

std::string UserDefault::filePath() const {
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

void UserDefault::load() {
    if (mLoaded) return;
    mLoaded = true;
    mValues.clear();
    bool ok = false;
    std::string data = FileUtils::getInstance().getStringFromFile(filePath(), &ok);
    if (!ok) return;
    std::optional<PlistValue> root = plist::parse(data);
    if (!root || !root->isDict()) {
        logTagged("UserDefault", "%s is damaged; starting with empty settings", filePath().c_str());
        return;
    }
    for (const auto& [key, value] : root->asDict())
        if (value.isString()) mValues[key] = value.asString();
}

}  // namespace engine
