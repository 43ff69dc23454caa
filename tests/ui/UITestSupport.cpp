/*
 * Builds and takes down the running scene that the UI tests share, feeds it touches and makes
 * sprite frames from generated pixels. SetUp installs the optional GL view, then the search path,
 * then the scene with its menu; TearDown releases the scene's objects before the GL view. The
 * touch helpers go through the director's dispatcher, so a menu gets them by the normal route.
 */
#include "tests/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/support/TestSupport.h"

namespace uitest {

void MenuSceneTest::SetUp() {
    DirectorTest::SetUp();
    if (mWithGL) {
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, kWindowWidth, kWindowHeight));
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    mSavedSearchPaths = files.getSearchPaths();
    files.addSearchPath(testsupport::assetsDir());
    mScene = engine::Scene::create();
    mMenu = engine::Menu::create();
    mMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    mScene->addChild(mMenu);
    engine::Director::getInstance()->runWithScene(mScene);
    runFrames(1);
}

void MenuSceneTest::TearDown() {
    // Nodes and textures must go while the GL context is current.
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::destroyInstance();
    // Null for tests without GL, where the reset does nothing.
    mGL.reset();
    engine::FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
    DirectorTest::TearDown();
}

engine::TouchDispatcher& MenuSceneTest::touches() {
    return *engine::Director::getInstance()->getTouchDispatcher();
}

void MenuSceneTest::touchDown(const engine::Vec2& point) {
    touches().touchBegan(point);
}

void MenuSceneTest::touchUp(const engine::Vec2& point) {
    touches().touchEnded(point);
}

void MenuSceneTest::tap(const engine::Vec2& point) {
    touchDown(point);
    touchUp(point);
}

engine::SpriteFrame* addFrame(const std::string& name, int width, int height, const engine::Color4B& outer,
                              const engine::Color4B& inner, int border) {
    // Four bytes per pixel in RGBA order, rows packed without padding. The cast makes the whole
    // product a size_t instead of an int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With width 40 and border 2, columns 0, 1, 38 and 39 are outer. A border of 0 makes
            // no pixel an edge, which is how the one-colour overload fills the frame.
            const bool edge = x < border || y < border || x >= width - border || y >= height - border;
            const engine::Color4B& c = edge ? outer : inner;
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), width, height);
    if (!texture) return nullptr;
    texture->setAliasTexParameters();
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        texture, engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
    // A frame that could not be created is not registered under the name, and the caller gets
    // null.
    if (frame) engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    return frame;
}

}  // namespace uitest
