/*
 * Checks the text helpers: formatting and reading numbers, grouping digits, times, backslash
 * sequences, upper case, splitting and paths. The tests share no state and can run in any order.
 * Many walk a table of inputs with the exact text or number expected, including edge cases such as
 * empty text, the smallest integers and output that is too long.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/StringUtils.h"

namespace {

TEST(StringUtilsTest, FormatsLikePrintfUpTo4095Bytes) {
    EXPECT_EQ(StringUtils::toString("Catch %d coins in %s", 50, "one run"), "Catch 50 coins in one run");
    EXPECT_EQ(StringUtils::toString("100%%"), "100%");
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    EXPECT_EQ(StringUtils::toString("%.2f", 1.005), "1.00");
    const std::string longText(5000, 'x');
    // Longer output is cut without an error: of 5000 characters the first 4095 remain.
    EXPECT_EQ(StringUtils::toString("%s", longText.c_str()), longText.substr(0, 4095));
    EXPECT_EQ(StringUtils::toString("%s", longText.substr(0, 4095).c_str()).size(), 4095u);
}

TEST(StringUtilsTest, StreamsNumbers) {
    EXPECT_EQ(StringUtils::toString<int>(-42), "-42");
    EXPECT_EQ(StringUtils::toString<int>(INT_MIN), "-2147483648");
    EXPECT_EQ(StringUtils::toString(2.5f), "2.5");
    // A stream shows six significant digits by default, so larger numbers lose digits and switch
    // to an exponent.
    EXPECT_EQ(StringUtils::toString(1234567.0), "1.23457e+06");
}

TEST(StringUtilsTest, ParsesTheNumberAtTheStart) {
    struct Case {
        const char* text;
        int integer;
        float real;
    };
    // Reading stops at the first character that doesn't fit the type, so "1e3" is 1 as an integer
    // but 1000 as a float. A sign must touch its digits, and text without a number gives 0.
    const Case cases[] = {
        {"42", 42, 42.0f}, {"  -7 apples", -7, -7.0f}, {"0.25x", 0, 0.25f}, {"12abc", 12, 12.0f}, {"abc", 0, 0.0f},
        {"", 0, 0.0f},     {"\t\n 3", 3, 3.0f},        {"+8", 8, 8.0f},     {"- 5", 0, 0.0f},     {"1e3", 1, 1000.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::parse<int>(c.text), c.integer) << c.text;
        EXPECT_FLOAT_EQ(StringUtils::parse<float>(c.text), c.real) << c.text;
    }
}

TEST(StringUtilsTest, GroupsDigits) {
    struct Case {
        long long value;
        char separator;
        int group;
        const char* expected;
    };
    // Groups are counted from the right and the sign is not a digit, so -999 gets no separator. A
    // group of 0 turns grouping off. The smallest values matter because they have no positive
    // counterpart in their own type.
    const Case cases[] = {
        {0, ',', 3, "0"},
        {999, ',', 3, "999"},
        {1000, ',', 3, "1,000"},
        {1234567, ',', 3, "1,234,567"},
        {-1000, ',', 3, "-1,000"},
        {-999, ',', 3, "-999"},
        {100000, ',', 3, "100,000"},
        {INT_MIN, ',', 3, "-2,147,483,648"},
        {LLONG_MIN, '.', 3, "-9.223.372.036.854.775.808"},
        {12345, ' ', 2, "1 23 45"},
        {123, ',', 1, "1,2,3"},
        {12345, ',', 0, "12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::valueWithSeparator(c.value, c.separator, c.group), c.expected) << c.value;

    // This separator is a string and may be longer than one character; null leaves the digits
    // ungrouped.
    EXPECT_EQ(StringUtils::convertToString(1234567, ". "), "1. 234. 567");
    EXPECT_EQ(StringUtils::convertToString(-1234, ","), "-1,234");
    EXPECT_EQ(StringUtils::convertToString(1234567, nullptr), "1234567");
    EXPECT_EQ(StringUtils::convertToString(0, ","), "0");
}

TEST(StringUtilsTest, TimeStrings) {
    struct Case {
        int seconds;
        const char* expected;
    };
    // Hours don't wrap into days and may take more than two digits: 360000 / 3600 = 100.
    const Case cases[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(StringUtils::timeStringFromValue(c.seconds), c.expected);
}

TEST(StringUtilsTest, EscapesBackslashSequences) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Pairs are taken from left to right, so an escaped backslash followed by n stays a backslash
    // and the letter n. Three backslashes and n give a backslash and a line feed. An unknown pair
    // or a single backslash at the end is kept.
    const Case cases[] = {
        {"Line one\\nLine two", "Line one\nLine two"},
        {"a\\tb", "a\tb"},
        {"a\\\\b", "a\\b"},
        {"a\\\\nb", "a\\nb"},
        {"a\\xb", "a\\xb"},
        {"a\\\\\\n", "a\\\n"},
        {"ends with\\", "ends with\\"},
        {"\\", "\\"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::escapeCharacters(c.text), c.expected) << c.text;
        EXPECT_EQ(StringUtils::escapeCharacters(std::string(c.text)), c.expected) << c.text;
    }
    EXPECT_EQ(StringUtils::escapeCharacters(static_cast<const char*>(nullptr)), "");
}

TEST(StringUtilsTest, FillsIntegersIntoADataFileTextInOrderWithoutPrintf) {
    struct Case {
        const char* pattern;
        std::vector<int> values;
        const char* text;
    };
    // Values go to %d and %i in order, and %% becomes a percent sign. Conversions such as %s and
    // %n stay as text and use up no value, so "%s%n%x %d" with 7 ends in 7. A %d without a value
    // left, or with a width like 99999, also stays as written.
    const Case cases[] = {
        {"Buy %d more to unlock", {3}, "Buy 3 more to unlock"},
        {"[%03d] %s %d %%", {7}, "[007] %s %d %"},
        {"no conversion", {7}, "no conversion"},
        {"Fall %d m within %d seconds", {15, 2}, "Fall 15 m within 2 seconds"},
        {"%s%n%x %d", {7}, "%s%n%x 7"},
        {"100%% of %d", {3}, "100% of 3"},
        {"%d and %d", {3}, "3 and %d"},
        {"[%5d] [%-3d] [%03i]", {42, 1, 7}, "[   42] [1  ] [007]"},
        {"%99999d", {1}, "%99999d"},
        {"trailing %", {1}, "trailing %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::string text;
        // A braced list has its length fixed in the source, so each count needs its own call. A
        // new case must have one to three values, because the default branch reads three.
        switch (c.values.size()) {
            case 1:
                text = StringUtils::formatIntegers(c.pattern, {c.values[0]});
                break;
            case 2:
                text = StringUtils::formatIntegers(c.pattern, {c.values[0], c.values[1]});
                break;
            default:
                text = StringUtils::formatIntegers(c.pattern, {c.values[0], c.values[1], c.values[2]});
                break;
        }
        EXPECT_EQ(text, c.text);
    }
    const std::string longText(300, 'y');
    EXPECT_EQ(StringUtils::formatIntegers(longText + "%d", {12}), longText + "12");
}

TEST(StringUtilsTest, UpperCasesOnlyAsciiLetters) {
    // The backtick and the brace are the ASCII neighbours of a and z and catch a range that is one
    // too wide. The bytes of the UTF-8 letters must stay unchanged.
    std::string text = "abc xyz {`} M\xC3\xBCnze \xC3\xA9t\xC3\xA9 7z";
    StringUtils::toUpperCase(text);
    EXPECT_EQ(text, "ABC XYZ {`} M\xC3\xBCNZE \xC3\xA9T\xC3\xA9 7Z");
}

TEST(StringUtilsTest, SplitsIntoNonEmptyPieces) {
    // Pieces are appended, so "kept" must still come first, and doubled or outer separators give
    // no empty pieces.
    std::vector<std::string> pieces = {"kept"};
    StringUtils::split("/a//b/", pieces, '/');
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a", "b"}));

    std::vector<std::string> more;
    StringUtils::split("one,two,,three", more, ',');
    EXPECT_EQ(more, (std::vector<std::string>{"one", "two", "three"}));
    std::vector<std::string> none;
    StringUtils::split(",,,", none, ',');
    StringUtils::split("", none, ',');
    EXPECT_TRUE(none.empty());
}

TEST(StringUtilsTest, PathComponents) {
    EXPECT_EQ(StringUtils::appendPathComponent(std::string("assets"), std::string("blixo.plist")),
              "assets/blixo.plist");
    // The slash is added without looking at the folder's own ending.
    EXPECT_EQ(StringUtils::appendPathComponent("assets/", "x"), "assets//x");
    EXPECT_EQ(StringUtils::appendPathComponent("", "x"), "/x");

    struct Case {
        const char* path;
        const char* last;
    };
    // The name is what follows the last slash: nothing for "a/", and the whole text if there is no
    // slash.
    const Case cases[] = {{"a/b/c.png", "c.png"}, {"c.png", "c.png"}, {"a/", ""}, {"/root", "root"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(StringUtils::getLastPathComponent(c.path), c.last) << c.path;
}

}  // namespace
