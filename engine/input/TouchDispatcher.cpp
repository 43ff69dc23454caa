#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

namespace {
/// True while the director that owns `dispatcher` holds new input (Director::isInputHeld).
bool ownerHoldsInput(const TouchDispatcher* dispatcher) {
    const Director* director = Director::peekInstance();
    return director && director->getTouchDispatcher() == dispatcher && director->isInputHeld();
}
}  // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) return;
    if (mDispatching > 0) {
        mToAdd.push_back(Handler{delegate, priority, false});
        return;
    }
    auto pos = std::upper_bound(mHandlers.begin(), mHandlers.end(), priority,
                                [](int p, const Handler& h) { return p < h.priority; });
    mHandlers.insert(pos, Handler{delegate, priority, false});
}

void TouchDispatcher::cancelTouchOf(TouchDelegate* delegate) {
    if (!mActive || mClaimer != delegate || !delegate) return;
    // Cleared before the callback, so cancelling again from inside it does nothing. The touch
    // itself stays active, but its later events find no claimer.
    mClaimer = nullptr;
    ++mDispatching;
    delegate->onTouchCancelled(&mTouch);
    --mDispatching;
    if (mDispatching == 0) applyPending();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // The claim is dropped without sending a cancel.
    if (mClaimer == delegate) mClaimer = nullptr;
    // A handler added and removed during the same event never reaches the main list.
    mToAdd.erase(std::remove_if(mToAdd.begin(), mToAdd.end(), [&](const Handler& h) { return h.delegate == delegate; }),
                 mToAdd.end());
    for (Handler& h : mHandlers)
        if (h.delegate == delegate) h.removed = true;
    if (mDispatching == 0) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler& h : mHandlers) h.removed = true;
    mToAdd.clear();
    mClaimer = nullptr;
    if (mDispatching == 0) applyPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (!isRegistered(delegate)) return;
    // Re-sorting is not leaving: the holder of the touch keeps it.
    const bool holds = mClaimer == delegate;
    // Cleared so the claim can be put back afterwards; during a dispatch the old entry is flagged
    // and the new one waits in mToAdd.
    mClaimer = nullptr;
    removeDelegate(delegate);
    addTargetedDelegate(delegate, priority);
    if (holds) mClaimer = delegate;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const Handler& h : mHandlers)
        if (h.delegate == delegate && !h.removed) return true;
    for (const Handler& h : mToAdd)
        if (h.delegate == delegate) return true;
    return false;
}

void TouchDispatcher::applyPending() {
    mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(), [](const Handler& h) { return h.removed; }),
                    mHandlers.end());
    std::vector<Handler> toAdd;
    // The waiting list must be emptied first: isRegistered also searches it, so
    // addTargetedDelegate would otherwise refuse each entry as already registered.
    toAdd.swap(mToAdd);
    for (const Handler& h : toAdd) addTargetedDelegate(h.delegate, h.priority);
}

void TouchDispatcher::touchBegan(const Vec2& location) {
    if (!mDispatchEvents) return;
    if (mActive) touchCancelled();
    mTouch = Touch(++mNextTouchId, location);
    mActive = true;
    mClaimer = nullptr;
    if (ownerHoldsInput(this)) return;
    ++mDispatching;
    const std::size_t n = mHandlers.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (mHandlers[i].removed) continue;
        TouchDelegate* delegate = mHandlers[i].delegate;
        if (delegate->onTouchBegan(&mTouch)) {
            // The handler may have unregistered itself while answering.
            if (isRegistered(delegate)) mClaimer = delegate;
            break;
        }
    }
    --mDispatching;
    if (mDispatching == 0) applyPending();
}

void TouchDispatcher::touchMoved(const Vec2& location) {
    if (!mDispatchEvents || !mActive) return;
    mTouch.moveTo(location);
    // An unclaimed touch still has its position tracked.
    if (!mClaimer) return;
    ++mDispatching;
    mClaimer->onTouchMoved(&mTouch);
    --mDispatching;
    if (mDispatching == 0) applyPending();
}

void TouchDispatcher::touchEnded(const Vec2& location) {
    if (!mDispatchEvents || !mActive) return;
    mTouch.moveTo(location);
    mActive = false;
    TouchDelegate* claimer = mClaimer;
    // State is reset before the callback, so a touchCancelled call from inside it finds no active
    // touch; the local pointer keeps the receiver.
    mClaimer = nullptr;
    if (!claimer) return;
    ++mDispatching;
    claimer->onTouchEnded(&mTouch);
    --mDispatching;
    if (mDispatching == 0) applyPending();
}

// Does not look at mDispatchEvents, so an active touch can be cancelled while events are switched
// off.
void TouchDispatcher::touchCancelled() {
    if (!mActive) return;
    mActive = false;
    TouchDelegate* claimer = mClaimer;
    mClaimer = nullptr;
    if (!claimer) return;
    ++mDispatching;
    claimer->onTouchCancelled(&mTouch);
    --mDispatching;
    if (mDispatching == 0) applyPending();
}

}  // namespace engine
