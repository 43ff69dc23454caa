#pragma once

#include <string>
#include <vector>

/// One scripted input event.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, KeyUp, Tilt, Back, FocusLost, Quit, Click };
    long frame = 0;
    Kind kind = Kind::Down;
    float x = 0.0f;
    float y = 0.0f;
    /// Character code of key events.
    int character = 0;
    /// The button a click taps: an image's sprite-frame name or a caption's text key.
    std::string name;
    /// The script line the event came from (1 for the first line).
    int line = 0;
};

/// Reads a script (one event a line, see hostUsage); blank lines and lines starting with '#'
/// are skipped. False with a one-line `error` naming the line on bad input (quoting at most
/// kQuotedTextLimit bytes of it, control bytes escaped); a folder or an unreadable file is an
/// error too. Events come back sorted by frame, in file order within a frame.
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);
