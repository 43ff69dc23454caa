#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/HostOptions.h"
#include "app/desktop/InputScript.h"
#include "app/desktop/QuotedText.h"
#include "app/desktop/WindowSettings.h"
#include "tests/support/TestSupport.h"

namespace {

// Builds an argv as main would get it, with the program name in front. The arguments are taken by
// value because argv needs writable characters, and those end with this call, so the parser must
// copy what it keeps. No null pointer closes the array; only argc bounds it.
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
                       "--fullscreen",
                       "--record",
                       "r.txt",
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
    EXPECT_TRUE(o.windowGiven);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.recordFile, "r.txt");
    EXPECT_EQ(o.saveEvery, 3);
    EXPECT_TRUE(o.milestones);
    HostOptions defaults;
    EXPECT_FALSE(defaults.noJava);
    EXPECT_FALSE(defaults.milestones);
    EXPECT_EQ(defaults.offerPoints, 0);
    EXPECT_FALSE(defaults.windowGiven);
    EXPECT_FALSE(defaults.fullscreen);
    EXPECT_EQ(defaults.saveEvery, 0) << "no stamps unless asked for";

    HostOptions recording;
    ASSERT_TRUE(parse({"--record", "r.txt"}, recording, error)) << error;
    EXPECT_TRUE(recording.fixedDt) << "a recording is made on the fixed step its replay runs on";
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
        {"--record"},
        {"--record", ""},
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
        {"--offer-points", "\t"},   {"--save-every", "-" + escape},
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
    // Each parse fills its own options, so no screenshot of one call can affect the check of the
    // next.
    HostOptions lastFrame, noLimit, late;
    EXPECT_TRUE(parse({"--frames", "10", "--screenshot", "10:a.png", "--screenshot", "1:b.png"}, lastFrame, error))
        << error;
    EXPECT_TRUE(parse({"--screenshot", "500:a.png"}, noLimit, error)) << "no --frames: the run decides " << error;
    // The screenshot comes before --frames here, so the two can only be compared once the whole
    // command line has been read.
    EXPECT_FALSE(parse({"--screenshot", "11:a.png", "--frames", "10"}, late, error));
    EXPECT_NE(error.find("frame 11"), std::string::npos) << error;
}

TEST(QuotedText, EscapesControlAndNonAsciiBytesAndCutsLongTexts) {
    const std::string longText(100, 'x');
    // The zero byte is added as a char because a plain literal would end there. A text of exactly
    // kQuotedTextLimit bytes stays whole; a longer one is cut and followed by its full length,
    // here 100.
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
                         "15 click go_btn_play.png\n"
                         "seed 42\n"
                         "21 focus left\n"
                         "22 activate\n"
                         "23 pause\n",
                         events, error))
        << error;
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Seed) << "a seed line comes first, as frame 0";
    EXPECT_EQ(events[0].seed, 42);
    events.erase(events.begin());
    EXPECT_EQ(events[10].kind, ScriptEvent::Kind::Focus);
    EXPECT_EQ(events[10].direction, ScriptEvent::Direction::Left);
    EXPECT_EQ(events[11].kind, ScriptEvent::Kind::Activate);
    EXPECT_EQ(events[12].kind, ScriptEvent::Kind::Pause);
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
    const char* bad[] = {"x down 1 2\n", "0 down 1 2\n",     "3 down 1\n",    "3 jump\n",    "3 key XY\n",
                         "3 back now\n", "3 click\n",        "3 click a b\n", "3 focus\n",   "3 focus in\n",
                         "3 pause 1\n",  "3 activate now\n", "seed\n",        "seed x\n",    "seed 1 2\n",
                         "3 seed 1\n",   "seed 1.5\n",       "3 key \xc3\n",  "3 key \x01\n"};
    for (const char* text : bad) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(std::string("1 back\n") + text, events, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(InputScript, QuotesOnlyTheStartOfAHugeBadLineWithControlBytesEscaped) {
    // The run of A is appended separately; inside the literal, \x07A would be read as one longer
    // hex escape.
    const std::string hugeLine = "2 jump\x1b]0;title\x07" + std::string(10 * 1024 * 1024, 'A');
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_FALSE(parseInputScript("1 back\n" + hugeLine + "\n", events, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("'2 jump\\x1b]0;title\\x07AAA"), std::string::npos) << error;
    EXPECT_LT(error.size(), 2 * kQuotedTextLimit) << error;
    // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
    // 0x7e).
    for (const char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "a raw byte " << static_cast<int>(c);
}

TEST(InputScript, EveryEventItWritesReadsBackAsTheSameEvent) {
    auto make = [](ScriptEvent::Kind kind, long frame) {
        ScriptEvent e;
        e.kind = kind;
        e.frame = frame;
        return e;
    };
    std::vector<ScriptEvent> written;
    for (const float x : {320.0f, 0.1f, 1.0f / 3.0f, -88.8888931f, 1e-7f, 12345.678f}) {
        for (const auto kind : {ScriptEvent::Kind::Down, ScriptEvent::Kind::Move, ScriptEvent::Kind::Up}) {
            ScriptEvent e = make(kind, 7);
            e.x = x;
            e.y = -x * 3.0f;
            written.push_back(e);
        }
        ScriptEvent tilt = make(ScriptEvent::Kind::Tilt, 8);
        tilt.x = x;
        written.push_back(tilt);
    }
    for (const int character : {int{'!'}, int{'C'}, int{'x'}, int{'#'}, int{'~'}}) {
        ScriptEvent key = make(ScriptEvent::Kind::Key, 9);
        key.character = character;
        written.push_back(key);
        key.kind = ScriptEvent::Kind::KeyUp;
        written.push_back(key);
    }
    for (const auto direction : {ScriptEvent::Direction::Up, ScriptEvent::Direction::Down, ScriptEvent::Direction::Left,
                                 ScriptEvent::Direction::Right}) {
        ScriptEvent focus = make(ScriptEvent::Kind::Focus, 10);
        focus.direction = direction;
        written.push_back(focus);
    }
    ScriptEvent click = make(ScriptEvent::Kind::Click, 11);
    click.name = "go_btn_play.png";
    written.push_back(click);
    for (const auto kind : {ScriptEvent::Kind::Back, ScriptEvent::Kind::FocusLost, ScriptEvent::Kind::Activate,
                            ScriptEvent::Kind::Pause, ScriptEvent::Kind::Quit})
        written.push_back(make(kind, 12));
    // Frames in file order (the reader sorts by frame), several events sharing one.
    for (std::size_t i = 0; i < written.size(); ++i) written[i].frame = static_cast<long>(i / 2 + 1);
    ScriptEvent seed = make(ScriptEvent::Kind::Seed, 0);
    seed.seed = -2147483648L;

    std::string text = formatScriptEvent(seed) + "\n";
    for (const ScriptEvent& e : written) {
        const std::string line = formatScriptEvent(e);
        ASSERT_FALSE(line.empty()) << static_cast<int>(e.kind);
        text += line + "\n";
    }
    std::vector<ScriptEvent> read;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, read, error)) << error << "\n" << text;
    ASSERT_EQ(read.size(), written.size() + 1);
    EXPECT_EQ(read[0].kind, ScriptEvent::Kind::Seed);
    EXPECT_EQ(read[0].seed, seed.seed);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const ScriptEvent &w = written[i], &r = read[i + 1];
        SCOPED_TRACE(formatScriptEvent(w));
        EXPECT_EQ(r.kind, w.kind);
        EXPECT_EQ(r.frame, w.frame);
        EXPECT_EQ(r.x, w.x) << "every bit of the position";
        EXPECT_EQ(r.y, w.y);
        EXPECT_EQ(r.character, w.character);
        EXPECT_EQ(r.direction, w.direction);
        EXPECT_EQ(r.name, w.name);
    }

    // What has no line: a key without a visible character, a click of a name with a space.
    for (const int character : {32, 9, 0, 127, 200}) {
        ScriptEvent key = make(ScriptEvent::Kind::Key, 1);
        key.character = character;
        EXPECT_EQ(formatScriptEvent(key), "") << character;
    }
    click.name = "two words";
    EXPECT_EQ(formatScriptEvent(click), "");
}

TEST(InputScript, OneSeedLineAtMost) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(parseInputScript("seed 1\n5 back\nseed 2\n", events, error));
    EXPECT_NE(error.find("line 3: a second seed line"), std::string::npos) << error;
}

TEST(WindowSettings, RoundTripAndDamagedFilesGiveTheDefaults) {
    const WindowSettings defaults;
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    EXPECT_FALSE(defaults.fullscreen);
    for (const WindowSettings kept :
         {WindowSettings{800, 600, true}, WindowSettings{kMinWindowSide, kMaxWindowSide, false}})
        EXPECT_EQ(parseWindowSettings(formatWindowSettings(kept)), kept);
    EXPECT_EQ(parseWindowSettings("# kept\r\nheight=700\r\nfullscreen=1\r\nwidth=400\r\nscale=2\r\n"),
              (WindowSettings{400, 700, true}))
        << "any order, CR LF, unknown keys left alone";

    const char* damaged[] = {
        "",
        "width=800\nheight=600\n",
        "width=800\nheight=600\nfullscreen=yes\n",
        "width=63\nheight=600\nfullscreen=0\n",
        "width=800\nheight=8193\nfullscreen=0\n",
        "width=800x\nheight=600\nfullscreen=0\n",
        "width=\nheight=600\nfullscreen=0\n",
        "width=99999999999999999999\nheight=600\nfullscreen=0\n",
        "width 800\nheight=600\nfullscreen=0\n",
        "\x00\xff\x01garbage",
    };
    for (const char* text : damaged) EXPECT_EQ(parseWindowSettings(text), defaults) << text;

    testsupport::TempDir tmp;
    EXPECT_EQ(readWindowSettings(tmp.file("missing.ini")), defaults);
    EXPECT_EQ(readWindowSettings(tmp.path().string()), defaults) << "a folder";
    testsupport::writeFile(tmp.file("long.ini"), formatWindowSettings({800, 600, true}) + std::string(5000, '#'));
    EXPECT_EQ(readWindowSettings(tmp.file("long.ini")), defaults);
    const WindowSettings kept{1280, 720, true};
    ASSERT_TRUE(writeWindowSettings(tmp.file("sub/window.ini"), kept));
    EXPECT_EQ(readWindowSettings(tmp.file("sub/window.ini")), kept);
}
