/*
 * Builds sprites and buttons through the factory and checks their sizes, the places of their parts
 * and, in the last test, the pixels they draw. A nine-slice image needs two things: a definition
 * registered with the factory and a frame in the frame cache. The fixture supplies the frames and
 * releases the factory before and after each test, so every test registers the definitions it
 * needs. The buttons are examined through their background, which also holds their content,
 * captions and icons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "tests/ui/UITestSupport.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"

using namespace engine;
using testsupport::near;
using uitest::TintNode;

namespace {

constexpr Color4B kBorder{0, 0, 255, 255};
constexpr Color4B kMiddle{255, 0, 0, 255};
constexpr const char* kPanel = "panel.png";  // 41 x 41, a 20 pixel border around one middle texel
constexpr const char* kIcon = "icon.png";    // 20 x 24
constexpr const char* kFixed = "fixed.png";  // 60 x 30
// The part that stretches: the single texel left between the borders, as 20 + 1 + 20 = 41 in both
// directions.
const Rect kPanelCentre(20.0f, 20.0f, 1.0f, 1.0f);

/// A factory with no definitions and a few frames in the frame cache.
class GUIFactoryTest : public uitest::GLMenuSceneTest {
protected:
    void SetUp() override {
        GLMenuSceneTest::SetUp();
        // The factory is shared, so definitions left by an earlier test are dropped before this
        // one starts.
        GUIFactory::release();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // frame missing.
        ASSERT_NE(uitest::addFrame(kPanel, 41, 41, kBorder, kMiddle, 20), nullptr);
        ASSERT_NE(uitest::addFrame(kIcon, 20, 24, Color4B(0, 255, 0, 255)), nullptr);
        ASSERT_NE(uitest::addFrame(kFixed, 60, 30, Color4B(255, 255, 0, 255)), nullptr);
    }
    void TearDown() override {
        GUIFactory::release();
        GLMenuSceneTest::TearDown();
    }
    GUIFactory* factory() { return GUIFactory::getInstance(); }
};

// A size passed to the factory and the size the button should get.
struct SizeCase {
    Size requested;
    Size expected;
};

TEST_F(GUIFactoryTest, ButtonSizeIsTheRequestedOneOrContentPlusFrame) {
    const Vec2 offset(3.0f, -2.0f);
    factory()->addSpriteDefinition(kPanel, kPanelCentre, offset);
    const SizeCase cases[] = {
        {{0.0f, 0.0f}, {141.0f, 71.0f}},    {{-1.0f, 50.0f}, {141.0f, 71.0f}}, {{120.0f, 0.0f}, {141.0f, 71.0f}},
        {{200.0f, 60.0f}, {200.0f, 60.0f}}, {{30.0f, 20.0f}, {30.0f, 20.0f}},
    };
    // A requested size counts only when both sides are positive. Otherwise both come from content
    // plus frame, 100 + 41 by 30 + 41, even if one side was usable, as in 120 x 0. A request of 30
    // x 20 is kept although it is smaller than the frame image.
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "requested " << c.requested.width << " x " << c.requested.height);
        TintNode* content = TintNode::create(Size(100.0f, 30.0f));
        FMButton* button = factory()->createButton(kPanel, content, nullptr, nullptr, c.requested);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getContentSize(), c.expected);
        auto* background = dynamic_cast<Scale9Sprite*>(button->getSprite());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getContentSize(), c.expected);
        EXPECT_EQ(background->getCapInsets(), kPanelCentre);
        EXPECT_EQ(content->getParent(), background);
        // The content sits in the middle of the button, moved by the definition's offset: at 141 x
        // 71 that is (70.5 + 3, 35.5 - 2) = (73.5, 33.5).
        EXPECT_EQ(content->getPosition(), Vec2(c.expected.width * 0.5f + 3.0f, c.expected.height * 0.5f - 2.0f));
    }
}

TEST_F(GUIFactoryTest, ButtonWithoutContentIsSizedByTheFrame) {
    factory()->addSpriteDefinition(kPanel, kPanelCentre, Vec2());
    FMButton* button = factory()->createButton(kPanel, nullptr, nullptr, nullptr, Size());
    ASSERT_NE(button, nullptr);
    // Missing content counts as 0 x 0, which leaves the 41 x 41 of the frame.
    EXPECT_EQ(button->getContentSize(), Size(41.0f, 41.0f));
}

TEST_F(GUIFactoryTest, NamesWithoutDefinitionOrFrameGiveNothing) {
    // Separates the two ways to fail: this name has a definition but no frame, the other name in
    // the loop has neither.
    factory()->addSpriteDefinition("no_such_frame.png", kPanelCentre, Vec2());
    for (const char* name : {"undefined.png", "no_such_frame.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(factory()->createSprite(name), nullptr);
        EXPECT_EQ(factory()->createButton(name, TintNode::create(), nullptr, nullptr, Size()), nullptr);
        EXPECT_EQ(factory()->createIconButton(name, "A", uitest::kBMFont, kIcon, 0.5f, 1.0f, nullptr, nullptr, Size()),
                  nullptr);
    }
    // Fixed buttons use a plain sprite and need no definition, so here it is the missing frame
    // that gives null.
    EXPECT_EQ(factory()->createFixedButton("undefined.png", "A", uitest::kBMFont, nullptr, nullptr), nullptr);
    EXPECT_EQ(factory()->createFixedButton("undefined.png", "A", uitest::kTTFFont, 20.0f, nullptr, nullptr), nullptr);
}

TEST_F(GUIFactoryTest, ARegisteredAgainNameUsesTheLaterDefinition) {
    factory()->addSpriteDefinition(kPanel, Rect(5.0f, 5.0f, 2.0f, 2.0f), Vec2(1.0f, 1.0f));
    factory()->addSpriteDefinition(kPanel, kPanelCentre, Vec2(7.0f, 8.0f));
    Scale9Sprite* sprite = factory()->createSprite(kPanel);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCapInsets(), kPanelCentre);
    EXPECT_EQ(sprite->getContentSize(), Size(41.0f, 41.0f));
    ASSERT_NE(factory()->getSpriteDefinition(kPanel), nullptr);
    EXPECT_EQ(factory()->getSpriteDefinition(kPanel)->offset, Vec2(7.0f, 8.0f));
    // The second registration replaces the first one instead of adding another entry.
    EXPECT_EQ(factory()->getSpriteDefinitions().size(), 1u);
}

TEST_F(GUIFactoryTest, ASpriteCanBeCutByAGivenDefinition) {
    // Four different numbers, so that mixed-up coordinates would show.
    const GUIFactory::SpriteDefinition definition{Rect(10.0f, 12.0f, 3.0f, 4.0f), Vec2()};
    Scale9Sprite* sprite = factory()->createSprite(kPanel, definition);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCapInsets(), definition.centreRect);
    // Cutting a sprite with a definition passed in does not register that definition.
    EXPECT_TRUE(factory()->getSpriteDefinitions().empty());
}

TEST_F(GUIFactoryTest, StandardDefinitionsAreTheGamesFourImages) {
    GUIFactory::registerStandardDefinitions();
    struct Expected {
        const char* name;
        Rect centre;
    };
    const Expected expected[] = {
        {"go_obj_back.png", Rect(30.0f, 26.0f, 1.0f, 1.0f)},
        {"go_objective_slot.png", Rect(40.0f, 40.0f, 1.0f, 1.0f)},
        {"go_shadebox.png", Rect(18.0f, 12.0f, 1.0f, 1.0f)},
        {"ui_custom_button.png", Rect(20.0f, 20.0f, 1.0f, 1.0f)},
    };
    // The count rules out additional entries, which the lookups by name below would not notice.
    ASSERT_EQ(factory()->getSpriteDefinitions().size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const GUIFactory::SpriteDefinition* definition = factory()->getSpriteDefinition(e.name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->centreRect, e.centre);
        EXPECT_EQ(definition->offset, Vec2());
    }
}

/// The icon and the caption of an icon button (both live in its background).
struct IconParts {
    // Each stays null when the background has no child of that type.
    Sprite* icon = nullptr;
    LabelBMFont* caption = nullptr;
};

IconParts iconParts(FMButton* button) {
    IconParts parts;
    // The parts are looked up in the background and not in the button, because that is where the
    // button puts its children by default.
    for (Node* child : button->getSprite()->getChildren()) {
        if (auto* icon = dynamic_cast<Sprite*>(child)) parts.icon = icon;
        if (auto* caption = dynamic_cast<LabelBMFont*>(child)) parts.caption = caption;
    }
    return parts;
}

TEST_F(GUIFactoryTest, IconButtonPlacesTheIconLeftAndCentresTheCaptionInTheRest) {
    factory()->addSpriteDefinition(kPanel, kPanelCentre, Vec2(4.0f, 2.0f));
    FMButton* button = factory()->createIconButton(kPanel, "PLAY", uitest::kBMFont, kIcon, 0.3f, 1.0f, nullptr, nullptr,
                                                   Size(200.0f, 60.0f));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(200.0f, 60.0f));
    IconParts parts = iconParts(button);
    ASSERT_NE(parts.icon, nullptr);
    ASSERT_NE(parts.caption, nullptr);
    // The icon is anchored at its left edge, so with a width of 20 it spans x 24 to 44. The factor
    // 0.3 from the call becomes its vertical anchor.
    EXPECT_EQ(parts.icon->getAnchorPoint(), Vec2(0.0f, 0.3f));
    EXPECT_EQ(parts.icon->getPosition(), Vec2(24.0f, 32.0f));  // 0.1 x 200 + 4, 0.5 x 60 + 2
    EXPECT_EQ(parts.caption->getString(), "PLAY");
    EXPECT_EQ(parts.caption->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Halfway between the icon's right edge (44) and the right side (200), moved left by 4.
    EXPECT_EQ(parts.caption->getPosition(), Vec2(118.0f, 32.0f));
}

TEST_F(GUIFactoryTest, IconButtonWithoutSizeFitsCaptionAndIconPlusTheFrame) {
    factory()->addSpriteDefinition(kPanel, kPanelCentre, Vec2());
    LabelBMFont* reference = LabelBMFont::create("PLAY", uitest::kBMFont);
    ASSERT_NE(reference, nullptr);
    const Size caption = reference->getContentSize();
    ASSERT_GT(caption.height, 0.0f);
    // Icon heights (24 x factor) below and above the caption's.
    const float factors[] = {0.5f * caption.height / 24.0f, 2.0f * caption.height / 24.0f};
    for (float factor : factors) {
        SCOPED_TRACE(testing::Message() << "icon height factor " << factor);
        FMButton* button =
            factory()->createIconButton(kPanel, "PLAY", uitest::kBMFont, kIcon, 0.5f, factor, nullptr, nullptr, Size());
        ASSERT_NE(button, nullptr);
        const float height = std::max(caption.height, 24.0f * factor);
        // The icon's width enters unscaled: it adds 20 for both factors, which affect the height
        // alone.
        EXPECT_FLOAT_EQ(button->getContentSize().width, caption.width + 20.0f + 41.0f);
        EXPECT_FLOAT_EQ(button->getContentSize().height, height + 41.0f);
    }
}

TEST_F(GUIFactoryTest, IconButtonWithAMissingIconStillGetsItsCaption) {
    factory()->addSpriteDefinition(kPanel, kPanelCentre, Vec2());
    FMButton* button = factory()->createIconButton(kPanel, "PLAY", uitest::kBMFont, "no_icon.png", 0.5f, 1.0f, nullptr,
                                                   nullptr, Size(200.0f, 60.0f));
    ASSERT_NE(button, nullptr);
    IconParts parts = iconParts(button);
    EXPECT_EQ(parts.icon, nullptr);
    ASSERT_NE(parts.caption, nullptr);
    // The place of the icon still begins at 0.1 x 200 = 20, but its width is now 0, so the caption
    // is centred at (20 + 200) / 2 = 110.
    EXPECT_EQ(parts.caption->getPosition(), Vec2(110.0f, 30.0f));  // between 20 and 200
}

TEST_F(GUIFactoryTest, FixedButtonsCentreTheirCaptionOnAPlainSprite) {
    uitest::Recorder recorder;
    FMButton* buttons[] = {
        factory()->createFixedButton(kFixed, "GO", uitest::kBMFont, &recorder,
                                     menuSelector(&uitest::Recorder::activated)),
        factory()->createFixedButton(kFixed, "GO", uitest::kTTFFont, 20.0f, &recorder,
                                     menuSelector(&uitest::Recorder::activated)),
    };
    for (FMButton* button : buttons) {
        ASSERT_NE(button, nullptr);
        EXPECT_NE(dynamic_cast<Sprite*>(button->getSprite()), nullptr);
        EXPECT_EQ(button->getContentSize(), Size(60.0f, 30.0f));
        // Both kinds of caption carry tag 0, and the button finds them in its background.
        Node* caption = button->getChildByTag(0);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getParent(), button->getSprite());
        EXPECT_EQ(caption->getZOrder(), 0);
        EXPECT_EQ(caption->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(caption->getPosition(), Vec2(30.0f, 15.0f));
        // Activated directly, since these buttons are in no menu. The recorder is shared, so the
        // senders checked at the end tell the two buttons apart.
        button->activate();
    }
    EXPECT_NE(dynamic_cast<LabelBMFont*>(buttons[0]->getChildByTag(0)), nullptr);
    auto* ttf = dynamic_cast<LabelTTF*>(buttons[1]->getChildByTag(0));
    ASSERT_NE(ttf, nullptr);
    EXPECT_FLOAT_EQ(ttf->getFontSize(), 20.0f);
    EXPECT_EQ(ttf->getString(), "GO");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"activate", "activate"}));
    EXPECT_EQ(recorder.senders[0], buttons[0]);
    EXPECT_EQ(recorder.senders[1], buttons[1]);
}

TEST_F(GUIFactoryTest, NineSliceButtonDrawsAtItsSizeAndShrinksWhenPressed) {
    factory()->addSpriteDefinition(kPanel, kPanelCentre, Vec2());
    FMButton* button = factory()->createButton(kPanel, nullptr, nullptr, nullptr, Size(141.0f, 71.0f));
    ASSERT_NE(button, nullptr);
    // The button is placed by its centre, so 141 x 71 reaches 70.5 to either side and 35.5 up and
    // down.
    button->setPosition(160.0f, 240.0f);
    mMenu->addChild(button);
    // The button covers x 89.5 .. 230.5, y 204.5 .. 275.5; the border is 20 points wide.
    struct Probe {
        const char* where;
        // A point to sample in the frame. When both flags are false, the pixel must show neither
        // colour of the panel, which means that the button does not cover it.
        int x, y;
        bool border, middle;
    };
    // The points lie a few units inside or outside each edge. The inner edge of the left border is
    // at 89.5 + 20 = 109.5, so x = 112 shows that the border has kept its width and only the
    // middle was stretched.
    const Probe atRest[] = {
        {"centre", 160, 240, false, true},         {"middle near its left end", 112, 240, false, true},
        {"left edge", 93, 240, true, false},       {"right edge", 227, 240, true, false},
        {"top edge", 160, 272, true, false},       {"bottom edge", 160, 208, true, false},
        {"top left corner", 93, 272, true, false}, {"bottom right corner", 227, 208, true, false},
        {"left of it", 85, 240, false, false},     {"right of it", 235, 240, false, false},
        {"above it", 160, 280, false, false},      {"below it", 160, 200, false, false},
    };
    auto check = [this](const std::vector<unsigned char>& frame, const Probe& probe) {
        SCOPED_TRACE(probe.where);
        const Color4B pixel = mGL->pixel(frame, probe.x, probe.y);
        // Both colours are compared for every point, so a pixel with the wrong one of the two
        // fails twice and the message names its value.
        EXPECT_EQ(near(pixel, kBorder), probe.border) << testing::PrintToString(pixel);
        EXPECT_EQ(near(pixel, kMiddle), probe.middle) << testing::PrintToString(pixel);
    };
    const std::vector<unsigned char> rest = mGL->renderFrame();
    for (const Probe& probe : atRest) check(rest, probe);

    // Pressed: the background shrinks to 0.75 about the centre (x 107.1 .. 212.9).
    touchDown(Vec2(160.0f, 240.0f));
    // Eight frames are 0.133 s, just past the 0.125 s of the press animation, so the picture is
    // taken at the final scale.
    runFrames(8);
    const std::vector<unsigned char> pressed = mGL->renderFrame();
    check(pressed, {"former left edge", 93, 240, false, false});
    // The border shrinks along with the rest, to 20 x 0.75 = 15, and now covers x 107.1 to 122.1.
    // At rest x = 110 was already in the middle part.
    check(pressed, {"new left edge", 110, 240, true, false});
    check(pressed, {"centre", 160, 240, false, true});
}

}  // namespace
