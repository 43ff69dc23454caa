/*
 * Restarts a distance count without touching the run's own distance, by storing that distance
 * negated as an offset.
 */
#include "progression/ObjectiveDropDistanceNoEvent.h"

ObjectiveDropDistanceNoEvent::ObjectiveDropDistanceNoEvent(const char* eventName)
    : mEventName(eventName ? eventName : "") {
    observe(mEventName.c_str(), engine::callFuncOSelector(&ObjectiveDropDistanceNoEvent::onNotificationReceived));
}

void ObjectiveDropDistanceNoEvent::onNotificationReceived(engine::Ref*) {
    if (isComplete()) return;
    // An event at 120 m stores -120, so a target of 500 is met at 620 m.
    setStored(-runDistance());
}
