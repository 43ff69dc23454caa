#pragma once

#include <string>
#include <vector>

/// One scripted input event: a line of a script, and what the host applies each frame (the
/// window's mouse, fingers, keys and gamepads are mapped into these too, see DesktopInput).
struct ScriptEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        Key,
        KeyUp,
        Tilt,
        Back,
        FocusLost,
        Quit,
        Click,
        /// Moves the menu focus one step in `direction`.
        Focus,
        /// Activates the focused menu button.
        Activate,
        /// Pauses a run, as its pause button does.
        Pause,
        /// The seed of the random generator (`seed`), taken before start-up; frame 0.
        Seed,
    };
    enum class Direction { Up, Down, Left, Right };
    long frame = 0;
    Kind kind = Kind::Down;
    float x = 0.0f;
    float y = 0.0f;
    /// Character code of key events.
    int character = 0;
    /// The button a click taps: an image's sprite-frame name or a caption's text key.
    std::string name;
    /// Where a focus event moves the focus.
    Direction direction = Direction::Up;
    /// The seed of a seed line.
    long seed = 0;
    /// The script line the event came from (1 for the first line).
    int line = 0;
};

/// Reads a script (one event a line, see hostUsage); blank lines and lines starting with '#'
/// are skipped; a line `seed N` (no frame) gives a Seed event of frame 0, at most one. False
/// with a one-line `error` naming the line on bad input (quoting at most kQuotedTextLimit bytes
/// of it, control bytes escaped); a folder or an unreadable file is an error too. Events come
/// back sorted by frame, in file order within a frame.
bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

/// The script line of `event` (without the line feed) that parseInputScript reads back as the
/// same event: "FRAME KIND ARGUMENTS", or "seed N" for a Seed. Positions and tilts keep every
/// bit of their float value. A key whose character has no line (a space, a control or non-ASCII
/// byte) and a click of a name with a space give an empty text.
std::string formatScriptEvent(const ScriptEvent& event);
