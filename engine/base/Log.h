#pragma once

namespace engine {

/// Writes one line to standard error: the printf-style formatting of the arguments, then a line
/// feed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The same with a tag in front ("[tag] ..."), for failures a developer must see.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace engine
