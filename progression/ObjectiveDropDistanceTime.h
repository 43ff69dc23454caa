#pragma once

#include <deque>

#include "progression/ObjectiveDropDistance.h"

/// A mission to fall `target` metres within any stretch of `window` seconds of one run. Per run
/// from its creation, so it shows no progress pair. State text "%d %d %f": complete, target,
/// window.
class ObjectiveDropDistanceTime : public ObjectiveDropDistance {
public:
    /// Samples are taken at least this often apart (s).
    static constexpr float kSampleInterval = 0.1f;
    /// The longest window a saved text may hold (s); far beyond any run.
    static constexpr float kMaxWindow = 1.0e6f;

    ObjectiveDropDistanceTime();

    /// Starts the count: `target` metres within `window` seconds.
    virtual void create(float window, int target);
    using ObjectiveDropDistance::create;
    /// "OnRunStart": the samples of the run before are dropped.
    void onRunStart(engine::Ref* object) override;
    /// "OnRunEnd": nothing.
    void onRunEnd(engine::Ref* object) override;
    /// Every frame of the run: samples the run's distance and completes when the metres fallen
    /// since the oldest sample within the window reach the target.
    void update(float dt) override;

    void updateDescription() override;
    /// A window shorter than the sampling interval or longer than kMaxWindow is a damaged text.
    bool loadState(const std::string& state) override;
    std::string saveState() const override;

    float getWindow() const { return mWindow; }
    /// Samples kept now (oldest first).
    std::size_t getSampleCount() const { return mSamples.size(); }

private:
    struct Sample {
        float time;
        int distance;
    };

    std::deque<Sample> mSamples;
    float mWindow = 0.0f;
    float mElapsed = 0.0f;
};
