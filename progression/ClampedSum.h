#pragma once

#include <algorithm>
#include <climits>

/// a + b kept within the range of int, for any two ints: counts read from the save store may be
/// anything, and an int that overflows is undefined.
inline int clampedSum(long long a, long long b) {
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
