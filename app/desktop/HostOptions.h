#pragma once

#include <map>
#include <optional>
#include <string>

/// The command line of the desktop host.
struct HostOptions {
    bool headless = false;
    bool fixedDt = false;
    bool help = false;
    bool printSave = false;
    /// Quit after this many frames; none: run until the window closes or the game ends.
    std::optional<long> frames;
    std::string scriptFile;
    /// Frame number (counted from 1) -> PNG file to write after that frame is drawn.
    std::map<long, std::string> screenshots;
    std::string stateOut;
    std::string dataDir;
    std::string assetsDir;
    int windowWidth = 540;
    int windowHeight = 960;
    /// --window was given: the remembered window is not restored (nor its size kept).
    bool windowGiven = false;
    /// Start in desktop full screen.
    bool fullscreen = false;
    /// Where every applied input event is written as a script (empty: not recorded).
    std::string recordFile;
    std::optional<long> seed;
    std::string start;
    /// Development: powerup type to use before the first run (-1: none).
    int usePowerup = -1;
    /// Run without the Java side (no JVM).
    bool noJava = false;
    /// Print the moments of start-up (StartupMilestones).
    bool milestones = false;
    /// Development: points the desktop's offer wall reports once after it was connected (0: none).
    int offerPoints = 0;
    /// Development: once the save store is loaded, stamp it every this many frames (0: never);
    /// see app/desktop/SaveStamp.h.
    long saveEvery = 0;
};

/// Parses argv; false with a one-line `error` on a bad option, an empty value, or a screenshot
/// frame after the last frame of --frames. The error quotes the offending argument as
/// quotedText does (shortened, control bytes escaped).
bool parseHostOptions(int argc, char** argv, HostOptions& options, std::string& error);

/// The text of --help.
const char* hostUsage();
