#pragma once

/// The generation parameters of the tunnel walls, in metres of the wall body's frame (x = 0 is
/// the middle of the screen, y = 0 the surface) unless noted. `base()` holds the values a run
/// starts with; they never change during a run except minGap while the tunnel is open.
struct TunnelParams {
    float leftMinX;   ///< left wall: lowest x (also its open position)
    float leftMaxX;   ///< left wall: highest x
    float rightMinX;  ///< right wall: lowest x
    float rightMaxX;  ///< right wall: highest x (also its open position)
    float stepYMin;   ///< normal segment: drop range
    float stepYMax;
    float inwardTrigger;   ///< previous step moved inwards by at least this: inward rules
    float inwardStepX;     ///< inward rules: largest sideways step
    float inwardStepYMin;  ///< inward rules: drop range
    float inwardStepYMax;
    float outwardTrigger;   ///< previous step moved outwards by more than this: outward rules
    float outwardStepX;     ///< outward rules: largest sideways step
    float outwardStepYMin;  ///< outward rules: drop range
    float outwardStepYMax;
    float stepX;          ///< normal segment: largest sideways step
    float minGap;         ///< least distance between the two walls
    float coinMinDrop;    ///< coins along an inward slope: least drop
    float coinMinInward;  ///< coins along an inward slope: least inward step; fill margin
    float coinMinDepth;   ///< no coins above this depth
    float pathCoinSkip;   ///< chance (0-1) that a segment gets no path coin

    /// The parameters every run starts with.
    static constexpr TunnelParams base() {
        return {-9.375f, 6.09375f, -6.09375f, 9.375f, 1.71875f, 2.125f, 0.3125f, 0.15625f, 1.25f,  1.25f,
                0.3125f, 0.15625f, 1.25f,     1.25f,  10.0f,    2.875f, 1.0f,    1.0f,     3.125f, 0.3f};
    }
};
