/*
 * Checks the property list reader and writer through text in, value tree out and back again.
 * Literal documents, mostly wrapped in the usual XML header by a helper, go through the parser,
 * which returns an empty optional on rejection, so tests assert that a root exists before they
 * dereference it. The round-trip test writes a built tree, parses the text and compares both trees
 * with a recursive equality helper. The last test parses from disk and has to put back the
 * resource root of the shared FileUtils object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::PlistValue;
namespace plist = engine::plist;

/// Structural equality of two value trees (reals compared bit for bit, NaN equal to NaN).
bool sameTree(const PlistValue& a, const PlistValue& b) {
    // The type has to match before the contents are compared, because conversions hide
    // differences: the boolean true and the string "1" both give the text "1", so a tree that
    // changed type on the way would otherwise pass.
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
        case PlistValue::Type::Dict: {
            // With equal sizes, finding every key of a in b proves that the key sets are the same,
            // so one loop in one direction is enough.
            if (a.asDict().size() != b.asDict().size()) return false;
            for (const auto& [key, value] : a.asDict())
                if (!b.hasKey(key) || !sameTree(value, b[key])) return false;
            return true;
        }
        case PlistValue::Type::Array: {
            if (a.asArray().size() != b.asArray().size()) return false;
            for (std::size_t i = 0; i < a.asArray().size(); ++i)
                if (!sameTree(a.asArray()[i], b.asArray()[i])) return false;
            return true;
        }
        case PlistValue::Type::Real:
            // Plain == is wrong twice here: NaN never equals itself, and 0.0 == -0.0 holds
            // although the signs differ. The isnan and signbit tests cover those two cases.
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) ||
                   (a.asDouble() == b.asDouble() && std::signbit(a.asDouble()) == std::signbit(b.asDouble()));
        // The remaining types compare by their text. For integers this keeps all 64 bits, which a
        // comparison as double would not.
        default:
            return a.asString() == b.asString();
    }
}

// The body stands between line breaks, so every wrapped document also relies on the parser
// ignoring white space around the root value.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TEST(PlatformPlistTest, ReadsEveryValueTypeAndNesting) {
    std::optional<PlistValue> root = plist::parse(wrap(R"(
<dict>
    <key>frames</key>
    <dict>
        <key>coin.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{32,30}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>list</key>
    <array>
        <integer>-42</integer>
        <real>2.5</real>
        <true/>
        <string>a &amp; b &lt;c&gt;</string>
        <string><![CDATA[raw <text>]]></string>
        <array><string>inner</string></array>
        <dict/>
        <data>AAH/</data>
    </array>
    <key>space</key><string>  </string>
    <key>empty</key><string/>
</dict>)"));
    // ASSERT leaves the test here on a failed parse; the lines below dereference the optional.
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isDict());
    const PlistValue& frame = (*root)["frames"]["coin.png"];
    EXPECT_EQ(frame["frame"].asString(), "{{2,4},{32,30}}");
    EXPECT_EQ(frame["rotated"].getType(), PlistValue::Type::Bool);
    EXPECT_FALSE(frame["rotated"].asBool());

    const PlistValue::Array& list = (*root)["list"].asArray();
    // The size is asserted before the fixed indexes 0 to 7 are used.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0].getType(), PlistValue::Type::Integer);
    EXPECT_EQ(list[0].asInt(), -42);
    EXPECT_EQ(list[1].getType(), PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(list[1].asDouble(), 2.5);
    EXPECT_TRUE(list[2].asBool());
    EXPECT_EQ(list[3].asString(), "a & b <c>");
    EXPECT_EQ(list[4].asString(), "raw <text>");
    EXPECT_EQ(list[5].asArray().at(0).asString(), "inner");
    EXPECT_TRUE(list[6].isDict());
    EXPECT_TRUE(list[6].asDict().empty());
    // AAH/ holds the 6-bit values 0, 0, 7 and 63, which join to the bytes 00 01 FF. The explicit
    // length 3 is needed because the literal starts with a zero byte and would otherwise end up
    // empty.
    EXPECT_EQ(list[7].asString(), std::string("\x00\x01\xff", 3));
    // White space inside a string element is content and must be kept, unlike the white space
    // between elements.
    EXPECT_EQ((*root)["space"].asString(), "  ");
    EXPECT_EQ((*root)["empty"].asString(), "");
    // Looking up an absent key gives a null value instead of failing; hasKey is what tells absence
    // apart.
    EXPECT_TRUE((*root)["missing"].isNull());
    EXPECT_FALSE(root->hasKey("missing"));
}

TEST(PlatformPlistTest, AcceptsARootValueWithoutTheWrapper) {
    std::optional<PlistValue> root = plist::parse("<dict><key>a</key><string>b</string></dict>");
    ASSERT_TRUE(root);
    EXPECT_EQ((*root)["a"].asString(), "b");
}

TEST(PlatformPlistTest, LaterDuplicateKeyWins) {
    std::optional<PlistValue> root =
        plist::parse(wrap("<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>"));
    ASSERT_TRUE(root);
    EXPECT_EQ((*root)["a"].asString(), "2");
}

TEST(PlatformPlistTest, DamagedOrHostileInputGivesNothing) {
    const std::string full = wrap("<dict><key>a</key><array><integer>1</integer></array></dict>");
    // Each entry breaks one rule. Cutting 9 characters removes exactly "</plist>" and its line
    // break, so the root value is complete but the wrapper is left open. The 20-digit integer
    // exceeds the 64-bit range, and AAA is one character short of a base64 group of four. An array
    // with one good element and one unknown one is refused as a whole, not shortened.
    const std::string cases[] = {
        "",
        "plain text",
        "\xff\xfe<\x00p\x00",
        full.substr(0, full.size() / 2),
        full.substr(0, full.size() - 9),
        wrap(""),
        wrap("<dict><key>a</key></dict>"),
        wrap("<dict><string>value without key</string></dict>"),
        wrap("<dict><key>a</key><key>b</key><string>c</string></dict>"),
        wrap("<dict><key><string>nested</string></key><string>c</string></dict>"),
        wrap("<integer>twelve</integer>"),
        wrap("<integer>12abc</integer>"),
        wrap("<integer></integer>"),
        wrap("<integer>99999999999999999999</integer>"),
        wrap("<real>1.5.5</real>"),
        wrap("<real/>"),
        wrap("<string><dict/></string>"),
        wrap("<data>not base64!</data>"),
        wrap("<data>AAA</data>"),
        wrap("<unknown/>"),
        wrap("<array><integer>1</integer><bogus/></array>"),
        "<plist><dict><key>a</key><string>b</string></dict>",
    };
    for (const std::string& text : cases) EXPECT_FALSE(plist::parse(text)) << text;
}

TEST(PlatformPlistTest, DeepNestingIsRejectedWithoutOverflowingTheStack) {
    // Builds depth arrays around a single string, so nested(2) has the string inside two arrays.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<array>";
        text += "<string>x</string>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        return wrap(text);
    };
    std::optional<PlistValue> shallow = plist::parse(nested(100));
    ASSERT_TRUE(shallow);
    const PlistValue* v = &*shallow;
    // Steps down one array per pass. If a level were lost, asArray would give an empty array for
    // the string, and at(0) would throw instead of reading out of bounds.
    for (int i = 0; i < 100; ++i) v = &v->asArray().at(0);
    EXPECT_EQ(v->asString(), "x");
    // The parser must give up at a nesting limit somewhere between 100 and a million. Recursing
    // once per level without a limit would crash the whole test program instead of failing one
    // check.
    EXPECT_FALSE(plist::parse(nested(1000000)));

    // Dictionaries nest through their keys, so the limit has to count them as well as arrays.
    std::string dicts;
    for (int i = 0; i < 200000; ++i) dicts += "<dict><key>k</key>";
    dicts += "<string/>";
    for (int i = 0; i < 200000; ++i) dicts += "</dict>";
    EXPECT_FALSE(plist::parse(wrap(dicts)));
}

TEST(PlatformPlistTest, WrittenTreesReadBackIdentically) {
    std::string everyByte;
    // This string holds a zero byte, control characters that XML 1.0 cannot carry and bytes that
    // are not valid UTF-8, so escaping the markup characters alone could not bring it back.
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    // The values sit at the edges of number formatting: both ends of the 64-bit range, 0.1 which
    // needs enough digits to read back exactly, the smallest positive double 5e-324, negative
    // zero, infinity and NaN.
    PlistValue::Array numbers = {
        PlistValue::makeInteger(0),
        PlistValue::makeInteger(std::numeric_limits<std::int64_t>::min()),
        PlistValue::makeInteger(std::numeric_limits<std::int64_t>::max()),
        PlistValue::makeReal(0.1),
        PlistValue::makeReal(-1e300),
        PlistValue::makeReal(5e-324),
        PlistValue::makeReal(-0.0),
        PlistValue::makeReal(std::numeric_limits<double>::infinity()),
        PlistValue::makeReal(std::numeric_limits<double>::quiet_NaN()),
        PlistValue::makeBool(true),
        PlistValue::makeBool(false),
    };
    PlistValue::Dict inner = {{"k", PlistValue::makeString("v")}, {"empty", PlistValue::makeDict()}};
    // XML readers turn a raw \r or \r\n into \n, so carriage returns survive only if the writer
    // encodes them. Markup appears in a key as well as in values, and an empty key is legal.
    PlistValue::Dict dict = {
        {"every byte", PlistValue::makeString(everyByte)},
        {"markup </string> & ]]>", PlistValue::makeString("<key>&amp;\"'</key>")},
        {"line ends", PlistValue::makeString("\r\n\r\t")},
        {"spaces", PlistValue::makeString("  ")},
        {"utf8", PlistValue::makeString("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {"", PlistValue::makeString("empty key")},
        {"numbers", PlistValue::makeArray(numbers)},
        {"nested", PlistValue::makeArray({PlistValue::makeDict(inner), PlistValue::makeArray()})},
    };
    PlistValue root = PlistValue::makeDict(dict);
    std::string text = plist::write(root);
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // that the text has this prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist", 0), 0u);
    std::optional<PlistValue> back = plist::parse(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameTree(root, *back)) << text;
    // Writing the parsed tree again must give the same text, so the output may depend only on the
    // values.
    EXPECT_EQ(plist::write(*back), text);
}

TEST(PlatformPlistTest, ConversionsBetweenTypes) {
    struct Case {
        PlistValue value;
        std::string text;
        std::int64_t integer;
        double real;
    };
    // Conversions are lenient where the parser is strict: "42abc" reads as 42 here, while the same
    // kind of text in an integer element is refused. Fractions are cut towards zero (2.75 to 2,
    // -3.9 to -3), and 1e30 stops at the largest 64-bit integer instead of overflowing.
    const Case cases[] = {
        {PlistValue::makeString("42abc"), "42abc", 42, 42.0},
        {PlistValue::makeString("2.75"), "2.75", 2, 2.75},
        {PlistValue::makeString("words"), "words", 0, 0.0},
        {PlistValue::makeInteger(-7), "-7", -7, -7.0},
        {PlistValue::makeReal(-3.9), "-3.9", -3, -3.9},
        {PlistValue::makeReal(1e30), "1e+30", std::numeric_limits<std::int64_t>::max(), 1e30},
        {PlistValue::makeBool(true), "1", 1, 1.0},
        {PlistValue::makeDict(), "", 0, 0.0},
        {PlistValue(), "", 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInt(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.real) << c.text;
    }
    // Using a value as the wrong container gives an empty array or a null value, so chained
    // lookups need no type check at each step.
    EXPECT_TRUE(PlistValue::makeString("x").asArray().empty());
    EXPECT_TRUE(PlistValue::makeString("x")["key"].isNull());
}

TEST(PlatformPlistTest, ParsesFilesThroughTheSearchPaths) {
    testsupport::TempDir dir;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // FileUtils is shared by all tests in the process, so the old root is kept and put back at the
    // end. The checks in between use EXPECT because a failed ASSERT would return before the root
    // is restored.
    const std::string oldRoot = files.getResourceRoot();
    files.setResourceRoot(dir.path().string());
    testsupport::writeFile(dir.file("audio.plist"), wrap("<dict><key>Music</key><dict/></dict>"));
    std::optional<PlistValue> root = plist::parseFile("audio.plist");
    EXPECT_TRUE(root && (*root)["Music"].isDict());
    EXPECT_FALSE(plist::parseFile("missing.plist"));
    files.setResourceRoot(oldRoot);
}

}  // namespace
