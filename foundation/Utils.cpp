// Random numbers on lrand48, angle distances and the millisecond clock.
//
// Every arithmetic step is written as its own statement in the precision the game's stored
// sequences were made with (float for generateFloat and the angle distances, double only where
// noted), so that no compiler may fuse a multiply and an add and change the last bit.
#include "foundation/Utils.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace Utils {

namespace {
constexpr float kRandomScale = 4.656613e-10f;  // 2^-31, exact in single precision
constexpr float kFullCircleDegrees = 360.0f;
constexpr float kHalfCircleDegrees = 180.0f;
constexpr float kFullCircleRadiansFloat = 6.2831855f;
constexpr double kHalfCircleRadians = 3.141592653589793;
constexpr double kFullCircleRadians = 6.283185307179586;
constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kMicrosecondsPerMillisecond = 1000;
}  // namespace

int generateInt(int min, int max) {
    if (max <= min) return min;
    const std::int64_t range = static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min);
    const std::int64_t r = static_cast<std::int64_t>(lrand48());
    return static_cast<int>(static_cast<std::int64_t>(min) + r % range);
}

float generateFloat(float min, float max) {
    const float r = static_cast<float>(lrand48());
    const float unit = r * kRandomScale;
    const float span = max - min;
    const float scaled = unit * span;
    return scaled + min;
}

void seedRandom(long seed) {
    srand48(seed);
}

float angleDegreesDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), kFullCircleDegrees);
    return d > kHalfCircleDegrees ? kFullCircleDegrees - d : d;
}

float angleRadiansDistance(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), kFullCircleRadiansFloat);
    const double wide = static_cast<double>(d);
    if (wide > kHalfCircleRadians) return static_cast<float>(kFullCircleRadians - wide);
    return d;
}

std::uint32_t getTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    const std::int64_t seconds = micros / (kMillisecondsPerSecond * kMicrosecondsPerMillisecond);
    const std::int64_t microsInSecond = micros % (kMillisecondsPerSecond * kMicrosecondsPerMillisecond);
    const std::int64_t millis = seconds * kMillisecondsPerSecond + microsInSecond / kMicrosecondsPerMillisecond;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(millis));
}

}  // namespace Utils
