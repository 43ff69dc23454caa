#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RGBAProtocol.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "foundation/GameAssets.h"
#include "tests/engine/ColorNode.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

namespace engine {
class Menu;
class Scene;
class SpriteFrame;
class TouchDispatcher;
}  // namespace engine

namespace uitest {

/// The game's fonts in the built assets (reached through a search path, as the game does).
constexpr const char* kTTFFont = GameAssets::kTrueTypeFont;
constexpr const char* kBMFont = GameAssets::kBitmapFont;
constexpr float kTTFFontSize = 24.0f;

/// A plain node with colour and opacity, standing in for sprites and labels where nothing is
/// drawn (the engine tests' colour node).
using TintNode = enginetest::ColorNode;

/// A handler target that records what called it: "press", "release", "activate" lines and the
/// senders.
class Recorder : public engine::Ref {
public:
    Recorder() = default;
    void pressed(engine::Ref* sender) { record("press", sender); }
    void released(engine::Ref* sender) { record("release", sender); }
    void activated(engine::Ref* sender) { record("activate", sender); }

    std::vector<std::string> events;
    std::vector<engine::Ref*> senders;

private:
    void record(const char* event, engine::Ref* sender) {
        events.emplace_back(event);
        senders.push_back(sender);
    }
};

/// A running scene with one menu at the origin (menu space is world space), touches fed through
/// the director's touch dispatcher, and the built assets on the search path.
class MenuSceneTest : public testsupport::DirectorTest {
protected:
    /// Size of the offscreen window of GLMenuSceneTest, pixels (one pixel per point).
    static constexpr int kWindowWidth = 320;
    static constexpr int kWindowHeight = 480;

    void SetUp() override;
    void TearDown() override;

    engine::TouchDispatcher& touches();
    /// A touch that begins at `point`, in points.
    void touchDown(const engine::Vec2& point);
    /// The touch ends at `point`.
    void touchUp(const engine::Vec2& point);
    /// Down and up at `point` in the same frame.
    void tap(const engine::Vec2& point);

    engine::Scene* mScene = nullptr;
    engine::Menu* mMenu = nullptr;
    /// Set by GLMenuSceneTest: an offscreen GL view is installed before the scene runs.
    bool mWithGL = false;
    std::unique_ptr<testsupport::HeadlessGL> mGL;

private:
    std::vector<std::string> mSavedSearchPaths;
};

/// MenuSceneTest with an offscreen GL view of kWindowWidth x kWindowHeight, so that textures,
/// sprite frames and drawing work.
class GLMenuSceneTest : public MenuSceneTest {
protected:
    GLMenuSceneTest() { mWithGL = true; }
};

/// Caches a `width` x `height` pixel frame called `name`: a border `border` pixels wide in
/// `outer`, the inside in `inner`; nearest filtering, so every texel shows as a flat block. Needs
/// a GL context; null without one.
engine::SpriteFrame* addFrame(const std::string& name, int width, int height, const engine::Color4B& outer,
                              const engine::Color4B& inner, int border);
/// The same in one colour.
inline engine::SpriteFrame* addFrame(const std::string& name, int width, int height, const engine::Color4B& colour) {
    return addFrame(name, width, height, colour, colour, 0);
}

}  // namespace uitest

namespace engine {
/// Printed by GoogleTest when a colour check fails.
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
