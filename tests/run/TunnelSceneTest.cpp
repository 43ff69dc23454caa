/*
 * Runs the tunnel scene under the director and checks two behaviours over simulated frames: the
 * camera's steady descent with both walls kept well below it, and taps that switch the tunnel
 * between opening and closing. The fixture takes the scene's single child as the layer, then runs
 * one frame before each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/Tunnel.h"
#include "run/TunnelScene.h"
#include "tests/pickups/PickupsFixture.h"

class TunnelSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Scene* scene = TunnelScene::scene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        mLayer = dynamic_cast<TunnelScene*>(scene->getChildren()[0]);
        ASSERT_NE(mLayer, nullptr);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(1);
    }
    TunnelScene* mLayer = nullptr;
};

TEST_F(TunnelSceneTest, CameraDescendsSteadilyAndTheTunnelKeepsUp) {
    Tunnel* tunnel = mLayer->getTunnel();
    ASSERT_NE(tunnel, nullptr);
    const float start = mLayer->getCameraY();
    runFrames(600);
    // 600 frames are taken as 10 s, so 1/60 s each. The tolerance, a thirtieth of the speed, is
    // two frames of travel.
    EXPECT_NEAR(start - mLayer->getCameraY(), TunnelScene::kScrollSpeed * 10.0f, TunnelScene::kScrollSpeed / 30.0f);
    const float screenBottom = (mLayer->getCameraY() - kHeight * 0.5f) / 32.0f;
    for (int side : {Tunnel::Left, Tunnel::Right}) {
        EXPECT_LT(tunnel->getSideTrack(side).end.y, screenBottom - Tunnel::kGrowthMargin + 1.0f);
    }
    EXPECT_LT(tunnel->getQuadsInUse(), 200);
    EXPECT_FALSE(tunnel->getCoins().empty());
}

TEST_F(TunnelSceneTest, ATapOpensTheTunnelAndTheNextClosesIt) {
    Tunnel* tunnel = mLayer->getTunnel();
    engine::Touch touch(0, engine::Vec2(320.0f, 480.0f));
    EXPECT_TRUE(mLayer->onTouchBegan(&touch));
    EXPECT_TRUE(tunnel->isOpening());
    EXPECT_TRUE(tunnel->isFillingWithCoins());
    runFrames(90);
    // The factor is 0 when fully open and 1 when closed. Exact equality needs it to reach its end
    // within 90 frames.
    EXPECT_EQ(tunnel->getOpenFactor(), 0.0f);
    EXPECT_TRUE(mLayer->onTouchBegan(&touch));
    EXPECT_FALSE(tunnel->isOpening());
    EXPECT_FALSE(tunnel->isFillingWithCoins());
    runFrames(90);
    EXPECT_EQ(tunnel->getOpenFactor(), 1.0f);
}
