#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Base of every action: something that changes a node over time.
///
/// Life of an action: `startWithTarget(node)` when it is run (it captures the start values),
/// then one `step(dt)` per run of the action manager until `isDone()`, then `stop()`.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// A new, not yet started action equal to this one (autoreleased).
    virtual Action* clone() const = 0;
    /// The reverse action (autoreleased), or null when the action has none.
    virtual Action* reverse() const { return nullptr; }

    /// Called when the action is run on `target`: captures the start values the action needs.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    /// True once the action has reached its end (then the action manager stops and drops it).
    virtual bool isDone() const { return true; }
    /// Advances the action by `dt` seconds.
    virtual void step(float dt);
    /// Applies the action at progress `t` (0 at the start, 1 at the end).
    virtual void update(float t);

    /// The node the action changes while it runs (not retained); null before it starts and after it stops.
    Node* getTarget() const { return mTarget; }
    void setTarget(Node* target) { mTarget = target; }
    /// The node the action was started on (kept by wrapping actions for their inner ones).
    Node* getOriginalTarget() const { return mOriginalTarget; }
    /// A number to find the action by (kInvalidTag by default).
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

protected:
    Action() = default;

    Node* mTarget = nullptr;
    Node* mOriginalTarget = nullptr;
    int mTag = kInvalidTag;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    /// The duration in seconds.
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;
    float mDuration = 0.0f;
};

/// An action that runs over its duration with progress t = elapsed / duration.
///
/// The first step already counts its dt (an action started during a frame makes its first
/// progress at the next run of the action manager). t is clamped to [0, 1]; the step that
/// reaches or passes the end calls update(1) exactly once, and the action is then done. A
/// duration of 0 finishes at the first step with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    /// Sets the duration in seconds (0 or less: done at the first step) and rewinds; true.
    bool initWithDuration(float duration);
    /// Seconds run since the start.
    float getElapsed() const { return mElapsed; }
    bool isDone() const override { return mDone; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;

    float mElapsed = 0.0f;
    bool mDone = false;
};

/// An action that happens at once: its single step calls update(1).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return mDone; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;
    bool mDone = false;
};

}  // namespace engine
