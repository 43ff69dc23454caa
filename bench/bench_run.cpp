// Frame cost of a run beside the cost of its physics step alone.
//
// A frame is one pass of the director's loop on the run scene: the scheduler (Game::update with
// its one 1/60 s physics step, the camera, the tunnel's window, particles and actions) and the
// frame preparation without presenting (the director's draw with rasterizing off: every vertex
// is still transformed and written). The floor is b2World::Step on the same world in the same
// state. Four situations: a steady fall through the closed tunnel, a fall while the tunnel is
// open (its walls are rebuilt every frame while it moves), the 300-particle death burst, and
// the worst case of play: letter mode (open tunnel filled with coins) with the magnet's six
// sensors on.
//
// Times are CPU time of the benchmark's thread (a busy machine preempting the process does not
// count). Every repetition builds its run afresh from the same seeds and measures the frames,
// then builds it again and measures the steps, so both see the same world and the same state of
// the machine; the ratio line is the median of the repetitions' ratios.
// After the benchmarks the last lines read "ratio <case>/physics X".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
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
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/Tunnel.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kOpenWarmUpFrames = 30;
constexpr int kLetterModeWarmUpFrames = 90;
constexpr int kMeasuredFrames = 110;
constexpr int kRepetitions = 15;
constexpr long kRandomSeed = 3;

enum class Case { SteadyFall, Open, DeathBurst, LetterMode };

const char* caseName(Case c) {
    switch (c) {
        case Case::SteadyFall:
            return "steadyfall";
        case Case::Open:
            return "open";
        case Case::DeathBurst:
            return "deathburst";
        case Case::LetterMode:
            return "lettermode";
    }
    return "";
}

std::unique_ptr<engine::GLViewSDL> gView;

bool setUpEngine(const char* argv0) {
    gView = bench::startOffscreenDirector("bench_run", kWidth, kHeight, kFrame);
    if (!gView) return false;
    engine::FileUtils::getInstance().addSearchPath(bench::builtAssets(argv0).string());
    engine::FileUtils::getInstance().setWritablePath(bench::scratchDataFolder("bench_run_data").string());
    return GameAssets::loadSheets();
}

/// A fresh run in the situation `c`, ready to be measured.
Game* prepareRun(Case c) {
    Utils::seedRandom(kRandomSeed);
    engine::ParticleSystem::setRandomSeed(engine::ParticleSystem::kDefaultRandomSeed);
    engine::Director* director = engine::Director::getInstance();
    Game* game = bench::startFallingRun(Game::scene(), kWarmUpFrames);
    if (c == Case::Open) {
        game->getTunnel()->openTunnel();
        for (int i = 0; i < kOpenWarmUpFrames; ++i) director->mainLoop();
    } else if (c == Case::LetterMode) {
        // The walls have slid out and the fill has laid coins across the whole width.
        game->getHero()->setMagnetPower(true);
        game->setBlixoMode(true);
        for (int i = 0; i < kLetterModeWarmUpFrames; ++i) director->mainLoop();
    } else if (c == Case::DeathBurst) {
        // Left behind: the glide runs without physics, then the particles burst.
        const float worldY = game->getWorldNode()->getPositionY();
        game->getHero()->setPosition(engine::Vec2(game->getHero()->getPositionX(), kHeight + 100.0f - worldY));
        while (game->getState() == RunState::Playing) director->mainLoop();
        while (game->getCameraSpeed() > 0.0f) director->mainLoop();
    }
    return game;
}

/// One repetition: a fresh run in situation `c` and its frames, then the same run again (same
/// seeds, same world) and the physics steps alone. Counters: CPU time per frame and per step
/// (microseconds) and their ratio; the medians over the repetitions make the ratio line.
void BM_RunCase(benchmark::State& state, Case c) {
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        prepareRun(c);
        double start = bench::threadSeconds();
        for (int i = 0; i < kMeasuredFrames; ++i) director->mainLoop();
        const double frame = (bench::threadSeconds() - start) / kMeasuredFrames;

        b2World* world = prepareRun(c)->getWorld();
        start = bench::threadSeconds();
        for (int i = 0; i < kMeasuredFrames; ++i)
            world->Step(Game::kPhysicsStep, Game::kVelocityIterations, Game::kPositionIterations);
        const double physics = (bench::threadSeconds() - start) / kMeasuredFrames;

        state.SetIterationTime(frame);
        state.counters["frame_us"] = frame * 1e6;
        state.counters["physics_us"] = physics * 1e6;
        state.counters["ratio"] = physics > 0.0 ? frame / physics : 0.0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!setUpEngine(argv[0])) {
        std::fprintf(stderr, "bench_run: no offscreen GL context or no built sheets\n");
        return 1;
    }
    for (Case c : {Case::SteadyFall, Case::Open, Case::DeathBurst, Case::LetterMode}) {
        benchmark::RegisterBenchmark(caseName(c), BM_RunCase, c)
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
    for (Case c : {Case::SteadyFall, Case::Open, Case::DeathBurst, Case::LetterMode}) {
        const double ratio = reporter.counter(caseName(c), "ratio");
        if (ratio > 0.0) std::printf("ratio %s/physics %.2f\n", caseName(c), ratio);
    }
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::destroyInstance();
    SaveManager::release();
    gView.reset();
    return 0;
}
