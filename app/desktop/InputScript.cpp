// The script syntax in one place: each event kind has one word, read by parseInputScript and
// written by formatScriptEvent, so that a recorded session reads back as the events it applied.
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
/// Significant digits that write any float so that it reads back to the same value.
constexpr int kFloatDigits = 9;
/// The characters a key line can hold: printable ASCII without the space.
constexpr int kFirstKeyCharacter = 0x21;
constexpr int kLastKeyCharacter = 0x7e;

struct KindWord {
    ScriptEvent::Kind kind;
    const char* word;
};

constexpr KindWord kKindWords[] = {
    {ScriptEvent::Kind::Down, "down"},   {ScriptEvent::Kind::Move, "move"},
    {ScriptEvent::Kind::Up, "up"},       {ScriptEvent::Kind::Key, "key"},
    {ScriptEvent::Kind::KeyUp, "keyup"}, {ScriptEvent::Kind::Tilt, "tilt"},
    {ScriptEvent::Kind::Back, "back"},   {ScriptEvent::Kind::FocusLost, "focus-lost"},
    {ScriptEvent::Kind::Quit, "quit"},   {ScriptEvent::Kind::Click, "click"},
    {ScriptEvent::Kind::Focus, "focus"}, {ScriptEvent::Kind::Activate, "activate"},
    {ScriptEvent::Kind::Pause, "pause"}, {ScriptEvent::Kind::Seed, "seed"},
};

struct DirectionWord {
    ScriptEvent::Direction direction;
    const char* word;
};

constexpr DirectionWord kDirectionWords[] = {
    {ScriptEvent::Direction::Up, "up"},
    {ScriptEvent::Direction::Down, "down"},
    {ScriptEvent::Direction::Left, "left"},
    {ScriptEvent::Direction::Right, "right"},
};

const char* kindWord(ScriptEvent::Kind kind) {
    for (const KindWord& k : kKindWords)
        if (k.kind == kind) return k.word;
    return "";
}

const char* directionWord(ScriptEvent::Direction direction) {
    for (const DirectionWord& d : kDirectionWords)
        if (d.direction == direction) return d.word;
    return "";
}

bool isKeyCharacter(int character) {
    return character >= kFirstKeyCharacter && character <= kLastKeyCharacter;
}

std::string floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", kFloatDigits, static_cast<double>(value));
    return text;
}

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
    bool seeded = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        ScriptEvent e;
        e.line = lineNumber;
        std::string kind;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": " + quotedText(line);
            return false;
        };
        if (line.compare(first, 5, "seed ") == 0 || line.compare(first, 5, "seed\t") == 0) {
            words >> kind;
            e.kind = ScriptEvent::Kind::Seed;
            if (!(words >> e.seed)) return fail("expected the seed, a whole number");
            if (seeded) return fail("a second seed line");
            seeded = true;
        } else {
            if (!(words >> e.frame) || e.frame < 1) return fail("expected a frame number (1 or more)");
            if (!(words >> kind)) return fail("expected an event");
            const auto known = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                            [&](const KindWord& k) { return kind == k.word; });
            if (known == std::end(kKindWords) || known->kind == ScriptEvent::Kind::Seed) return fail("unknown event");
            e.kind = known->kind;
            switch (e.kind) {
                case ScriptEvent::Kind::Down:
                case ScriptEvent::Kind::Move:
                case ScriptEvent::Kind::Up:
                    if (!(words >> e.x >> e.y)) return fail("expected X Y in points");
                    break;
                case ScriptEvent::Kind::Key:
                case ScriptEvent::Kind::KeyUp: {
                    std::string ch;
                    if (!(words >> ch) || ch.size() != 1 || !isKeyCharacter(static_cast<unsigned char>(ch[0])))
                        return fail("expected one printable ASCII character");
                    e.character = static_cast<unsigned char>(ch[0]);
                    break;
                }
                case ScriptEvent::Kind::Tilt:
                    if (!(words >> e.x)) return fail("expected the tilt X");
                    break;
                case ScriptEvent::Kind::Click:
                    if (!(words >> e.name)) return fail("expected a button's image frame or caption text key");
                    break;
                case ScriptEvent::Kind::Focus: {
                    std::string to;
                    words >> to;
                    const auto direction = std::find_if(std::begin(kDirectionWords), std::end(kDirectionWords),
                                                        [&](const DirectionWord& d) { return to == d.word; });
                    if (direction == std::end(kDirectionWords)) return fail("expected up, down, left or right");
                    e.direction = direction->direction;
                    break;
                }
                default:
                    break;
            }
        }
        std::string extra;
        if (words >> extra) return fail("unexpected text after the event");
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

std::string formatScriptEvent(const ScriptEvent& e) {
    if (e.kind == ScriptEvent::Kind::Seed) return std::string(kindWord(e.kind)) + " " + std::to_string(e.seed);
    std::string line = std::to_string(e.frame) + " " + kindWord(e.kind);
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
        case ScriptEvent::Kind::Move:
        case ScriptEvent::Kind::Up:
            return line + " " + floatText(e.x) + " " + floatText(e.y);
        case ScriptEvent::Kind::Key:
        case ScriptEvent::Kind::KeyUp:
            if (!isKeyCharacter(e.character)) return "";
            return line + " " + static_cast<char>(e.character);
        case ScriptEvent::Kind::Tilt:
            return line + " " + floatText(e.x);
        case ScriptEvent::Kind::Click:
            if (e.name.empty() || e.name.find_first_of(" \t\r\n") != std::string::npos) return "";
            return line + " " + e.name;
        case ScriptEvent::Kind::Focus:
            return line + " " + directionWord(e.direction);
        default:
            return line;
    }
}
