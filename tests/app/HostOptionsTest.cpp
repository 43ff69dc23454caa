#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/HostOptions.h"
#include "app/desktop/InputScript.h"
#include "app/desktop/QuotedText.h"

namespace {

bool parse(std::vector<std::string> args, HostOptions& options, std::string& error) {
    args.insert(args.begin(), "blixo");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

}  // namespace

TEST(HostOptions, ParsesEveryOption) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless",
                       "--frames",
                       "120",
                       "--script",
                       "s.txt",
                       "--screenshot",
                       "60:a.png",
                       "--screenshot",
                       "90:b.png",
                       "--state-out",
                       "st.json",
                       "--data-dir",
                       "d",
                       "--assets",
                       "a",
                       "--window",
                       "720x1280",
                       "--seed",
                       "-7",
                       "--start",
                       "run",
                       "--use-powerup",
                       "1",
                       "--no-java",
                       "--offer-points",
                       "250",
                       "--save-every",
                       "3",
                       "--milestones"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fixedDt) << "headless implies the fixed step";
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.screenshots.at(60), "a.png");
    EXPECT_EQ(o.screenshots.at(90), "b.png");
    EXPECT_EQ(o.stateOut, "st.json");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(*o.seed, -7);
    EXPECT_EQ(o.start, "run");
    EXPECT_EQ(o.usePowerup, 1);
    EXPECT_TRUE(o.noJava);
    EXPECT_EQ(o.offerPoints, 250);
    EXPECT_EQ(o.saveEvery, 3);
    EXPECT_TRUE(o.milestones);
    HostOptions defaults;
    EXPECT_FALSE(defaults.noJava);
    EXPECT_FALSE(defaults.milestones);
    EXPECT_EQ(defaults.offerPoints, 0);
    EXPECT_EQ(defaults.saveEvery, 0) << "no stamps unless asked for";
}

TEST(HostOptions, RejectsBadOptionsWithAOneLineReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--screenshot", "x"},
        {"--screenshot", "0:a.png"},
        {"--screenshot", "5:"},
        {"--window", "100"},
        {"--window", "10x10"},
        {"--seed", "1.5"},
        {"--use-powerup", "2"},
        {"--start"},
        {"--data-dir", ""},
        {"--script", ""},
        {"--assets", ""},
        {"--state-out", ""},
        {"--offer-points", "-1"},
        {"--offer-points", "1000000000"},
        {"--offer-points", "many"},
        {"--save-every", "0"},
        {"--save-every", "-2"},
        {"--save-every", "often"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(HostOptions, ErrorsQuoteTheArgumentOnOneLineWithControlBytesEscaped) {
    // An argument with a line feed or a terminal escape in it (found by fuzz_host_options) is
    // quoted as the script reader quotes its lines: escaped, and cut when it is long.
    const std::string escape = "\x1b]0;title\x07";
    const std::string huge(100 * 1024, 'A');
    const std::vector<std::string> bad[] = {
        {"--bogus\nline"},          {"--frames", "1\n2"},           {"--seed", escape},
        {"--window", "64x" + huge}, {"--screenshot", "1" + escape}, {"--use-powerup", "\r"},
        {"--offer-points", "\t"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_NE(error.find(quotedText(args.back())), std::string::npos) << error;
        EXPECT_LT(error.size(), 3 * kQuotedTextLimit) << error;
        for (const char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << static_cast<int>(c);
    }
}

TEST(HostOptions, AScreenshotFrameMayNotComeAfterTheLastFrame) {
    std::string error;
    HostOptions lastFrame, noLimit, late;
    EXPECT_TRUE(parse({"--frames", "10", "--screenshot", "10:a.png", "--screenshot", "1:b.png"}, lastFrame, error))
        << error;
    EXPECT_TRUE(parse({"--screenshot", "500:a.png"}, noLimit, error)) << "no --frames: the run decides " << error;
    EXPECT_FALSE(parse({"--screenshot", "11:a.png", "--frames", "10"}, late, error));
    EXPECT_NE(error.find("frame 11"), std::string::npos) << error;
}

TEST(QuotedText, EscapesControlAndNonAsciiBytesAndCutsLongTexts) {
    const std::string longText(100, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"3 jump", "'3 jump'"},
        {"", "''"},
        {"a\x1b[2Jb", "'a\\x1b[2Jb'"},
        {std::string("bell\a\x7f") + '\0' + "end", "'bell\\x07\\x7f\\x00end'"},
        {"tab\tcr\rlf\n", "'tab\\tcr\\rlf\\n'"},
        {"back\\slash", "'back\\\\slash'"},
        {"caf\xc3\xa9", "'caf\\xc3\\xa9'"},
        {std::string(kQuotedTextLimit, 'y'), "'" + std::string(kQuotedTextLimit, 'y') + "'"},
        {longText, "'" + std::string(kQuotedTextLimit, 'x') + "'... (100 bytes)"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(quotedText(text), expected);
}

TEST(InputScript, ParsesEveryEventKindSortedByFrame) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        parseInputScript("# a comment\n"
                         "10 down 320 480\n"
                         "11 move 321.5 470\r\n"
                         "\n"
                         "12 up 322 460\n"
                         "5 key X\n"
                         "6 keyup x\n"
                         "7 tilt -0.5\n"
                         "8 back\n"
                         "9 focus-lost\n"
                         "20 quit\n"
                         "15 click go_btn_play.png\n",
                         events, error))
        << error;
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(events[0].character, 'X');
    EXPECT_EQ(events[1].character, 'x');
    EXPECT_FLOAT_EQ(events[2].x, -0.5f);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Back);
    EXPECT_EQ(events[4].kind, ScriptEvent::Kind::FocusLost);
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(events[6].x, 321.5f);
    EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Click);
    EXPECT_EQ(events[8].name, "go_btn_play.png");
    EXPECT_EQ(events[8].line, 12) << "the line it came from, for the host's error";
    EXPECT_EQ(events[9].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, NamesTheLineOfABadEvent) {
    const char* bad[] = {"x down 1 2\n", "0 down 1 2\n", "3 down 1\n", "3 jump\n",
                         "3 key XY\n",   "3 back now\n", "3 click\n",  "3 click a b\n"};
    for (const char* text : bad) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("1 back\n") + text, events, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(InputScript, QuotesOnlyTheStartOfAHugeBadLineWithControlBytesEscaped) {
    const std::string hugeLine = "2 jump\x1b]0;title\x07" + std::string(10 * 1024 * 1024, 'A');
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_FALSE(parseInputScript("1 back\n" + hugeLine + "\n", events, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("'2 jump\\x1b]0;title\\x07AAA"), std::string::npos) << error;
    EXPECT_LT(error.size(), 2 * kQuotedTextLimit) << error;
    for (const char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << static_cast<int>(c);
}
