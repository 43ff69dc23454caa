// The host's command line on arbitrary bytes: the input is split at NUL bytes into arguments
// (after the program name) and parsed. A refused command line gets a one-line error without
// control bytes. An accepted one gives options within their ranges (window 64 to 8192 pixels a
// side, the default unless --window is given, screenshots from frame 1 and not after --frames,
// --headless and --record implying --fixed-dt), and the options written back as a command line
// parse again to the same options.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/HostOptions.h"
#include "foundation/SaveManager.h"

namespace {

constexpr int kSmallestWindowSide = 64;
constexpr int kLargestWindowSide = 8192;

std::vector<std::string> argumentsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"blixo"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 0) arguments.push_back(current);
    return arguments;
}

bool parse(std::vector<std::string> arguments, HostOptions& options, std::string& error) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parseHostOptions(static_cast<int>(arguments.size()), argv.data(), options, error);
}

/// A command line that gives `o`.
std::vector<std::string> commandLineOf(const HostOptions& o) {
    std::vector<std::string> line{"blixo"};
    auto add = [&line](const char* option, const std::string& value) {
        line.emplace_back(option);
        line.push_back(value);
    };
    if (o.headless) line.emplace_back("--headless");
    if (o.fixedDt) line.emplace_back("--fixed-dt");
    if (o.help) line.emplace_back("--help");
    if (o.printSave) line.emplace_back("--print-save");
    if (o.noJava) line.emplace_back("--no-java");
    if (o.fullscreen) line.emplace_back("--fullscreen");
    if (o.frames) add("--frames", std::to_string(*o.frames));
    if (o.seed) add("--seed", std::to_string(*o.seed));
    if (!o.scriptFile.empty()) add("--script", o.scriptFile);
    if (!o.stateOut.empty()) add("--state-out", o.stateOut);
    if (!o.dataDir.empty()) add("--data-dir", o.dataDir);
    if (!o.assetsDir.empty()) add("--assets", o.assetsDir);
    if (!o.start.empty()) add("--start", o.start);
    if (!o.recordFile.empty()) add("--record", o.recordFile);
    for (const auto& [frame, file] : o.screenshots) add("--screenshot", std::to_string(frame) + ":" + file);
    if (o.windowGiven) add("--window", std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight));
    if (o.usePowerup >= 0) add("--use-powerup", std::to_string(o.usePowerup));
    add("--offer-points", std::to_string(o.offerPoints));
    return line;
}

bool same(const HostOptions& a, const HostOptions& b) {
    return a.headless == b.headless && a.fixedDt == b.fixedDt && a.help == b.help && a.printSave == b.printSave &&
           a.frames == b.frames && a.scriptFile == b.scriptFile && a.screenshots == b.screenshots &&
           a.stateOut == b.stateOut && a.dataDir == b.dataDir && a.assetsDir == b.assetsDir &&
           a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight && a.seed == b.seed &&
           a.start == b.start && a.usePowerup == b.usePowerup && a.noJava == b.noJava &&
           a.offerPoints == b.offerPoints && a.windowGiven == b.windowGiven && a.fullscreen == b.fullscreen &&
           a.recordFile == b.recordFile;
}

void checkRanges(const HostOptions& o) {
    if (o.windowWidth < kSmallestWindowSide || o.windowWidth > kLargestWindowSide ||
        o.windowHeight < kSmallestWindowSide || o.windowHeight > kLargestWindowSide)
        std::abort();
    if (o.frames && *o.frames < 0) std::abort();
    for (const auto& [frame, file] : o.screenshots)
        if (frame < 1 || file.empty() || (o.frames && frame > *o.frames)) std::abort();
    if (o.usePowerup < -1 || o.usePowerup > 1) std::abort();
    if (o.offerPoints < 0 || o.offerPoints > SaveManager::kMaxCount) std::abort();
    if ((o.headless || !o.recordFile.empty()) && !o.fixedDt) std::abort();
    if (!o.windowGiven && (o.windowWidth != HostOptions().windowWidth || o.windowHeight != HostOptions().windowHeight))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HostOptions options;
    std::string error;
    if (!parse(argumentsOf(data, size), options, error)) {
        if (error.empty()) std::abort();
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) std::abort();
        return 0;
    }
    checkRanges(options);
    HostOptions again;
    if (!parse(commandLineOf(options), again, error) || !same(options, again)) std::abort();
    return 0;
}
