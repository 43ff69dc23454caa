#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/platform/GLViewSDL.h"

namespace engine {
class Scene;
}

namespace testsupport {

/// An offscreen GL view (SDL_VIDEODRIVER=offscreen) installed in the director, with a design
/// area equal to the frame (1 pixel per point) unless told otherwise. Tests that draw create
/// one; it is removed from the director when it goes.
class HeadlessGL {
public:
    explicit HeadlessGL(int width = 320, int height = 480);
    ~HeadlessGL();
    HeadlessGL(const HeadlessGL&) = delete;
    HeadlessGL& operator=(const HeadlessGL&) = delete;

    /// False when no GL context could be made (the test should then fail with a message).
    bool ok() const { return mView != nullptr; }
    engine::GLViewSDL* view() const { return mView.get(); }

    /// Draws one frame of the director (no scheduler step) and reads it back.
    std::vector<unsigned char> renderFrame();
    /// The colour at (x, y) in pixels of the last frame read, y counted from the bottom.
    engine::Color4B pixel(const std::vector<unsigned char>& frame, int x, int y) const;

private:
    std::unique_ptr<engine::GLViewSDL> mView;
};

/// The set-up of every fixture that draws, in its steps:
/// `gl` becomes a new offscreen view of `width` x `height` pixels (replacing any); fails, for
/// ASSERT_TRUE, when no GL context could be made.
::testing::AssertionResult startHeadlessGL(std::unique_ptr<HeadlessGL>& gl, int width, int height);
/// A new empty scene, run by the director and entered (one frame of its loop runs).
engine::Scene* runEmptyScene();
/// The tear-down: the director's scenes end, then the view goes (so that nodes and textures are
/// dropped while its context is current).
void endHeadlessGL(std::unique_ptr<HeadlessGL>& gl);

/// True when two colours differ by at most `tolerance` in every channel.
bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3);

}  // namespace testsupport
