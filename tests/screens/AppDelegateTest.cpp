// The application's launch: design area, content scale and asset definition from the frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/RunScreens.h"
#include "screens/AppDelegate.h"
#include "screens/Config.h"
#include "screens/GameScreens.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Launches the application against a view built from a frame size, then reads the outcome back
// from the view, the director, the configuration and the installed run screens. `launch` attaches
// the view, makes the first scene and runs the start-up through an application object that lives
// only for that call. The director is shared by the whole process, so it is ended and its view
// detached after each test.
class AppDelegateTest : public ScreensFixture {
protected:
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::Director::getInstance()->setOpenGLView(nullptr);
        ScreensFixture::TearDown();
    }

    /// Launches on `view` with a plain first scene; returns what the launch answered.
    bool launch(FrameOnlyView& view) {
        engine::Director::getInstance()->setOpenGLView(&view);
        mFirstScene = engine::Scene::create();
        AppDelegate application([this] { return mFirstScene; });
        return application.applicationDidFinishLaunching();
    }

    engine::Scene* mFirstScene = nullptr;
};

TEST_F(AppDelegateTest, LaunchFitsTheDesignAreaAndPicksTheDefinitionFromTheFrame) {
    struct Case {
        float frameWidth, frameHeight;
        float designHeight;
        float contentScale;
        const char* guiSheet;
    };
    // The design height is 640 * frameHeight / frameWidth with the fraction dropped: 600 x 400
    // gives 426.67, so 426. Either side reaching 600 selects high definition and scale 1;
    // otherwise the scale is 0.5.
    const Case cases[] = {
        {480.0f, 800.0f, 1066.0f, 1.0f, "gui-hd.plist"},  // 1066.67 truncated; 800 >= 600
        {320.0f, 480.0f, 960.0f, 0.5f, "gui.plist"},
        {599.0f, 599.0f, 640.0f, 0.5f, "gui.plist"},      // just below the threshold both ways
        {600.0f, 400.0f, 426.0f, 1.0f, "gui-hd.plist"},   // the width alone reaches it
        {540.0f, 960.0f, 1137.0f, 1.0f, "gui-hd.plist"},  // the desktop window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + " x " + std::to_string(c.frameHeight));
        // The previous pass ended the director, so its set-up runs again before each case. The
        // qualified name limits this to that base class's step.
        testsupport::DirectorTest::SetUp();
        FrameOnlyView view(c.frameWidth, c.frameHeight);
        ASSERT_TRUE(launch(view));
        engine::Director* director = engine::Director::getInstance();
        EXPECT_EQ(view.getDesignResolutionSize().width, 640.0f);
        EXPECT_EQ(view.getDesignResolutionSize().height, c.designHeight);
        EXPECT_EQ(director->getWinSize().height, c.designHeight);
        // Show-all with the computed height: the design area fills the frame but for a pixel.
        EXPECT_NEAR(view.getViewPortRect().size.height, c.frameHeight, 1.0f);
        // Dropping the fraction leaves the width as the tighter fit, so it matches exactly. For
        // 480 x 800 the scale is 480 / 640 = 0.75, and the height comes to 1066 * 0.75 = 799.5.
        EXPECT_FLOAT_EQ(view.getViewPortRect().size.width, c.frameWidth);
        EXPECT_EQ(director->getContentScaleFactor(), c.contentScale);
        EXPECT_STREQ(Config::getInstance()->convertFilename("gui.plist"), c.guiSheet);
        EXPECT_TRUE(director->getDrawAllScenes());
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        director->mainLoop();
        EXPECT_EQ(director->getRunningScene(), mFirstScene);
        director->end();
        // The view belongs to this pass of the loop, so the director must let go of it before it
        // is destroyed.
        director->setOpenGLView(nullptr);
    }
}

TEST_F(AppDelegateTest, LaunchInstallsTheScreensThatTheRunPushesAboveItself) {
    // With the slot cleared first, the screens found below can only come from this launch.
    RunScreens::install(nullptr);
    FrameOnlyView view(540.0f, 960.0f);
    ASSERT_TRUE(launch(view));
    EXPECT_NE(dynamic_cast<GameScreens*>(RunScreens::getInstalled()), nullptr);
    RunScreens::install(nullptr);
}

TEST_F(AppDelegateTest, LaunchWithoutAUsableFrameRunsNothing) {
    FrameOnlyView empty(0.0f, 0.0f);
    EXPECT_FALSE(launch(empty));
    EXPECT_TRUE(engine::Director::getInstance()->getSceneStack().empty());

    // `launch` takes a reference and cannot express a missing view, so this case builds the
    // application itself.
    engine::Director::getInstance()->setOpenGLView(nullptr);
    AppDelegate application([] { return engine::Scene::create(); });
    EXPECT_FALSE(application.applicationDidFinishLaunching());
    EXPECT_TRUE(engine::Director::getInstance()->getSceneStack().empty());
}

TEST_F(AppDelegateTest, TheDefinitionChosenAtLaunchOutlivesAResizeOrFullScreen) {
    struct Case {
        float launchWidth, launchHeight;
        float laterWidth, laterHeight;
        const char* keptSheet;
        const char* sheetAfterwards;
    };
    const Case cases[] = {
        {400.0f, 500.0f, 1280.0f, 1024.0f, "gui.plist", "gui-hd.plist"},  // small window to full screen
        {540.0f, 960.0f, 500.0f, 400.0f, "gui-hd.plist", "gui.plist"},    // the window made small
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.launchWidth) + " x " + std::to_string(c.launchHeight));
        // SetUp makes a new director: the one of the case before is gone.
        testsupport::DirectorTest::SetUp();
        engine::Director* director = engine::Director::getInstance();
        FrameOnlyView view(c.launchWidth, c.launchHeight);
        director->setOpenGLView(&view);
        {
            AppDelegate application([] { return engine::Scene::create(); });
            ASSERT_TRUE(application.applicationDidFinishLaunching());
            const float scale = director->getContentScaleFactor();
            view.setFrameSize(c.laterWidth, c.laterHeight);
            EXPECT_STREQ(Config::getInstance()->convertFilename("gui.plist"), c.keptSheet);
            EXPECT_EQ(director->getContentScaleFactor(), scale);
            director->end();
            director->mainLoop();
        }
        // Without the application the choice follows the frame again.
        EXPECT_STREQ(Config::getInstance()->convertFilename("gui.plist"), c.sheetAfterwards);
        director->setOpenGLView(nullptr);
    }
}

TEST_F(AppDelegateTest, BackgroundStopsTheFrameAnimationAndForegroundStartsItAgain) {
    FrameOnlyView view(320.0f, 480.0f);
    engine::Director::getInstance()->setOpenGLView(&view);
    // Built here and not through `launch`, because the same object must still receive the
    // background and foreground calls.
    AppDelegate application([] { return engine::Scene::create(); });
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(director->isAnimating());
    application.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    application.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
