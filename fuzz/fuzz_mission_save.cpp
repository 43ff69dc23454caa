// The missions as a start-up restores them from the save store, on arbitrary saved values: the
// input's first line is the stored level ("SavedCurrentObjectivesLevel"), the next three the
// stored missions ("saved_objective_0" to "_2"); a line the input does not have is no entry. The
// table holds every mission kind. After loading, the level lies in 0-15, three missions are
// current, the store holds the level and for each position a text that restores the same
// mission (the same kind and saved text), and a second start-up from that store restores the
// same level and missions.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "fuzz/ScratchFolder.h"
#include "progression/Objective.h"
#include "progression/ObjectiveFactory.h"
#include "progression/ObjectiveState.h"
#include "progression/ObjectiveType.h"
#include "progression/ObjectivesManager.h"

namespace {

/// Every level's table: three kinds in turn through all of them, with small parameters.
ObjectivesManager* filledManager() {
    ObjectivesManager* manager = ObjectivesManager::getInstance();
    for (int level = 0; level < ObjectivesManager::kLevelCount; ++level)
        for (int position = 0; position < ObjectivesManager::kObjectivesPerLevel; ++position) {
            const int type = (level * ObjectivesManager::kObjectivesPerLevel + position) % kObjectiveTypeCount;
            manager->addObjective(type, level, level + 1, level + 6);
        }
    return manager;
}

std::string objectiveKey(int position) {
    char key[40];
    std::snprintf(key, sizeof key, ObjectivesManager::kObjectiveKeyFormat, position);
    return key;
}

/// The level and the current missions' texts, as one text.
std::string missionsOf(const ObjectivesManager& manager) {
    std::string text = std::to_string(manager.getCurrentLevel()) + '\n';
    for (int position = 0; position < manager.getObjectiveCount(); ++position) {
        const Objective* mission = manager.getObjectiveAtIndex(position);
        text += ObjectiveState::joinSaved(mission->getObjectiveType(), mission->saveState()) + '\n';
    }
    return text;
}

void checkLoaded(const ObjectivesManager& manager) {
    if (manager.getCurrentLevel() < 0 || manager.getCurrentLevel() >= ObjectivesManager::kLevelCount) std::abort();
    if (manager.getObjectiveCount() != ObjectivesManager::kObjectivesPerLevel) std::abort();
    const SaveManager* save = SaveManager::getInstance();
    if (std::to_string(manager.getCurrentLevel()) != save->getValueForKey(ObjectivesManager::kLevelKey, ""))
        std::abort();
    for (int position = 0; position < manager.getObjectiveCount(); ++position) {
        const Objective* mission = manager.getObjectiveAtIndex(position);
        if (mission->getObjectiveType() < 0 || mission->getObjectiveType() >= kObjectiveTypeCount) std::abort();
        int type = -1;
        std::string state;
        if (!ObjectiveState::splitSaved(save->getValueForKey(objectiveKey(position).c_str(), ""), type, state) ||
            type != mission->getObjectiveType())
            std::abort();
        const engine::RefPtr<Objective> stored = ObjectiveFactory::createObjectiveFromState(type, state);
        if (!stored || stored->saveState() != mission->saveState()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool inScratch = [] {
        engine::FileUtils::getInstance().setWritablePath(fuzzsupport::scratchFolder("missions"));
        return true;
    }();
    (void)inScratch;

    SaveManager* save = SaveManager::getInstance();
    save->removeAllKeys();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int line = 0; line <= ObjectivesManager::kObjectivesPerLevel && start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start == text.size()) break;
            end = text.size();
        }
        const std::string value = text.substr(start, end - start);
        const std::string key = line == 0 ? ObjectivesManager::kLevelKey : objectiveKey(line - 1);
        if (value.find('\0') == std::string::npos) save->setValueForKey(key.c_str(), value.c_str());
        start = end + 1;
    }

    ObjectivesManager* manager = filledManager();
    manager->loadState();
    checkLoaded(*manager);
    const std::string loaded = missionsOf(*manager);

    ObjectivesManager::release();
    manager = filledManager();
    manager->loadState();
    checkLoaded(*manager);
    if (missionsOf(*manager) != loaded) std::abort();
    ObjectivesManager::release();
    return 0;
}
