/*
 * Gives each test a new director stepped by a fixed 1/60 s, so sixty frames make one second of
 * engine time however fast the test runs.
 */
#include "tests/support/DirectorFixture.h"

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

namespace testsupport {

void DirectorTest::SetUp() {
    engine::Director::destroyInstance();
    engine::Director::getInstance()->setFixedDeltaTime(1.0f / 60.0f);
}

void DirectorTest::TearDown() {
    engine::AutoreleasePool::getInstance().clear();
    engine::Director::destroyInstance();
}

void DirectorTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop();
}

}  // namespace testsupport
