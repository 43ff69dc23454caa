/*
 * Fits a design area measured in points into a frame measured in pixels and applies that mapping
 * to input positions, the GL viewport and the scissor box. setFrameSize and
 * setDesignResolutionSize each store their half and rerun updateDesignResolution, so they may come
 * in either order. The scales and viewport rectangle it leaves behind are what the other methods
 * read. A size change does not touch GL by itself: applyViewPort has to be called afterwards, with
 * the context current.
 */
#include "engine/platform/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

void GLView::setFrameSize(float width, float height) {
    mFrameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    mDesignSize = Size(width, height);
    mPolicy = policy;
    updateDesignResolution();
}

// With ShowAll, an 800x600 design in a 1920x1080 frame gives scales 2.4 and 1.8; the smaller wins,
// so the area is 1440x1080 and starts at x = (1920 - 1440) / 2 = 240.
void GLView::updateDesignResolution() {
    // Without a design size one point is one pixel, which also avoids dividing by zero below.
    if (mDesignSize.width <= 0.0f || mDesignSize.height <= 0.0f) {
        mScaleX = mScaleY = 1.0f;
        mViewPort = Rect(0, 0, mFrameSize.width, mFrameSize.height);
        return;
    }
    mScaleX = mFrameSize.width / mDesignSize.width;
    mScaleY = mFrameSize.height / mDesignSize.height;
    if (mPolicy == ResolutionPolicy::ShowAll) mScaleX = mScaleY = std::min(mScaleX, mScaleY);
    float w = mDesignSize.width * mScaleX, h = mDesignSize.height * mScaleY;
    // A design height truncated to whole points leaves less than a pixel of the frame
    // uncovered; fill it rather than show a one-pixel bar.
    if (mFrameSize.width - w < 1.0f) w = mFrameSize.width;
    if (mFrameSize.height - h < 1.0f) h = mFrameSize.height;
    mViewPort = Rect((mFrameSize.width - w) * 0.5f, (mFrameSize.height - h) * 0.5f, w, h);
}

// In that 1920x1080 example pixel (960, 540) becomes ((960 - 240) / 1.8, 540 / 1.8) = (400, 300),
// the design centre.
Vec2 GLView::convertFramePixelToPoints(float pixelX, float pixelY) const {
    const float yUp = mFrameSize.height - pixelY;
    return {(pixelX - mViewPort.origin.x) / mScaleX, (yUp - mViewPort.origin.y) / mScaleY};
}

void GLView::applyViewPort() const {
    glViewport(static_cast<GLint>(std::lround(mViewPort.origin.x)), static_cast<GLint>(std::lround(mViewPort.origin.y)),
               static_cast<GLsizei>(std::lround(mViewPort.size.width)),
               static_cast<GLsizei>(std::lround(mViewPort.size.height)));
}

void GLView::setScissorInPoints(const Rect& rect) {
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts from the frame's corner, not the viewport's, so the letterbox offset is
    // added.
    glScissor(static_cast<GLint>(std::floor(rect.origin.x * mScaleX + mViewPort.origin.x)),
              static_cast<GLint>(std::floor(rect.origin.y * mScaleY + mViewPort.origin.y)),
              static_cast<GLsizei>(std::ceil(rect.size.width * mScaleX)),
              static_cast<GLsizei>(std::ceil(rect.size.height * mScaleY)));
    mScissorEnabled = true;
}

void GLView::disableScissor() {
    glDisable(GL_SCISSOR_TEST);
    mScissorEnabled = false;
}

std::vector<unsigned char> GLView::readPixels() const {
    const int w = static_cast<int>(mFrameSize.width), h = static_cast<int>(mFrameSize.height);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    if (w <= 0 || h <= 0) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom; flip to rows from the top.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> tmp(row);
    // Stopping at h / 2 swaps each pair once; with 5 rows, row 2 stays in place.
    for (int y = 0; y < h / 2; ++y) {
        unsigned char* a = pixels.data() + y * row;
        unsigned char* b = pixels.data() + (h - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    return pixels;
}

}  // namespace engine
