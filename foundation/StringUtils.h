#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

/// Text helpers: printf-style and stream formatting, number grouping, escapes, paths, parsing.
/// Texts are byte strings; every function returns a new string unless it says otherwise.
namespace StringUtils {

/// printf-style formatting of the arguments; the result holds at most 4095 bytes (longer output
/// is cut off).
std::string toString(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The decimal text of a number, as a standard output string stream writes it.
template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
std::string toString(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

/// The number at the start of text as a standard input string stream reads it (leading white
/// space skipped); 0 when the text does not begin with a number.
template <typename T>
T parse(const std::string& text) {
    std::istringstream in(text);
    T value{};
    in >> value;
    return value;
}

/// The decimal digits of |value| with `separator` between groups of `groupSize` digits counted
/// from the right, "-" in front of a negative value: (1234567, ',', 3) gives "1,234,567".
/// A groupSize below 1 gives the digits without separators.
std::string valueWithSeparator(long long value, char separator, int groupSize);
/// The same grouping in threes with a separator text of any length (null or empty for none).
std::string convertToString(long long value, const char* separator);
/// "hh:mm:ss" of a number of seconds; hours are not limited to two digits.
std::string timeStringFromValue(int seconds);

/// Turns backslash-n into a line feed, backslash-t into a tab and a double backslash into one;
/// any other backslash stays. A null text gives an empty one.
std::string escapeCharacters(const char* text);
std::string escapeCharacters(const std::string& text);
/// `pattern` (a text from a data file, never handed to printf) with each %d or %i (flags and a
/// width of up to three digits allowed) filled with the next of `values`; "%%" gives "%"; every
/// other conversion, and a %d beyond the values given, stays as written. No length limit.
std::string formatIntegers(const std::string& pattern, std::initializer_list<int> values);
/// Changes the ASCII letters a-z of text to A-Z in place; every other byte stays.
void toUpperCase(std::string& text);

/// Appends to `pieces` (not cleared first) every non-empty piece of text between delimiters.
void split(const std::string& text, std::vector<std::string>& pieces, char delimiter);
/// path + "/" + component, with no check for an existing slash.
std::string appendPathComponent(const std::string& path, const std::string& component);
std::string appendPathComponent(const char* path, const char* component);
/// The part after the last "/", or the whole path when it has none.
std::string getLastPathComponent(const std::string& path);

}  // namespace StringUtils
