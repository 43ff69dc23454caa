#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/SaveManager.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "tests/audio/RecordingAudioBackend.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestSupport.h"

/// Counts the notifications of one name.
class RunNotificationCounter : public engine::Ref {
public:
    explicit RunNotificationCounter(const char* name) {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callFuncOSelector(&RunNotificationCounter::onNotification), name);
    }
    ~RunNotificationCounter() override {
        engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
    }
    int count() const { return mCount; }

private:
    void onNotification(engine::Ref*) { ++mCount; }
    int mCount = 0;
};

/// A run as the player gets it: an offscreen GL view of 640 x 960 points, the built sheets, a
/// fresh save store in a temporary data folder (so this is the first play), the audio manager on
/// a recording backend with the run's sounds, fresh coin and letter managers, a seeded random
/// generator. `startRun` puts a new run scene on the director; frames advance by 1/60 s.
class RunFixture : public testsupport::DirectorTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        DirectorTest::SetUp();
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDataDir.path().string());
        resetSingletons();
        SaveManager::getInstance()->init();
        mGL = std::make_unique<testsupport::HeadlessGL>(kWidth, kHeight);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        engine::Director::getInstance()->getRenderer()->setRasterize(false);
        auto& files = engine::FileUtils::getInstance();
        const auto& paths = files.getSearchPaths();
        if (std::find(paths.begin(), paths.end(), testsupport::assetsDir()) == paths.end())
            files.addSearchPath(testsupport::assetsDir());
        ASSERT_TRUE(GameAssets::loadSheets()) << "the built sheets are missing from " << testsupport::assetsDir();
        useRecordingAudio();
        Utils::seedRandom(7);
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        AudioManager::end();
        resetSingletons();
        mGL.reset();
        engine::FileUtils::getInstance().setWritablePath(mOldWritable);
        DirectorTest::TearDown();
    }

    static void resetSingletons() {
        CharacterManager::release();
        BlixoLettersManager::release();
        CoinManager::release();
        SaveManager::release();
        engine::UserDefault::purge();
    }

    /// A new run scene on the director; two frames later the run is playing.
    Game& startRun() {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = Game::scene();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        runFrames(2);
        Game* game = Game::getCurrentInstance();
        EXPECT_NE(game, nullptr);
        return *game;
    }

    /// Puts the hero's origin `aboveDeathLine` points above the line where he is left behind
    /// (60 points above the top of the screen), without moving the camera.
    static void placeHeroAgainstDeathLine(Game& game, float aboveDeathLine) {
        const float worldY = game.getWorldNode()->getPositionY();
        const float screenY = static_cast<float>(kHeight) + Game::kDeathMargin + aboveDeathLine;
        game.getHero()->setPosition(engine::Vec2(game.getHero()->getPositionX(), screenY - worldY));
    }

    /// Leaves the hero behind in the Playing state with the camera at `speed`.
    static void killHero(Game& game, float speed) {
        game.setCameraSpeed(speed);
        placeHeroAgainstDeathLine(game, 50.0f);
        game.updatePlaying(0.0f);
        ASSERT_EQ(game.getState(), RunState::Dying);
    }

    /// Runs the dying glide to its end (frames counted).
    static int glideToEnd(Game& game) {
        int frames = 0;
        while (game.getCameraSpeed() > 0.0f && frames < 1000) {
            game.updateDying(kFrame);
            ++frames;
        }
        return frames;
    }

    /// Effect files played since the last call; the clock moves on past the retrigger guard.
    std::vector<std::string> playedEffects() {
        mNow += 100;
        std::vector<std::string> played;
        for (const std::string& call : mAudio->take()) {
            for (const std::string prefix : {"effect.play ", "effect.forget "}) {
                if (call.compare(0, prefix.size(), prefix) != 0) continue;
                const std::size_t end = call.find(' ', prefix.size());
                played.push_back(call.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size()));
            }
        }
        return played;
    }
    static bool contains(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    void useRecordingAudio() {
        AudioManager::end();
        auto backend = std::make_unique<RecordingAudioBackend>();
        mAudio = backend.get();
        AudioManager::getInstance()->setBackend(std::move(backend));
        AudioManager::getInstance()->setClock([this] { return mNow; });
        auto entry = [](const std::string& name) {
            return "<key>" + name + "</key><dict><key>File</key><string>" + name + ".wav</string></dict>";
        };
        const std::string catalogue =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Music</key><dict/>"
            "<key>SFX</key><dict>" +
            entry("blixo_die") + entry("break_neck") + entry("earthquake") + entry("stretch_a") + entry("stretch_b") +
            "</dict><key>Sets</key><dict><key>stretch</key><dict><key>Type</key><integer>1</integer>"
            "<key>List</key><array><string>stretch_a</string><string>stretch_b</string></array></dict>"
            "</dict></dict></plist>";
        const std::string file = mDataDir.file("run_sounds.plist");
        testsupport::writeFile(file, catalogue);
        AudioManager::getInstance()->loadSoundsFrom(file);
        mAudio->take();
    }

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
    std::unique_ptr<testsupport::HeadlessGL> mGL;
    RecordingAudioBackend* mAudio = nullptr;
    std::uint32_t mNow = 100000;
};
