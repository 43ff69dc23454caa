#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

namespace rendertest {

/// A fresh director with an offscreen GL view of kWidth x kHeight pixels (one pixel per
/// point), a scene to draw into and helpers to make small textures and read frames back.
class RenderFixture : public testsupport::DirectorTest {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 128;

    void SetUp() override {
        DirectorTest::SetUp();
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, kWidth, kHeight));
        mScene = testsupport::runEmptyScene();
    }

    void TearDown() override {
        testsupport::endHeadlessGL(mGL);
        DirectorTest::TearDown();
    }

    /// A texture of `width` x `height` pixels of one colour (straight alpha).
    static engine::Texture2D* solidTexture(const engine::Color4B& color, int width = 4, int height = 4) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = color.r;
            pixels[i + 1] = color.g;
            pixels[i + 2] = color.b;
            pixels[i + 3] = color.a;
        }
        return engine::Texture2D::createWithRGBA(pixels.data(), width, height);
    }

    /// A texture of the given pixels (rows from the top), with nearest filtering so that every
    /// texel shows as a flat block.
    static engine::Texture2D* pixelTexture(const std::vector<engine::Color4B>& texels, int width, int height) {
        std::vector<unsigned char> pixels;
        for (const engine::Color4B& c : texels) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), width, height);
        if (texture) texture->setAliasTexParameters();
        return texture;
    }

    /// Draws one frame of the director, counting its draw calls.
    std::vector<unsigned char> render() {
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        renderer->resetCounters();
        std::vector<unsigned char> frame = mGL->renderFrame();
        mDrawCalls = renderer->getDrawCalls();
        return frame;
    }

    engine::Color4B pixel(const std::vector<unsigned char>& frame, int x, int y) const {
        return mGL->pixel(frame, x, y);
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
    engine::Scene* mScene = nullptr;
    unsigned mDrawCalls = 0;
};

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr engine::Color4B kCyan{0, 255, 255, 255};

}  // namespace rendertest

namespace engine {
/// Printed by GoogleTest when a colour check fails.
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
