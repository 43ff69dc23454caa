/*
 * Checks four kinds of data helpers against known results: a 64-bit check value, a strict base64
 * codec, gzip compression and line reading. Expected values come from outside the helpers: fixed
 * numbers and strings, the same recurrence in 128-bit arithmetic, and zlib's own inflate for the
 * compressed data. Small adapters turn std::string into bytes or a pointer with a length, so zero
 * bytes count like others.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/DataUtils.h"

namespace {

std::vector<unsigned char> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::uint64_t hashOf(const std::string& text) {
    return DataUtils::generateHash(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(DataUtilsTest, CheckValueUsesOnlyFirstByteAndLength) {
    // With b = 97: h = 97 and m = 1 * (1 ^ 97) = 96, then h = 97 + 97 * 96 = 9409 and m = 96 * (96
    // ^ 9409) = 900192, then h = 9409 + 97 * 900192 = 87328033.
    EXPECT_EQ(hashOf("abc"), 87328033u);
    EXPECT_EQ(hashOf("abc"), 0x5348521u);
    EXPECT_EQ(hashOf("aXY"), hashOf("abc"));
    EXPECT_NE(hashOf("abcd"), hashOf("abc"));
    EXPECT_NE(hashOf("bbc"), hashOf("abc"));
    EXPECT_EQ(hashOf(std::string(64, '\0')), 0u);
    EXPECT_EQ(DataUtils::generateHash(nullptr, 0), 0u);
    // One step: h = b; two steps: m = 1 ^ b, h = b + b * (1 ^ b).
    EXPECT_EQ(hashOf("\xff"), 255u);
    // The length is given because the literal holds a zero byte; the value is 7 + 7 * 6 = 49.
    EXPECT_EQ(hashOf(std::string("\x07\x00", 2)), 7u + 7u * (1u ^ 7u));
}

TEST(DataUtilsTest, CheckValueWrapsModulo2To64) {
    // Long inputs overflow the 64-bit accumulators; the result must be the wrapped value of the
    // same recurrence run in unsigned __int128 and cut to 64 bits at every step.
    const std::string text(1000, 'z');
    unsigned __int128 h = 0, m = 1;
    const unsigned __int128 mask = ~std::uint64_t{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // h is updated first, as m uses the new h. A product of two 64-bit values fits in 128
        // bits, so the mask cuts exactly what wraps.
        h = (h + 'z' * m) & mask;
        m = (m * (m ^ h)) & mask;
    }
    EXPECT_EQ(hashOf(text), static_cast<std::uint64_t>(h));
}

TEST(DataUtilsTest, Base64MatchesTheStandardVectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Lengths 1 to 6 cover every padding case. The bytes fb ff split into 62, 63 and 60, which
    // reach + and /.
    const Case cases[] = {{"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},     {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const Case& c : cases) {
        const std::string plain = c.plain;
        EXPECT_EQ(DataUtils::base64Encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()),
                  c.encoded);
        std::vector<unsigned char> decoded;
        EXPECT_TRUE(DataUtils::base64Decode(c.encoded, decoded));
        EXPECT_EQ(decoded, bytes(plain)) << c.encoded;
    }
    EXPECT_EQ(DataUtils::base64Encode(nullptr, 0), "");

    std::vector<unsigned char> every;
    for (int i = 0; i < 256; ++i) every.push_back(static_cast<unsigned char>(i));
    const std::string text = DataUtils::base64Encode(every.data(), every.size());
    // 256 bytes become 344 characters, and even at this length no line break may be put in.
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::vector<unsigned char> back;
    EXPECT_TRUE(DataUtils::base64Decode(text, back));
    EXPECT_EQ(back, every);
}

TEST(DataUtilsTest, Base64DecoderRejectsAnythingElse) {
    const char* bad[] = {"",     "Zg=",  "Zm9v\n",   "Zm9vYg==\n", " Zm9v", "Zm 9", "Z===",
                         "====", "=Zm9", "Zg==Zm9v", "Zm9v!abc",   "Zm-_",  "Zm=v"};
    for (const char* text : bad) {
        std::vector<unsigned char> out = {1, 2, 3};
        EXPECT_FALSE(DataUtils::base64Decode(text, out)) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
    std::vector<unsigned char> out;
    // The explicit length of 4 keeps the zero byte inside the text, where it must be rejected like
    // any foreign character.
    EXPECT_FALSE(DataUtils::base64Decode(std::string("Zg\0=", 4), out));
}

std::string gunzip(const std::vector<unsigned char>& data, bool* complete) {
    z_stream stream{};
    // 31 is the largest window, 15, plus 16 for gzip framing only.
    inflateInit2(&stream, 31);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    unsigned char buffer[4096];
    int result = Z_OK;
    // Ends at the stream's end or, when cut-off input allows no more progress, with an error; the
    // output so far is returned either way.
    while (result == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
    }
    *complete = result == Z_STREAM_END;
    inflateEnd(&stream);
    return out;
}

TEST(DataUtilsTest, CompressesIntoOneGzipStream) {
    std::string input;
    for (int i = 0; i < 2000; ++i) input += "coin " + std::to_string(i % 37) + "\n";
    std::vector<unsigned char> output(input.size() + 1024);
    const unsigned long written = DataUtils::compressData(reinterpret_cast<const unsigned char*>(input.data()),
                                                          input.size(), output.data(), output.size());
    ASSERT_GT(written, 18u);
    ASSERT_LT(written, input.size());
    output.resize(written);
    EXPECT_EQ(output[0], 0x1f);
    EXPECT_EQ(output[1], 0x8b);
    EXPECT_EQ(output[2], 8);
    bool complete = false;
    EXPECT_EQ(gunzip(output, &complete), input);
    EXPECT_TRUE(complete);
}

TEST(DataUtilsTest, CompressionIntoTooSmallBufferFillsItAndStaysIncomplete) {
    std::string input;
    // Runs through 251 different values before repeating, too many to squeeze into 100 bytes.
    for (int i = 0; i < 5000; ++i) input += static_cast<char>((i * 7919) % 251);
    std::vector<unsigned char> output(100);
    EXPECT_EQ(DataUtils::compressData(reinterpret_cast<const unsigned char*>(input.data()), input.size(), output.data(),
                                      output.size()),
              output.size());
    bool complete = true;
    gunzip(output, &complete);
    EXPECT_FALSE(complete);
}

TEST(DataUtilsTest, ReadsLinesUpToLineFeedOrZero) {
    const char buffer[] = "first line\n\nthird\0after zero";
    const char* cursor = buffer;
    char line[64];
    DataUtils::readLine(cursor, line);
    EXPECT_STREQ(line, "first line");
    // Ten characters and the line feed, which is passed over but not copied.
    EXPECT_EQ(cursor, buffer + 11);
    DataUtils::readLine(cursor, line);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(cursor, buffer + 12);
    DataUtils::readLine(cursor, line);
    EXPECT_STREQ(line, "third");
    EXPECT_EQ(cursor, buffer + 17);
    DataUtils::readLine(cursor, line);
    EXPECT_STREQ(line, "");
    // The cursor stays on the zero at 17, so further reads give empty lines and the text behind it
    // is never reached.
    EXPECT_EQ(cursor, buffer + 17);
}

}  // namespace
