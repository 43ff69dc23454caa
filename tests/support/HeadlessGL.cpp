/*
 * Gives drawing tests a real GL context without a window, and reads the drawn pixels back for
 * checks on colour. The constructor makes the view and installs it in the shared director; frames
 * are then drawn through that director and read from the view. The engine's caches and renderer
 * are shared too, so the destructor empties them before the view member is destroyed, and only one
 * such view should live at a time.
 */
#include "tests/support/HeadlessGL.h"

#include <SDL.h>

#include <cstdlib>

#include "app/desktop/LeakCheckSupport.h"
#include "engine/base/Ref.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace testsupport {

HeadlessGL::HeadlessGL(int width, int height) {
    // The last argument 0 keeps a driver already set in the environment, so a run can choose
    // another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    mView = engine::GLViewSDL::create("test", width, height, false);
    // On failure the director is left untouched and ok() reports false; the other methods need a
    // view.
    if (!mView) return;
    leakcheck::pinGraphicsLibraries();
    mView->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                   engine::ResolutionPolicy::ShowAll);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(mView.get());
    director->getRenderer()->setRasterize(true);
}

HeadlessGL::~HeadlessGL() {
    // GL objects die with the context: drop everything that holds them while it is current.
    engine::AutoreleasePool::getInstance().clear();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::ShaderCache::getInstance().purge();
    engine::Director* director = engine::Director::getInstance();
    director->getRenderer()->releaseGL();
    // A view installed by someone else since then stays in place.
    if (director->getOpenGLView() == mView.get()) director->setOpenGLView(nullptr);
}

std::vector<unsigned char> HeadlessGL::renderFrame() {
    engine::Director::getInstance()->drawScene();
    return mView->readPixels();
}

engine::Color4B HeadlessGL::pixel(const std::vector<unsigned char>& frame, int x, int y) const {
    const int w = static_cast<int>(mView->getFrameSize().width);
    const int h = static_cast<int>(mView->getFrameSize().height);
    // Rows are stored top first while y counts from the bottom, hence the flip. In a 320 x 480
    // frame, (0, 0) is the first pixel of row 479: (479 * 320 + 0) * 4 = byte 613120. x and y must
    // lie inside the frame.
    const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

::testing::AssertionResult startHeadlessGL(std::unique_ptr<HeadlessGL>& gl, int width, int height) {
    // The old view must go first: assigning over it would build the new one and then run the old
    // destructor, which empties the shared caches and renderer under the new view.
    gl.reset();
    gl = std::make_unique<HeadlessGL>(width, height);
    if (gl->ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no offscreen GL context";
}

engine::Scene* runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop();
    return scene;
}

void endHeadlessGL(std::unique_ptr<HeadlessGL>& gl) {
    engine::Director::getInstance()->end();
    gl.reset();
}

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace testsupport
