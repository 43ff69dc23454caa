/*
 * Reads a script of timed input into a list of events ordered by frame. The file is loaded whole
 * and parsed line by line; each line must match its event form exactly, and the first that does
 * not ends the parsing with its number and text in the message. The final sort lets the host walk
 * the list once, front to back. Events are appended to the caller's list, and those before a bad
 * line stay in it.
 */
#include "app/desktop/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/desktop/QuotedText.h"

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    std::error_code ec;
    // On Linux, opening a folder for reading succeeds and only the read fails, so it is caught
    // here with a clearer message.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script '" + path + "' is a folder, not a file";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read script file '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[kReadChunk];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. Both results
    // are taken before fclose, which may change errno.
    const bool readFailed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (readFailed) {
        error = "cannot read script file '" + path + "': " + std::strerror(readError);
        return false;
    }
    if (!parseInputScript(text, events, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Scripts saved with Windows line ends leave a '\r' that getline keeps; it would otherwise
        // show up in the quoted line of an error message.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        ScriptEvent e;
        e.line = lineNumber;
        std::string kind;
        // Returns false so that a failed check can set the message and leave the parser in one
        // statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": " + quotedText(line);
            return false;
        };
        if (!(words >> e.frame) || e.frame < 1) return fail("expected a frame number (1 or more)");
        if (!(words >> kind)) return fail("expected an event");
        if (kind == "down" || kind == "move" || kind == "up") {
            e.kind = kind == "down"   ? ScriptEvent::Kind::Down
                     : kind == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
            if (!(words >> e.x >> e.y)) return fail("expected X Y in points");
        } else if (kind == "key" || kind == "keyup") {
            e.kind = kind == "key" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::KeyUp;
            std::string ch;
            // Words are split at blanks and measured in bytes, so a space or a multi-byte UTF-8
            // character cannot be given as a key.
            if (!(words >> ch) || ch.size() != 1) return fail("expected one character");
            // Where char is signed, a byte above 127 would turn negative without this cast.
            e.character = static_cast<unsigned char>(ch[0]);
        } else if (kind == "tilt") {
            e.kind = ScriptEvent::Kind::Tilt;
            if (!(words >> e.x)) return fail("expected the tilt X");
        } else if (kind == "back") {
            e.kind = ScriptEvent::Kind::Back;
        } else if (kind == "focus-lost") {
            e.kind = ScriptEvent::Kind::FocusLost;
        } else if (kind == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
        } else if (kind == "click") {
            e.kind = ScriptEvent::Kind::Click;
            if (!(words >> e.name)) return fail("expected a button's image frame or caption text key");
        } else {
            return fail("unknown event");
        }
        std::string extra;
        // Trailing words are refused, comments included: '#' works only at the start of a line, so
        // "5 back # note" is an error.
        if (words >> extra) return fail("unexpected text after the event");
        events.push_back(e);
    }
    // The sort must be stable: a "down" and an "up" on the same frame have to keep their order in
    // the file, or the touch would end before it began.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}
