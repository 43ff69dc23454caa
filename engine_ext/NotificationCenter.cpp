// Named notifications with deferred removal and a queue drained at every frame start.
//
// Delivery walks the name's vector by index and re-reads its size, so registrations appended
// during the walk are reached. Removals requested during a delivery only flag the matching
// registrations (so a removed observer, which may be about to die, is not called again) and
// are recorded; the outermost delivery erases them in the order they were recorded. The queue
// is the only state touched from other threads and has its own lock. Reference counts are plain
// integers, so a payload must never be retained or released on two threads: a payload queued
// from elsewhere is handed over whole (its creator's reference becomes the queue's, and only the
// frame loop touches it from then on), and retaining queueNotification asserts that it runs on
// the frame-loop thread.
#include "engine_ext/NotificationCenter.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Director.h"

namespace engine {

namespace {
NotificationCenter* gCenter = nullptr;

bool matches(const NotificationCenter::CallbackInfo& info, const Ref* observer, SEL_CallFuncO function) {
    return info.observer == observer && (function == nullptr || info.function == function);
}
}  // namespace

NotificationCenter* NotificationCenter::sharedNotificationCenter() {
    if (!gCenter) gCenter = new NotificationCenter();
    return gCenter;
}

void NotificationCenter::purgeNotificationCenter() {
    delete gCenter;
    gCenter = nullptr;
}

NotificationCenter::NotificationCenter() : mFrameLoopThread(std::this_thread::get_id()) {
    mFrameCallbackId = Director::getInstance()->addFrameStartCallback([this] { dispatchQueue(); });
}

NotificationCenter::~NotificationCenter() {
    if (Director* director = Director::peekInstance()) director->removeFrameStartCallback(mFrameCallbackId);
    std::deque<CallbackQueueInfo> queue;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        queue.swap(mQueue);
        mQueued.store(0, std::memory_order_release);
    }
    for (CallbackQueueInfo& info : queue)
        if (info.payload) info.payload->release();
}

void NotificationCenter::addObserver(Ref* observer, SEL_CallFuncO function, const char* name) {
    if (!observer || !function || !name) return;
    std::vector<CallbackInfo>& list = mObservers[name];
    for (const CallbackInfo& info : list)
        if (!info.removed && info.observer == observer && info.function == function) return;
    list.push_back(CallbackInfo{observer, function, false});
}

void NotificationCenter::removeObserver(Ref* observer, SEL_CallFuncO function, const char* name) {
    CallbackRemoveInfo removal{observer, function, name ? name : ""};
    if (!mIdle) {
        markRemoved(removal);
        mRemovals.push_back(removal);
        return;
    }
    mIdle = false;
    applyRemoval(removal);
    mIdle = true;
}

void NotificationCenter::markRemoved(const CallbackRemoveInfo& removal) {
    auto mark = [&](std::vector<CallbackInfo>& list) {
        for (CallbackInfo& info : list)
            if (matches(info, removal.observer, removal.function)) info.removed = true;
    };
    if (removal.name.empty()) {
        for (auto& entry : mObservers) mark(entry.second);
    } else {
        auto it = mObservers.find(removal.name);
        if (it != mObservers.end()) mark(it->second);
    }
}

void NotificationCenter::applyRemoval(const CallbackRemoveInfo& removal) {
    auto erase = [&](std::vector<CallbackInfo>& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](const CallbackInfo& info) { return matches(info, removal.observer, removal.function); }),
            list.end());
    };
    if (removal.name.empty()) {
        for (auto it = mObservers.begin(); it != mObservers.end();) {
            erase(it->second);
            it = it->second.empty() ? mObservers.erase(it) : std::next(it);
        }
    } else {
        auto it = mObservers.find(removal.name);
        if (it == mObservers.end()) return;
        erase(it->second);
        if (it->second.empty()) mObservers.erase(it);
    }
}

void NotificationCenter::postNotification(const char* name, Ref* payload) {
    if (!name) return;
    auto it = mObservers.find(name);
    if (it == mObservers.end()) return;
    std::vector<CallbackInfo>& list = it->second;  // map nodes are stable while we walk

    const bool wasIdle = mIdle;
    mIdle = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CallbackInfo info = list[i];
        if (info.removed) continue;
        (info.observer->*info.function)(payload);
    }
    mIdle = wasIdle;
    if (mIdle && !mRemovals.empty()) {
        std::vector<CallbackRemoveInfo> removals;
        removals.swap(mRemovals);
        mIdle = false;
        for (const CallbackRemoveInfo& removal : removals) applyRemoval(removal);
        mIdle = true;
    }
}

void NotificationCenter::queueNotification(const char* name, Ref* payload) {
    if (!name) return;
    assert((!payload || std::this_thread::get_id() == mFrameLoopThread) &&
           "a payload queued from another thread must be handed over");
    if (payload) payload->retain();
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.push_back(CallbackQueueInfo{name, payload});
    mQueued.store(mQueue.size(), std::memory_order_release);
}

void NotificationCenter::queueNotificationFromAnyThread(const char* name, std::unique_ptr<Ref> payload) {
    if (!name) return;
    assert((!payload || payload->getReferenceCount() == 1) && "a handed-over payload has no other owner");
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.push_back(CallbackQueueInfo{name, nullptr});
    mQueue.back().payload = payload.release();
    mQueued.store(mQueue.size(), std::memory_order_release);
}

void NotificationCenter::dispatchQueue() {
    // What another thread queues while this runs is delivered now or at the next frame, as with
    // the lock alone.
    if (mQueued.load(std::memory_order_acquire) == 0) return;
    for (;;) {
        CallbackQueueInfo info;
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            if (mQueue.empty()) return;
            info = std::move(mQueue.front());
            mQueue.pop_front();
            mQueued.store(mQueue.size(), std::memory_order_release);
        }
        postNotification(info.name.c_str(), info.payload);
        if (info.payload) info.payload->release();
    }
}

bool NotificationCenter::isRegistered(const Ref* observer, SEL_CallFuncO function, const char* name) const {
    if (!name) return false;
    auto it = mObservers.find(name);
    if (it == mObservers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const CallbackInfo& info) {
        return !info.removed && info.observer == observer && info.function == function;
    });
}

std::size_t NotificationCenter::getRegistrationCount() const {
    std::size_t count = 0;
    for (const auto& entry : mObservers)
        count += static_cast<std::size_t>(std::count_if(entry.second.begin(), entry.second.end(),
                                                        [](const CallbackInfo& info) { return !info.removed; }));
    return count;
}

}  // namespace engine
