#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a screen. It fills the design area and places itself as if its anchor were
/// (0, 0).
class Scene : public Node {
public:
    /// An autoreleased empty scene the size of the design area.
    static Scene* create();
    bool init() override;

    /// When set, the scenes below this one on the stack are not drawn while draw-all-scenes is
    /// on (a screen that covers the whole window).
    bool getBlockDrawing() const { return mBlockDrawing; }
    void setBlockDrawing(bool block) { mBlockDrawing = block; }

    /// True for transition scenes, which enter and exit the scenes they carry themselves.
    virtual bool isTransition() const { return false; }

    Scene() = default;

private:
    bool mBlockDrawing = false;
};

}  // namespace engine
