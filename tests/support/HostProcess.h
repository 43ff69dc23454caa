#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

/// What a run of the desktop host gave.
struct HostResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built `blixo` host with `arguments` (each passed as one argument), headless
/// environment variables set, and collects its exit code and output.
HostResult runHost(const std::vector<std::string>& arguments);
/// The same with the host binary at `hostBinary` (a copy elsewhere).
HostResult runHostAt(const std::string& hostBinary, const std::vector<std::string>& arguments);
/// Runs `program` (a path, or a name looked up in PATH) with `arguments` in the working folder
/// `workingDir` (the test's own when empty), headless environment variables set, and collects
/// its exit code (-1 when it cannot be started) and output.
HostResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir = "");
/// Runs the host with `arguments` and "--state-out" to a temporary file and returns the state it
/// wrote (a discarded value when it wrote none or a damaged one). A run that does not exit with 0
/// fails the test, naming its error output; `result`, when given, receives the run.
nlohmann::json hostState(std::vector<std::string> arguments, HostResult* result = nullptr);
/// The host's --print-save of `dataDir`: every entry as "key: value" and a line feed, in key
/// order. A failing run fails the test.
std::string printSave(const std::string& dataDir);
/// The value that `printed` (a printSave text) shows for `key`, or "(absent)".
std::string savedValue(const std::string& printed, const std::string& key);
/// Whether a network interface other than loopback is up with an address: what the desktop Java
/// side's connectivity check answers.
bool networkInterfaceUp();

}  // namespace testsupport
