/*
 * Checks the random numbers, angle distances and millisecond clock of Utils. The exact-value tests
 * seed Utils and a local copy of the POSIX generator alike and draw from both in step, so one
 * extra or missing draw on either side breaks every later comparison. The angle tests run tables
 * of worked cases, and the clock is bracketed by two reads of the system clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>

#include "foundation/Utils.h"

namespace {

/// The C library's 48-bit generator as POSIX defines it: X' = (0x5DEECE66D X + 0xB) mod 2^48,
/// srand48(s) sets X to (s << 16) | 0x330E, lrand48 returns the top 31 bits of the new X.
class Posix48 {
public:
    explicit Posix48(long seed) : mState(((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFu) << 16) | 0x330E) {}
    long next() {
        // Unsigned overflow drops only bits above 63, so the low 48 bits kept by the mask are
        // still exact.
        mState = (0x5DEECE66DULL * mState + 0xB) & ((1ULL << 48) - 1);
        return static_cast<long>(mState >> 17);
    }

private:
    std::uint64_t mState;
};

TEST(UtilsTest, GenerateIntFollowsTheSharedGenerator) {
    const long seeds[] = {0, 1, 20240611, -5};
    struct Range {
        int min, max;
    };
    const Range ranges[] = {{0, 10}, {3, 6}, {-50, 50}, {0, 2147483647}, {-2147483647 - 1, 2147483647}};
    for (long seed : seeds) {
        Utils::seedRandom(seed);
        Posix48 reference(seed);
        for (int i = 0; i < 200; ++i) {
            const Range& r = ranges[i % std::size(ranges)];
            // The widest range spans 4294967295, which overflows int. A draw is below 2^31, so
            // there the modulo leaves it unchanged and the results lie between -2147483648 and -1.
            const std::int64_t span = std::int64_t{r.max} - r.min;
            const std::int64_t expected = r.min + reference.next() % span;
            ASSERT_EQ(Utils::generateInt(r.min, r.max), expected) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(UtilsTest, GenerateIntStaysBelowMax) {
    Utils::seedRandom(7);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Utils::generateInt(0, 1), 0);
        seen.insert(Utils::generateInt(3, 6));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // An empty or reversed range has no value to draw, and a span of 0 would divide by zero; min
    // is expected back.
    EXPECT_EQ(Utils::generateInt(5, 5), 5);
    EXPECT_EQ(Utils::generateInt(5, 2), 5);
}

TEST(UtilsTest, GenerateFloatUsesSinglePrecisionSteps) {
    Utils::seedRandom(99);
    Posix48 reference(99);
    struct Range {
        float min, max;
    };
    const Range ranges[] = {{0.0f, 1.0f}, {-3.5f, 12.25f}, {100.0f, 101.0f}, {0.3f, 0.7f}};
    for (int i = 0; i < 400; ++i) {
        const Range& r = ranges[i % std::size(ranges)];
        // The factor is 2^-31. Volatile forces each step to be rounded to float, with no wider or
        // fused arithmetic. The largest draws round up to 2^31 and give exactly 1, which is why
        // max itself is allowed below.
        volatile float unit = static_cast<float>(reference.next()) * 0.00000000046566128730773926f;
        volatile float scaled = unit * (r.max - r.min);
        const float expected = scaled + r.min;
        const float got = Utils::generateFloat(r.min, r.max);
        ASSERT_EQ(got, expected) << "draw " << i;
        EXPECT_GE(got, r.min);
        EXPECT_LE(got, r.max);
    }
}

TEST(UtilsTest, AngleDegreesDistance) {
    struct Case {
        float a, b, expected;
    };
    const Case cases[] = {
        {350, 10, 20}, {10, 350, 20}, {-90, 90, 180},  {0, 190, 170}, {45, 45, 0},
        {0, 720, 0},   {0, 540, 180}, {-170, 170, 20}, {1000, 0, 80},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Utils::angleDegreesDistance(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(UtilsTest, AngleRadiansDistanceFoldsInDouble) {
    struct Case {
        float a, b;
        double expected;
    };
    const float pi = 3.14159274f;  // pi rounded to single precision, just above pi
    // Whole turns come off in single precision, so 6.2831855f gives exactly 0, while folding
    // subtracts from the double 2 pi: 5.5 becomes about 0.7832.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0},
        {0.0f, 3.5f, 6.283185307179586 - 3.5},
        {6.0f, 0.5f, 6.283185307179586 - 5.5},
        {0.0f, pi, 6.283185307179586 - static_cast<double>(pi)},
        {-1.0f, 1.0f, 2.0},
        {0.0f, 6.2831855f, 0.0},
        {0.0f, 7.0f, 7.0f - 6.2831855f},
    };
    for (const Case& c : cases) {
        const float got = Utils::angleRadiansDistance(c.a, c.b);
        EXPECT_EQ(got, static_cast<float>(c.expected)) << c.a << " " << c.b;
        EXPECT_LE(static_cast<double>(got), 3.141592653589793);
    }
}

TEST(UtilsTest, TicksAreWallClockMilliseconds) {
    const auto now = [] {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    };
    const std::uint32_t before = now();
    const std::uint32_t ticks = Utils::getTicks();
    const std::uint32_t after = now();
    // Unsigned differences stay right when the 32-bit count wraps between the reads: 0xFFFFFFFF,
    // 1, 2 compares 2 with 3.
    EXPECT_LE(static_cast<std::uint32_t>(ticks - before), static_cast<std::uint32_t>(after - before));
}

}  // namespace
