// The colour-and-opacity state: the vertex colour it gives, with and without premultiplying.
#include <gtest/gtest.h>

#include "engine/base/RGBAState.h"

namespace {

using namespace engine;

struct VertexColorCase {
    RGBAState state;
    Color4B expected;
};

TEST(RGBAStateTest, VertexColourScalesTheChannelsByOpacityOnlyWhenPremultiplying) {
    // Alpha is the opacity itself in both modes; the flag affects the colour channels alone. With
    // it, 200 at opacity 128 gives 200 x 128 / 255 = 100.4, so 100; without it, 200 stays. Opacity
    // 0 shows the difference most clearly: black when premultiplied, still white otherwise.
    const VertexColorCase cases[] = {
        {{{200, 100, 50}, 255, true}, {200, 100, 50, 255}},
        {{{200, 100, 50}, 128, true}, {100, 50, 25, 128}},
        {{{200, 100, 50}, 128, false}, {200, 100, 50, 128}},
        {{{255, 255, 255}, 0, true}, {0, 0, 0, 0}},
        {{{255, 255, 255}, 0, false}, {255, 255, 255, 0}},
        // Rounded to the nearest: 1 x 128 / 255 = 0.502 -> 1, 255 x 1 / 255 = 1, 127 x 2 / 255 = 0.996 -> 1.
        {{{1, 255, 127}, 128, true}, {1, 128, 64, 128}},
        {{{1, 255, 127}, 1, true}, {0, 1, 0, 1}},
        {{{1, 255, 127}, 2, true}, {0, 2, 1, 2}},
    };
    for (const VertexColorCase& c : cases) {
        EXPECT_EQ(c.state.vertexColor(), c.expected)
            << "colour " << int(c.state.color.r) << "," << int(c.state.color.g) << "," << int(c.state.color.b)
            << " opacity " << int(c.state.opacity) << (c.state.opacityModifyRGB ? " premultiplied" : " straight");
    }
}

TEST(RGBAStateTest, StartsWhiteOpaqueAndPremultiplied) {
    const RGBAState state;
    EXPECT_EQ(state.color, Color3B::white());
    EXPECT_EQ(state.opacity, 255);
    EXPECT_TRUE(state.opacityModifyRGB);
    // Full opacity scales by 255 / 255, so the default state leaves a texture's colours unchanged
    // even though premultiplying is on.
    EXPECT_EQ(state.vertexColor(), Color4B(255, 255, 255, 255));
}

}  // namespace
