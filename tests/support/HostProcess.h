#pragma once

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

}  // namespace testsupport
