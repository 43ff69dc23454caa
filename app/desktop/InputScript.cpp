#include "app/desktop/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script file '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parseInputScript(text.str(), events, error)) {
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        ScriptEvent e;
        std::string kind;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": '" + line + "'";
            return false;
        };
        if (!(words >> e.frame) || e.frame < 1) return fail("expected a frame number (1 or more)");
        if (!(words >> kind)) return fail("expected an event");
        if (kind == "down" || kind == "move" || kind == "up") {
            e.kind = kind == "down" ? ScriptEvent::Kind::Down : kind == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
            if (!(words >> e.x >> e.y)) return fail("expected X Y in points");
        } else if (kind == "key" || kind == "keyup") {
            e.kind = kind == "key" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::KeyUp;
            std::string ch;
            if (!(words >> ch) || ch.size() != 1) return fail("expected one character");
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
        } else {
            return fail("unknown event '" + kind + "'");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected text after the event");
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}
