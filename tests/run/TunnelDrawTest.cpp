#include <gtest/gtest.h>

#include <vector>

#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "tests/run/TunnelFixture.h"

namespace {

/// Brown earth: clearly more red than blue, not the black clear colour.
bool isDirt(const engine::Color4B& c) {
    return c.r > 80 && c.r > c.b + 30 && c.g > c.b;
}

}  // namespace

using TunnelDrawTest = TunnelFixture;

TEST_F(TunnelDrawTest, WallQuadsShowDirtAndTheShaftStaysClear) {
    for (long seed : {1L, 2L, 3L}) {
        SCOPED_TRACE(seed);
        Tunnel* tunnel = makeTunnel(seed);
        // Only the dirt: no coins or decorations over it.
        tunnel->getCoinBatch()->setVisible(false);
        tunnel->getDecorationBatch()->setVisible(false);
        // The surface at the top edge of the screen, as the run shows the tunnel's mouth.
        mWorldNode->setPosition(0.0f, static_cast<float>(kHeight));
        tunnel->updateTunnel(0.0f, gameView(-kHeight / 32.0f));
        tunnel->updateTunnel(0.0f, gameView(-kHeight / 32.0f));

        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        renderer->resetCounters();
        const std::vector<unsigned char> frame = mGL->renderFrame();
        EXPECT_EQ(renderer->getDrawCalls(), 1u) << "the whole atlas in one draw call";

        // The first four metres (128 points) below the surface: the walls start 170 points
        // from each edge and move at most one metre a step, so the outer 100 points of each
        // side are dirt and the middle 40 points are shaft.
        int dirt = 0, samples = 0;
        for (int y = kHeight - 120; y < kHeight - 4; y += 8) {
            for (int x : {4, 30, 60, 90, kWidth - 5, kWidth - 30, kWidth - 60, kWidth - 90}) {
                const engine::Color4B c = mGL->pixel(frame, x, y);
                EXPECT_NE(c, engine::Color4B(0, 0, 0, 255)) << "(" << x << ", " << y << ")";
                dirt += isDirt(c) ? 1 : 0;
                ++samples;
            }
            for (int x = kWidth / 2 - 20; x <= kWidth / 2 + 20; x += 10) {
                EXPECT_TRUE(testsupport::near(mGL->pixel(frame, x, y), engine::Color4B(0, 0, 0, 255), 0))
                    << "shaft at (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(dirt, samples * 3 / 4) << "mostly brown earth (pebbles aside)";
    }
}

TEST_F(TunnelDrawTest, OpenTunnelLeavesATwentyPointStripAtEachEdge) {
    Tunnel* tunnel = makeTunnel(4);
    tunnel->getCoinBatch()->setVisible(false);
    tunnel->getDecorationBatch()->setVisible(false);
    mWorldNode->setPosition(0.0f, static_cast<float>(kHeight));
    tunnel->openTunnel();
    for (int i = 0; i < 90; ++i) tunnel->updateTunnel(1.0f / 60.0f, gameView(-kHeight / 32.0f));
    tunnel->updateTunnel(0.0f, gameView(-kHeight / 32.0f));
    const std::vector<unsigned char> frame = mGL->renderFrame();
    const int y = kHeight - 60;
    EXPECT_NE(mGL->pixel(frame, 10, y), engine::Color4B(0, 0, 0, 255)) << "left strip";
    EXPECT_NE(mGL->pixel(frame, kWidth - 10, y), engine::Color4B(0, 0, 0, 255)) << "right strip";
    for (int x : {24, 60, 170, 320, 470, 580, kWidth - 24}) {
        EXPECT_EQ(mGL->pixel(frame, x, y), engine::Color4B(0, 0, 0, 255)) << "x " << x;
    }
}

TEST_F(TunnelDrawTest, TheDirtIsDrawnWithThisFramesCamera) {
    // The surface (the dirt's upper edge) must sit exactly where the world node puts world
    // y = 0 in the same frame, and the left dirt start at the node's x: a steady descent, then
    // the jumps of a screen shake.
    Tunnel* tunnel = makeTunnel(5);
    tunnel->getCoinBatch()->setVisible(false);
    tunnel->getDecorationBatch()->setVisible(false);
    const engine::Vec2 cameras[] = {{0.0f, 600.0f}, {0.0f, 602.0f},  {0.0f, 642.0f},
                                    {7.0f, 625.0f}, {-9.0f, 644.0f}, {0.0f, 644.0f}};
    const engine::Color4B black(0, 0, 0, 255);
    for (const engine::Vec2& camera : cameras) {
        SCOPED_TRACE(::testing::Message() << "world node at (" << camera.x << ", " << camera.y << ")");
        mWorldNode->setPosition(camera);
        tunnel->updateTunnel(0.0f, gameView(-camera.y / 32.0f));
        const std::vector<unsigned char> frame = mGL->renderFrame();

        int top = -1;
        for (int x : {20, 40, 60, kWidth - 20, kWidth - 40}) {
            int y = kHeight - 1;
            while (y >= 0 && mGL->pixel(frame, x, y) == black) --y;
            top = std::max(top, y);
        }
        // Row y is drawn when its centre y + 0.5 lies below the edge.
        EXPECT_NEAR(static_cast<float>(top) + 1.0f, camera.y, 0.5f) << "upper edge of the dirt";

        const int row = static_cast<int>(camera.y) - 40;
        int left = 0;
        while (left < kWidth / 2 && mGL->pixel(frame, left, row) == black) ++left;
        EXPECT_NEAR(static_cast<float>(left), std::max(camera.x, 0.0f), 0.5f) << "left edge of the dirt";
    }
}
