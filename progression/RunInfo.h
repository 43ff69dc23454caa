#pragma once

/// What the live run tells the layers below the run controller (missions, mission kinds and
/// achievements): the run controller implements it and registers itself while it lives, so they
/// read the run without including it. Frame-loop thread only.
class RunInfo {
public:
    /// The live run, or null when none exists.
    static RunInfo* getCurrent() { return mCurrent; }

    /// Whole metres fallen so far from the start point.
    virtual int getDistance() const = 0;
    /// Seconds spent playing in this run.
    virtual float getGameTime() const = 0;
    /// True while the tutorial runs.
    virtual bool isTutorialActive() const = 0;
    /// True until the first tutorial has been passed.
    virtual bool isFirstPlay() const = 0;

    virtual ~RunInfo();

protected:
    /// Makes `run` the live run (null: none). Called by the run controller when it starts.
    static void setCurrent(RunInfo* run) { mCurrent = run; }

private:
    static RunInfo* mCurrent;
};
