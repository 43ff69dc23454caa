#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

/// The engine's text object: a reference-counted string, used as a notification payload
/// (a key's character code, a part index) and for texts that must live until the end of the
/// frame (autoreleased).
class String : public Ref {
public:
    /// An autoreleased text object holding `text`.
    static String* create(const std::string& text);
    /// An autoreleased text object holding the printf-style formatting of the arguments.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// The text, as a string and as a C string (valid while the object lives), replaced by setString.
    const std::string& getString() const { return mString; }
    const char* getCString() const { return mString.c_str(); }
    void setString(const std::string& text) { mString = text; }
    /// Length of the text in bytes.
    std::size_t length() const { return mString.size(); }

    /// The decimal integer at the start of the text (leading white space skipped), 0 if none.
    int intValue() const;
    /// The number at the start of the text, 0 if none.
    float floatValue() const;
    /// True when intValue() is not 0.
    bool boolValue() const { return intValue() != 0; }

    explicit String(std::string text = {}) : mString(std::move(text)) {}

private:
    std::string mString;
};

}  // namespace engine
