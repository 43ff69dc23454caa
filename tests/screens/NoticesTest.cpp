// The configuration's notices: no connection, and the free coins credited by the offer wall.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "pickups/CoinManager.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/MessageBox.h"

namespace {

// Raises each notice through Config over a bare scene, checks its wording and its single button,
// and closes it with a tap before the next one comes up.
class NoticesTest : public GameScreensFixture {};

TEST_F(NoticesTest, NoticesHaveTheirTitleTextAndOneOkButtonThatClosesThem) {
    // An empty scene at the bottom makes a stack size of 1 mean that the notice is gone.
    show(engine::Scene::create());
    struct Case {
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*show)();
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {[] { Config::getInstance()->showNoInternetMessage(); }, "No Connection",
         "Please check your internet\nconnection and try again."},
        {[] { Config::getInstance()->gotFreeCoins(25); }, "Free Coins!", "You got 25 free coins.\nEnjoy!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.show();
        runFrames(1);
        MessageBox* notice = topLayer<MessageBox>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getTitle(), c.title);
        EXPECT_EQ(notice->getText(), c.text);
        ASSERT_EQ(notice->getButtons().size(), 1u);
        EXPECT_EQ(notice->getBackButtonIndex(), 0);
        runFrames(32);
        tap(notice->getButtons()[0].item.get());
        runFrames(10);
        EXPECT_EQ(stackSize(), 1u);
    }
    // Exactly 25: the amount is credited once, and closing the notice adds nothing.
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 25) << "the free coins are credited";
}

}  // namespace
