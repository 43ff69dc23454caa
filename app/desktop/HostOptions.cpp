#include "app/desktop/HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/desktop/QuotedText.h"
#include "app/desktop/WindowSettings.h"
#include "foundation/SaveManager.h"

namespace {

/// The most offer-wall points the development option takes: the wallet's largest count.
constexpr long kMaxOfferPoints = SaveManager::kMaxCount;

// Reads a decimal number that must fill the whole text, so "12" passes while "12a" and "" do not.
// `out` is written only on success.
bool parseLong(const char* text, long& out) {
    if (!text || !*text) return false;
    // strtol reports overflow only through errno and never clears it, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

}  // namespace

const char* hostUsage() {
    return "usage: blixo [options]\n"
           "  --headless            offscreen GL and dummy audio (implies --fixed-dt)\n"
           "  --frames N            quit after N frames\n"
           "  --fixed-dt            every frame advances exactly 1/60 s\n"
           "  --script FILE         scripted input, one event a line: FRAME down X Y, FRAME move X Y,\n"
           "                        FRAME up X Y, FRAME key CHAR, FRAME keyup CHAR, FRAME tilt X,\n"
           "                        FRAME back, FRAME focus-lost, FRAME quit, FRAME click NAME (taps\n"
           "                        the top scene's visible, enabled button whose image frame or\n"
           "                        caption text key is NAME; X Y in points, origin bottom left;\n"
           "                        frames counted from 1; events apply before the frame)\n"
           "                        FRAME focus up|down|left|right (moves the menu focus), FRAME activate\n"
           "                        (the focused button), FRAME pause (pauses a run); a line seed N\n"
           "                        seeds the random generator unless --seed is given\n"
           "  --record FILE         write every input event applied, with its frame and the seed, as a\n"
           "                        script that --script replays (implies --fixed-dt)\n"
           "  --screenshot F:FILE   write frame F (counted from 1) as a PNG; repeatable\n"
           "  --state-out FILE      write the game's state as JSON at exit\n"
           "  --data-dir DIR        folder of settings.plist (default $XDG_DATA_HOME/blixo)\n"
           "  --assets DIR          the built assets (default: assets beside the binary, else\n"
           "                        ../share/blixo/assets from the binary's real path)\n"
           "  --window WxH          window size in pixels (default 540x960, or as the window was left)\n"
           "  --fullscreen          desktop full screen (F11 switches)\n"
           "  --seed N              seed the random generator\n"
           "  --start NAME          start in a named scene (showcase, run) instead of the start-up screen\n"
           "  --use-powerup 0|1     development: use a head start (0) or a magnet (1) before the run\n"
           "  --no-java             run without the Java side (score service, offer wall, web pages)\n"
           "  --offer-points N      development: the offer wall reports N earned points after start-up\n"
           "  --save-every N        development: every N frames once the save store is loaded, add one\n"
           "                        to its write counter and write it (prints 'saved COUNT')\n"
           "  --print-save          print the save store as key: value lines and exit\n"
           "  --milestones          print the moments of start-up (ms): GL context, first frame, main menu, last "
           "frame\n"
           "  --help                this text\n";
}

bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char** out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            if (!*argv[i + 1]) {
                error = "option " + arg + " needs a value, not an empty text";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fixed-dt") {
            o.fixedDt = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--print-save") {
            o.printSave = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, n) || n < 0) {
                error = std::string("--frames needs a whole number of frames, not ") + quotedText(v);
                return false;
            }
            o.frames = n;
        } else if (arg == "--script") {
            if (!value(&v)) return false;
            o.scriptFile = v;
        } else if (arg == "--screenshot") {
            if (!value(&v)) return false;
            const char* colon = std::strchr(v, ':');
            long frame = 0;
            if (!colon || !parseLong(std::string(v, colon).c_str(), frame) || frame < 1 || !colon[1]) {
                error = std::string("--screenshot needs FRAME:FILE.png with FRAME >= 1, not ") + quotedText(v);
                return false;
            }
            o.screenshots[frame] = colon + 1;
        } else if (arg == "--state-out") {
            if (!value(&v)) return false;
            o.stateOut = v;
        } else if (arg == "--data-dir") {
            if (!value(&v)) return false;
            o.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(&v)) return false;
            o.assetsDir = v;
        } else if (arg == "--window") {
            if (!value(&v)) return false;
            const char* x = std::strchr(v, 'x');
            long w = 0, h = 0;
            if (!x || !parseLong(std::string(v, x).c_str(), w) || !parseLong(x + 1, h) || w < kMinWindowSide ||
                h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
                error = "--window needs WIDTHxHEIGHT in pixels (" + std::to_string(kMinWindowSide) + " to " +
                        std::to_string(kMaxWindowSide) + "), not " + quotedText(v);
                return false;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
            o.windowGiven = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--record") {
            if (!value(&v)) return false;
            o.recordFile = v;
        } else if (arg == "--seed") {
            long seed = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, seed)) {
                error = std::string("--seed needs a whole number, not ") + quotedText(v);
                return false;
            }
            o.seed = seed;
        } else if (arg == "--start") {
            if (!value(&v)) return false;
            o.start = v;
        } else if (arg == "--use-powerup") {
            long type = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, type) || type < 0 || type > 1) {
                error = std::string("--use-powerup needs 0 (head start) or 1 (magnet), not ") + quotedText(v);
                return false;
            }
            o.usePowerup = static_cast<int>(type);
        } else if (arg == "--no-java") {
            o.noJava = true;
        } else if (arg == "--milestones") {
            o.milestones = true;
        } else if (arg == "--offer-points") {
            long points = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, points) || points < 0 || points > kMaxOfferPoints) {
                error = std::string("--offer-points needs a whole number of points from 0 to ") +
                        std::to_string(kMaxOfferPoints) + ", not " + quotedText(v);
                return false;
            }
            o.offerPoints = static_cast<int>(points);
        } else if (arg == "--save-every") {
            long frames = 0;
            if (!value(&v)) return false;
            if (!parseLong(v, frames) || frames < 1) {
                error = std::string("--save-every needs a whole number of frames from 1, not ") + quotedText(v);
                return false;
            }
            o.saveEvery = frames;
        } else {
            error = "unknown option " + quotedText(arg);
            return false;
        }
    }
    if (o.frames && !o.screenshots.empty() && o.screenshots.rbegin()->first > *o.frames) {
        error = "--screenshot of frame " + std::to_string(o.screenshots.rbegin()->first) +
                " comes after the last frame (--frames " + std::to_string(*o.frames) + ")";
        return false;
    }
    // A recording replays exactly only on the time step it was made with.
    if (o.headless || !o.recordFile.empty()) o.fixedDt = true;
    return true;
}
