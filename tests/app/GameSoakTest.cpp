// A careless player through the whole game, in-process and headless: the real start-up (logos,
// services, main menu), the real director and scene stack, every screen, and input through the
// engine's own touch, keypad and accelerometer dispatchers (CarelessPlayer). Time is simulated
// on a fixed 1/60 s step and nothing is rasterized. The player quits now and then through the
// exit question; the game then starts again from what it left on disk, as a later launch does.
//
// The length is BLIXO_SOAK_MINUTES simulated minutes (2 by default, so the suite stays fast;
// 30 by hand), the seed BLIXO_SOAK_SEED (one seed draws the player, the game's random
// generator and the save the first launch finds). A failure names the seed, the frame and the
// scene stack, so the same seed replays it.
//
// Checked as it plays:
// - after every run (the game-over screen comes up, or the run is left for the main menu) and at
//   every quit, the save block on disk loads and holds the wallet the game keeps, and every other
//   entry of the store in memory (a kill then loses nothing); a launch after a quit starts with
//   the wallet the quit left, and at the end a store reloaded from disk holds it too;
// - whenever the game-over screen has finished counting or the store's balance has settled, the
//   balance shown is the wallet; coins go only in the store, for what it sells;
// - live nodes, textures, notification registrations and physics bodies stay bounded. What is
//   alive depends on what the stack shows (a run holds a world and its tunnel, the store its two
//   lists), so each scene stack is measured on its own: its maxima over the first kWarmUpFrames
//   frames it is shown are its baseline, and afterwards its counts stay within kGrowthMargins
//   times the baseline plus kGrowthSlack, a bound that a leak of a few objects per run or per
//   screen crosses in a long soak. In a run, every body but the hero's parts, the walls, the
//   boxes beside the pipe and the start ledge belongs to a live coin. The nodes alive outside
//   every scene drop back to a handful every half minute. The stack itself stays within
//   kMostScenes. The maxima (overall and in the first minute) and the largest growth over
//   a baseline are printed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <typeinfo>

#include "app/desktop/StateDump.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/transition/TransitionScene.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/Utils.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "pickups/ContinueCount.h"
#include "pickups/PowerupManager.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/RunPowers.h"
#include "run/RunScreens.h"
#include "run/Tunnel.h"
#include "screens/AppDelegate.h"
#include "screens/Config.h"
#include "screens/GameOverScene.h"
#include "screens/StoreItem.h"
#include "screens/StoreScene.h"
#include "tests/app/CarelessPlayer.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/HeadlessGL.h"
#include "ui/NumberLabel.h"
#include "ui/VerticalScrollableMenu.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kDefaultMinutes = 2;
/// A seed whose first two minutes visited every screen, bought and quit once when it was chosen.
constexpr unsigned kDefaultSeed = 24u;
/// The host's default window: a high-definition frame of 540 x 960 pixels.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
/// The most coins the first launch finds in its save (drawn from the seed), so that some
/// purchases are affordable from the start and others not.
constexpr int kMostStartingCoins = 9000;
/// The offer wall credits points now and then (once every kOfferFrames frames on average), so
/// the wallet keeps being refilled over a long soak.
constexpr int kOfferFrames = 90 * kFramesPerSecond;
constexpr int kMostOfferPoints = 4000;
/// Frames a scene stack is shown before its counts are bounded by their maxima so far: its
/// first minute.
constexpr int kWarmUpFrames = kFramesPerMinute;
/// The bodies of a run besides its coins: the hero's parts, the walls, the boxes beside the pipe
/// and the start ledge (until the first touch).
constexpr long kMostRunBodies = Blixo::kPartCount + 3;
/// A count may not grow past baseline x its margin + kGrowthSlack. Most of a run's bodies are
/// the tunnel's coins, whose number follows the tunnel's shape and letter mode's fill (up to
/// about twice a run's first minute over a long soak), so bodies get a wider margin; the bodies
/// besides the coins are bounded exactly.
constexpr std::array<long, 4> kGrowthMargins = {2, 2, 2, 3};
constexpr long kGrowthSlack = 16;
/// The deepest stack the screens build: a run, the item pop-up or the game-over screen, the store
/// and its notice, with the offer wall's notice above it.
constexpr long kMostScenes = 5;
/// Nodes alive outside every scene are those that code keeps while an action, a queue or a
/// screen needs them (a knock-out's message, say); they drop back to at most kMostLastingOrphans
/// at least once every kOrphanFrames frames. A node that nobody frees stays outside for good, so
/// a leak of a node per run crosses this after a few runs.
constexpr long kMostLastingOrphans = 8;
constexpr int kOrphanFrames = 30 * kFramesPerSecond;
/// Stack changes named in a failure.
constexpr std::size_t kRecentStacks = 8;

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value > 0 ? static_cast<int>(value) : fallback;
}

/// The frame being played, for the sanitizers' report when the game dies under them.
int gFrame = -1;
unsigned gSeed = 0;
[[maybe_unused]] void printWhereTheSoakDied() {
    std::fprintf(stderr, "soak: died at frame %d; rerun with BLIXO_SOAK_SEED=%u\n", gFrame, gSeed);
}

/// What must stay bounded, one frame's values.
struct Counts {
    static constexpr std::size_t kKinds = 5;
    static constexpr std::size_t kNodes = 0;
    static constexpr std::size_t kTextures = 1;
    static constexpr std::size_t kRegistrations = 2;
    static constexpr std::size_t kBodies = 3;
    static constexpr std::size_t kScenes = 4;
    static constexpr std::array<const char*, kKinds> kNames = {"live nodes", "textures", "notification registrations",
                                                               "physics bodies", "stacked scenes"};
    std::array<long, kKinds> values{};

    static Counts now() {
        Counts counts;
        counts.values[kNodes] = static_cast<long>(engine::Node::getLiveCount());
        counts.values[kTextures] = static_cast<long>(engine::Texture2D::getLiveCount());
        counts.values[kRegistrations] =
            static_cast<long>(engine::NotificationCenter::sharedNotificationCenter()->getRegistrationCount());
        const Game* game = Game::getCurrentInstance();
        counts.values[kBodies] = game && game->getWorld() ? game->getWorld()->GetBodyCount() : 0;
        counts.values[kScenes] = static_cast<long>(engine::Director::getInstance()->getSceneStack().size());
        return counts;
    }
    void takeMaxima(const Counts& other) {
        for (std::size_t i = 0; i < kKinds; ++i) values[i] = std::max(values[i], other.values[i]);
    }
};

/// The name of a scene as the state dump gives it: the class of its first layer, else its own.
std::string sceneName(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return shortClassName(typeid(*layer));
    return shortClassName(typeid(*scene));
}

/// The first layer of the running scene as a T, or null.
template <class T>
T* topLayer() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

/// The first layer of type T of any scene of the stack, or null.
template <class T>
T* layerOnStack() {
    for (engine::Scene* scene : engine::Director::getInstance()->getSceneStack())
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

/// The nodes of `node`'s tree, itself included.
long treeSize(const engine::Node* node) {
    long size = 1;
    for (const engine::Node* child : node->getChildren()) size += treeSize(child);
    return size;
}

/// The nodes in a scene: the stack's, the running and the next scene's (with the two scenes a
/// transition shows) and the notification node's.
long nodesInScenes() {
    engine::Director* director = engine::Director::getInstance();
    std::set<const engine::Scene*> scenes(director->getSceneStack().begin(), director->getSceneStack().end());
    for (const engine::Scene* scene : {director->getRunningScene(), director->getNextScene()}) {
        if (!scene) continue;
        scenes.insert(scene);
        if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(scene)) {
            if (transition->getInScene()) scenes.insert(transition->getInScene());
            if (transition->getOutScene()) scenes.insert(transition->getOutScene());
        }
    }
    long nodes = 0;
    for (const engine::Scene* scene : scenes) nodes += treeSize(scene);
    if (const engine::Node* notifications = director->getNotificationNode()) nodes += treeSize(notifications);
    return nodes;
}

/// What the player owns that coins buy: head starts, magnets, continues and character parts.
int ownedThings() {
    int owned = ContinueCount::get() + CharacterManager::getInstance()->getBoughtCount();
    for (int type = 0; type < PowerupManager::kPowerupCount; ++type)
        if (const Powerup* powerup = PowerupManager::getInstance()->getPowerup(type)) owned += powerup->getCount();
    return owned;
}

/// True when `spent` is the sum of exactly `count` of `prices` (repeats allowed).
bool sumOfPrices(int spent, int count, const std::set<int>& prices) {
    if (count == 0) return spent == 0;
    for (int price : prices)
        if (price <= spent && sumOfPrices(spent - price, count - 1, prices)) return true;
    return false;
}

class GameSoak : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        mGL = std::make_unique<testsupport::HeadlessGL>(kWindowWidth, kWindowHeight);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        mSeed = static_cast<unsigned>(envInt("BLIXO_SOAK_SEED", static_cast<int>(kDefaultSeed)));
        mMinutes = envInt("BLIXO_SOAK_MINUTES", kDefaultMinutes);
        gSeed = mSeed;
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(printWhereTheSoakDied);
#endif
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        RunScreens::install(nullptr);
        VerticalScrollableMenu::setClock(nullptr);
        mApplication.reset();
        mGL.reset();
        ScreensFixture::TearDown();
        gFrame = -1;
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
    }

    /// Starts the game as the host does: the director on the offscreen view at a fixed step,
    /// nothing rasterized, drags timed in simulated time, the application launched (start-up
    /// screen first).
    void launch() {
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(mGL->view());
        director->setFixedDeltaTime(1.0f / kFramesPerSecond);
        director->getRenderer()->setRasterize(false);
        engine::NotificationCenter::sharedNotificationCenter();
        VerticalScrollableMenu::setClock([this] { return simulatedMilliseconds(); });
        mApplication = std::make_unique<AppDelegate>();
        ASSERT_TRUE(mApplication->applicationDidFinishLaunching()) << where();
        mServicesStarted = false;
        ++mLaunches;
    }

    /// After the exit question's yes: the process ends (every scene and service goes), and a
    /// later launch starts again from the disk.
    void quitAndLaunchAgain() {
        mPlayer->letGo();
        checkSaveOnDisk("at the quit");
        if (HasFatalFailure()) return;
        mWalletAtQuit = CoinManager::getInstance()->getCoinAmount();
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        RunScreens::install(nullptr);
        mApplication.reset();
        resetScreenServices();
        engine::Director::destroyInstance();
        engine::NotificationCenter::purgeNotificationCenter();
        mAudio = testsupport::useRecordingAudio([this] { return simulatedMilliseconds(); });
        launch();
    }

    std::uint32_t simulatedMilliseconds() const {
        return static_cast<std::uint32_t>(static_cast<double>(mFrame) * 1000.0 / kFramesPerSecond);
    }

    /// The scene stack, bottom first.
    static std::string stackNames() {
        std::string names;
        for (engine::Scene* scene : engine::Director::getInstance()->getSceneStack())
            names += (names.empty() ? "" : ", ") + sceneName(scene);
        return "[" + names + "]";
    }
    std::string where() const {
        std::string recent;
        for (const auto& [frame, stack] : mRecent) recent += " " + std::to_string(frame) + " " + stack;
        return "seed " + std::to_string(mSeed) + ", frame " + std::to_string(mFrame) + ", screens " + stackNames() +
               " (rerun with BLIXO_SOAK_SEED=" + std::to_string(mSeed) + "; stacks since frame:" + recent + ")";
    }
    static std::string topScreen() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? sceneName(running) : std::string("(none)");
    }

    /// The first launch's save: a wallet drawn from the seed, everything else fresh.
    void storeStartingSave(std::mt19937& random) {
        const int coins = std::uniform_int_distribution<int>(0, kMostStartingCoins)(random);
        storeEntries({{CoinManager::kCoinAmountKey, std::to_string(coins)}});
    }

    /// The save block on disk loads, holds the wallet of the game and every entry the game keeps
    /// in memory (nothing is left unsaved at the end of a run or at a quit).
    void checkSaveOnDisk(const char* when) {
        const std::optional<SaveManager::Entries> entries = testsupport::savedEntriesOnDisk();
        ASSERT_TRUE(entries.has_value()) << "the save block on disk does not load " << when << ", " << where();
        const auto coins = entries->find(CoinManager::kCoinAmountKey);
        const int saved = coins == entries->end() ? 0 : std::atoi(coins->second.c_str());
        ASSERT_EQ(saved, CoinManager::getInstance()->getCoinAmount())
            << "the wallet on disk " << when << ", " << where();
        ++mSaveChecks;
        SaveManager::EntryList kept;
        SaveManager::getInstance()->getAllEntriesWith("", kept);
        for (const auto& [key, value] : kept) {
            const auto stored = entries->find(key);
            ASSERT_TRUE(stored != entries->end() && stored->second == value)
                << "the entry " << key << " = " << value << " the game keeps is "
                << (stored == entries->end() ? std::string("missing") : "'" + stored->second + "'") << " on disk "
                << when << ", " << where();
        }
    }

    /// Coins go only in the store, for what it sells: whenever what the player owns grows by n
    /// things, the wallet has dropped by exactly n of the store's prices, and it drops for nothing
    /// else. Tapping an article the wallet cannot pay changes neither.
    void checkPurchases() {
        const int wallet = CoinManager::getInstance()->getCoinAmount();
        const int owned = ownedThings();
        ASSERT_GE(wallet, 0) << where();
        if (mLastWallet && mServicesStarted) {
            const int spent = *mLastWallet - wallet;
            const int bought = owned - mLastOwned;
            if (spent > 0 || bought > 0) {
                const StoreScene* store = layerOnStack<StoreScene>();
                ASSERT_NE(store, nullptr)
                    << spent << " coins spent and " << bought << " things bought without the store, " << where();
                std::set<int> prices;
                for (const auto& article : store->getArticles()) prices.insert(article->getCost());
                const CharacterManager* parts = CharacterManager::getInstance();
                for (int i = 0; i < parts->getPartCount(); ++i) prices.insert(parts->getPartInfo(i)->cost);
                ASSERT_TRUE(bought > 0 && sumOfPrices(spent, bought, prices))
                    << spent << " coins spent for " << bought << " things bought, " << where();
                mPurchases += bought;
            }
        }
        mLastWallet = mServicesStarted ? std::optional<int>(wallet) : std::nullopt;
        mLastOwned = owned;
    }

    /// What a settled balance label shows is the wallet.
    void checkShownWallet(const NumberLabel* label, const char* screen) {
        if (!label || label->isUpdating()) return;
        ASSERT_EQ(static_cast<int>(label->getShownNumber()), CoinManager::getInstance()->getCoinAmount())
            << "the balance shown on the " << screen << ", " << where();
        ++mShownChecks;
    }

    /// Everything checked after a frame.
    void observe() {
        const std::string top = topScreen();
        ++mFramesOn[top];
        const std::string stack = stackNames();
        if (mRecent.empty() || mRecent.back().second != stack) {
            mRecent.emplace_back(mFrame, stack);
            if (mRecent.size() > kRecentStacks) mRecent.pop_front();
        }
        if (top == "MainMenuScene" && !mServicesStarted) {
            mServicesStarted = true;
            if (mWalletAtQuit) {
                ASSERT_EQ(CoinManager::getInstance()->getCoinAmount(), *mWalletAtQuit)
                    << "the wallet a launch finds after a quit, " << where();
                mWalletAtQuit.reset();
            }
        }
        const Game* game = Game::getCurrentInstance();
        if (mLastGame && !game) checkSaveOnDisk("after leaving a run");
        mLastGame = game;
        if (HasFatalFailure()) return;
        if (GameOverScene* over = topLayer<GameOverScene>()) {
            // One game over per run (a screen's address may come back for the next one).
            if (Game::getRunsStarted() != mRunOfLastGameOver) {
                mRunOfLastGameOver = Game::getRunsStarted();
                ++mGameOvers;
                checkSaveOnDisk("after a run");
            }
            if (over->getStage() == GameOverScene::kStageDone) checkShownWallet(over->getBalanceLabel(), "game over");
        }
        if (HasFatalFailure()) return;
        if (const StoreScene* store = topLayer<StoreScene>()) checkShownWallet(store->getBalanceLabel(), "store");
        if (HasFatalFailure()) return;
        checkPurchases();
        if (HasFatalFailure()) return;

        const Counts counts = Counts::now();
        const long orphans = counts.values[Counts::kNodes] - nodesInScenes();
        mMostOrphans = std::max(mMostOrphans, orphans);
        if (orphans <= kMostLastingOrphans) mOrphansLowAt = mFrame;
        ASSERT_LE(mFrame - mOrphansLowAt, kOrphanFrames)
            << orphans << " live nodes outside every scene, more than " << kMostLastingOrphans << " for "
            << kOrphanFrames << " frames, " << where();
        if (game && game->getTunnel()) {
            const long coins = static_cast<long>(game->getTunnel()->getCoins().size());
            ASSERT_LE(counts.values[Counts::kBodies] - coins, kMostRunBodies)
                << "physics bodies besides the tunnel's " << coins << " coins, " << where();
            mMostCoins = std::max(mMostCoins, coins);
            if (game->getPowers().isLetterMode()) ++mLetterModeFrames;
        }
        mMaxima.takeMaxima(counts);
        if (mFrame < kFramesPerMinute) mFirstMinute.takeMaxima(counts);
        ASSERT_LE(counts.values[Counts::kScenes], kMostScenes) << "stacked scenes, " << where();
        Baseline& baseline = mBaselines[stack];
        if (baseline.frames < kWarmUpFrames) {
            ++baseline.frames;
            baseline.maxima.takeMaxima(counts);
            return;
        }
        for (std::size_t i = 0; i < Counts::kScenes; ++i) {
            const long most = baseline.maxima.values[i];
            ASSERT_LE(counts.values[i], most * kGrowthMargins[i] + kGrowthSlack)
                << Counts::kNames[i] << " grew past " << kGrowthMargins[i] << " x " << most << " + " << kGrowthSlack
                << ", the most in the first " << kWarmUpFrames << " frames on this stack, " << where();
            if (most > 0) {
                const double growth = static_cast<double>(counts.values[i]) / static_cast<double>(most);
                if (growth > mGrowth[i].first) mGrowth[i] = {growth, stack};
            }
        }
    }

    /// The offer wall's points, now and then, once the services run and while no notice is up.
    void maybeCreditOfferPoints(std::mt19937& random) {
        if (!std::bernoulli_distribution(1.0 / kOfferFrames)(random)) return;
        if (!mServicesStarted || topScreen() == "MessageBox") return;
        Config::getInstance()->gotFreeCoins(std::uniform_int_distribution<int>(1, kMostOfferPoints)(random));
        ++mOfferCredits;
    }

    void printSummary() const {
        std::printf(
            "soak: seed %u, %d simulated minutes, %d launches, %d runs, %d game overs, %d offer credits, "
            "%d save checks, %d shown-wallet checks\n",
            mSeed, mMinutes, mLaunches, Game::getRunsStarted() - mRunsBefore, mGameOvers, mOfferCredits, mSaveChecks,
            mShownChecks);
        for (std::size_t i = 0; i < Counts::kKinds; ++i) {
            std::printf("soak: most %s: %ld (first minute %ld)", Counts::kNames[i], mMaxima.values[i],
                        mFirstMinute.values[i]);
            if (i < Counts::kScenes && mGrowth[i].first > 0.0)
                std::printf(", at most %.2f x a stack's baseline (%s)", mGrowth[i].first, mGrowth[i].second.c_str());
            std::printf("\n");
        }
        std::printf("soak: most live nodes outside every scene %ld\n", mMostOrphans);
        std::printf("soak: %d things bought, most coins in the tunnel %ld, frames in letter mode %d\n", mPurchases,
                    mMostCoins, mLetterModeFrames);
        std::string screens;
        for (const auto& [name, frames] : mFramesOn) screens += " " + name + "=" + std::to_string(frames);
        std::printf("soak: frames on top:%s\n", screens.c_str());
        std::string actions;
        for (const auto& [action, count] : mPlayer->getActionCounts())
            actions += std::string(" ") + CarelessPlayer::actionName(action) + "=" + std::to_string(count);
        std::printf("soak: actions:%s\n", actions.c_str());
        std::string buttons;
        for (std::string button : mPlayer->getPressedButtons()) {
            std::replace(button.begin(), button.end(), '\n', ' ');
            buttons += " [" + button + "]";
        }
        std::printf("soak: buttons pressed:%s\n", buttons.c_str());
        std::fflush(stdout);
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
    std::unique_ptr<AppDelegate> mApplication;
    std::unique_ptr<CarelessPlayer> mPlayer;
    unsigned mSeed = kDefaultSeed;
    int mMinutes = kDefaultMinutes;
    int mFrame = 0;
    bool mServicesStarted = false;
    std::optional<int> mWalletAtQuit;
    const Game* mLastGame = nullptr;
    int mRunOfLastGameOver = -1;
    Counts mMaxima, mFirstMinute;
    std::map<std::string, int> mFramesOn;
    std::optional<int> mLastWallet;
    int mLastOwned = 0;
    int mPurchases = 0;
    long mMostCoins = 0;
    long mMostOrphans = 0;
    int mOrphansLowAt = 0;
    int mLetterModeFrames = 0;
    int mLaunches = 0, mGameOvers = 0, mOfferCredits = 0, mSaveChecks = 0, mShownChecks = 0;
    int mRunsBefore = 0;
    /// Per scene stack: frames shown while warming up and the maxima then.
    struct Baseline {
        int frames = 0;
        Counts maxima;
    };
    std::map<std::string, Baseline> mBaselines;
    /// The largest count over its stack's baseline seen, per kind, and on which stack.
    std::array<std::pair<double, std::string>, Counts::kKinds> mGrowth{};
    std::deque<std::pair<int, std::string>> mRecent;
};

}  // namespace

TEST_F(GameSoak, ACarelessPlayerThroughEveryScreenKeepsTheSaveAndEverythingBounded) {
    std::printf("soak: seed %u, %d simulated minutes (BLIXO_SOAK_SEED, BLIXO_SOAK_MINUTES)\n", mSeed, mMinutes);
    std::fflush(stdout);
    std::mt19937 random(mSeed);
    storeStartingSave(random);
    Utils::seedRandom(static_cast<int>(random() & 0x7fffffff));
    mPlayer = std::make_unique<CarelessPlayer>(static_cast<unsigned>(random()));
    mRunsBefore = Game::getRunsStarted();
    launch();
    ASSERT_FALSE(HasFatalFailure());

    const int frames = mMinutes * kFramesPerMinute;
    for (mFrame = 0; mFrame < frames; ++mFrame) {
        gFrame = mFrame;
        mPlayer->act(topScreen(), true);
        maybeCreditOfferPoints(random);
        runFrames(1);
        if (engine::Director::getInstance()->isEndRequested()) {
            quitAndLaunchAgain();
        } else {
            observe();
        }
        if (HasFatalFailure()) break;
        if ((mFrame + 1) % kFramesPerMinute == 0) {
            std::printf("soak: minute %d, frame %d, screens %s\n", (mFrame + 1) / kFramesPerMinute, mFrame + 1,
                        stackNames().c_str());
            std::fflush(stdout);
        }
    }
    printSummary();
    ASSERT_FALSE(HasFatalFailure());

    // A later launch: the store read again from disk holds the wallet the game kept.
    mPlayer->letGo();
    // During the logos of a launch after a quit the wallet is not read yet: it is the quit's.
    const int wallet = mWalletAtQuit ? *mWalletAtQuit : CoinManager::getInstance()->getCoinAmount();
    EXPECT_EQ(testsupport::reloadedSaveStore()->getCountForKey(CoinManager::kCoinAmountKey, 0), wallet) << where();
}
