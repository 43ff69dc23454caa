// The input script reader (the host's --script) on arbitrary bytes. A script it refuses gets a
// one-line error that names a line of the script and holds no control byte. A script it accepts
// gives events sorted by frame (file order within a frame), each from frame 1 on, with finite
// points, a one-byte key and a button name without spaces; written back one event a line, the
// events read again to the same events.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/InputScript.h"
#include "app/desktop/QuotedText.h"

namespace {

/// Longest error: "line N: " with the longest reason, then the quoted line (each shown byte
/// escaped in at most four, and the note of the line's length).
constexpr std::size_t kLongestError = 200 + 4 * kQuotedTextLimit;

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

/// The script line that makes `e`.
std::string lineOf(const ScriptEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            return line + "down " + number(e.x) + " " + number(e.y);
        case ScriptEvent::Kind::Move:
            return line + "move " + number(e.x) + " " + number(e.y);
        case ScriptEvent::Kind::Up:
            return line + "up " + number(e.x) + " " + number(e.y);
        case ScriptEvent::Kind::Key:
            return line + "key " + static_cast<char>(e.character);
        case ScriptEvent::Kind::KeyUp:
            return line + "keyup " + static_cast<char>(e.character);
        case ScriptEvent::Kind::Tilt:
            return line + "tilt " + number(e.x);
        case ScriptEvent::Kind::Back:
            return line + "back";
        case ScriptEvent::Kind::FocusLost:
            return line + "focus-lost";
        case ScriptEvent::Kind::Quit:
            return line + "quit";
        case ScriptEvent::Kind::Click:
            return line + "click " + e.name;
    }
    std::abort();
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void checkEvent(const ScriptEvent& e, int lineCount) {
    if (e.frame < 1 || e.line < 1 || e.line > lineCount) std::abort();
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) std::abort();
    switch (e.kind) {
        case ScriptEvent::Kind::Key:
        case ScriptEvent::Kind::KeyUp:
            if (e.character < 0 || e.character > 255 || isSpace(static_cast<char>(e.character))) std::abort();
            break;
        case ScriptEvent::Kind::Click:
            if (e.name.empty()) std::abort();
            for (char c : e.name)
                if (isSpace(c)) std::abort();
            break;
        default:
            break;
    }
}

bool sameEvent(const ScriptEvent& a, const ScriptEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.x == b.x && a.y == b.y && a.character == b.character &&
           a.name == b.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parseInputScript(text, events, error)) {
        if (error.rfind("line ", 0) != 0 || error.size() > kLongestError) std::abort();
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) std::abort();
        return 0;
    }
    int lineCount = 1;
    for (char c : text) lineCount += c == '\n';
    for (std::size_t i = 0; i < events.size(); ++i) {
        checkEvent(events[i], lineCount);
        if (i > 0 && (events[i - 1].frame > events[i].frame ||
                      (events[i - 1].frame == events[i].frame && events[i - 1].line >= events[i].line)))
            std::abort();
    }

    std::string written;
    for (const ScriptEvent& e : events) written += lineOf(e) + "\n";
    std::vector<ScriptEvent> again;
    if (!parseInputScript(written, again, error) || again.size() != events.size()) std::abort();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (!sameEvent(events[i], again[i]) || again[i].line != static_cast<int>(i) + 1) std::abort();
    return 0;
}
