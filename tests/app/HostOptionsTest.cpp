#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/HostOptions.h"
#include "app/desktop/InputScript.h"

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
    ASSERT_TRUE(parse({"--headless", "--frames", "120", "--script", "s.txt", "--screenshot", "60:a.png",
                       "--screenshot", "90:b.png", "--state-out", "st.json", "--data-dir", "d", "--assets", "a",
                       "--window", "720x1280", "--seed", "-7", "--start", "run", "--use-powerup", "1"},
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
}

TEST(HostOptions, RejectsBadOptionsWithAOneLineReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--frames"},           {"--frames", "ten"},        {"--frames", "-1"},
        {"--screenshot", "x"}, {"--screenshot", "0:a.png"}, {"--screenshot", "5:"}, {"--window", "100"},
        {"--window", "10x10"}, {"--seed", "1.5"},      {"--use-powerup", "2"},     {"--start"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(InputScript, ParsesEveryEventKindSortedByFrame) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("# a comment\n"
                                 "10 down 320 480\n"
                                 "11 move 321.5 470\r\n"
                                 "\n"
                                 "12 up 322 460\n"
                                 "5 key X\n"
                                 "6 keyup x\n"
                                 "7 tilt -0.5\n"
                                 "8 back\n"
                                 "9 focus-lost\n"
                                 "20 quit\n",
                                 events, error))
        << error;
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(events[0].character, 'X');
    EXPECT_EQ(events[1].character, 'x');
    EXPECT_FLOAT_EQ(events[2].x, -0.5f);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Back);
    EXPECT_EQ(events[4].kind, ScriptEvent::Kind::FocusLost);
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(events[6].x, 321.5f);
    EXPECT_EQ(events[8].kind, ScriptEvent::Kind::Quit);
}

TEST(InputScript, NamesTheLineOfABadEvent) {
    const char* bad[] = {"x down 1 2\n", "0 down 1 2\n", "3 down 1\n", "3 jump\n", "3 key XY\n", "3 back now\n"};
    for (const char* text : bad) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("1 back\n") + text, events, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}
