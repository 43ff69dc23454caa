#pragma once

#include "progression/Objective.h"

/// A mission to end a run ("OnRunEnd" with its GameStats) with a coin count between low and high
/// (both included); low equal to high asks for an exact count. It shows no progress pair.
/// State text "%d %d %d": complete, low, high.
///
/// A run's coins are credited in twos, so its coin count is always even: an exact odd count
/// could never be met. Such a goal is raised to the even count just above it, when it is made
/// and when it is loaded, and its description says so.
class ObjectiveIntervalCount : public Objective {
public:
    static constexpr const char* kRunEndNotification = "OnRunEnd";

    /// A mission observing the run's end from now on.
    ObjectiveIntervalCount();

    /// Starts the mission: coins from `low` to `high` (an exact odd count becomes the even one
    /// above), not complete.
    virtual void create(int low, int high);
    /// "OnRunEnd": completes when the run's coin count lies within the range.
    virtual void onRunEnd(engine::Ref* object);

    void updateDescription() override;
    /// A range whose low end lies above its high end is a damaged text.
    bool loadState(const std::string& state) override;
    std::string saveState() const override;
    int getMaxCount() const override { return 0; }
    int getCompleteCount() const override { return 0; }

    int getLow() const { return mLow; }
    int getHigh() const { return mHigh; }

private:
    void setRange(int low, int high);

    int mLow = 0;
    int mHigh = 0;
};
