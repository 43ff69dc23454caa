// The missions manager: the table, the current level and missions, and their saved state.
//
// Loading: each position's saved text "<type>;<state>" is restored with the factory; a missing,
// damaged or unknown one (no ";", a type outside 0-20, numbers that are not what a mission
// writes) is replaced by a new mission from the table, and the state is saved at once so that the
// store holds what the game plays. A level outside 0-15 cannot index the table and starts at 0;
// a missing or damaged level text (not a number: 0; a number with more around it: that number)
// is saved again as well.
//
// The level advances only in updateCurrentList, when every current mission is complete; a list
// holding an incomplete mission is only refilled up to three.
#include "progression/ObjectivesManager.h"

#include <cstdio>
#include <string>

#include "audio/AudioManager.h"
#include "foundation/SaveManager.h"
#include "progression/ObjectiveFactory.h"
#include "progression/ObjectiveState.h"

namespace {

std::string objectiveKey(int position) {
    char key[40];
    std::snprintf(key, sizeof key, ObjectivesManager::kObjectiveKeyFormat, position);
    return key;
}

}  // namespace

ObjectivesManager::~ObjectivesManager() {
    clearCurrent();
}

void ObjectivesManager::clearCurrent() {
    while (!mCurrent.empty()) mCurrent.pop_back();
}

void ObjectivesManager::addObjective(int type, int level, int a, int b) {
    if (level < 0 || level >= kLevelCount) return;
    for (Entry& entry : mLevels[level]) {
        if (entry.type != kEmptyEntry) continue;
        entry = Entry{type, a, b};
        return;
    }
}

const ObjectivesManager::Entry& ObjectivesManager::getEntry(int level, int index) const {
    static const Entry kNone;
    if (level < 0 || level >= kLevelCount || index < 0 || index >= kObjectivesPerLevel) return kNone;
    return mLevels[level][index];
}

engine::RefPtr<Objective> ObjectivesManager::newObjectiveFromTable(int index) const {
    const Entry& entry = getEntry(mCurrentLevel, index);
    return ObjectiveFactory::createNewObjective(entry.type, entry.a, entry.b);
}

void ObjectivesManager::loadState() {
    clearCurrent();
    const SaveManager* save = SaveManager::getInstance();
    mCurrentLevel = save->getIntegerForKey(kLevelKey, 0);
    bool mustSave = false;
    if (mCurrentLevel < 0 || mCurrentLevel >= kLevelCount) {
        mCurrentLevel = 0;
        mustSave = true;
    }
    // A missing level, or one not stored exactly as saveState writes it, is written again.
    const char* savedLevel = save->getValueForKey(kLevelKey, nullptr);
    if (!savedLevel || std::to_string(mCurrentLevel) != savedLevel) mustSave = true;
    for (int position = 0; position < kObjectivesPerLevel; ++position) {
        engine::RefPtr<Objective> mission;
        int type = 0;
        std::string state;
        const char* saved = save->getValueForKey(objectiveKey(position).c_str(), nullptr);
        if (saved && ObjectiveState::splitSaved(saved, type, state))
            mission = ObjectiveFactory::createObjectiveFromState(type, state);
        if (!mission) {
            mission = newObjectiveFromTable(position);
            mustSave = true;
        }
        if (mission) mCurrent.push_back(mission);
    }
    if (mustSave) saveState();
}

void ObjectivesManager::saveState() {
    SaveManager* save = SaveManager::getInstance();
    for (int position = 0; position < getObjectiveCount(); ++position) {
        const Objective* mission = mCurrent[static_cast<std::size_t>(position)].get();
        const std::string text = ObjectiveState::joinSaved(mission->getObjectiveType(), mission->saveState());
        save->setValueForKey(objectiveKey(position).c_str(), text.c_str());
    }
    save->setIntegerForKey(kLevelKey, mCurrentLevel);
    save->synchronize();
}

void ObjectivesManager::update(float dt) {
    for (const engine::RefPtr<Objective>& mission : mCurrent) mission->update(dt);
}

void ObjectivesManager::updateCurrentList() {
    if (getCompletedCount() == getObjectiveCount()) {
        clearCurrent();
        mCurrentLevel = (mCurrentLevel + 1) % kLevelCount;
    }
    while (getObjectiveCount() < kObjectivesPerLevel) {
        engine::RefPtr<Objective> mission = newObjectiveFromTable(getObjectiveCount());
        if (!mission) break;  // an empty table entry
        mCurrent.push_back(mission);
    }
    saveState();
}

Objective* ObjectivesManager::getObjectiveAtIndex(int index) const {
    if (index < 0 || index >= getObjectiveCount()) return nullptr;
    return mCurrent[static_cast<std::size_t>(index)].get();
}

int ObjectivesManager::getCompletedCount() const {
    int complete = 0;
    for (const engine::RefPtr<Objective>& mission : mCurrent)
        if (mission->isComplete()) ++complete;
    return complete;
}

void ObjectivesManager::playCheckSound() {
    AudioManager::getInstance()->playSFX(kCheckSound);
}
