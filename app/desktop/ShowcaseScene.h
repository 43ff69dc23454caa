#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelBMFont;
class Scene;
}  // namespace engine

/// A development screen that shows what the engine draws: sprites from a sheet, both label
/// kinds, a nine-slice panel, a menu of buttons, particles, eased actions, and a pop-up scene
/// pushed over it and popped again.
class ShowcaseScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static ShowcaseScene* create();
    bool init() override;
    /// Counts up the bitmap-font counter and opens the pop-up once by itself.
    void update(float dt) override;

private:
    engine::LabelBMFont* mCounter = nullptr;
    float mElapsed = 0.0f;
    int mTaps = 0;
    bool mAutoPopupShown = false;
};
