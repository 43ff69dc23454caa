// The real host, `blixo` beside this program's folder, started as a separate process:
//   - start-up: launch to the GL context, to the first drawn frame and to the first drawn frame
//     of the main menu after the logos (the host's --milestones lines, timed here from the
//     moment of launching), with and without the Java side, beside the floor: launching a
//     minimal process (this program with --gl-context-only) that starts SDL, creates the same
//     offscreen GL context and exits;
//   - the speed of a scripted whole game, headless: frames per second of wall time of a seeded
//     game through the main menu, two runs with taps and holds, the game-over screen, play
//     again, pause, options and home, from the host's first frame of the main menu to its last
//     frame (its own --milestones times, so launch, logos and exit do not count), beside the
//     physics floor (steps per second of b2World::Step on a run's world, measured in this
//     process).
// Each is repeated and the medians are printed; the last lines read "ratio NAME X":
// ratio startup-first-frame/gl-context, ratio startup-main-menu/gl-context and
// ratio wholegame/physics (the game's wall time per frame over the step's).
// Headless frames advance a fixed 1/60 s as fast as they can be made, so the main menu comes as
// soon as the logos' 3.5 simulated seconds are drawn; in a window it waits for them in real time.
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "foundation/GameAssets.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"
#include "run/Game.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kStartupRepetitions = 7;
constexpr int kGameRepetitions = 7;
/// Frames of a start-up measurement: the main menu is up well before.
constexpr int kStartupFrames = 400;
/// Frames of the whole game (the script's last event comes before).
constexpr int kGameFrames = 4200;
constexpr int kPhysicsWarmUpFrames = 120;
constexpr int kPhysicsSteps = 2000;
constexpr const char* kGlOnly = "--gl-context-only";

double median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

fs::path programDir(const char* argv0) {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    return (ec ? fs::absolute(argv0) : exe).parent_path();
}

/// What a launched process printed: for each "milestone NAME MS FRAMES" line the milliseconds
/// since its launch at which it arrived, and the host's own time and frame count in it; and its
/// wall time to the end.
struct Launch {
    std::map<std::string, double> milestones;
    std::map<std::string, double> hostMs;
    std::map<std::string, long> hostFrames;
    double totalMs = -1.0;
    int status = -1;
};

Launch launch(const std::vector<std::string>& args) {
    Launch result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return result;
    }
    FILE* out = fdopen(pipeEnds[0], "r");
    char line[256];
    while (out != nullptr && std::fgets(line, sizeof line, out) != nullptr) {
        const std::chrono::duration<double, std::milli> at = std::chrono::steady_clock::now() - started;
        char name[64];
        double hostMs = -1.0;
        long frames = -1;
        const int fields = std::sscanf(line, "milestone %63s %lf %ld", name, &hostMs, &frames);
        if (fields >= 1) result.milestones[name] = at.count();
        if (fields == 3) {
            result.hostMs[name] = hostMs;
            result.hostFrames[name] = frames;
        }
    }
    if (out != nullptr) std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double, std::milli> total = std::chrono::steady_clock::now() - started;
    result.totalMs = total.count();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// --gl-context-only: SDL and the offscreen GL context, as the host creates them, then exit.
int glContextOnly() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    std::unique_ptr<engine::GLViewSDL> view = engine::GLViewSDL::create("bench_host", 540, 960, false);
    if (!view) return 1;
    std::printf("milestone gl-context\n");
    std::fflush(stdout);
    view.reset();
    SDL_Quit();
    return 0;
}

/// The seeded whole game's input: play, the tutorial's taps, a fall with taps and holds until
/// the hero is left behind, game over, play again, the item pop-up, a second run with taps,
/// pause, options, music off and on, back, home (confirmed).
std::string wholeGameScript() {
    std::string script = "300 click go_btn_play.png\n";
    for (int i = 0; i < 6; ++i) {
        const int frame = 360 + 30 * i;
        script += std::to_string(frame) + " down 320 400\n" + std::to_string(frame + 12) + " up 320 400\n";
    }
    for (int frame = 560; frame < 1400; frame += 70)
        script += std::to_string(frame) + " down 320 400\n" + std::to_string(frame + 40) + " up 320 400\n";
    script += "1400 down 320 400\n";
    script += "3450 click go_btn_play.png\n";
    script += "3500 click ready\n";
    for (int frame = 3530; frame < 3900; frame += 60)
        script += std::to_string(frame) + " down 320 400\n" + std::to_string(frame + 30) + " up 320 400\n";
    script += "3920 click ui_btn_pause.png\n";
    script += "3970 click pause_btn_gear.png\n";
    script += "4010 click button_music\n";
    script += "4030 click button_music\n";
    script += "4060 back\n";
    script += "4100 click pause_btn_home.png\n";
    script += "4140 click pause_btn_home.png\n";
    return script;
}

/// Steps per second of b2World::Step on a run's world falling through the closed tunnel.
double physicsStepsPerSecond(const fs::path& dir) {
    std::unique_ptr<engine::GLViewSDL> view =
        bench::startOffscreenDirector("bench_host", kWidth, kHeight, 1.0f / 60.0f, true);
    if (!view) return -1.0;
    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils::getInstance().addSearchPath((dir.parent_path() / "assets").string());
    engine::FileUtils::getInstance().setWritablePath(bench::scratchDataFolder("bench_host_data").string());
    Utils::seedRandom(3);
    engine::ParticleSystem::setRandomSeed(engine::ParticleSystem::kDefaultRandomSeed);
    double stepsPerSecond = -1.0;
    if (GameAssets::loadSheets()) {
        Game* game = bench::startFallingRun(Game::scene(), kPhysicsWarmUpFrames);
        b2World* world = game->getWorld();
        const double start = bench::threadSeconds();
        for (int i = 0; i < kPhysicsSteps; ++i)
            world->Step(Game::kPhysicsStep, Game::kVelocityIterations, Game::kPositionIterations);
        const double seconds = bench::threadSeconds() - start;
        if (seconds > 0.0) stepsPerSecond = kPhysicsSteps / seconds;
    }
    director->end();
    director->mainLoop();
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::destroyInstance();
    SaveManager::release();
    view.reset();
    return stepsPerSecond;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kGlOnly) == 0) return glContextOnly();
    const fs::path dir = programDir(argv[0]);
    const std::string host = (dir.parent_path() / "blixo").string();
    const std::string self = (dir / "bench_host").string();
    if (!fs::is_regular_file(host)) {
        std::fprintf(stderr, "bench_host: no host at %s (build the blixo target)\n", host.c_str());
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path data = fs::temp_directory_path() / ("bench_host_" + std::to_string(getpid()));

    // Start-up, alternating the floor and the host with and without Java in every repetition.
    std::vector<double> floorMs, glMs, firstMs, menuMs, firstNoJavaMs, menuNoJavaMs;
    for (int r = 0; r < kStartupRepetitions; ++r) {
        const Launch floor = launch({self, kGlOnly});
        if (floor.milestones.count("gl-context")) floorMs.push_back(floor.milestones.at("gl-context"));
        for (bool java : {true, false}) {
            std::error_code ec;
            fs::remove_all(data, ec);
            fs::create_directories(data, ec);
            std::vector<std::string> args = {
                host,         "--headless", "--milestones", "--frames", std::to_string(kStartupFrames),
                "--data-dir", data.string()};
            if (!java) args.push_back("--no-java");
            const Launch run = launch(args);
            if (!run.milestones.count("first-frame") || !run.milestones.count("main-menu")) {
                std::fprintf(stderr, "bench_host: the host printed no start-up milestones (status %d)\n", run.status);
                return 1;
            }
            (java ? firstMs : firstNoJavaMs).push_back(run.milestones.at("first-frame"));
            (java ? menuMs : menuNoJavaMs).push_back(run.milestones.at("main-menu"));
            if (java && run.milestones.count("gl-context")) glMs.push_back(run.milestones.at("gl-context"));
        }
    }

    // The whole game.
    const fs::path script = fs::temp_directory_path() / ("bench_host_" + std::to_string(getpid()) + ".script");
    { std::ofstream(script) << wholeGameScript(); }
    // Timed by the host from its first frame of the main menu to its last frame: launch, logos
    // and exit do not count.
    std::vector<double> gameFps;
    for (int r = 0; r < kGameRepetitions; ++r) {
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data, ec);
        Launch run = launch({host, "--headless", "--no-java", "--milestones", "--seed", "5", "--script",
                             script.string(), "--frames", std::to_string(kGameFrames), "--data-dir", data.string()});
        if (run.status != 0 || !run.hostMs.count("main-menu") || !run.hostMs.count("last-frame")) {
            std::fprintf(stderr, "bench_host: the scripted game failed (status %d)\n", run.status);
            return 1;
        }
        const double ms = run.hostMs["last-frame"] - run.hostMs["main-menu"];
        const long frames = run.hostFrames["last-frame"] - run.hostFrames["main-menu"];
        if (ms > 0.0 && frames > 0) gameFps.push_back(static_cast<double>(frames) / (ms / 1000.0));
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove(script, ec);

    const double physics = physicsStepsPerSecond(dir);
    const double floor = median(floorMs), first = median(firstMs), menu = median(menuMs);
    const double fps = median(gameFps);
    std::printf("startup gl-context floor (a minimal process): %.1f ms\n", floor);
    std::printf("startup gl-context in the host: %.1f ms\n", median(glMs));
    std::printf("startup first frame: %.1f ms (without Java %.1f ms)\n", first, median(firstNoJavaMs));
    std::printf("startup main menu after the logos: %.1f ms (without Java %.1f ms)\n", menu, median(menuNoJavaMs));
    std::printf("whole game headless: %.0f frames per second of wall time (from the main menu to frame %d)\n", fps,
                kGameFrames);
    std::printf("physics floor: %.0f steps per second\n", physics);
    if (floor > 0.0) {
        std::printf("ratio startup-first-frame/gl-context %.2f\n", first / floor);
        std::printf("ratio startup-main-menu/gl-context %.2f\n", menu / floor);
    }
    if (fps > 0.0 && physics > 0.0) std::printf("ratio wholegame/physics %.2f\n", physics / fps);
    return 0;
}
