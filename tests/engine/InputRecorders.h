#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace inputtest {

/// Events seen by the recorders, as "name:event" lines in order.
using EventLog = std::vector<std::string>;

/// A menu item that writes its hooks into a log and runs optional extra work in them.
class RecordingItem : public engine::MenuItem {
public:
    /// An autoreleased item of `size` at `position` (anchor at its centre).
    static RecordingItem* create(EventLog* log, const std::string& name, const engine::Vec2& position,
                                 const engine::Size& size) {
        auto* item = new RecordingItem();
        item->init();
        item->mLog = log;
        item->mName = name;
        item->setPosition(position);
        item->setContentSize(size);
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItem::selected();
        mLog->push_back(mName + ":selected");
        if (onSelected) onSelected();
    }
    void unselected() override {
        MenuItem::unselected();
        mLog->push_back(mName + ":unselected");
        if (onUnselected) onUnselected();
    }
    void activate() override {
        mLog->push_back(mName + (isEnabled() ? ":activate" : ":activate-disabled"));
        MenuItem::activate();
    }

    std::function<void()> onSelected;
    std::function<void()> onUnselected;

private:
    EventLog* mLog = nullptr;
    std::string mName;
};

/// A layer that writes touch, back-key and accelerometer events into a log. It claims touches
/// when `claims` is set; `onBegan`/`onMoved`/`onEnded` run extra work in those handlers.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create(EventLog* log, const std::string& name, bool claims = true) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->mLog = log;
        layer->mName = name;
        layer->claims = claims;
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override {
        mLog->push_back(mName + ":began");
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(engine::Touch*) override {
        mLog->push_back(mName + ":moved");
        if (onMoved) onMoved();
    }
    void onTouchEnded(engine::Touch*) override {
        mLog->push_back(mName + ":ended");
        if (onEnded) onEnded();
    }
    void onTouchCancelled(engine::Touch*) override { mLog->push_back(mName + ":cancelled"); }
    void keyBackClicked() override { mLog->push_back(mName + ":back"); }
    void didAccelerate(const engine::Acceleration& a) override {
        mLog->push_back(mName + ":accel " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
                        std::to_string(a.z));
    }

    bool claims = true;
    std::function<void()> onBegan;
    std::function<void()> onMoved;
    std::function<void()> onEnded;

private:
    EventLog* mLog = nullptr;
    std::string mName;
};

}  // namespace inputtest
