#pragma once

namespace engine {

class Ref;
class Node;

/// Member-function callbacks, called on a target object. A derived class's member function is
/// turned into one with the helpers below (for example `menuSelector(&Game::pressedPause)`).
using SEL_SCHEDULE = void (Ref::*)(float dt);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node* node);
using SEL_CallFuncO = void (Ref::*)(Ref* object);
using SEL_MenuHandler = void (Ref::*)(Ref* sender);

template <class T>
/// `f`, a member of a class derived from Ref, as the callback type of its use.
SEL_SCHEDULE scheduleSelector(void (T::*f)(float)) {
    return static_cast<SEL_SCHEDULE>(f);
}
template <class T>
SEL_CallFunc callFuncSelector(void (T::*f)()) {
    return static_cast<SEL_CallFunc>(f);
}
template <class T>
SEL_CallFuncN callFuncNSelector(void (T::*f)(Node*)) {
    return static_cast<SEL_CallFuncN>(f);
}
template <class T>
SEL_CallFuncO callFuncOSelector(void (T::*f)(Ref*)) {
    return static_cast<SEL_CallFuncO>(f);
}
template <class T>
SEL_MenuHandler menuSelector(void (T::*f)(Ref*)) {
    return static_cast<SEL_MenuHandler>(f);
}

}  // namespace engine
