/*
 * Checks how lines of key, colon and text are parsed, and how the shared LanguageManager loads and
 * looks up texts by language id. The parser tests hand parseTexts plain memory. The file tests use
 * a fixture that points the resource root at a temporary folder, where they write files named
 * language_ plus the id before selecting that id. The manager and the resource root are
 * process-wide, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "foundation/LanguageManager.h"
#include "tests/support/TestSupport.h"

namespace {

using Texts = LanguageManager::Texts;

Texts parse(const std::string& data) {
    Texts texts;
    // The size travels with the pointer, so a zero byte in the data is parsed like any other
    // character.
    LanguageManager::parseTexts(data.data(), data.size(), texts);
    return texts;
}

TEST(LanguageManagerTest, ParsesLinesOfKeyColonText) {
    struct Case {
        std::string data;
        Texts expected;
    };
    // A key runs to the first colon, even across line feeds, and its text to the next line feed or
    // the end of the data. So "orphan line\nk:v\n" gives one key, "orphan line\nk". Nothing is
    // trimmed, and a repeated key keeps its last text.
    const Case cases[] = {
        {"close:Close\n", {{"close", "Close"}}},
        {"title:Mission: catch coins\n", {{"title", "Mission: catch coins"}}},
        {"a:1\nb:2", {{"a", "1"}, {"b", "2"}}},
        {" key : text \r\n", {{" key ", " text \r"}}},
        {"orphan line\nk:v\n", {{"orphan line\nk", "v"}}},
        {"\nk:v\n", {{"\nk", "v"}}},
        {"k:v\ntrailing line without colon", {{"k", "v"}}},
        {"k:v\n\n", {{"k", "v"}}},
        {"k:first\nk:second\n", {{"k", "second"}}},
        {":no key\nempty:\n", {{"", "no key"}, {"empty", ""}}},
        {"two\nlines:x", {{"two\nlines", "x"}}},
        {"multi:Line one\\nLine two\n", {{"multi", "Line one\\nLine two"}}},
        {std::string("nul\0key:v\0x\n", 12), {{std::string("nul\0key", 7), std::string("v\0x", 3)}}},
        {"", {}},
        {"no colon anywhere\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.data), c.expected) << c.data;
}

TEST(LanguageManagerTest, ParsingAddsToExistingTexts) {
    Texts texts = {{"kept", "1"}, {"k", "old"}};
    const std::string data = "k:new\n";
    LanguageManager::parseTexts(data.data(), data.size(), texts);
    EXPECT_EQ(texts, (Texts{{"kept", "1"}, {"k", "new"}}));
    // A null pointer must be ignored even with a size of 5.
    LanguageManager::parseTexts(nullptr, 5, texts);
    EXPECT_EQ(texts.size(), 2u);
}

class LanguageManagerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops an instance with texts from an earlier test, so that each test starts without a
        // language.
        LanguageManager::release();
        mOldRoot = engine::FileUtils::getInstance().getResourceRoot();
        engine::FileUtils::getInstance().setResourceRoot(mDir.path().string());
    }
    void TearDown() override {
        LanguageManager::release();
        engine::FileUtils::getInstance().setResourceRoot(mOldRoot);
    }

    testsupport::TempDir mDir;
    std::string mOldRoot;
};

TEST_F(LanguageManagerFileTest, LoadsTheLanguageFileThroughTheSearchPaths) {
    testsupport::writeFile(mDir.file("language_en"), "close:Close\nplay:Play!\n");
    LanguageManager* texts = LanguageManager::getInstance();
    EXPECT_EQ(texts->getLanguageId(), "");
    texts->initWithLanguage("en");
    EXPECT_EQ(texts->getLanguageId(), "en");
    EXPECT_STREQ(texts->getText("close"), "Close");
    EXPECT_STREQ(texts->getText("play"), "Play!");
}

TEST_F(LanguageManagerFileTest, MissingKeyGivesTheKeyItselfAndOutlivesTheCallersCopy) {
    testsupport::writeFile(mDir.file("language_en"), "close:Close\n");
    LanguageManager* texts = LanguageManager::getInstance();
    texts->setLanguageId("en");
    const char* shown = nullptr;
    {
        std::string key = "mission_title_7";
        shown = texts->getText(key.c_str());
        // Overwrites the characters in place, so a result that still pointed into key would no
        // longer match.
        key.assign(key.size(), '#');
    }
    EXPECT_STREQ(shown, "mission_title_7");
    EXPECT_STREQ(texts->getText(nullptr), "");
}

TEST_F(LanguageManagerFileTest, SameIdDoesNotReload) {
    testsupport::writeFile(mDir.file("language_en"), "close:Close\n");
    testsupport::writeFile(mDir.file("language_de"), "close:Schliessen\n");
    LanguageManager* texts = LanguageManager::getInstance();
    texts->setLanguageId("en");
    // The changed file is the probe: "Close" must survive selecting the same id, while going to
    // "de" and back must read "Changed".
    testsupport::writeFile(mDir.file("language_en"), "close:Changed\n");
    texts->setLanguageId("en");
    EXPECT_STREQ(texts->getText("close"), "Close");
    texts->setLanguageId("de");
    EXPECT_STREQ(texts->getText("close"), "Schliessen");
    texts->setLanguageId("en");
    EXPECT_STREQ(texts->getText("close"), "Changed");
}

TEST_F(LanguageManagerFileTest, MissingOrEmptyFileShowsKeys) {
    testsupport::writeFile(mDir.file("language_en"), "close:Close\n");
    testsupport::writeFile(mDir.file("language_xx"), "");
    LanguageManager* texts = LanguageManager::getInstance();
    texts->setLanguageId("en");
    // "fr" has no file and "xx" an empty one. Loading "en" first shows that its texts are dropped,
    // not kept as a fallback.
    for (const char* id : {"fr", "xx"}) {
        texts->setLanguageId(id);
        EXPECT_EQ(texts->getLanguageId(), id);
        EXPECT_STREQ(texts->getText("close"), "close") << id;
    }
}

}  // namespace
