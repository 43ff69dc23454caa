#pragma once

#include <cstdio>
#include <string>

/// Development (--save-every): a write counter in the save store, so that a test that kills the
/// host at any moment can tell which complete store the settings file holds.
///
/// Each stamp adds one to the counter entry, stores a pad text derived from the new count, and
/// writes the store through SaveManager::synchronize, the game's own write path. The pad makes
/// the stored block long enough for a write to take a while, and ties its bytes to the count: a
/// store in which the two disagree is not one complete write.
namespace savestamp {

/// The counter entry: the number of stamps written to this store (decimal text).
constexpr const char* kCountKey = "dev_write_count";
/// The pad entry: padFor(count).
constexpr const char* kPadKey = "dev_write_pad";
/// Bytes of the pad text (a stored value holds at most 1023).
constexpr std::size_t kPadLength = 960;

/// The pad text of `count`: its decimal text followed by ';', repeated and cut to kPadLength
/// bytes.
std::string padFor(long count);

/// Once the game has loaded its save store (SaveManager::isLoaded): stores count + 1 and its pad,
/// synchronizes, then prints "saved N" (N the new count) to `out` and flushes it. Returns false,
/// writing nothing, while the store is not loaded yet (a write then would lose the saved entries).
bool stamp(std::FILE* out);

}  // namespace savestamp
