#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
class Touch;
}  // namespace engine

/// A development screen for the mission panel as the game-over screen shows it: the current
/// level's three missions are marked complete and the animated panel plays the whole level
/// completion (ticks, rows shrinking, the reward, the next level's missions). A tap completes
/// the missions now current and plays it again. It pays and saves as the game-over screen does,
/// so run it on a throwaway data folder (--data-dir). The missions must be loaded first.
class MissionsScene : public engine::Layer {
public:
    /// The panel's share of the design width and height.
    static constexpr float kPanelWidthShare = 0.98f;
    static constexpr float kPanelHeightShare = 0.32f;

    static engine::Scene* scene();
    static MissionsScene* create();
    bool init() override;
    /// A tap: the level now current completes and celebrates.
    bool onTouchBegan(engine::Touch* touch) override;

private:
    /// Marks every current mission complete (through its own state text, so no notice is
    /// raised) and puts a new animated panel in place of the old one.
    void celebrate();

    engine::Node* mPanel = nullptr;
};
