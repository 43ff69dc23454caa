// The banner queue: one banner at a time in queue order, each sliding in (0.3 s), staying and
// sliding out (0.3 s) in the director's notification node, drawn above every scene; the delegate's
// background widened for wide content; nothing shown without a delegate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "tests/support/HeadlessGL.h"
#include "tests/ui/UITestSupport.h"
#include "ui/VisualNotificationDelegate.h"
#include "ui/VisualNotificationManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Color4B kBackColour{255, 0, 0, 255};
constexpr engine::Color4B kSceneColour{0, 0, 255, 255};
constexpr engine::Color4B kPopupColour{0, 255, 0, 255};
constexpr float kBackExtraWidth = 30.0f;
constexpr const char* kBackFrame = "banner_back.png";  // 9 x 9, red
// A one-pixel centre leaves borders of 4 + 1 + 4 = 9 pixels on either axis, matching the 9 x 9
// frame that SetUp registers.
const engine::Rect kBackCentre(4.0f, 4.0f, 1.0f, 1.0f);

/// A delegate like the game's: a red box 30 points wider than the outer size, resized the same
/// way; it records the sizes it was asked for.
class BoxDelegate : public VisualNotificationDelegate {
public:
    engine::Node* createNotificationBack(const engine::Size& outer, const engine::Size& inner) override {
        created.push_back(outer);
        createdInner.push_back(inner);
        // The result can be null when the frame is not registered, so the resize below is guarded
        // and null is handed back as it is.
        engine::Node* back = engine::Scale9Sprite::createWithSpriteFrameName(kBackFrame, kBackCentre);
        if (back) back->setContentSize(engine::Size(outer.width + kBackExtraWidth, outer.height));
        return back;
    }
    void resizeNotificationBack(engine::Node* back, const engine::Size& outer, const engine::Size& inner) override {
        resized.push_back(outer);
        resizedInner.push_back(inner);
        if (back) back->setContentSize(engine::Size(outer.width + kBackExtraWidth, outer.height));
    }
    // The lists are filled in pairs: created[i] belongs with createdInner[i], and resized[i] with
    // resizedInner[i]. Clear both of a pair together, or the indices drift apart.
    std::vector<engine::Size> created, createdInner, resized, resizedInner;
};

// The banner manager outlives a single test, so the fixture releases it on both sides of each one.
// Queue, delegate and banner node then start fresh whatever ran before.
class VisualNotificationManagerTest : public uitest::GLMenuSceneTest {
protected:
    void SetUp() override {
        GLMenuSceneTest::SetUp();
        VisualNotificationManager::release();
        // The depth of -1 puts the blue layer behind the scene's other children, giving pixel
        // checks a background that differs from the red banner.
        mScene->addChild(engine::LayerColor::create(kSceneColour), -1);
        ASSERT_NE(uitest::addFrame(kBackFrame, 9, 9, kBackColour), nullptr);
    }
    void TearDown() override {
        // This must come before the fixture goes away: the tests hand the manager a pointer to
        // mDelegate, which is destroyed along with the fixture.
        VisualNotificationManager::release();
        GLMenuSceneTest::TearDown();
    }

    // The instance is asked for at each call instead of being kept, so the helper still works
    // after a test has called release().
    static VisualNotificationManager* banners() { return VisualNotificationManager::getInstance(); }
    // Null means either that there is no banner node yet or that it carries no content child. It
    // says nothing about visibility, which watch() checks separately.
    static engine::Node* content() {
        engine::Node* banner = banners()->getBannerNode();
        return banner ? banner->getChildByTag(VisualNotificationManager::kContentTag) : nullptr;
    }
    /// A content node of `width` x 20 points.
    static engine::Node* contentOfWidth(float width) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(width, 20.0f));
        return node;
    }
    /// Runs frames until `seconds` have passed, recording which content the visible banner
    /// showed in each frame (null while it was hidden).
    std::vector<engine::Node*> watch(float seconds) {
        std::vector<engine::Node*> shown;
        // Adding one half rounds to the nearest frame. Without it a quotient such as 359.99 for 6
        // s would be cut to 359.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the sample is taken, so entry i describes the state after
            // frame i + 1 and the last entry is the state the test continues from.
            runFrames(1);
            engine::Node* banner = banners()->getBannerNode();
            shown.push_back(banner && banner->isVisible() ? content() : nullptr);
        }
        return shown;
    }
    /// The frames during which `node` was shown.
    static int framesShowing(const std::vector<engine::Node*>& shown, const engine::Node* node) {
        // Frames are totalled over the whole recording, not over one unbroken run, so a banner
        // shown twice would give a count that is too high.
        int frames = 0;
        for (const engine::Node* n : shown)
            if (n == node) ++frames;
        return frames;
    }
    /// The colour at the middle of the screen's bottom edge and in its middle.
    engine::Color4B bottomPixel() {
        // One pixel is read, halfway across and at y = 4. The shown banner covers it, being 57.6
        // high from y = 0; the hidden one, whose top edge is at y = 0, does not.
        const std::vector<unsigned char> frame = mGL->renderFrame();
        return mGL->pixel(frame, kWindowWidth / 2, 4);
    }

    BoxDelegate mDelegate;
};

}  // namespace

// The three stay times differ, so swapped durations would show up in the frame counts. The RefPtrs
// keep the nodes alive, which keeps their addresses valid as identities after the banners have
// gone.
TEST_F(VisualNotificationManagerTest, BannersQueuedInOneFrameFollowEachOtherInQueueOrder) {
    banners()->setDelegate(&mDelegate);
    const engine::RefPtr<engine::Node> first = contentOfWidth(40.0f);
    const engine::RefPtr<engine::Node> second = contentOfWidth(40.0f);
    const engine::RefPtr<engine::Node> third = contentOfWidth(40.0f);
    banners()->addNode(first.get(), 1.0f);
    banners()->addNode(second.get(), 0.5f);
    banners()->addNode(third.get(), 2.0f);
    EXPECT_EQ(banners()->getQueuedCount(), 2u) << "the first is on its way at once";

    // The three banners need 1.6 + 1.1 + 2.6 = 5.3 s, so a 6 s watch also records the hidden state
    // that follows.
    const std::vector<engine::Node*> shown = watch(6.0f);
    // Each stays for its own time plus the two slides of 0.3 s.
    EXPECT_NEAR(framesShowing(shown, first.get()), 96, 2);
    // 0.5 s of stay plus 0.6 s of sliding is 1.1 s, or 66 frames; the third gets 2.6 s, or 156.
    // The tolerance of two frames absorbs rounding where one phase passes into the next.
    EXPECT_NEAR(framesShowing(shown, second.get()), 66, 2);
    EXPECT_NEAR(framesShowing(shown, third.get()), 156, 2);
    // Runs of the same content collapse to one entry and hidden frames are skipped. A banner that
    // returned after another would be listed again and fail the comparison.
    std::vector<engine::Node*> order;
    for (engine::Node* n : shown)
        if (n && (order.empty() || order.back() != n)) order.push_back(n);
    EXPECT_EQ(order, (std::vector<engine::Node*>{first.get(), second.get(), third.get()})) << "one at a time, in order";
    EXPECT_EQ(shown.back(), nullptr) << "all shown, the banner rests hidden";
    EXPECT_EQ(banners()->getQueuedCount(), 0u);
    EXPECT_EQ(banners()->getBannerNode()->getPosition(), banners()->getHiddenPosition());
}

TEST_F(VisualNotificationManagerTest, TheBannerRestsBelowTheScreenAndStaysOnItsBottomEdge) {
    banners()->setDelegate(&mDelegate);
    banners()->addNode(contentOfWidth(40.0f), 1.0f);
    engine::Node* banner = banners()->getBannerNode();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getNotificationNode(), banner);
    // Outer size 0.56 W x 0.12 H of the 320 x 480 window, content area 0.94 x 0.75 of it.
    ASSERT_EQ(mDelegate.created.size(), 1u);
    EXPECT_NEAR(mDelegate.created[0].width, 179.2f, 1e-3f);
    EXPECT_NEAR(mDelegate.created[0].height, 57.6f, 1e-3f);
    EXPECT_NEAR(mDelegate.createdInner[0].width, 168.448f, 1e-3f);
    EXPECT_NEAR(mDelegate.createdInner[0].height, 43.2f, 1e-3f);
    // The hidden position is half the window width across and one outer height down. With the
    // anchor at the bottom middle, the banner's top edge then just meets the bottom of the screen.
    EXPECT_EQ(banners()->getHiddenPosition(), engine::Vec2(160.0f, -57.6f));
    EXPECT_EQ(banners()->getShownPosition(), engine::Vec2(160.0f, 0.0f));
    EXPECT_EQ(banner->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));

    EXPECT_TRUE(engine::Vec2(banner->getPosition()) == banners()->getHiddenPosition());
    EXPECT_FALSE(testsupport::near(bottomPixel(), kBackColour)) << "still below the screen";
    // 30 frames are 0.5 s: past the 0.3 s slide in, and well before the stay ends at 1.3 s.
    runFrames(30);
    EXPECT_EQ(banner->getPosition(), banners()->getShownPosition());
    EXPECT_TRUE(testsupport::near(bottomPixel(), kBackColour)) << "on screen, above the scene";
    // The content sits in the middle of the background, a little below its centre.
    const engine::Size back = banner->getContentSize();
    EXPECT_EQ(content()->getPosition(), engine::Vec2(0.5f * back.width, 0.45f * back.height));
    // With the 30 frames above this makes 110, about 1.83 s, which is beyond the banner's full 1.6
    // s.
    runFrames(80);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->getPosition(), banners()->getHiddenPosition());
}

// The inner width asked for is the larger of the default and the content width plus 10. The outer
// width exceeds it by a constant margin, and the delegate's own 30 points come on top.
TEST_F(VisualNotificationManagerTest, WideContentWidensTheBackgroundByItsExcess) {
    banners()->setDelegate(&mDelegate);
    struct Case {
        float contentWidth;
        float innerWidth;  // what the delegate is asked to fit
    };
    const float defaultInner = 168.448f;
    const float margin = 179.2f - defaultInner;
    // The middle case is the limit: 158.448 + 10 is just the default 168.448. For 250 the inner
    // width is 260, the outer 270.752 and the banner 300.752.
    const Case cases[] = {{40.0f, defaultInner}, {defaultInner - 10.0f, defaultInner}, {250.0f, 260.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentWidth);
        // Each round expects exactly one resize, so what the previous round recorded has to go
        // first.
        mDelegate.resized.clear();
        mDelegate.resizedInner.clear();
        banners()->addNode(contentOfWidth(c.contentWidth), 0.1f);
        // No frame has run since addNode(), so the resize must happen within that call.
        ASSERT_EQ(mDelegate.resized.size(), 1u);
        EXPECT_NEAR(mDelegate.resizedInner[0].width, c.innerWidth, 1e-3f);
        EXPECT_NEAR(mDelegate.resized[0].width, c.innerWidth + margin, 1e-3f);
        EXPECT_NEAR(mDelegate.resized[0].height, 57.6f, 1e-3f);
        const engine::Size banner = banners()->getBannerNode()->getContentSize();
        EXPECT_NEAR(banner.width, c.innerWidth + margin + kBackExtraWidth, 1e-3f) << "the banner takes the back's size";
        // One second outlasts this banner's 0.7 s. The next one therefore starts at once and is
        // resized inside its own addNode() call.
        watch(1.0f);
    }
}

TEST_F(VisualNotificationManagerTest, ABannerQueuedMeanwhileWaitsAndBannersSlideOnOverPopupsAndNewScenes) {
    banners()->setDelegate(&mDelegate);
    const engine::RefPtr<engine::Node> first = contentOfWidth(40.0f);
    const engine::RefPtr<engine::Node> second = contentOfWidth(40.0f);
    banners()->addNode(first.get(), 1.0f);
    // Half a second in, the first banner has finished sliding in and is in its stay, so the second
    // has to queue.
    watch(0.5f);
    banners()->addNode(second.get(), 1.0f);
    EXPECT_EQ(content(), first.get()) << "the banner on screen is not interrupted";

    engine::Scene* popup = engine::Scene::create();
    popup->addChild(engine::LayerColor::create(kPopupColour));
    engine::Director::getInstance()->pushScene(popup);
    // This brings the first banner to 1.0 s of its 1.6 s, so it must still be showing over the
    // pop-up.
    std::vector<engine::Node*> shown = watch(0.5f);
    EXPECT_EQ(shown.back(), first.get());
    EXPECT_TRUE(testsupport::near(bottomPixel(), kBackColour)) << "drawn above the pushed pop-up";

    engine::Scene* next = engine::Scene::create();
    next->addChild(engine::LayerColor::create(kPopupColour));
    engine::Director::getInstance()->replaceScene(next);
    // The first banner has 0.6 s left and the second takes 1.6 s. Both end within the 2.5 s, and
    // all of the second's frames fall into this recording.
    shown = watch(2.5f);
    EXPECT_NEAR(framesShowing(shown, second.get()), 96, 2) << "the queue goes on across a change of screen";
    EXPECT_EQ(shown.back(), nullptr);
}

TEST_F(VisualNotificationManagerTest, WithoutADelegateBannersWaitAndShowInOrderOnceThereIsOne) {
    const engine::RefPtr<engine::Node> first = contentOfWidth(40.0f);
    const engine::RefPtr<engine::Node> second = contentOfWidth(40.0f);
    banners()->addNode(first.get(), 0.5f);
    engine::Node* banner = banners()->getBannerNode();
    ASSERT_NE(banner, nullptr) << "the banner node is built anyway";
    // The wait is deliberately longer than the 0.5 s stay: without a delegate the entry must
    // neither show nor expire.
    watch(1.0f);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banners()->getQueuedCount(), 1u);
    EXPECT_EQ(banner->getChildByTag(VisualNotificationManager::kBackgroundTag), nullptr);

    banners()->setDelegate(&mDelegate);
    // Adding the second banner with a delegate in place gets the queue moving; the check that
    // follows runs before any frame.
    banners()->addNode(second.get(), 0.5f);
    EXPECT_EQ(content(), first.get()) << "the banner that waited goes first";
    EXPECT_NE(banner->getChildByTag(VisualNotificationManager::kBackgroundTag), nullptr)
        << "the background comes from the delegate set later";
    // Two banners of 1.1 s each take 2.2 s, so the queue has run dry before the null node is added
    // below.
    const std::vector<engine::Node*> shown = watch(3.0f);
    EXPECT_NEAR(framesShowing(shown, second.get()), 66, 2);

    banners()->addNode(nullptr, 1.0f);
    EXPECT_EQ(banners()->getQueuedCount(), 0u) << "no content, no banner";
}

TEST_F(VisualNotificationManagerTest, ReleasingTheManagerTakesItsBannerOffTheDirector) {
    banners()->setDelegate(&mDelegate);
    banners()->addNode(contentOfWidth(40.0f), 1.0f);
    banners()->addNode(contentOfWidth(40.0f), 1.0f);
    // Ten frames are about 0.17 s, so the release hits the first banner in mid-slide with the
    // second still queued.
    runFrames(10);
    VisualNotificationManager::release();
    EXPECT_EQ(engine::Director::getInstance()->getNotificationNode(), nullptr);
    // Two seconds exceed the first banner's 1.6 s, so a step left scheduled to bring on the second
    // would have had time to run.
    runFrames(120);
    EXPECT_EQ(engine::Director::getInstance()->getNotificationNode(), nullptr) << "no banner comes back by itself";
    EXPECT_EQ(banners()->getQueuedCount(), 0u);
}
