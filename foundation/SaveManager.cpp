// The save store and its stored format.
//
// Stored text S = Base64 of the block C, C = the plain block B enciphered with Blowfish (our
// conventions, pass phrase from the build settings), each 8-byte block by itself. B holds at
// offset 0 the check value (generateHash of the P bytes from offset 8; low word, then high word,
// both little-endian) and from offset 8 the text T followed by zero bytes up to P bytes, with
// P = a + 9 - ((a + 1) mod 8) for a = len(T): the smallest multiple of 8 that leaves room for at
// least two zero bytes. T is every entry in key order as key, LF, value, LF.
//
// Reading refuses the whole block when the Base64 is bad, the length is not a multiple of 8 or
// below 16, or the check value does not match; then it parses up to the first zero byte (or the
// end of the block), storing a pair at each value's line feed; a trailing key without a complete
// value line is dropped. Keys and values of any length are read as they are.
#include "foundation/SaveManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "blixo/BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "foundation/Blowfish.h"
#include "foundation/DataUtils.h"
#include "foundation/StringUtils.h"

namespace {

constexpr const char* kSavedDataKey = "SavedDataKey";
constexpr std::size_t kCheckSize = 8;
constexpr std::size_t kCipherBlock = 8;
constexpr std::size_t kMinBlockSize = 16;
constexpr char kLineFeed = '\n';
constexpr std::size_t kPassphraseLength = 23;
static_assert(sizeof blixo::settings::kSavePassphrase == kPassphraseLength + 1,
              "the configured pass phrase must reach the code as 23 characters");

/// The phrase a test set instead of the build's; empty when none.
std::string gTestPassphrase;

const char* passphrase() {
    return gTestPassphrase.empty() ? blixo::settings::kSavePassphrase : gTestPassphrase.c_str();
}

std::uint64_t loadCheck(const unsigned char* bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kCheckSize; ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

void storeCheck(std::uint64_t value, unsigned char* bytes) {
    for (std::size_t i = 0; i < kCheckSize; ++i) bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

bool hasLineFeed(const char* text) {
    return std::strchr(text, kLineFeed) != nullptr;
}

}  // namespace

void SaveManager::setPassphraseForTesting(const char* passphrase) {
    gTestPassphrase = passphrase ? passphrase : "";
}

SaveManager::~SaveManager() {
    // The store goes: whatever is pending is written now, batch or not.
    const int open = std::exchange(mOpenBatches, 0);
    synchronize();
    mOpenBatches = open;
}

SaveManager::WriteBatch::WriteBatch() {
    ++mOpenBatches;
}

SaveManager::WriteBatch::~WriteBatch() {
    if (--mOpenBatches == 0 && mInstance) mInstance->synchronize();
}

void SaveManager::init() {
    mLoaded = true;
    const std::string stored = engine::UserDefault::getInstance().getStringForKey(kSavedDataKey, "");
    if (stored.empty()) return;
    decodeBlock(stored, mEntries);
}

void SaveManager::synchronize() {
    if (!mChanged || mOpenBatches > 0) return;
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setStringForKey(kSavedDataKey, encodeBlock(mEntries));
    // A failed write stays pending, so that the next synchronize tries again.
    if (settings.flush()) mChanged = false;
}

std::string SaveManager::encodeBlock(const Entries& entries) {
    std::string text;
    for (const auto& [key, value] : entries) {
        text += key;
        text += kLineFeed;
        text += value;
        text += kLineFeed;
    }
    const std::size_t a = text.size();
    const std::size_t padded = a + 9 - ((a + 1) % kCipherBlock);
    std::vector<unsigned char> block(kCheckSize + padded, 0);
    std::memcpy(block.data() + kCheckSize, text.data(), a);
    storeCheck(DataUtils::generateHash(block.data() + kCheckSize, padded), block.data());

    Blowfish cipher;
    cipher.Set_Passwd(passphrase());
    cipher.Encrypt(block.data(), block.size());
    return DataUtils::base64Encode(block.data(), block.size());
}

bool SaveManager::decodeBlock(const std::string& text, Entries& entries) {
    std::vector<unsigned char> block;
    if (!DataUtils::base64Decode(text, block)) return false;
    if (block.size() % kCipherBlock != 0 || block.size() < kMinBlockSize) return false;

    Blowfish cipher;
    cipher.Set_Passwd(passphrase());
    cipher.Decrypt(block.data(), block.size());
    const unsigned char* body = block.data() + kCheckSize;
    const std::size_t bodySize = block.size() - kCheckSize;
    if (DataUtils::generateHash(body, bodySize) != loadCheck(block.data())) return false;

    const char* p = reinterpret_cast<const char*>(body);
    const char* end = p + bodySize;
    const char* zero = static_cast<const char*>(std::memchr(p, 0, bodySize));
    if (zero) end = zero;
    Entries loaded;
    while (p < end) {
        const char* keyEnd = static_cast<const char*>(std::memchr(p, kLineFeed, static_cast<std::size_t>(end - p)));
        if (!keyEnd) break;
        const char* value = keyEnd + 1;
        const char* valueEnd =
            static_cast<const char*>(std::memchr(value, kLineFeed, static_cast<std::size_t>(end - value)));
        if (!valueEnd) break;
        loaded[std::string(p, keyEnd)] = std::string(value, valueEnd);
        p = valueEnd + 1;
    }
    for (auto& [key, value] : loaded) entries[key] = std::move(value);
    return true;
}

const char* SaveManager::getValueForKey(const char* key, const char* defaultValue) const {
    if (!key) return defaultValue;
    auto it = mEntries.find(key);
    return it == mEntries.end() ? defaultValue : it->second.c_str();
}

bool SaveManager::getBoolForKey(const char* key, bool defaultValue) const {
    return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

int SaveManager::getIntegerForKey(const char* key, int defaultValue) const {
    const char* text = getValueForKey(key, nullptr);
    if (!text) return defaultValue;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text) return defaultValue;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float SaveManager::getFloatForKey(const char* key, float defaultValue) const {
    const char* text = getValueForKey(key, nullptr);
    if (!text) return defaultValue;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    return end == text ? defaultValue : value;
}

int SaveManager::getCountForKey(const char* key, int defaultValue) const {
    const int value = getIntegerForKey(key, defaultValue);
    const int count = std::clamp(value, 0, kMaxCount);
    if (count != value)
        engine::logTagged("SaveManager", "count \"%s\" of %d is out of range; using %d", key ? key : "", value, count);
    return count;
}

int SaveManager::addToCount(int count, int amount) {
    const long long sum = static_cast<long long>(count) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxCount));
}

void SaveManager::setValueForKey(const char* key, const char* value) {
    if (!key || !value) return;
    if (hasLineFeed(key) || hasLineFeed(value)) {
        engine::logTagged("SaveManager", "refused to store a line feed under \"%s\"", key);
        return;
    }
    mEntries[key] = value;
    mChanged = true;
}

void SaveManager::setBoolForKey(const char* key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

void SaveManager::setIntegerForKey(const char* key, int value) {
    setValueForKey(key, StringUtils::toString("%d", value).c_str());
}

void SaveManager::setFloatForKey(const char* key, float value) {
    setValueForKey(key, StringUtils::toString("%f", static_cast<double>(value)).c_str());
}

void SaveManager::getAllEntriesWith(const char* prefix, EntryList& list) const {
    const std::string start = prefix ? prefix : "";
    for (auto it = mEntries.lower_bound(start); it != mEntries.end(); ++it) {
        if (it->first.compare(0, start.size(), start) != 0) break;
        list.emplace_back(it->first, it->second);
    }
}

void SaveManager::removeKey(const char* key) {
    if (!key) return;
    if (mEntries.erase(key) > 0) mChanged = true;
}

void SaveManager::removeAllKeys() {
    mEntries.clear();
    mChanged = true;
    synchronize();
}

void SaveManager::showDebugInfo() const {
    for (const auto& [key, value] : mEntries) engine::log("%s: %s", key.c_str(), value.c_str());
}
