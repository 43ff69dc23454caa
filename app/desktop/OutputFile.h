#pragma once

#include <string>

/// Writes `bytes` to the file `path`, replacing what it held; the data is written out and the
/// file closed before this returns. False with a one-line `error` naming the file and the
/// system's reason (a full disk, a folder that cannot be written) when any step fails.
bool writeOutputFile(const std::string& path, const std::string& bytes, std::string& error);

/// A file written a line at a time while the program runs: each line goes to the system at
/// once (a crash keeps every line before it). The first failing step is kept; close() reports
/// it, naming the file and the system's reason, as writeOutputFile does.
class OutputLineFile {
public:
    OutputLineFile() = default;
    ~OutputLineFile();
    OutputLineFile(const OutputLineFile&) = delete;
    OutputLineFile& operator=(const OutputLineFile&) = delete;

    /// Creates (or empties) `path`; false with `error` when it cannot.
    bool open(const std::string& path, std::string& error);
    /// Appends `line` and a line feed; after a failure nothing more is written.
    void writeLine(const std::string& line);
    /// Closes the file; false with `error` when any step since open failed.
    bool close(std::string& error);
    bool isOpen() const { return mFd >= 0; }

private:
    std::string mPath;
    int mFd = -1;
    std::string mError;
};
