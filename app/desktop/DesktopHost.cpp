// The desktop host: an SDL window (or an offscreen surface when headless) around the game.
//
// Each frame: the window's events are mapped into script events (DesktopInput) and applied, then
// the script's events of that frame, all by one function, which also records them (--record);
// they become touches, keys, tilt, the back key, focus changes, menu focus moves and pauses. Then
// the Java side's events for the game thread run, and the director runs one frame. The JVM of
// the Java side starts on its own thread before the window opens, and the game's first call into
// Java (when the logos have been shown) waits for it. Headless runs prepare every frame but
// rasterize only the frames a screenshot asks for, so minutes of play take seconds. Windowed
// runs present every frame and wait for the frame interval. The window's size and full screen
// are kept in the data folder (WindowSettings) for the next windowed start.
#include "app/desktop/DesktopHost.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "app/desktop/JavaHost.h"
#include "app/desktop/LeakCheckSupport.h"
#include "app/desktop/OutputFile.h"
#include "app/desktop/ResourceFolders.h"
#include "app/desktop/SaveStamp.h"
#include "app/desktop/SceneButtons.h"
#include "app/desktop/StartScenes.h"
#include "app/desktop/StateDump.h"
#include "blixo/BuildSettings.h"
#include "bridge/natives/JavaNatives.h"
#include "engine/base/String.h"
#include "engine/input/InputDispatchers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuFocus.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"
#include "pickups/PowerupManager.h"
#include "run/Game.h"
#include "screens/AppDelegate.h"
#include "ui/VerticalScrollableMenu.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
/// A file the asset generator always writes and every screen needs (the counters' bitmap
/// font): a folder without it is not an assets folder.
constexpr const char* kAssetsMarker = GameAssets::kBitmapFont;
constexpr int kRgbaChannels = 4;
/// The largest seed a recorded session picks for itself.
constexpr long kMaxChosenSeed = 0x7fffffff;

// Prints the one line on standard error and nothing more; it neither exits nor sets a status, so
// each caller still has to return its own failure value.
void fail(const std::string& message) {
    std::fprintf(stderr, "blixo: %s\n", message.c_str());
}

// Tries XDG_DATA_HOME, then HOME, then the current folder. A variable that is set but empty counts
// as unset, because joining onto an empty path would give a folder relative to the current one.
// With XDG_DATA_HOME=/srv/data the result is /srv/data/blixo.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "blixo").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "blixo").string();
    return (fs::current_path() / "blixo-data").string();
}

/// The name of the assets folder in each of the resource folders.
constexpr const char* kAssetsFolder = "assets";

/// Development (--use-powerup): uses one powerup of `type` in the run controller that has just
/// appeared, before its run starts, as the item pop-up does when the player confirms; one is
/// added first when none is owned. The powerups are built first if start-up has not (a run
/// started directly). Returns false while there is no run controller yet.
bool useDevelopmentPowerup(int type) {
    // False tells loop() to ask again on the next frame; every later return is true, so the
    // powerup is applied at most once in a process run.
    if (!Game::getCurrentInstance()) return false;
    PowerupManager* powerups = PowerupManager::getInstance();
    if (!powerups->getPowerup(type)) powerups->init();
    Powerup* powerup = powerups->getPowerup(type);
    // A type still unknown after init() will not appear by waiting, so this reports the request as
    // done instead of repeating it each frame.
    if (!powerup) return true;
    if (powerup->getCount() == 0) powerup->add(1);
    powerup->use();
    return true;
}

engine::FocusDirection focusDirection(ScriptEvent::Direction direction) {
    switch (direction) {
        case ScriptEvent::Direction::Up:
            return engine::FocusDirection::Up;
        case ScriptEvent::Direction::Down:
            return engine::FocusDirection::Down;
        case ScriptEvent::Direction::Left:
            return engine::FocusDirection::Left;
        case ScriptEvent::Direction::Right:
            return engine::FocusDirection::Right;
    }
    return engine::FocusDirection::Up;
}

/// Posts a key notification whose payload holds the character code in decimal.
void postKey(const char* name, int character) {
    // The payload is text, not a number object: 'A' is posted as "65", and an observer has to
    // parse it back.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        name, engine::String::createWithFormat("%d", character));
}

}  // namespace

// Both arguments are taken by value and moved into the members, so the host owns its copies and
// does not depend on the caller's options or argv staying alive.
DesktopHost::DesktopHost(HostOptions options, std::string argv0)
    : mOptions(std::move(options)), mArgv0(std::move(argv0)) {}

// Defined here and not in the header because the header only forward-declares the view and
// application classes, and unique_ptr needs their complete types to delete them.
DesktopHost::~DesktopHost() = default;

bool DesktopHost::setUpFolders() {
    const std::string dataDir = mOptions.dataDir.empty() ? defaultDataDir() : mOptions.dataDir;
    mDataDir = dataDir;
    std::error_code ec;
    if (mOptions.printSave) {
        // Reading only: a missing data folder holds an empty store and is not created.
        if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec)) {
            fail("the data folder '" + dataDir + "' is a file, not a folder");
            return false;
        }
    } else {
        fs::create_directories(dataDir, ec);
        if (ec || !fs::is_directory(dataDir)) {
            fail("cannot create the data folder '" + dataDir +
                 "': " + (ec ? ec.message() : std::string("a file of that name is in the way")));
            return false;
        }
    }
    std::string assetsDir = mOptions.assetsDir;
    if (assetsDir.empty()) {
        // The first resource folder with a complete assets folder: the build tree, then the
        // installed data folder.
        const std::vector<fs::path> folders = resourceFolders(binaryDir(mArgv0.c_str()));
        const fs::path found = findInFolders(folders, fs::path(kAssetsFolder) / kAssetsMarker);
        if (found.empty()) {
            std::vector<fs::path> looked;
            for (const fs::path& folder : folders) looked.push_back(folder / kAssetsFolder);
            fail("no assets folder in " + describeFolders(looked) +
                 "; build the project first (scripts/play), install it (cmake --install), or pass --assets DIR");
            return false;
        }
        assetsDir = (found / kAssetsFolder).string();
    } else if (!fs::is_directory(assetsDir, ec)) {
        fail("assets folder '" + assetsDir + "' not found; pass the built assets folder to --assets");
        return false;
    } else if (!fs::is_regular_file(fs::path(assetsDir) / kAssetsMarker, ec)) {
        fail("'" + assetsDir + "' is not an assets folder (it has no " + kAssetsMarker +
             "); pass the built assets folder to --assets");
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(dataDir);
    files.setResourceRoot(assetsDir);
    engine::UserDefault::purge();
    return true;
}

int DesktopHost::run() {
    if (mOptions.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!setUpFolders()) return 1;
    if (mOptions.printSave) return printSave();

    if (!mOptions.scriptFile.empty()) {
        std::string error;
        if (!loadInputScript(mOptions.scriptFile, mScript, error)) {
            fail(error);
            return 1;
        }
    }
    if (!mOptions.start.empty() && !createStartSceneCheck()) return 2;
    seedRandom();
    if (!startRecording()) return 1;
    startJava();

    // Game controllers only in a window: a headless run takes no input from devices.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | (mOptions.headless ? 0u : SDL_INIT_GAMECONTROLLER)) != 0) {
        fail(std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    mInput.setOpenControllers(!mOptions.headless);
    restoreWindowSettings();
    mView = engine::GLViewSDL::create("Blixo", mWindowSettings.width, mWindowSettings.height, !mOptions.headless,
                                      mWindowSettings.fullscreen);
    if (!mView) {
        fail("cannot open a window with an OpenGL ES 2.0 context (with --headless, Mesa's EGL is needed)");
        SDL_Quit();
        return 1;
    }
    mMilestones.glContextReady();
    leakcheck::pinGraphicsLibraries();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(mView.get());
    if (mOptions.fixedDt) {
        director->setFixedDeltaTime(kFixedStep);
        // Drags are timed in simulated milliseconds, so a replayed drag flings the same way.
        VerticalScrollableMenu::setClock([director] {
            return static_cast<std::uint32_t>(static_cast<double>(director->getTotalFrames()) * kFixedStep * 1000.0);
        });
    }
    engine::NotificationCenter::sharedNotificationCenter();

    // A game started full screen lays out its design area for the window it would have, and is
    // letterboxed in the screen as after F11.
    if (mWindowSettings.fullscreen)
        mView->setFrameSize(static_cast<float>(mWindowSettings.width), static_cast<float>(mWindowSettings.height));
    const std::string start = mOptions.start;
    mApplication = std::make_unique<AppDelegate>([start] { return createStartScene(start); });
    const bool launched = mApplication->applicationDidFinishLaunching();
    mView->refreshFrameSize();
    if (!launched) {
        fail("the game could not start");
        shutDown();
        return 1;
    }

    int status = loop();
    mMilestones.loopEnded(*engine::Director::getInstance());
    keepWindowSettings();
    if (!finishRecording(mQuitApplied)) status = 1;
    if (!mOptions.stateOut.empty() && !writeState()) {
        shutDown();
        return 1;
    }
    shutDown();
    return status;
}

void DesktopHost::startJava() {
    if (mOptions.noJava) return;
    const std::vector<fs::path> folders = resourceFolders(binaryDir(mArgv0.c_str()));
    const fs::path found = findInFolders(folders, JavaHost::kJarName);
    if (found.empty()) {
        fail("running without the Java side: no " + std::string(JavaHost::kJarName) + " in " +
             describeFolders(folders));
        return;
    }
    const fs::path jar = found / JavaHost::kJarName;
    std::error_code ec;
    JavaHost::Settings settings;
    settings.jarPath = jar.string();
    settings.dataDir = fs::absolute(mDataDir, ec).string();
    settings.leaderboardId = blixo::settings::kLeaderboardId;
    settings.offerPoints = mOptions.offerPoints;
    mJava = std::make_unique<JavaHost>();
    mJava->start(std::move(settings));
}

// Only checks the requested name against the known ones; the scene itself is built later by the
// callback given to the application. On a mismatch the message lists the known names, separated by
// commas.
bool DesktopHost::createStartSceneCheck() {
    for (const std::string& name : startSceneNames())
        if (name == mOptions.start) return true;
    std::string names;
    for (const std::string& name : startSceneNames()) names += (names.empty() ? "" : ", ") + name;
    fail("unknown start scene '" + mOptions.start + "' (known: " + names + ")");
    return false;
}

void DesktopHost::seedRandom() {
    // --seed, else the script's seed line; a recorded session without either gets a seed of
    // its own, so that its replay draws the same numbers.
    mSeed = mOptions.seed;
    for (const ScriptEvent& e : mScript)
        if (e.kind == ScriptEvent::Kind::Seed && !mSeed) mSeed = e.seed;
    mScript.erase(std::remove_if(mScript.begin(), mScript.end(),
                                 [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Seed; }),
                  mScript.end());
    if (!mSeed && !mOptions.recordFile.empty()) {
        std::random_device device;
        mSeed = std::uniform_int_distribution<long>(0, kMaxChosenSeed)(device);
    }
    if (mSeed) Utils::seedRandom(*mSeed);
}

bool DesktopHost::startRecording() {
    if (mOptions.recordFile.empty()) return true;
    std::string error;
    if (!mRecord.open(mOptions.recordFile, error)) {
        fail("record: " + error);
        return false;
    }
    mRecord.writeLine("# Blixo input, one event a line with the frame it applied to: blixo --script FILE replays it");
    if (mSeed) {
        ScriptEvent seed;
        seed.kind = ScriptEvent::Kind::Seed;
        seed.seed = *mSeed;
        mRecord.writeLine(formatScriptEvent(seed));
    }
    return true;
}

bool DesktopHost::finishRecording(bool quitApplied) {
    if (!mRecord.isOpen()) return true;
    if (!quitApplied && mFramesRun > 0) {
        // The replay stops after the same frame: a quit applies before its frame, which still runs.
        ScriptEvent quit;
        quit.kind = ScriptEvent::Kind::Quit;
        quit.frame = mFramesRun;
        mRecord.writeLine(formatScriptEvent(quit));
    }
    std::string error;
    if (!mRecord.close(error)) {
        fail("record: " + error);
        return false;
    }
    return true;
}

void DesktopHost::restoreWindowSettings() {
    mKeepWindow = !mOptions.headless && !mOptions.windowGiven;
    if (mKeepWindow) mWindowSettings = readWindowSettings((fs::path(mDataDir) / kWindowSettingsFile).string());
    if (mOptions.windowGiven) {
        mWindowSettings.width = mOptions.windowWidth;
        mWindowSettings.height = mOptions.windowHeight;
        mWindowSettings.fullscreen = false;
    }
    if (mOptions.fullscreen) mWindowSettings.fullscreen = true;
}

void DesktopHost::rememberWindowSize() {
    SDL_Window* window = mView->getWindow();
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w >= kMinWindowSide && h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide) {
        mWindowSettings.width = w;
        mWindowSettings.height = h;
    }
}

void DesktopHost::toggleFullscreen() {
    if (mOptions.headless) return;
    if (!mWindowSettings.fullscreen) rememberWindowSize();
    if (mView->setFullscreen(!mWindowSettings.fullscreen)) mWindowSettings.fullscreen = !mWindowSettings.fullscreen;
    keepWindowSettings();
}

void DesktopHost::keepWindowSettings() {
    if (!mKeepWindow || !mView) return;
    if (!writeWindowSettings((fs::path(mDataDir) / kWindowSettingsFile).string(), mWindowSettings))
        fail(std::string("cannot keep the window's size in ") + kWindowSettingsFile);
}

int DesktopHost::loop() {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    std::size_t nextEvent = 0;
    int status = 0;
    bool quit = false;
    bool powerupPending = mOptions.usePowerup >= 0;
    while (!quit) {
        const long frame = mFramesRun + 1;
        mFrame = frame;
        if (mOptions.frames && mFramesRun >= *mOptions.frames) break;
        if (powerupPending && useDevelopmentPowerup(mOptions.usePowerup)) powerupPending = false;
        quit = pollWindowEvents();
        while (nextEvent < mScript.size() && mScript[nextEvent].frame <= frame) {
            if (applyScriptEvent(mScript[nextEvent])) quit = true;
            ++nextEvent;
            if (!mScriptError.empty()) {
                fail(mScriptError);
                status = 1;
                quit = true;
                break;
            }
        }
        if (!mScriptError.empty()) break;

        const auto shot = mOptions.screenshots.find(frame);
        const bool wantShot = shot != mOptions.screenshots.end();
        renderer->setRasterize(!mOptions.headless || wantShot || mMilestones.wantsDrawing());
        const Uint64 started = SDL_GetTicks64();
        if (mJava) mJava->runQueuedEvents();
        director->mainLoop();
        mMilestones.frameDrawn(*director);
        ++mFramesRun;
        if (mOptions.saveEvery > 0 && mFramesRun % mOptions.saveEvery == 0) savestamp::stamp(stdout);
        if (wantShot && !writeScreenshot(shot->second)) status = 1;
        if (!mOptions.headless) {
            mView->swapBuffers();
            const double interval = director->getAnimationInterval() * 1000.0;
            const double spent = static_cast<double>(SDL_GetTicks64() - started);
            if (spent < interval) SDL_Delay(static_cast<Uint32>(interval - spent));
        }
        if (director->isEndRequested() && !director->getRunningScene()) break;
    }
    const auto missed = mOptions.screenshots.upper_bound(mFramesRun);
    if (missed != mOptions.screenshots.end()) {
        fail("no screenshot of frame " + std::to_string(missed->first) + " ('" + missed->second +
             "'): the run ended after frame " + std::to_string(mFramesRun));
        status = 1;
    }
    return status;
}

bool DesktopHost::pollWindowEvents() {
    bool quit = false;
    WindowChanges changes;
    mInput.poll([this] { return inputContext(); },
                [&](const ScriptEvent& e) {
                    if (applyScriptEvent(e)) quit = true;
                },
                changes);
    if (changes.resized) {
        mView->refreshFrameSize();
        rememberWindowSize();
    }
    if (changes.toggleFullscreen) toggleFullscreen();
    return quit;
}

InputContext DesktopHost::inputContext() const {
    InputContext context;
    const Game* game = Game::getCurrentInstance();
    context.inRun = game && game->isTopScreen();
    const engine::MenuFocus* focus = engine::Director::getInstance()->getMenuFocus();
    context.menuFocusable = !context.inRun && focus->hasFocusable();
    context.menuFocused = context.menuFocusable && focus->getFocusedItem();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    context.centre = engine::Vec2(win.width * 0.5f, win.height * 0.5f);
    context.view = mView.get();
    SDL_GetWindowSize(mView->getWindow(), &context.windowWidth, &context.windowHeight);
    return context;
}

bool DesktopHost::applyScriptEvent(const ScriptEvent& e) {
    if (mRecord.isOpen()) {
        ScriptEvent applied = e;
        applied.frame = mFrame;
        mRecord.writeLine(formatScriptEvent(applied));
    }
    engine::Director* director = engine::Director::getInstance();
    engine::TouchDispatcher* touches = director->getTouchDispatcher();
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            touches->touchBegan(engine::Vec2(e.x, e.y));
            break;
        case ScriptEvent::Kind::Move:
            touches->touchMoved(engine::Vec2(e.x, e.y));
            break;
        case ScriptEvent::Kind::Up:
            touches->touchEnded(engine::Vec2(e.x, e.y));
            break;
        case ScriptEvent::Kind::Key:
            postKey("PressedKey", e.character);
            break;
        case ScriptEvent::Kind::KeyUp:
            postKey("ReleasedKey", e.character);
            break;
        case ScriptEvent::Kind::Tilt: {
            engine::Acceleration sample;
            sample.x = e.x;
            director->getAccelerometerDispatcher()->dispatch(sample);
            break;
        }
        case ScriptEvent::Kind::Back:
            director->getKeypadDispatcher()->dispatchBackClicked();
            break;
        case ScriptEvent::Kind::FocusLost:
            onFocusLost();
            break;
        case ScriptEvent::Kind::Quit:
            mQuitApplied = true;
            return true;
        case ScriptEvent::Kind::Focus:
            director->getMenuFocus()->move(focusDirection(e.direction));
            break;
        case ScriptEvent::Kind::Activate:
            director->getMenuFocus()->activate();
            break;
        case ScriptEvent::Kind::Pause:
            // What the run's pause button does; nothing when a run is not the top screen.
            if (Game* game = Game::getCurrentInstance()) game->pressedPause(nullptr);
            break;
        case ScriptEvent::Kind::Seed:
            break;
        case ScriptEvent::Kind::Click: {
            std::string error;
            if (!clickButton(e.name, error))
                mScriptError = "script line " + std::to_string(e.line) + " (frame " + std::to_string(e.frame) +
                               "): click " + e.name + ": " + error;
            break;
        }
    }
    return false;
}

void DesktopHost::onFocusLost() {
    // What the platform's focus callback does: queued, delivered at the start of the next frame.
    JavaNatives::onFocusChanged(false);
}

bool DesktopHost::writeScreenshot(const std::string& file) {
    const std::vector<unsigned char> pixels = mView->readPixels();
    const int w = static_cast<int>(mView->getFrameSize().width), h = static_cast<int>(mView->getFrameSize().height);
    std::string png;
    // The encoder may hand over its output in several pieces, so each is appended. The lambda
    // captures nothing because the library takes a plain function pointer; the string travels
    // through the context argument.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The PNG is built in memory first, so an encoding failure leaves the output file untouched.
    // The last argument is the row length in bytes: 540 * 4 = 2160 for the default width.
    if (!stbi_write_png_to_func(append, &png, w, h, kRgbaChannels, pixels.data(), w * kRgbaChannels)) {
        fail("cannot encode screenshot '" + file + "' as PNG");
        return false;
    }
    std::string error;
    if (!writeOutputFile(file, png, error)) {
        fail("screenshot: " + error);
        return false;
    }
    return true;
}

bool DesktopHost::writeState() {
    std::string error;
    const bool java = mJava && mJava->isRunning();
    if (!writeOutputFile(mOptions.stateOut, dumpState(mFramesRun, java).dump(2) + "\n", error)) {
        fail("state: " + error);
        return false;
    }
    return true;
}

// Prints every entry as "key: value" and returns the exit status. It runs without SDL, the
// director or a view.
int DesktopHost::printSave() {
    // The store as the game would load it at start-up; a missing or rejected block is empty.
    // Nothing is changed, so releasing the store writes nothing.
    SaveManager* save = SaveManager::getInstance();
    save->init();
    SaveManager::EntryList entries;
    save->getAllEntriesWith("", entries);
    for (const auto& [key, value] : entries) std::printf("%s: %s\n", key.c_str(), value.c_str());
    // Output to a file or pipe is buffered, so a full disk may show up only at the flush; checking
    // it keeps a truncated listing from ending with status 0.
    const bool printed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    // Kept before the store is released, since the calls in between may overwrite errno.
    const int printError = errno;
    SaveManager::release();
    if (!printed) {
        fail(std::string("cannot print the save store: ") + std::strerror(printError));
        return 1;
    }
    return 0;
}

void DesktopHost::shutDown() {
    mJava.reset();
    VerticalScrollableMenu::setClock(nullptr);
    engine::Director::destroyInstance();
    engine::NotificationCenter::purgeNotificationCenter();
    mApplication.reset();
    engine::SimpleAudioEngine::end();
    // GL objects must go while the context is still alive.
    engine::TextureCache::getInstance().removeAllTextures();
    engine::ShaderCache::getInstance().purge();
    mView.reset();
    mInput.closeControllers();
    SDL_Quit();
}
