#pragma once

#include <string>

#include "progression/ObjectiveDropDistance.h"

/// A distance mission whose count starts again at every notification of its event (a head
/// bump, a caught coin, a touch of a wall): the metres fallen since the last event.
class ObjectiveDropDistanceNoEvent : public ObjectiveDropDistance {
public:
    /// Counts the metres since the last `eventName`, observed from now on.
    explicit ObjectiveDropDistanceNoEvent(const char* eventName);

    /// The event: the count restarts at 0 from the run's current distance on (with no run, 0).
    virtual void onNotificationReceived(engine::Ref* object);

    const std::string& getEventName() const { return mEventName; }

private:
    std::string mEventName;
};
