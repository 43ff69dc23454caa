#include "engine/input/InputDispatchers.h"

#include "engine/scene/Director.h"

namespace engine {

void KeypadDispatcher::dispatchBackClicked() {
    const Director* director = Director::peekInstance();
    if (director && director->getKeypadDispatcher() == this && director->isInputHeld()) return;
    mDelegates.forEach([](KeypadDelegate* d) { d->keyBackClicked(); });
}

}  // namespace engine
