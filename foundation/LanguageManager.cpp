// Localized texts.
//
// File grammar, on raw bytes: from the current position, the key is everything up to the next
// colon (line feeds included: a line without a colon becomes the start of the next key), the
// text everything after that colon up to the next line feed or the end of the data. Reading
// ends when no colon follows. Nothing is trimmed, so spaces and carriage returns stay part of
// keys and texts.
#include "foundation/LanguageManager.h"

#include <cstring>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "foundation/StringUtils.h"

namespace {
constexpr const char* kFileNameFormat = "language_%s";
constexpr char kSeparator = ':';
constexpr char kLineFeed = '\n';
}  // namespace

void LanguageManager::initWithLanguage(const std::string& id) {
    setLanguageId(id);
}

void LanguageManager::setLanguageId(const std::string& id) {
    if (id == mLanguageId) return;
    mLanguageId = id;
    mTexts.clear();
    bool ok = false;
    const std::vector<unsigned char> data =
        engine::FileUtils::getInstance().getFileData(StringUtils::toString(kFileNameFormat, id.c_str()), &ok);
    if (!ok || data.empty()) return;
    parseTexts(reinterpret_cast<const char*>(data.data()), data.size(), mTexts);
}

const char* LanguageManager::getText(const char* key) {
    if (!key) return "";
    auto it = mTexts.find(key);
    if (it != mTexts.end()) return it->second.c_str();
    return mMissingKeys.insert(key).first->c_str();
}

void LanguageManager::parseTexts(const char* data, std::size_t size, Texts& texts) {
    if (!data) return;
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        const char* colon = static_cast<const char*>(std::memchr(p, kSeparator, static_cast<std::size_t>(end - p)));
        if (!colon) break;
        const char* text = colon + 1;
        const char* lineEnd =
            static_cast<const char*>(std::memchr(text, kLineFeed, static_cast<std::size_t>(end - text)));
        if (!lineEnd) {
            texts[std::string(p, colon)] = std::string(text, end);
            break;
        }
        texts[std::string(p, colon)] = std::string(text, lineEnd);
        p = lineEnd + 1;
    }
}
