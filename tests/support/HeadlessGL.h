#pragma once

#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/platform/GLViewSDL.h"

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

/// True when two colours differ by at most `tolerance` in every channel.
bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3);

}  // namespace testsupport
