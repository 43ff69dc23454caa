// Entry points of the game library on Android. This file is built only by the Android build.
//
// The library-load entry (JNI_OnLoad, handing the Java VM to the engine's static-method facility)
// and the native methods the activity, the score service and the offer wall call (focus changes,
// device values, loaded scores and achievements, offer-wall points) live in bridge/natives/; the
// table below refers to each of them, so that linking the game's static libraries into the
// application's shared library keeps them, exported under the names the VM looks for. The
// platform's renderer calls the renderer start whenever its GL surface is created: the first
// time there is no GL view yet and the application starts; every later call means the GL context
// was lost (the application went to the background) and was created again, so every GL object
// of the engine is rebuilt and the game is told that it came back.
#include <jni.h>

#include "app/android/GLViewAndroid.h"
#include "bridge/natives/JavaNatives.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine_ext/NotificationCenter.h"
#include "screens/AppDelegate.h"

namespace {

constexpr const char* kComeToForegroundNotification = "event_come_to_foreground";

/// Both live until the process ends; the platform never unloads the library.
GLViewAndroid* gView = nullptr;
AppDelegate* gApplication = nullptr;

/// The entry points defined in bridge/natives/, referred to so that the linker keeps them.
[[maybe_unused]] __attribute__((used)) const void* const kJavaEntryPoints[] = {
    reinterpret_cast<const void*>(&JNI_OnLoad),
    reinterpret_cast<const void*>(&Java_com_zembrook_framework_GameActivity_setSystemValues),
    reinterpret_cast<const void*>(&Java_com_zembrook_framework_GameActivity_onFocusChanged),
    reinterpret_cast<const void*>(&Java_com_zembrook_framework_ScoreManager_onAchievementsLoaded),
    reinterpret_cast<const void*>(&Java_com_zembrook_framework_ScoreManager_onScoreLoaded),
    reinterpret_cast<const void*>(&Java_com_zembrook_framework_TapjoyManager_getUpdatedTapjoyPoints),
};

}  // namespace

extern "C" {

/// Called by the platform's renderer on the GL thread with its context current, each time its
/// surface is created; `width` x `height` is the frame in pixels.
JNIEXPORT void JNICALL Java_com_zembrook_framework_GameRenderer_nativeInit(JNIEnv* env, jclass type, jint width,
                                                                           jint height) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        gView = new GLViewAndroid();
        gView->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director->setOpenGLView(gView);
        gApplication = new AppDelegate();
        gApplication->applicationDidFinishLaunching();
        return;
    }
    engine::Renderer* renderer = director->getRenderer();
    renderer->releaseGL();
    if (!renderer->initGL()) return;
    engine::glstate::invalidate();
    engine::ShaderCache::getInstance().reloadDefaultShaders();
    engine::TextureCache::getInstance().reloadAllTextures();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kComeToForegroundNotification, nullptr);
    director->setDepthTest(false);
    gView->applyViewPort();
}

}  // extern "C"
