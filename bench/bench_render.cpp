// CPU cost of preparing a frame of sprites: visiting the tree, recomputing the transforms of
// sprites that moved and writing their vertices, with rasterizing off (the renderer still
// counts and prepares everything, nothing reaches GL), for
//   - 10,000 sprites in one batch node,
//   - 10,000 loose sprites of one sheet (all merged into one draw call by the renderer),
//   - the floor: a hand-written loop over plain arrays that computes the same world quads
//     (the same transform arithmetic) and writes them straight into a vertex buffer.
// Every sprite moves every frame, so every transform is recomputed. Two rasterized variants
// show what GL adds: the vertex upload alone, and a whole batch frame through GL.
//
// The last two lines of the output are the ratios of CPU time per frame to the floor's.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/RenderFloor.h"
#include "engine/base/Ref.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"

namespace {

using namespace engine;

constexpr int kSprites = 10000;
/// The sheet: a 256 x 256 texture cut into 16 x 16 frames of 16 x 16 pixels.
constexpr int kSheetSize = 256;
constexpr int kFrameSize = 16;
constexpr int kFramesPerRow = kSheetSize / kFrameSize;
constexpr float kViewWidth = 640.0f;
constexpr float kViewHeight = 960.0f;

using bench::offsetForFrame;
using bench::SpritePlacement;

struct World {
    std::unique_ptr<GLViewSDL> view;
    RefPtr<Texture2D> texture;
    std::vector<SpritePlacement> placements;
    RefPtr<Node> batchRoot;
    std::vector<Sprite*> batchSprites;
    RefPtr<Node> looseRoot;
    std::vector<Sprite*> looseSprites;
    bench::RenderFloor floor;
};

World* gWorld = nullptr;

Rect frameRect(int frame) {
    return Rect(static_cast<float>((frame % kFramesPerRow) * kFrameSize),
                static_cast<float>((frame / kFramesPerRow) * kFrameSize), kFrameSize, kFrameSize);
}

Sprite* makeSprite(const SpritePlacement& placement, Texture2D* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture, frameRect(placement.frame));
    sprite->setPosition(placement.position);
    sprite->setRotation(placement.rotation);
    sprite->setScaleX(placement.scaleX);
    sprite->setScaleY(placement.scaleY);
    return sprite;
}

bool buildWorld(World& world) {
    world.view = GLViewSDL::create("bench_render", 64, 64, false);
    if (!world.view) return false;
    world.view->setDesignResolutionSize(kViewWidth, kViewHeight, ResolutionPolicy::ShowAll);
    Director* director = Director::getInstance();
    director->setOpenGLView(world.view.get());

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSheetSize) * kSheetSize * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 37u);
    world.texture = Texture2D::createWithRGBA(pixels.data(), kSheetSize, kSheetSize);
    if (!world.texture) return false;

    world.placements = bench::scatterSprites(kSprites, kViewWidth, kViewHeight, kFramesPerRow * kFramesPerRow);

    world.batchRoot = Node::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(world.texture.get(), SpriteBatchNode::kDefaultCapacity);
    world.batchRoot->addChild(batch);
    world.looseRoot = Node::create();
    for (const SpritePlacement& placement : world.placements) {
        Sprite* batched = makeSprite(placement, world.texture.get());
        batch->addChild(batched);
        world.batchSprites.push_back(batched);
        Sprite* loose = makeSprite(placement, world.texture.get());
        world.looseRoot->addChild(loose);
        world.looseSprites.push_back(loose);
        world.floor.add(placement, loose->getAnchorPointInPoints(), loose->getQuad());
    }
    AutoreleasePool::getInstance().clear();
    return true;
}

/// Drops every GL-holding object while the context is still current, then the context.
void tearDownWorld(World& world) {
    world.batchSprites.clear();
    world.looseSprites.clear();
    world.batchRoot.reset();
    world.looseRoot.reset();
    world.texture.reset();
    AutoreleasePool::getInstance().clear();
    ShaderCache::getInstance().purge();
    Director::getInstance()->getRenderer()->releaseGL();
    Director::getInstance()->setOpenGLView(nullptr);
    Director::destroyInstance();
    world.view.reset();
}

void prepareFrame(Renderer& renderer, Node& root, const std::vector<Sprite*>& sprites, std::int64_t frame) {
    const Vec2 offset = offsetForFrame(frame);
    for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i]->setPosition(gWorld->placements[i].position + offset);
    renderer.beginFrame(Size(kViewWidth, kViewHeight));
    root.visitAsRoot(renderer);
    renderer.endFrame();
}

void runEngineFrames(benchmark::State& state, Node& root, const std::vector<Sprite*>& sprites, bool rasterize) {
    Renderer& renderer = *Director::getInstance()->getRenderer();
    renderer.setRasterize(rasterize);
    std::int64_t frame = 0;
    for (auto _ : state) {
        prepareFrame(renderer, root, sprites, frame++);
        if (rasterize) glFinish();
    }
    renderer.setRasterize(false);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_BatchNode(benchmark::State& state) {
    runEngineFrames(state, *gWorld->batchRoot, gWorld->batchSprites, false);
}

void BM_LooseSprites(benchmark::State& state) {
    runEngineFrames(state, *gWorld->looseRoot, gWorld->looseSprites, false);
}

/// The same arithmetic as Node::nodeToParentTransform, the parent's transform and the corner
/// transform, over plain arrays, writing each quad straight into the output buffer.
void BM_Floor(benchmark::State& state) {
    bench::RenderFloor& floor = gWorld->floor;
    std::int64_t frame = 0;
    for (auto _ : state) {
        floor.prepareFrame(frame++);
        benchmark::DoNotOptimize(floor.quads().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

/// GL's share: the upload of one frame's vertices (10,000 quads) into a vertex buffer.
void BM_VertexUploadRasterized(benchmark::State& state) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto bytes = static_cast<GLsizeiptr>(gWorld->floor.quads().size() * sizeof(V3F_C4B_T2F_Quad));
    for (auto _ : state) {
        glBufferData(GL_ARRAY_BUFFER, bytes, gWorld->floor.quads().data(), GL_STREAM_DRAW);
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
    state.SetBytesProcessed(state.iterations() * bytes);
}

/// A whole batch frame through GL (upload, draw call, rasterizing into a 64 x 64 frame).
void BM_BatchNodeRasterized(benchmark::State& state) {
    runEngineFrames(state, *gWorld->batchRoot, gWorld->batchSprites, true);
}

// The compared three run many short times, their repetitions interleaved (see main), and their
// medians make the ratios: a busy machine disturbs single runs and drifts between them.
constexpr int kRepetitions = 15;
constexpr double kMinSeconds = 0.1;
BENCHMARK(BM_Floor)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BatchNode)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LooseSprites)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(kMinSeconds)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_VertexUploadRasterized)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchNodeRasterized)->Unit(benchmark::kMicrosecond);

/// cpuTime(name) / cpuTime(base) of `reporter` with two decimals, or "n/a" when one of them did
/// not run.
std::string ratioText(const bench::MedianReporter& reporter, const std::string& name, const std::string& base) {
    const double a = reporter.cpuTime(name), b = reporter.cpuTime(base);
    if (a < 0.0 || b <= 0.0) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Repetitions of all benchmarks in random order, so that a change of the machine's load
    // falls on all of them alike (a flag given on the command line still comes later and wins).
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    World world;
    gWorld = &world;
    if (!buildWorld(world)) {
        std::fprintf(stderr, "bench_render: no offscreen GL context\n");
        return 1;
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string batch = ratioText(reporter, "BM_BatchNode", "BM_Floor");
    const std::string loose = ratioText(reporter, "BM_LooseSprites", "BM_Floor");
    tearDownWorld(world);
    constexpr double kMicrosecondsToNanosecondsPerSprite = 1000.0 / kSprites;
    for (const char* name : {"BM_Floor", "BM_BatchNode", "BM_LooseSprites"})
        if (reporter.cpuTime(name) >= 0.0)
            std::printf("%s: %.1f ns per sprite\n", name, reporter.cpuTime(name) * kMicrosecondsToNanosecondsPerSprite);
    std::printf("ratio batch/floor %s\nratio loose/floor %s\n", batch.c_str(), loose.c_str());
    return 0;
}
