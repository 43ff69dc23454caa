// Base64 shared by the property lists and the save block: round trips of every tail length, and
// the texts that have no reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Base64.h"

namespace {

TEST(Base64Test, EveryTailLengthRoundTrips) {
    std::vector<unsigned char> bytes;
    for (int length = 0; length <= 7; ++length) {
        const std::string text = engine::base64Encode(bytes.data(), bytes.size());
        EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4) << length;
        std::vector<unsigned char> back = {42};
        EXPECT_TRUE(engine::base64Decode(text, back)) << text;
        EXPECT_EQ(back, bytes) << text;
        bytes.push_back(static_cast<unsigned char>(0xF0 + length));
    }
}

TEST(Base64Test, TextsWithoutAReadingGiveNothing) {
    for (const char* text : {"Zg=", "Zm9v\n", "Zm 9v", "Z===", "====", "=Zm9", "Zg==Zm9v", "Zm-_"}) {
        std::vector<unsigned char> out = {1, 2, 3};
        EXPECT_FALSE(engine::base64Decode(text, out)) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
}

}  // namespace
