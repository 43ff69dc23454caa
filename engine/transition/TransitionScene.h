#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A scene that shows the change from the running scene to a new one over a duration, then
/// makes the director replace it by the new scene.
///
/// Run it with the director's replaceScene (or pushScene, replaceAllWithScene). It carries the
/// incoming scene and the scene that was running when it was created (retained), and calls
/// their hooks itself: when it enters, the outgoing scene's onExitTransitionDidStart and the
/// incoming scene's onEnter; when it ends, the outgoing scene's onExit (and its cleanup, unless
/// the outgoing scene is still on the director's stack, as after a push), then the incoming
/// scene's onEnterTransitionDidFinish. Both scenes keep running their actions and updates
/// meanwhile. Touches are off while it runs. The time counts from the frame after it entered,
/// only while it is the director's running scene. The end hooks run while the director switches
/// to the incoming scene, so a scene pushed from the incoming scene's entry hook stacks above it
/// properly. A transition left before its end (the director ends, or the stack is replaced)
/// takes both carried scenes out with it.
class TransitionScene : public Scene {
public:
    /// An autoreleased transition to `scene` over `duration` seconds that draws the incoming
    /// scene over the outgoing one; null without a scene or when `scene` is already running.
    static TransitionScene* create(float duration, Scene* scene);
    /// The set-up of create() for an object made with new; false where create() gives null.
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    bool isTransition() const override { return true; }
    /// The whole transition's length in seconds.
    float getDuration() const { return mDuration; }
    /// Seconds since the transition started.
    float getElapsed() const { return mElapsed; }
    /// Elapsed time over duration, in [0, 1].
    float getProgress() const;
    bool isFinished() const { return mFinished; }
    Scene* getInScene() const { return mInScene.get(); }
    /// The scene that was running when the transition was created (null if none).
    Scene* getOutScene() const { return mOutScene.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    /// Advances the transition by `dt` seconds; at the end it asks the director for the switch.
    void update(float dt) override;
    /// Draws the carried scenes (drawScenes), then the transition's own children and draw().
    void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) override;

    /// Ends the transition now: the director replaces it by the incoming scene at this frame's
    /// scene switch.
    void finish();

    TransitionScene() = default;

protected:
    /// Draws the carried scenes as roots; by default the incoming one over the outgoing one.
    virtual void drawScenes(Renderer& renderer);

private:
    bool isOnDirectorStack(const Scene* scene) const;

    RefPtr<Scene> mInScene;
    RefPtr<Scene> mOutScene;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mFinished = false;
    bool mCarriedCleanedUp = false;
};

}  // namespace engine
