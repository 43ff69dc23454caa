/*
 * Turns a type number into a configured mission in two stages. The first picks the class, the
 * notification and the per-run mode, which are fixed by the type and not part of the saved state.
 * The second fills in the numbers, from table parameters or from a state text. The description is
 * built last, because it needs both the type and the numbers.
 */
#include "progression/ObjectiveFactory.h"

#include "pickups/Coin.h"
#include "pickups/Powerup.h"
#include "progression/ObjectiveCatchCoins.h"
#include "progression/ObjectiveDropDistance.h"
#include "progression/ObjectiveDropDistanceNoEvent.h"
#include "progression/ObjectiveDropDistanceTime.h"
#include "progression/ObjectiveIntervalCount.h"
#include "progression/ObjectiveNotificationCount.h"
#include "progression/ObjectiveType.h"
#include "progression/ObjectiveUsePowerup.h"

namespace {

// The kinds are separate bits (1, 2 and 4), so the mask is 7 and matches a coin of each of them.
constexpr int kAllCoins = Coin::Normal | Coin::Blue | Coin::Red;

/// Takes over the one reference a new engine object starts with.
template <class T>
engine::RefPtr<Objective> adopt(T* created) {
    // The RefPtr must hold its own reference before the creation reference is released; in the
    // other order the count would drop to zero and destroy the mission.
    engine::RefPtr<Objective> kept(created);
    created->release();
    return kept;
}

// Hands back the same object, so the call fits inside adopt(). A derived mission such as
// ObjectiveCatchCoins passes through as its base pointer and keeps its overrides.
ObjectiveNotificationCount* perRun(ObjectiveNotificationCount* mission) {
    mission->setOnlyPerRun();
    return mission;
}

ObjectiveDropDistance* perRun(ObjectiveDropDistance* mission) {
    mission->setOnlyPerRun();
    return mission;
}

engine::RefPtr<Objective> makeObjective(ObjectiveType type) {
    switch (type) {
        case ObjectiveType::CoinsWorthTotal:
            return adopt(new ObjectiveCatchCoins(kAllCoins, true));
        case ObjectiveType::HeadBumpsTotal:
            return adopt(new ObjectiveNotificationCount("OnHeadBump"));
        case ObjectiveType::LegCoinsTotal:
            return adopt(new ObjectiveNotificationCount("OnLegCatchCoin"));
        case ObjectiveType::HeadBumpsInRun:
            return adopt(perRun(new ObjectiveNotificationCount("OnHeadBump")));
        case ObjectiveType::DropWithinTime:
            // Needs no perRun(), since its constructor already sets that mode.
            return adopt(new ObjectiveDropDistanceTime());
        case ObjectiveType::RedCoinsInRun:
            return adopt(perRun(new ObjectiveCatchCoins(Coin::Red, false)));
        case ObjectiveType::DropTotal:
            return adopt(new ObjectiveDropDistance());
        case ObjectiveType::RunsStarted:
            return adopt(new ObjectiveNotificationCount("OnRunStart"));
        case ObjectiveType::DropInRun:
            return adopt(perRun(new ObjectiveDropDistance()));
        case ObjectiveType::BackCracksTotal:
            return adopt(new ObjectiveNotificationCount("OnBackCrack"));
        case ObjectiveType::BlueCoinsTotal:
            return adopt(new ObjectiveCatchCoins(Coin::Blue, false));
        case ObjectiveType::DropWithoutHeadBump:
            // Per run, so that each run start clears the offset or metres left by the run before.
            return adopt(perRun(new ObjectiveDropDistanceNoEvent("OnHeadBump")));
        case ObjectiveType::HeadCoinsTotal:
            return adopt(new ObjectiveNotificationCount("OnHeadCatchCoin"));
        case ObjectiveType::ExactCoinsAtEnd:
        // Both types share one class; whether the goal is exact or a range depends only on the two
        // numbers given later.
        case ObjectiveType::CoinRangeAtEnd:
            return adopt(new ObjectiveIntervalCount());
        case ObjectiveType::MagnetsUsed:
            return adopt(new ObjectiveUsePowerup(PowerupType::Magnet));
        case ObjectiveType::HeadStartsUsed:
            return adopt(new ObjectiveUsePowerup(PowerupType::HeadStart));
        case ObjectiveType::CoinsWorthInRun:
            return adopt(perRun(new ObjectiveCatchCoins(kAllCoins, true)));
        case ObjectiveType::DropWithoutCoin:
            return adopt(perRun(new ObjectiveDropDistanceNoEvent("OnCatchCoin")));
        case ObjectiveType::BackCracksInRun:
            return adopt(perRun(new ObjectiveNotificationCount("OnBackCrack")));
        case ObjectiveType::DropWithoutWall:
            return adopt(perRun(new ObjectiveDropDistanceNoEvent("OnTouchGround")));
    }
    // Reached when the value matches no case; the callers pass the null on.
    return {};
}

}  // namespace

engine::RefPtr<Objective> ObjectiveFactory::createObjective(int type) {
    // The range is checked on the plain int, before it is cast to the enum.
    if (type < 0 || type >= kObjectiveTypeCount) return {};
    engine::RefPtr<Objective> mission = makeObjective(static_cast<ObjectiveType>(type));
    // The type selects the localized text, so it has to be set before updateDescription() runs.
    if (mission) mission->setObjectiveType(type);
    return mission;
}

engine::RefPtr<Objective> ObjectiveFactory::createNewObjective(int type, int a, int b) {
    engine::RefPtr<Objective> mission = createObjective(type);
    if (!mission) return mission;
    Objective* made = mission.get();
    // The timed mission is also an ObjectiveDropDistance, so it must be tested first. Otherwise
    // create(a) would take the seconds as the target and leave the window at 0. With a = 10 and b
    // = 500 the window is 10 s and the target 500 m.
    if (auto* timed = dynamic_cast<ObjectiveDropDistanceTime*>(made))
        timed->create(static_cast<float>(a), b);
    else if (auto* interval = dynamic_cast<ObjectiveIntervalCount*>(made))
        interval->create(a, b);
    else if (auto* distance = dynamic_cast<ObjectiveDropDistance*>(made))
        distance->create(a);
    else if (auto* count = dynamic_cast<ObjectiveNotificationCount*>(made))
        count->create(a);
    mission->updateDescription();
    return mission;
}

engine::RefPtr<Objective> ObjectiveFactory::createObjectiveFromState(int type, const std::string& state) {
    engine::RefPtr<Objective> mission = createObjective(type);
    // On a damaged text the only reference goes away here, and the mission's destructor removes
    // the observers its constructor registered.
    if (!mission || !mission->loadState(state)) return {};
    mission->updateDescription();
    return mission;
}
