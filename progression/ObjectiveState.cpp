// Readers of the saved mission texts. They stand in for sscanf, whose "%d" is undefined for a
// number out of range: std::from_chars reports that instead, needs no terminating NUL and does
// not depend on the locale. A "+" is accepted as sscanf accepts it.
#include "progression/ObjectiveState.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace ObjectiveState {

namespace {

/// Room for two integers and "%f" of the largest float with its sign and six decimals.
constexpr std::size_t kStateTextSize = 128;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Reads a text from its start on, moving past what it reads.
class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    void skipBlanks() {
        while (mAt < mText.size() && isBlank(mText[mAt])) ++mAt;
    }
    bool readInt(int& value) {
        skipBlanks();
        std::size_t start = mAt;
        if (start < mText.size() && mText[start] == '+') ++start;
        const char* begin = mText.data() + start;
        const char* end = mText.data() + mText.size();
        if (start < mText.size() && mText[start] == '-' && start != mAt) return false;  // "+-5"
        int parsed = 0;
        const std::from_chars_result result = std::from_chars(begin, end, parsed);
        if (result.ec != std::errc()) return false;
        value = parsed;
        mAt = static_cast<std::size_t>(result.ptr - mText.data());
        return true;
    }
    bool readFloat(float& value) {
        skipBlanks();
        std::size_t start = mAt;
        if (start < mText.size() && mText[start] == '+') ++start;
        if (start < mText.size() && mText[start] == '-' && start != mAt) return false;
        float parsed = 0.0f;
        const std::from_chars_result result =
            std::from_chars(mText.data() + start, mText.data() + mText.size(), parsed, std::chars_format::general);
        if (result.ec != std::errc() || !std::isfinite(parsed)) return false;
        value = parsed;
        mAt = static_cast<std::size_t>(result.ptr - mText.data());
        return true;
    }
    /// True when only white space is left.
    bool atEnd() {
        skipBlanks();
        return mAt == mText.size();
    }

private:
    std::string_view mText;
    std::size_t mAt = 0;
};

}  // namespace

bool splitSaved(std::string_view text, int& type, std::string& state) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) return false;
    Reader reader(text.substr(0, semicolon));
    int parsed = 0;
    if (!reader.readInt(parsed) || !reader.atEnd()) return false;
    type = parsed;
    state.assign(text.substr(semicolon + 1));
    return true;
}

std::string joinSaved(int type, const std::string& state) {
    return std::to_string(type) + ";" + state;
}

bool readInts(std::string_view text, int& first, int& second, int& third) {
    Reader reader(text);
    int a = 0;
    int b = 0;
    int c = 0;
    if (!reader.readInt(a) || !reader.readInt(b) || !reader.readInt(c) || !reader.atEnd()) return false;
    first = a;
    second = b;
    third = c;
    return true;
}

bool readIntsAndFloat(std::string_view text, int& first, int& second, float& number) {
    Reader reader(text);
    int a = 0;
    int b = 0;
    float f = 0.0f;
    if (!reader.readInt(a) || !reader.readInt(b) || !reader.readFloat(f) || !reader.atEnd()) return false;
    first = a;
    second = b;
    number = f;
    return true;
}

std::string writeInts(int first, int second, int third) {
    return std::to_string(first) + " " + std::to_string(second) + " " + std::to_string(third);
}

std::string writeIntsAndFloat(int first, int second, float number) {
    char text[kStateTextSize];
    std::snprintf(text, sizeof text, "%d %d %f", first, second, static_cast<double>(number));
    return text;
}

}  // namespace ObjectiveState
