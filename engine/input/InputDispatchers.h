#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

/// Receives the back and menu keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    /// The platform's back key (Escape or Backspace on the desktop).
    virtual void keyBackClicked() {}
    /// The platform's menu key (none on the desktop).
    virtual void keyMenuClicked() {}
};

/// Receives accelerometer samples.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    /// One accelerometer sample, in g along each axis.
    virtual void didAccelerate(const Acceleration& acceleration) {}
};

/// A list of delegates that may change while an event is delivered: delegates removed during
/// delivery are not called any more; delegates added are called from the next event on.
template <class Delegate>
class DelegateList {
public:
    /// Adds `delegate` (not owned) once; a second add does nothing.
    void add(Delegate* delegate) {
        for (Delegate* d : mDelegates)
            if (d == delegate) return;
        mDelegates.push_back(delegate);
    }
    /// Removes `delegate`; during delivery it is skipped from now on.
    void remove(Delegate* delegate) {
        for (Delegate*& d : mDelegates)
            if (d == delegate) d = nullptr;
        if (mDelivering == 0) compact();
    }
    /// True while `delegate` is in the list.
    bool contains(const Delegate* delegate) const {
        for (Delegate* d : mDelegates)
            if (d == delegate) return true;
        return false;
    }
    template <class F>
    /// Calls `f(delegate)` for the delegates there when the call starts and still there, in the
    /// order added.
    void forEach(F&& f) {
        ++mDelivering;
        const std::size_t n = mDelegates.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Delegate* d = mDelegates[i]) f(d);
        if (--mDelivering == 0) compact();
    }
    /// Removes every delegate.
    void clear() {
        for (Delegate*& d : mDelegates) d = nullptr;
        if (mDelivering == 0) compact();
    }

private:
    void compact() {
        std::vector<Delegate*> kept;
        for (Delegate* d : mDelegates)
            if (d) kept.push_back(d);
        mDelegates.swap(kept);
    }
    std::vector<Delegate*> mDelegates;
    int mDelivering = 0;
};

/// Hands the back and menu keys to the running scene's layers that enabled the keypad.
class KeypadDispatcher {
public:
    /// Registers and unregisters a layer (not owned); registered layers get the keys.
    void addDelegate(KeypadDelegate* delegate) { mDelegates.add(delegate); }
    void removeDelegate(KeypadDelegate* delegate) { mDelegates.remove(delegate); }
    /// True while `delegate` is registered.
    bool isRegistered(const KeypadDelegate* delegate) const { return mDelegates.contains(delegate); }
    /// Delivers the back key to every registered layer; nobody gets it while the director that
    /// owns this dispatcher holds input (a scene switch is pending, Director::isInputHeld).
    void dispatchBackClicked();
    /// Delivers the menu key to every registered layer.
    void dispatchMenuClicked() {
        mDelegates.forEach([](KeypadDelegate* d) { d->keyMenuClicked(); });
    }

private:
    DelegateList<KeypadDelegate> mDelegates;
};

/// Hands accelerometer samples to the running scene's layers that enabled the accelerometer.
class AccelerometerDispatcher {
public:
    /// Registers and unregisters a layer (not owned); registered layers get the samples.
    void addDelegate(AccelerometerDelegate* delegate) { mDelegates.add(delegate); }
    void removeDelegate(AccelerometerDelegate* delegate) { mDelegates.remove(delegate); }
    /// True while `delegate` is registered.
    bool isRegistered(const AccelerometerDelegate* delegate) const { return mDelegates.contains(delegate); }
    /// Delivers one sample to every registered layer.
    void dispatch(const Acceleration& acceleration) {
        mDelegates.forEach([&](AccelerometerDelegate* d) { d->didAccelerate(acceleration); });
    }

private:
    DelegateList<AccelerometerDelegate> mDelegates;
};

}  // namespace engine
