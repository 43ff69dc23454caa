// The saved mission texts on arbitrary bytes: the split of "<type>;<state>" and the state reader
// of every mission kind. A state a kind accepts must save as a text that the kind reads back to
// the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progression/ObjectiveFactory.h"
#include "progression/ObjectiveState.h"
#include "progression/ObjectiveType.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int type = -1;
    std::string state;
    if (!ObjectiveState::splitSaved(text, type, state)) state.assign(text);
    ObjectiveFactory::createObjectiveFromState(type, state);
    for (int kind = 0; kind < kObjectiveTypeCount; ++kind) {
        const engine::RefPtr<Objective> mission = ObjectiveFactory::createObjectiveFromState(kind, state);
        if (!mission) continue;
        const std::string saved = mission->saveState();
        const engine::RefPtr<Objective> again = ObjectiveFactory::createObjectiveFromState(kind, saved);
        if (!again || again->saveState() != saved) std::abort();
    }
    return 0;
}
