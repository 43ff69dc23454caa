// Text helpers. Number grouping works on the magnitude as an unsigned 64-bit value, so the most
// negative number groups correctly too.
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace StringUtils {

namespace {

constexpr std::size_t kFormatBufferSize = 4096;
constexpr int kThousandsGroup = 3;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
/// The widest field a conversion of a data-file text may ask for (digits).
constexpr std::size_t kMaxWidthDigits = 3;

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '0' || c == '#';
}

unsigned long long magnitude(long long value) {
    // The cast comes before the subtraction, which then wraps modulo 2^64: -5 gives 5 and the
    // lowest value gives 2^63, where negating the signed value would overflow.
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

std::string groupDigits(long long value, const std::string& separator, int groupSize) {
    const std::string digits = std::to_string(magnitude(value));
    std::string out;
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        // `left` counts the digits still to be written, this one included. For 1234567 in threes
        // it is 6 at the 2 and 3 at the 5, giving 1,234,567. The test on i keeps 123456 from
        // starting with a separator, and groupSize is tested before the modulo to avoid dividing
        // by zero.
        if (i > 0 && groupSize > 0 && left % static_cast<std::size_t>(groupSize) == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string toString(const char* format, ...) {
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return {};
    // vsnprintf returns the length the full text would have had, even when it was cut, so the
    // length is capped at what the buffer holds before its terminator.
    return std::string(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1));
}

std::string valueWithSeparator(long long value, char separator, int groupSize) {
    return groupDigits(value, std::string(1, separator), groupSize);
}

std::string convertToString(long long value, const char* separator) {
    return groupDigits(value, separator ? separator : "", kThousandsGroup);
}

std::string timeStringFromValue(int seconds) {
    const int hours = seconds / kSecondsPerHour;
    // Whole minutes less those already counted as hours: 3725 seconds are 62 minutes, less 60,
    // which gives "01:02:05".
    const int minutes = seconds / kSecondsPerMinute - hours * kMinutesPerHour;
    return toString("%02d:%02d:%02d", hours, minutes, seconds % kSecondsPerMinute);
}

std::string escapeCharacters(const char* text) {
    std::string out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\\') {
            // At the last character this reads the terminator, which matches no escape, so a
            // trailing backslash is kept.
            const char next = p[1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                // Skips the escaped character too, so the second backslash of a pair cannot start
                // another escape.
                ++p;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string escapeCharacters(const std::string& text) {
    return escapeCharacters(text.c_str());
}

void toUpperCase(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void split(const std::string& text, std::vector<std::string>& pieces, char delimiter) {
    std::size_t start = 0;
    // When the text ends in a delimiter, start equals the size for one more pass; that piece is
    // empty and is dropped below.
    while (start <= text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Walks the pattern by hand and passes snprintf only conversions rebuilt from checked flags and
// width, so text from a data file cannot make it read arguments that were never given.
std::string formatIntegers(const std::string& pattern, std::initializer_list<int> values) {
    std::string out;
    const int* next = values.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        std::size_t end = i + 1;
        while (end < pattern.size() && isFlag(pattern[end])) ++end;
        // Leading zeros were taken as flags, so in "%05d" only the 5 counts towards the width
        // limit.
        const std::size_t widthStart = end;
        while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) ++end;
        const bool integer = end < pattern.size() && (pattern[end] == 'd' || pattern[end] == 'i');
        if (integer && next != values.end() && end - widthStart <= kMaxWidthDigits) {
            const std::string conversion = pattern.substr(i, end - i) + "d";
            // The first call only measures. The second writes into a string with one extra byte
            // for the terminator, which resize then cuts off.
            const int length = std::snprintf(nullptr, 0, conversion.c_str(), *next);
            if (length > 0) {
                std::string number(static_cast<std::size_t>(length) + 1, '\0');
                std::snprintf(number.data(), number.size(), conversion.c_str(), *next);
                number.resize(static_cast<std::size_t>(length));
                out += number;
            }
            ++next;
            i = end + 1;
            continue;
        }
        // Copies just the percent sign and uses up no value; the rest follows as plain text. "%s
        // %d" with the value 7 gives "%s 7".
        out += c;
        ++i;
    }
    return out;
}

std::string appendPathComponent(const std::string& path, const std::string& component) {
    return path + "/" + component;
}

std::string appendPathComponent(const char* path, const char* component) {
    // The explicit strings select the other overload; passing the pointers on would call this one
    // again without end.
    return appendPathComponent(std::string(path ? path : ""), std::string(component ? component : ""));
}

std::string getLastPathComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path ending in a slash gives an empty text.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace StringUtils
