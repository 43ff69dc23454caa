/*
 * Prints printf-style messages to standard error through one shared writer, where a null tag means
 * no prefix.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

/// Longer lines are cut.
constexpr std::size_t kMaxLineLength = 4096;

void writeLine(const char* tag, const char* format, va_list args) {
    char buffer[kMaxLineLength];
    // Keeps at most 4095 characters and ends them with a null, so longer text is cut rather than
    // overrunning the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (tag)
        std::fprintf(stderr, "[%s] %s\n", tag, buffer);
    else
        std::fprintf(stderr, "%s\n", buffer);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(nullptr, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine(tag, format, args);
    va_end(args);
}

}  // namespace engine
