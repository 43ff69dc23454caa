#pragma once

#include <gtest/gtest.h>

namespace testsupport {

/// Base fixture for engine tests: a clean director (no scenes, no actions, no schedules, a
/// fixed 1/60 s step) before and after each test.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs `frames` frames of the director's loop.
    void runFrames(int frames);
    /// Runs frames until `done` holds, at most `limit`; the frames it took.
    template <class Done>
    int runUntil(Done done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            runFrames(1);
            ++frames;
        }
        return frames;
    }
};

}  // namespace testsupport
