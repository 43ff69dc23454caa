#pragma once

#include <cstdint>

/// Random numbers, angle distances and a millisecond clock shared by the whole game.
/// The random source is the C library's 48-bit generator (lrand48), one state for every caller.
namespace Utils {

/// An integer from min to max - 1 (max itself never): min + lrand48() mod (max - min). Gives min,
/// without drawing, when max <= min.
int generateInt(int min, int max);
/// A float from min towards max: min + (max - min) * (lrand48() * 2^-31), in single precision.
float generateFloat(float min, float max);
/// Seeds the shared generator (srand48). The game itself never seeds it; only the desktop host's
/// --seed option calls this.
void seedRandom(long seed);

/// The distance between two angles in degrees, 0..180.
float angleDegreesDistance(float a, float b);
/// The distance between two angles in radians, 0..pi.
float angleRadiansDistance(float a, float b);

/// Wall-clock milliseconds (seconds * 1000 + microseconds / 1000), wrapping at 2^32; for
/// differences only.
std::uint32_t getTicks();

}  // namespace Utils
