#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "progression/Objective.h"

/// Makes the mission of a type (0-20), new from the parameters of the mission table or restored
/// from its saved state text. The missions it returns observe their notifications from then on;
/// the caller owns them.
class ObjectiveFactory {
public:
    /// The mission of `type` with its fixed settings and nothing counted; null for a type
    /// outside 0-20.
    static engine::RefPtr<Objective> createObjective(int type);
    /// A new mission of `type` from the table's parameters: type 4 falls `b` metres within `a`
    /// seconds, types 13 and 14 end a run with `a` to `b` coins, every other type counts to `a`.
    /// Null for a type outside 0-20.
    static engine::RefPtr<Objective> createNewObjective(int type, int a, int b);
    /// The mission of `type` restored from `state`; null for a type outside 0-20 or a damaged
    /// state.
    static engine::RefPtr<Objective> createObjectiveFromState(int type, const std::string& state);
};
