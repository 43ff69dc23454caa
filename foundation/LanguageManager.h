#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "foundation/Singleton.h"

/// The localized texts of one language, looked up by key. The texts come from the file
/// "language_<id>" found through the engine's search paths: lines of key, colon, text. A service
/// (foundation/Singleton.h): created with an empty id and no texts on first use, destroyed by
/// release(). Frame-loop thread only.
class LanguageManager : public Singleton<LanguageManager> {
public:
    using Texts = std::map<std::string, std::string>;

    /// The same as setLanguageId(id); called once at start-up.
    void initWithLanguage(const std::string& id);
    /// Loads the texts of language id; the id already in use reloads nothing.
    void setLanguageId(const std::string& id);
    /// The current language id (empty before the first setLanguageId).
    const std::string& getLanguageId() const { return mLanguageId; }
    /// The text for key, or key itself when there is none. The returned text stays valid until
    /// the language changes or the manager is released.
    const char* getText(const char* key);
    /// getText of the running service: the text for key in the language in use (the screens'
    /// captions and messages).
    static const char* text(const char* key) { return getInstance()->getText(key); }
    /// Every text of the current language by key.
    const Texts& getTexts() const { return mTexts; }

    /// Parses a language file's bytes into texts (adding, a later line replacing an earlier
    /// one): the key runs from the start of a line to the first colon, the text from there to the
    /// line feed or the end of the data; nothing is trimmed; parsing ends when no colon follows.
    static void parseTexts(const char* data, std::size_t size, Texts& texts);

private:
    friend class Singleton<LanguageManager>;
    LanguageManager() = default;
    ~LanguageManager() = default;

    std::string mLanguageId;
    Texts mTexts;
    /// Copies of the keys asked for without a text, so that the key handed back outlives the
    /// caller's buffer.
    std::set<std::string> mMissingKeys;
};
