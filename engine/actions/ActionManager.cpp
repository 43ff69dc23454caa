// The action manager keeps one record per target with its actions in the order they were
// added. Removal only marks entries; marked entries and targets without actions are purged
// when no update is running, so that an action that stops itself (or its target's other
// actions) from inside its own step is never deleted under its feet.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetActions* ActionManager::find(const Node* target) {
    auto it = mIndex.find(target);
    return it == mIndex.end() ? nullptr : it->second;
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = mIndex.find(target);
    return it == mIndex.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetActions* element = find(target);
    if (!element) {
        element = new TargetActions{target, paused, {}};
        target->retain();
        mTargets.push_back(element);
        mIndex[target] = element;
    }
    action->retain();
    // Stamped with the run under way (or the last one): it is first stepped by the next run.
    element->actions.push_back(Entry{action, mRun, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(TargetActions& element, std::size_t index, bool stopAction) {
    Entry& entry = element.actions[index];
    if (entry.removed) return;
    entry.removed = true;
    mToRelease.push_back(entry.action);
    // A removed action is stopped (a finished one already was), so that containers end the
    // step they are in and animations put their original frame back.
    if (stopAction) entry.action->stop();
}

void ActionManager::removeAllActions() {
    for (TargetActions* element : mTargets)
        for (std::size_t i = 0; i < element->actions.size(); ++i) markRemoved(*element, i, true);
    if (!mUpdating) purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) markRemoved(*element, i, true);
    if (!mUpdating) purgeRemoved();
}

void ActionManager::removeAction(const Action* action) {
    if (!action) return;
    TargetActions* element = find(action->getOriginalTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action == action && !element->actions[i].removed) {
            markRemoved(*element, i, true);
            break;
        }
    }
    if (!mUpdating) purgeRemoved();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (!element->actions[i].removed && element->actions[i].action->getTag() == tag) {
            markRemoved(*element, i, true);
            break;
        }
    }
    if (!mUpdating) purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetActions* element = find(target);
    if (!element) return nullptr;
    for (const Entry& entry : element->actions)
        if (!entry.removed && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* element = find(target);
    if (!element) return 0;
    return static_cast<unsigned>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (TargetActions* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetActions* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
    ++mRun;
    mUpdating = true;
    const std::size_t targetCount = mTargets.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        TargetActions* element = mTargets[t];
        if (element->paused) continue;
        // Index-based: steps may append to this very vector.
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->paused) break;
            Entry entry = element->actions[i];
            if (entry.removed || entry.addedInRun >= mRun) continue;
            Action* action = entry.action;
            action->step(dt);
            if (!element->actions[i].removed && action->isDone()) {
                action->stop();
                markRemoved(*element, i, false);
            }
        }
    }
    mUpdating = false;
    purgeRemoved();
}

void ActionManager::purgeRemoved() {
    if (mToRelease.empty()) return;
    std::vector<Node*> targetsToRelease;
    for (auto it = mTargets.begin(); it != mTargets.end();) {
        TargetActions* element = *it;
        auto& actions = element->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Entry& e) { return e.removed; }),
                      actions.end());
        if (actions.empty()) {
            mIndex.erase(element->target);
            targetsToRelease.push_back(element->target);
            delete element;
            it = mTargets.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Action*> actions;
    actions.swap(mToRelease);
    // Releasing may destroy nodes, whose cleanup calls back into this manager.
    for (Action* action : actions) action->release();
    for (Node* target : targetsToRelease) target->release();
}

}  // namespace engine
