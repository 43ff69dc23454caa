#pragma once

#include "engine/platform/GLView.h"

/// The GL view of the Android build: the platform's GL surface owns the EGL context and
/// presents each frame itself, so this view only carries the frame size and the design-area
/// mapping. Lives for the whole process once created by the renderer start.
class GLViewAndroid : public engine::GLView {
public:
    /// The platform's renderer calls in with its context current.
    bool isOpenGLReady() const override { return true; }
    /// The platform's surface swaps the buffers after each frame.
    void swapBuffers() override {}
};
