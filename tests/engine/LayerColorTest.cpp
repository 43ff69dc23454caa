// Colour layers: size, resizing, premultiplied colours and fades seen on screen.
#include <gtest/gtest.h>

#include "engine/actions/FadeTo.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using rendertest::kBlack;
using rendertest::kWhite;
using testsupport::near;

class LayerColorTest : public rendertest::RenderFixture {};

TEST_F(LayerColorTest, SizeIsTheWindowUnlessGivenAndCanChange) {
    LayerColor* full = LayerColor::create(Color4B(10, 20, 30, 40));
    EXPECT_EQ(full->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_EQ(full->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(full->getOpacity(), 40);
    EXPECT_EQ(LayerColor::create()->getOpacity(), 0);

    LayerColor* strip = LayerColor::create(Color4B(255, 255, 255, 255), 20, 30);
    EXPECT_EQ(strip->getContentSize(), Size(20, 30));
    // The strip is 20 by 30 at (10, 10), so it covers x 10..30 and y 10..40: (15, 35) lies inside
    // it and (35, 35) shows the empty background.
    strip->setPosition(10, 10);
    mScene->addChild(strip);
    auto frame = render();
    EXPECT_PRED3(near, pixel(frame, 15, 35), kWhite, 2);
    EXPECT_PRED3(near, pixel(frame, 35, 35), kBlack, 2);

    strip->changeWidth(40);
    strip->changeHeight(10);
    frame = render();
    // Now 40 by 10, the strip covers x 10..50 and y 10..20. The first point is white only if the
    // width grew, the second is black only if the height shrank.
    EXPECT_PRED3(near, pixel(frame, 45, 15), kWhite, 2);
    EXPECT_PRED3(near, pixel(frame, 15, 35), kBlack, 2);
    strip->changeWidthAndHeight(5, 5);
    EXPECT_EQ(strip->getContentSize(), Size(5, 5));
}

// A black layer over white darkens it by its opacity; a coloured one mixes in proportion.
TEST_F(LayerColorTest, OpacityBlendsLikePremultipliedAlpha) {
    mScene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 0));
    mScene->addChild(shade);
    // White under black keeps 255 - opacity of its light: opacity 64 leaves 191 and 180 leaves 75.
    // The ends 0 and 255 must leave white and black.
    for (int opacity : {0, 64, 128, 180, 255}) {
        shade->setOpacity(static_cast<std::uint8_t>(opacity));
        const auto value = static_cast<std::uint8_t>(255 - opacity);
        EXPECT_PRED3(near, pixel(render(), 64, 64), Color4B(value, value, value, 255), 2) << opacity;
    }
    shade->setColor(Color3B(255, 0, 0));
    shade->setOpacity(128);
    // Red gains 128 from the layer and keeps 127 of the white below, 255 in total; green and blue
    // keep only the 127.
    EXPECT_PRED3(near, pixel(render(), 64, 64), Color4B(255, 127, 127, 255), 2);

    // Straight colours with a straight-alpha blend give the same colours.
    shade->setOpacityModifyRGB(false);
    shade->setBlendFunc(BlendFunc::alphaNonPremultiplied());
    const Color4B straight = pixel(render(), 64, 64);
    // Only the colour channels are compared. The alpha is replaced by 255, so the check does not
    // depend on what the straight blend leaves there.
    EXPECT_PRED3(near, Color4B(straight.r, straight.g, straight.b, 255), Color4B(255, 127, 127, 255), 2);
}

TEST_F(LayerColorTest, FadeActionDarkensStepByStepAndTransparentLayersCostNothing) {
    mScene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    LayerColor* flash = LayerColor::create(Color4B(0, 0, 0, 0));
    mScene->addChild(flash);
    render();
    EXPECT_EQ(mDrawCalls, 1u);  // the transparent layer is skipped

    flash->runAction(FadeTo::create(1.0f, 255));
    runFrames(30);  // every frame advances the fade by 1/60 s: half way
    EXPECT_NEAR(flash->getOpacity(), 128, 2);
    EXPECT_PRED3(near, pixel(render(), 64, 64), Color4B(127, 127, 127, 255), 3);
    // 30 + 40 frames are 70/60 s, past the fade's one second, so the opacity must stop at exactly
    // 255.
    runFrames(40);
    EXPECT_EQ(flash->getOpacity(), 255);
    EXPECT_PRED3(near, pixel(render(), 64, 64), kBlack, 2);
}

}  // namespace
