#pragma once

#include "engine/input/InputDispatchers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

/// A full-screen node that can receive input: touches, the back key and the accelerometer.
///
/// Input is switched on with the setters; a layer registers with the dispatchers when it
/// enters the running scene and unregisters when it leaves, so only the running scene's layers
/// get input. Touches reach `onTouchBegan` (return true to claim the touch) and the others.
class Layer : public Node, public TouchDelegate, public KeypadDelegate, public AccelerometerDelegate {
public:
    /// An autoreleased layer of the window's size.
    static Layer* create();
    bool init() override;

    /// Whether the layer takes touches while it is in the running scene.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    /// Touch priority used when registering (0 by default; lower values are asked first).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return mTouchPriority; }
    /// Registers this layer with the touch dispatcher; menus override it with their priority.
    virtual void registerWithTouchDispatcher();

    /// Whether the layer gets the back and menu keys, and accelerometer samples, while it is in the
    /// running scene.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return mKeypadEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return mAccelerometerEnabled; }

    void onEnter() override;
    void onExit() override;

    Layer() = default;

private:
    bool mTouchEnabled = false;
    bool mKeypadEnabled = false;
    bool mAccelerometerEnabled = false;
    int mTouchPriority = 0;
};

}  // namespace engine
