// main() of every test executable: headless drivers by default, then GoogleTest. The host
// processes some tests start inherit the same environment.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SimpleAudioEngine.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software rasterizer draws on the calling thread: no worker threads that the leak
    // checker would have to stop at exit (and the small test frames need none).
    setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Close the audio device and SDL, so that no SDL thread is still running when the
    // process exits (and the leak checker inspects it).
    engine::SimpleAudioEngine::end();
    SDL_Quit();
    return status;
}
