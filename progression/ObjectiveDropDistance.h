#pragma once

#include "progression/Objective.h"

/// A mission to fall `target` metres, counted only between a run's start and end: across runs
/// (stored keeps the metres of the runs before) or, after setOnlyPerRun(), within one run. A run
/// left from the pause screen ends without "OnRunEnd", so its metres are not added.
/// State text "%d %d %d": complete, target, stored.
class ObjectiveDropDistance : public Objective {
public:
    static constexpr const char* kRunStartNotification = "OnRunStart";
    static constexpr const char* kRunEndNotification = "OnRunEnd";

    /// A distance mission observing the run's start and end from now on.
    ObjectiveDropDistance();

    /// Starts the count: goal `target` metres, nothing stored, no run counted.
    virtual void create(int target);
    /// "OnRunStart": the run is counted (a per-run mission starts from 0).
    virtual void onRunStart(engine::Ref* object);
    /// "OnRunEnd" with the run's GameStats: its metres are stored, and the mission completes at
    /// the target; no run is counted until the next starts.
    virtual void onRunEnd(engine::Ref* object);
    /// A run given up; nothing calls it and it does nothing.
    virtual void onRunAborted();
    /// While a run is counted: completes as soon as stored plus the run's metres reach the target.
    void update(float dt) override;
    /// Makes the count per run.
    void setOnlyPerRun() { mPerRun = true; }

    void updateDescription() override;
    bool loadState(const std::string& state) override;
    std::string saveState() const override;
    /// 0 for a per-run mission, else the target and the metres counted (with the run's while one
    /// is counted).
    int getMaxCount() const override;
    int getCompleteCount() const override;

    bool isPerRun() const { return mPerRun; }
    /// True while no run is counted.
    bool isIdle() const { return mIdle; }
    int getTarget() const { return mTarget; }
    /// Metres counted outside the current run (negative while a restarted count runs).
    int getStored() const { return mStored; }

protected:
    /// Whole metres fallen in the live run, 0 without one.
    static int runDistance();
    void setStored(int stored) { mStored = stored; }

private:
    bool mPerRun = false;
    bool mIdle = true;
    int mTarget = 0;
    int mStored = 0;
};
