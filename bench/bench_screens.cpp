// Frame cost of the screens beside the render floor of the same number of sprites.
//
// A frame is one pass of the director's loop with rasterizing off (the scheduler, the actions,
// the screen's own updates, and the frame preparation: every vertex is still transformed and
// written, nothing reaches GL). Three screens, each as the running scene with every service of
// the game started:
//   - mainmenu: the main menu with its twinkling stars and moving waves,
//   - gameover: the game-over screen while its numbers count up (a run of many coins and metres),
//   - store: the store's powerups list scrolling, flung up and down again and again.
// The floor is the hand-written loop of bench/RenderFloor.h over as many quads as the screen
// drew per frame, every one of them moving. Times are CPU time of the benchmark's thread; each
// repetition builds the screen afresh, counts its quads, builds it again and measures it in
// short stretches that alternate with the floor's; the ratio line of a screen is the median of
// the repetitions' ratios.
// After the benchmarks the last lines read "ratio <screen>/floor X".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
#include "bench/RenderFloor.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameAssets.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"
#include "screens/Config.h"
#include "screens/GameOverScene.h"
#include "screens/MainMenuScene.h"
#include "screens/StoreScene.h"
#include "ui/VerticalScrollableMenu.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRepetitions = 21;
constexpr long kRandomSeed = 5;
/// Frames before measuring: the screen's entry (fades, slides, pop-ins) is over.
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 120;
/// The measured frames go in stretches of this many, each followed by this many of the floor
/// (it is cheap; more frames steady its time).
constexpr int kStretchFrames = 40;
constexpr int kFloorFramesPerStretch = 200;
/// The game-over screen: a run whose numbers take the whole second of each counting stage.
constexpr int kGameOverCoins = 4321;
constexpr int kGameOverMetres = 9876;
/// The store's list: a fling every this many frames, alternately down and up.
constexpr int kFlingFrames = 30;
/// The most frames to wait for the game-over counting to start.
constexpr int kMaxWaitFrames = 600;

enum class Screen { MainMenu, GameOver, Store };

const char* screenName(Screen s) {
    switch (s) {
        case Screen::MainMenu:
            return "mainmenu";
        case Screen::GameOver:
            return "gameover";
        case Screen::Store:
            return "store";
    }
    return "";
}

std::unique_ptr<engine::GLViewSDL> gView;

bool setUpGame(const char* argv0) {
    gView = bench::startOffscreenDirector("bench_screens", kWidth, kHeight, kFrame);
    if (!gView) return false;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(bench::builtAssets(argv0).string());
    files.setWritablePath(bench::scratchDataFolder("bench_screens_data", true).string());
    // As the start-up screen does: sheets and sounds, then every service.
    Config* config = Config::getInstance();
    if (!config->initPaths()) return false;
    AudioManager::getInstance()->loadSoundsFrom(GameAssets::kSoundCatalogue);
    config->init();
    return true;
}

engine::Scene* createScreen(Screen s) {
    switch (s) {
        case Screen::MainMenu:
            return MainMenuScene::scene();
        case Screen::GameOver:
            return GameOverScene::scene(kGameOverCoins, kGameOverMetres, kGameOverCoins * 10, kGameOverMetres * 14);
        case Screen::Store:
            return StoreScene::sceneWithTab(StoreScene::TabType::Powerups);
    }
    return nullptr;
}

/// The running screen's layer of type T (the scene's first child of that type), or null.
template <typename T>
T* screenLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

/// A fresh screen `s` as the running scene, past its entry.
void prepareScreen(Screen s) {
    Utils::seedRandom(kRandomSeed);
    engine::ParticleSystem::setRandomSeed(engine::ParticleSystem::kDefaultRandomSeed);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = createScreen(s);
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) director->mainLoop();
    if (s == Screen::GameOver) {
        // Measured from the moment the numbers start counting.
        GameOverScene* screen = screenLayer<GameOverScene>();
        for (int i = 0; screen && i < kMaxWaitFrames && screen->getStage() < GameOverScene::kStageCoins; ++i)
            director->mainLoop();
    }
}

/// What happens before frame `i` of the measurement: the store's list is flung.
void driveScreen(Screen s, int i) {
    if (s != Screen::Store || i % kFlingFrames != 0) return;
    StoreScene* store = screenLayer<StoreScene>();
    VerticalScrollableMenu* list = store ? store->getList(StoreScene::TabType::Powerups) : nullptr;
    if (list == nullptr) return;
    const bool down = (i / kFlingFrames) % 2 == 0;
    list->setVelocity(down ? VerticalScrollableMenu::kMaxVelocity : -VerticalScrollableMenu::kMaxVelocity);
}

/// One repetition: the screen's frames, then the floor over as many quads per frame. Counters:
/// CPU time per frame of the screen and of the floor (microseconds), the quads per frame and
/// the ratio.
void BM_Screen(benchmark::State& state, Screen s) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const std::vector<bench::SpritePlacement> placements =
        bench::scatterSprites(4096, static_cast<float>(kWidth), static_cast<float>(kHeight), 1);
    for (auto _ : state) {
        prepareScreen(s);
        // The quads per frame of the screen, from a first pass that is not timed.
        renderer->resetCounters();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            driveScreen(s, i);
            director->mainLoop();
        }
        const double quads = static_cast<double>(renderer->getQuadsDrawn()) / kMeasuredFrames;
        bench::RenderFloor floor;
        floor.addSquares(placements, static_cast<std::size_t>(std::lround(quads)));

        // Then the screen again from its start, in short stretches that alternate with the
        // floor's, so that both meet the same load of the machine.
        prepareScreen(s);
        double screenSeconds = 0.0, floorSeconds = 0.0;
        std::int64_t floorFrame = 0;
        for (int i = 0; i < kMeasuredFrames;) {
            double start = bench::threadSeconds();
            for (int j = 0; j < kStretchFrames && i < kMeasuredFrames; ++j, ++i) {
                driveScreen(s, i);
                director->mainLoop();
            }
            screenSeconds += bench::threadSeconds() - start;
            start = bench::threadSeconds();
            for (int j = 0; j < kFloorFramesPerStretch; ++j) {
                floor.prepareFrame(floorFrame++);
                benchmark::DoNotOptimize(floor.quads().data());
                benchmark::ClobberMemory();
            }
            floorSeconds += bench::threadSeconds() - start;
        }
        const double frame = screenSeconds / kMeasuredFrames;
        const double floorFrameTime = floorSeconds / static_cast<double>(floorFrame);
        state.SetIterationTime(frame);
        state.counters["frame_us"] = frame * 1e6;
        state.counters["floor_us"] = floorFrameTime * 1e6;
        state.counters["quads"] = quads;
        state.counters["ratio"] = floorFrameTime > 0.0 ? frame / floorFrameTime : 0.0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!setUpGame(argv[0])) {
        std::fprintf(stderr, "bench_screens: no offscreen GL context or no built sheets\n");
        return 1;
    }
    for (Screen s : {Screen::MainMenu, Screen::GameOver, Screen::Store}) {
        benchmark::RegisterBenchmark(screenName(s), BM_Screen, s)
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (Screen s : {Screen::MainMenu, Screen::GameOver, Screen::Store}) {
        const double ratio = reporter.counter(screenName(s), "ratio");
        if (ratio > 0.0) std::printf("ratio %s/floor %.2f\n", screenName(s), ratio);
    }
    engine::Director::getInstance()->end();
    engine::Director::getInstance()->mainLoop();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::destroyInstance();
    Config::release();
    SaveManager::release();
    gView.reset();
    return 0;
}
