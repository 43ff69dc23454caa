// The input script reader (the host's --script) on arbitrary bytes. A script it refuses gets a
// one-line error that names a line of the script and holds no control byte. A script it accepts
// gives events sorted by frame (file order within a frame), each from frame 1 on but a seed
// (frame 0, at most one), with finite points, a printable key and a button name without spaces;
// written back one event a line by the host's writer (formatScriptEvent, what --record writes),
// the events read again to the same events.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/InputScript.h"
#include "app/desktop/QuotedText.h"

namespace {

/// Longest error: "line N: " with the longest reason, then the quoted line (each shown byte
/// escaped in at most four, and the note of the line's length).
constexpr std::size_t kLongestError = 200 + 4 * kQuotedTextLimit;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void checkEvent(const ScriptEvent& e, int lineCount) {
    if (e.line < 1 || e.line > lineCount) std::abort();
    if ((e.kind == ScriptEvent::Kind::Seed) != (e.frame == 0) || e.frame < 0) std::abort();
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) std::abort();
    switch (e.kind) {
        case ScriptEvent::Kind::Key:
        case ScriptEvent::Kind::KeyUp:
            if (e.character < 0x21 || e.character > 0x7e) std::abort();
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
           a.name == b.name && a.direction == b.direction && a.seed == b.seed;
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
    int seeds = 0;
    for (const ScriptEvent& e : events) {
        const std::string line = formatScriptEvent(e);
        if (line.empty()) std::abort();
        written += line + "\n";
        seeds += e.kind == ScriptEvent::Kind::Seed;
    }
    if (seeds > 1) std::abort();
    std::vector<ScriptEvent> again;
    if (!parseInputScript(written, again, error) || again.size() != events.size()) std::abort();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (!sameEvent(events[i], again[i]) || again[i].line != static_cast<int>(i) + 1) std::abort();
    return 0;
}
