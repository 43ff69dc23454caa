#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

/// The process-wide bus of named notifications.
///
/// Observers are held per name in registration order and are not retained: every observer
/// removes its registrations (null function, null name) before it dies. An observer may be
/// added or removed while a notification is being delivered: additions to the list being walked
/// are called in the same delivery; removals are recorded and carried out when the outermost
/// delivery ends, and a registration removed during a delivery is not called any more in it.
/// Notifications from outside the frame loop are queued and delivered at the start of the next
/// frame, before the scheduled updates. Everything but the queue belongs to the frame-loop
/// thread (the one that created the centre). Other threads may queue while the centre exists,
/// without a payload or handing one over (queueNotificationFromAnyThread): engine objects count
/// their references without atomics, so no object may be shared between threads.
class NotificationCenter {
public:
    /// One registration.
    struct CallbackInfo {
        Ref* observer;
        SEL_CallFuncO function;
        bool removed;
    };
    /// One queued notification; the queue holds one reference to the payload.
    struct CallbackQueueInfo {
        std::string name;
        Ref* payload;
    };
    /// One removal recorded during a delivery; an empty name stands for all names.
    struct CallbackRemoveInfo {
        Ref* observer;
        SEL_CallFuncO function;
        std::string name;
    };

    /// The centre, created on first use, on the frame-loop thread (start-up creates it before any
    /// other thread may queue); it then delivers its queue at every frame start.
    static NotificationCenter* sharedNotificationCenter();
    /// Destroys the centre (queued payloads are released undelivered).
    static void purgeNotificationCenter();

    /// Registers `function` of `observer` for `name`; nothing happens when that exact
    /// registration exists.
    void addObserver(Ref* observer, SEL_CallFuncO function, const char* name);
    /// Removes the observer's registrations with `function` (null: any function) for `name`
    /// (null: every name). During a delivery the removal takes effect when the outermost
    /// delivery ends.
    void removeObserver(Ref* observer, SEL_CallFuncO function, const char* name);
    /// Calls every registered function for `name` at once, in registration order.
    void postNotification(const char* name, Ref* payload = nullptr);
    /// Appends to the queue, retaining the payload. With a payload, frame-loop thread only;
    /// without one, safe from any thread.
    void queueNotification(const char* name, Ref* payload = nullptr);
    /// Appends to the queue from any thread, taking over `payload` (may be null): an object the
    /// caller made with `new` (for example `std::make_unique<String>(text)`) and never retained,
    /// autoreleased or showed to another thread. Its one reference is the queue's; the frame
    /// loop releases it after delivery.
    void queueNotificationFromAnyThread(const char* name, std::unique_ptr<Ref> payload = nullptr);
    /// Delivers every queued notification, oldest first, releasing each payload afterwards;
    /// notifications queued meanwhile are delivered in the same call.
    void dispatchQueue();
    /// True when that exact registration exists.
    bool isRegistered(const Ref* observer, SEL_CallFuncO function, const char* name) const;
    /// The registrations in force (those removed during a delivery no longer count).
    std::size_t getRegistrationCount() const;
    /// True while no delivery is under way.
    bool isIdle() const { return mIdle; }

private:
    NotificationCenter();
    ~NotificationCenter();
    void applyRemoval(const CallbackRemoveInfo& removal);
    void markRemoved(const CallbackRemoveInfo& removal);

    std::map<std::string, std::vector<CallbackInfo>> mObservers;
    std::vector<CallbackRemoveInfo> mRemovals;
    std::deque<CallbackQueueInfo> mQueue;
    mutable std::mutex mQueueMutex;
    /// mQueue's length, changed under the lock and read without it: a frame with nothing queued
    /// does not take the lock.
    std::atomic<std::size_t> mQueued{0};
    std::thread::id mFrameLoopThread;
    bool mIdle = true;
    int mFrameCallbackId = 0;
};

}  // namespace engine
