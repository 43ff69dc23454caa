// The build settings as the code sees them: the generated header's literals hold exactly the
// configured characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "blixo/BuildSettings.h"
#include "blixo/BuildSettingsLiteralSample.h"

namespace {

TEST(BuildSettingsTest, ALiteralHoldsExactlyTheCharactersOfItsValue) {
    namespace sample = blixo::settings::sample;
    ASSERT_EQ(sizeof sample::kLiteral, sizeof sample::kBytes + 1);
    EXPECT_EQ(std::string(sample::kLiteral),
              std::string(reinterpret_cast<const char*>(sample::kBytes), sizeof sample::kBytes));
}

TEST(BuildSettingsTest, ThePassPhraseIsTwentyThreePrintableCharacters) {
    const char* phrase = blixo::settings::kSavePassphrase;
    EXPECT_EQ(std::strlen(phrase), 23u);
    EXPECT_TRUE(std::all_of(phrase, phrase + std::strlen(phrase), [](char c) { return c >= ' ' && c <= '~'; }));
}

}  // namespace
