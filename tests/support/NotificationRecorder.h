#pragma once

// Header only: it needs the notification centre (engine_ext/), which the engine's own tests do
// not link.

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine_ext/NotificationCenter.h"

namespace testsupport {

/// Watches notifications by name: counts them and keeps every payload in the order posted (not
/// retained, so a payload may be looked at only while its post lasts); `onPost`, when given, is
/// called with each payload during the post, for what a test must copy while it exists. Takes
/// its registrations away when it goes.
class NotificationRecorder : public engine::Ref {
public:
    using OnPost = std::function<void(engine::Ref* payload)>;

    NotificationRecorder() = default;
    /// Watches `name` from the start.
    explicit NotificationRecorder(const char* name, OnPost onPost = {}) : mOnPost(std::move(onPost)) { watch(name); }
    ~NotificationRecorder() override {
        engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
    }

    /// Watches `name` too.
    void watch(const char* name) {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callFuncOSelector(&NotificationRecorder::onNotification), name);
    }
    int count() const { return static_cast<int>(payloads.size()); }
    /// The payload of the last notification, or null before the first.
    engine::Ref* lastPayload() const { return payloads.empty() ? nullptr : payloads.back(); }

    std::vector<engine::Ref*> payloads;

private:
    void onNotification(engine::Ref* payload) {
        payloads.push_back(payload);
        if (mOnPost) mOnPost(payload);
    }

    OnPost mOnPost;
};

}  // namespace testsupport
