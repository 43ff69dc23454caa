#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

/// Receives touches. `onTouchBegan` returns true to claim the touch: the claiming handler then
/// gets its moved, ended and cancelled events and no later handler sees that touch.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    /// A touch began; true claims it.
    virtual bool onTouchBegan(Touch* touch) { return false; }
    /// The claimed touch moved, ended (lifted) or was cancelled (taken away by the system or the
    /// engine).
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
};

/// Routes the single touch to the registered handlers.
///
/// On "began" the handlers are asked in priority order (lower values first; equal priorities in
/// the order they registered) until one claims it. Handlers may register and unregister while
/// a touch is dispatched; the change applies after the current event. A handler that
/// unregisters while it holds the touch gets no further events of it; a layer that leaves the
/// running scene while holding it is sent a cancel first (`cancelTouchOf`).
class TouchDispatcher {
public:
    /// Menus register with this priority, before ordinary layers (0).
    static constexpr int kMenuHandlerPriority = -128;

    /// Registers `delegate` (not owned) with `priority` (lower is asked first), or unregisters it.
    void addTargetedDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    /// When `delegate` holds the active touch: it gets onTouchCancelled and holds it no more
    /// (the rest of the touch goes nowhere).
    void cancelTouchOf(TouchDelegate* delegate);
    /// Unregisters every handler.
    void removeAllDelegates();
    /// Moves a registered handler to `priority`; a touch it holds stays with it.
    void setPriority(int priority, TouchDelegate* delegate);
    /// True while `delegate` is registered.
    bool isRegistered(const TouchDelegate* delegate) const;

    /// Touch events in points of the design area. A new "began" while a touch is active first
    /// cancels the active one. A touch that begins while the director owning this dispatcher
    /// holds input (a scene switch is pending, Director::isInputHeld) goes to no handler.
    void touchBegan(const Vec2& location);
    void touchMoved(const Vec2& location);
    void touchEnded(const Vec2& location);
    void touchCancelled();

    /// The handler holding the active touch, or null.
    TouchDelegate* getClaimingDelegate() const { return mClaimer; }
    bool hasActiveTouch() const { return mActive; }
    /// With false every event is dropped.
    void setDispatchEvents(bool dispatch) { mDispatchEvents = dispatch; }
    bool isDispatchEvents() const { return mDispatchEvents; }

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool removed;
    };
    void applyPending();

    std::vector<Handler> mHandlers;
    std::vector<Handler> mToAdd;
    Touch mTouch;
    TouchDelegate* mClaimer = nullptr;
    int mNextTouchId = 0;
    int mDispatching = 0;
    bool mActive = false;
    bool mDispatchEvents = true;
};

}  // namespace engine
