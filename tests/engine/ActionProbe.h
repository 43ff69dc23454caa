/*
 * Supplies actions that leave a trace in a log, so that a test can check in which order an
 * enclosing action starts, updates and stops its parts. Both kinds append to a Log held by raw
 * pointer, so it must outlive them and their copies. Start and stop write their entry first and
 * then go on to the engine's base class, while update only records.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace actiontest {

/// Events of the probes of one test, in order: "name:start", "name:<t>", "name:stop".
using Log = std::vector<std::string>;

// %g drops trailing zeros and keeps six significant digits: 1 gives "1", 0.5 gives "0.5" and a
// third gives "0.333333".
inline std::string progressText(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(t));
    return text;
}

/// An interval action that records its start, every update with its progress, and its stop.
class Probe : public engine::ActionInterval {
public:
    static Probe* create(float duration, Log* log, std::string name) {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->mLog = log;
        probe->mName = std::move(name);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(engine::Node* target) override {
        mLog->push_back(mName + ":start");
        engine::ActionInterval::startWithTarget(target);
    }
    void update(float t) override {
        mLog->push_back(mName + ":" + progressText(t));
        updates.push_back(t);
    }
    void stop() override {
        mLog->push_back(mName + ":stop");
        engine::ActionInterval::stop();
    }
    Probe* clone() const override { return create(mDuration, mLog, mName); }
    // The apostrophe tells reversed runs apart in the shared log: "a" becomes "a'", and reversing
    // that again gives "a''".
    Probe* reverse() const override { return create(mDuration, mLog, mName + "'"); }

    std::vector<float> updates;

private:
    Log* mLog = nullptr;
    std::string mName;
};

/// An instant action that records its start, its update and its stop.
class InstantProbe : public engine::ActionInstant {
public:
    static InstantProbe* create(Log* log, std::string name) {
        auto* probe = new InstantProbe();
        probe->mLog = log;
        probe->mName = std::move(name);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(engine::Node* target) override {
        mLog->push_back(mName + ":start");
        engine::ActionInstant::startWithTarget(target);
    }
    void update(float t) override { mLog->push_back(mName + ":" + progressText(t)); }
    void stop() override {
        mLog->push_back(mName + ":stop");
        engine::ActionInstant::stop();
    }
    InstantProbe* clone() const override { return create(mLog, mName); }
    // Keeps the name, so log entries of a reversed instant probe look like those of the original.
    InstantProbe* reverse() const override { return create(mLog, mName); }

private:
    Log* mLog = nullptr;
    std::string mName;
};

}  // namespace actiontest
