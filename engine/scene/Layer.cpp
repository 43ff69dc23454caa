/*
 * A node the size of the design area that can receive touch, keypad and accelerometer input. Each
 * input has a flag that outlives enter and exit, while the registration with the director's
 * dispatcher lasts only while the layer is running. The setters therefore touch a dispatcher only
 * on a running layer; otherwise onEnter() applies the stored flag later, and onExit() undoes it.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The size is read once here; a later change of the design resolution does not resize the
    // layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Returning on an unchanged value keeps a running layer from being registered twice.
    if (mTouchEnabled == enabled) return;
    mTouchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchPriority(int priority) {
    if (mTouchPriority == priority) return;
    mTouchPriority = priority;
    // On a layer that is not registered the stored priority is enough, as
    // registerWithTouchDispatcher() passes it on at the next registration.
    if (mTouchEnabled && isRunning()) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, mTouchPriority);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (mKeypadEnabled == enabled) return;
    mKeypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    else
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (mAccelerometerEnabled == enabled) return;
    mAccelerometerEnabled = enabled;
    if (!isRunning()) return;
    if (enabled)
        Director::getInstance()->getAccelerometerDispatcher()->addDelegate(this);
    else
        Director::getInstance()->getAccelerometerDispatcher()->removeDelegate(this);
}

void Layer::onEnter() {
    Director* director = Director::getInstance();
    if (mTouchEnabled) registerWithTouchDispatcher();
    if (mKeypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
    if (mAccelerometerEnabled) director->getAccelerometerDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    Director* director = Director::getInstance();
    if (mTouchEnabled) {
        // Covered or removed while a finger is down: let go of the touch (a held button, a
        // stretched hero) instead of waiting for an end that never comes.
        director->getTouchDispatcher()->cancelTouchOf(this);
        // Removal follows the cancel, so the layer is still registered while its touch is being
        // cancelled. mTouchEnabled stays set, which lets onEnter() register the layer again when
        // it is uncovered.
        director->getTouchDispatcher()->removeDelegate(this);
    }
    if (mKeypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    if (mAccelerometerEnabled) director->getAccelerometerDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
