#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace actiontest {

/// Events of the probes of one test, in order: "name:start", "name:<t>", "name:stop".
using Log = std::vector<std::string>;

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
    InstantProbe* reverse() const override { return create(mLog, mName); }

private:
    Log* mLog = nullptr;
    std::string mName;
};

/// A node with colour and opacity (the protocol as a second base, as in sprites).
class ColorNode : public engine::Node, public engine::RGBAProtocol {
public:
    static ColorNode* create() {
        auto* node = new ColorNode();
        node->init();
        node->autorelease();
        return node;
    }
    void setColor(const engine::Color3B& color) override { mColor = color; }
    const engine::Color3B& getColor() const override { return mColor; }
    void setOpacity(std::uint8_t opacity) override { mOpacity = opacity; }
    std::uint8_t getOpacity() const override { return mOpacity; }
    void setOpacityModifyRGB(bool modify) override { mModify = modify; }
    bool isOpacityModifyRGB() const override { return mModify; }

private:
    engine::Color3B mColor;
    std::uint8_t mOpacity = 255;
    bool mModify = true;
};

}  // namespace actiontest
