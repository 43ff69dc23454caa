#pragma once

#include <string>

/// Writes `bytes` to the file `path`, replacing what it held; the data is written out and the
/// file closed before this returns. False with a one-line `error` naming the file and the
/// system's reason (a full disk, a folder that cannot be written) when any step fails.
bool writeOutputFile(const std::string& path, const std::string& bytes, std::string& error);
