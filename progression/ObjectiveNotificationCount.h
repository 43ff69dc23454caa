#pragma once

#include <string>

#include "progression/Objective.h"

/// A mission that counts a notification ("OnHeadBump", "OnBackCrack", "OnRunStart", ...) up to
/// maxCount. Across runs by default; after setOnlyPerRun() the count starts again with every run
/// and events between the end of one run and the start of the next are ignored.
/// State text "%d %d %d": complete, maxCount, count.
class ObjectiveNotificationCount : public Objective {
public:
    static constexpr const char* kRunStartNotification = "OnRunStart";
    static constexpr const char* kRunEndNotification = "OnRunEnd";

    /// A mission counting the notification `name`, observed from now on.
    explicit ObjectiveNotificationCount(const char* name);

    /// Starts the count: goal `maxCount`, count 0, not complete.
    virtual void create(int maxCount);
    /// One event: the count grows by one, and the mission completes at maxCount. Ignored once
    /// complete and between runs of a per-run mission.
    virtual void onNotificationReceived(engine::Ref* object);
    /// "OnRunStart" of a per-run mission: a mission not yet complete counts from 0 again.
    virtual void onRunStart(engine::Ref* object);
    /// "OnRunEnd" of a per-run mission: the count is dropped until the next run starts.
    virtual void onRunEnd(engine::Ref* object);
    /// Makes the count per run (observing the run's start and end).
    void setOnlyPerRun();

    void updateDescription() override;
    bool loadState(const std::string& state) override;
    std::string saveState() const override;
    /// 0 for a per-run mission (it shows no progress pair), else maxCount and count.
    int getMaxCount() const override;
    int getCompleteCount() const override;

    bool isPerRun() const { return mPerRun; }
    bool isRunOver() const { return mRunOver; }
    /// The count as it stands (also for a per-run mission).
    int getCount() const { return mCount; }
    /// The notification counted.
    const std::string& getName() const { return mName; }

protected:
    /// False once complete and between the runs of a per-run mission.
    bool isCounting() const { return !isComplete() && !mRunOver; }
    /// Adds `amount` to the count and completes the mission at maxCount.
    void addToCount(int amount);

private:
    std::string mName;
    bool mPerRun = false;
    bool mRunOver = false;
    int mMaxCount = 0;
    int mCount = 0;
};
