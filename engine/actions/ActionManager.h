#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs the actions of every node.
///
/// `addAction` starts the action at once (startWithTarget) and gives it its first step at the
/// next run of `update`, never in the run that is under way. While an action runs, its target
/// and the action itself are retained. Removing an action stops it (`Action::stop`). Actions may be added and removed
/// from inside an update (by another action, a callback, a per-frame update); a removed action is never stepped again
/// and is released after the current run.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target`; with `paused` it waits until the target is resumed.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and drops the actions of every target, or of one, or one action, or the first of
    /// `target` with `tag`; safe from inside an action's update.
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(const Action* action);
    void removeActionByTag(int tag, const Node* target);
    /// The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Actions of `target` that have not finished yet.
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    /// Holds the actions of `target` where they are (the node left the running scene), and lets
    /// them go on again.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    /// Steps every action of every target that is not paused by `dt` seconds.
    void update(float dt);

private:
    struct Entry {
        Action* action;
        std::uint64_t addedInRun;
        bool removed;
    };
    struct TargetActions {
        Node* target;
        bool paused;
        std::vector<Entry> actions;
    };

    TargetActions* find(const Node* target);
    const TargetActions* find(const Node* target) const;
    void markRemoved(TargetActions& element, std::size_t index, bool stopAction);
    void purgeRemoved();

    std::vector<TargetActions*> mTargets;
    std::unordered_map<const Node*, TargetActions*> mIndex;
    std::vector<Action*> mToRelease;
    std::uint64_t mRun = 0;
    bool mUpdating = false;
};

}  // namespace engine
