// The desktop's Java side in the test process: the host's JVM start (libjvm loaded at run time,
// the built jar, the natives registered), reached through the game's bridge functions. The local
// score service with its file in the data folder (kept across restarts, read defensively,
// written atomically), sign-in, the connectivity check, the web-page opener's checks, the offer
// wall, and the views pushed over the current screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/desktop/JavaHost.h"
#include "app/desktop/ScoreListScene.h"
#include "blixo/BuildSettings.h"
#include "bridge/JavaBridge.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Scene.h"
#include "engine_ext/NotificationCenter.h"
#include "pickups/CoinManager.h"
#include "progression/ScoreManager.h"
#include "screens/Config.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/HostProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDesktopClass = "com/zembrook/framework/DesktopSide";
constexpr const char* kBrowserClass = "com/zembrook/framework/DesktopBrowser";
constexpr const char* kBoard = blixo::settings::kLeaderboardId;
constexpr const char* kScoreFile = "scores.txt";

/// The process's Java side, started once as the host starts it.
JavaHost& processJava() {
    // The host is allocated once and never deleted, so the tests share one JVM that lives until
    // the process ends. A failed start is not reported here; SetUp asserts isRunning() instead.
    static JavaHost* host = [] {
        auto* made = new JavaHost();
        JavaHost::Settings settings;
        settings.jarPath = BLIXO_JAVA_JAR;
        // This folder serves only the first start; SetUp restarts the Java side on the test's own
        // folder before a test body runs.
        settings.dataDir = fs::temp_directory_path().string();
        settings.leaderboardId = kBoard;
        made->start(settings);
        return made;
    }();
    return *host;
}

/// Today as the Java side writes dates (yyyy-mm-dd, local time).
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and a terminator, for example 2024-02-29, so 16 bytes are
    // enough.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Gives each test a clean Java side without a new JVM: SetUp calls DesktopSide.start again on an
// empty folder, which drops the scores and sign-in of the test before. Tests repeat that call to
// play a restart, and call runQueuedEvents where the game thread would take its next turn.
class JavaSideTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::NotificationCenter::purgeNotificationCenter();
        engine::NotificationCenter::sharedNotificationCenter();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a JVM
        // or a valid mEnv.
        ASSERT_TRUE(processJava().isRunning()) << "the JVM did not start on " << BLIXO_JAVA_JAR;
        mEnv = engine::JniHelper::getEnv();
        ASSERT_NE(mEnv, nullptr);
        mFolder = mDataDir.file("java");
        fs::create_directories(mFolder);
        // Needed for each test because the JVM outlives the fixture. Zero means no development
        // points, so the offer wall has nothing to pay unless a test restarts with another number.
        startDesktopSide(mFolder, 0);
        SaveManager::getInstance()->init();
        CoinManager::getInstance()->init();
        LanguageManager::getInstance()->initWithLanguage(Config::kLanguage);
    }
    void TearDown() override {
        ScoreManager::release();
        ScreensFixture::TearDown();
    }

    /// DesktopSide.start with `folder`, as the host calls it (a restart of the Java side).
    void startDesktopSide(const std::string& folder, int offerPoints) {
        // The values must keep the order and types of the signature (folder, board, points),
        // because JNI reads each jvalue by the signature and does not check it.
        callStatic(kDesktopClass, "start", "(Ljava/lang/String;Ljava/lang/String;I)V",
                   {text(folder), text(kBoard), number(offerPoints)});
    }
    void runQueuedEvents() { callStatic(kDesktopClass, "runQueuedEvents", "()V", {}); }
    // Calls a static Java method that returns nothing. The ASSERT leaves only this helper, so
    // after a failed lookup the test itself goes on, and the strings made for that call stay in
    // mTexts until the next call that succeeds.
    void callStatic(const char* className, const char* method, const char* signature, std::vector<jvalue> args) {
        engine::JniMethodInfo info;
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, className, method, signature)) << method;
        // data() of an empty vector has no specified value, so a call without arguments passes
        // null explicitly.
        info.env->CallStaticVoidMethodA(info.classID, info.methodID, args.empty() ? nullptr : args.data());
        // A Java exception becomes a test failure and is then cleared, because most JNI functions
        // must not be called while one is pending.
        EXPECT_FALSE(info.env->ExceptionCheck()) << method;
        info.env->ExceptionClear();
        // The calls come from native code, with no return to Java that would free the local
        // references, so they are deleted by hand.
        for (jobject made : mTexts) info.env->DeleteLocalRef(made);
        mTexts.clear();
        info.env->DeleteLocalRef(info.classID);
    }
    // Wraps a string for the next callStatic only: its reference is deleted after that call, so
    // the returned value must not be kept or passed twice.
    jvalue text(const std::string& value) {
        jvalue v{};
        v.l = engine::JniHelper::newStringUTF(mEnv, value);
        mTexts.push_back(v.l);
        return v;
    }
    static jvalue number(int value) {
        jvalue v{};
        v.i = value;
        return v;
    }
    std::string scoreFile() const { return testsupport::readFile(mFolder + "/" + kScoreFile); }
    void writeScoreFile(const std::string& content) const {
        testsupport::writeFile(mFolder + "/" + kScoreFile, content);
    }

    // A JNIEnv is valid only on the thread that obtained it, so the tests use it from the test
    // thread alone.
    JNIEnv* mEnv = nullptr;
    std::string mFolder;
    /// The strings made for the next call, deleted after it.
    std::vector<jobject> mTexts;
};

TEST_F(JavaSideTest, TheGameThreadReachesTheJavaSideTheHostStarted) {
    EXPECT_NE(engine::JniHelper::getJavaVM(), nullptr) << "handed over as the library-load entry does";
    EXPECT_EQ(checkInternetConnection(), testsupport::networkInterfaceUp());
    EXPECT_STRNE(DEVICE_MODEL, "") << "the Java side handed the device values over";
    EXPECT_FLOAT_EQ(DEVICE_DENSITY, 1.0f);
    EXPECT_FALSE(ScoreManager_loggedInScoreServer());
    EXPECT_FALSE(ScoreManager_canSubmitAchievement());
    EXPECT_FALSE(mEnv->ExceptionCheck());
}

// Submits 1200, 300 and 1500 in that order and expects the file sorted from the highest score
// down, with every submission kept and not just the best. An unknown board reads as 0.
TEST_F(JavaSideTest, ScoresAreKeptWithTheirDatesAndReportedAtTheNextStart) {
    EXPECT_TRUE(ScoreManager_submitScore(kBoard, 1200));
    EXPECT_TRUE(ScoreManager_submitScore(kBoard, 300));
    EXPECT_TRUE(ScoreManager_submitScore(kBoard, 1500));
    EXPECT_EQ(ScoreManager_getScore(kBoard), 1500);
    EXPECT_EQ(ScoreManager_getScore("another_board"), 0);
    const std::string day = today();
    EXPECT_EQ(scoreFile(), "blixo-scores 1\nsigned-in no\nscore " + std::string(kBoard) + " 1500 " + day + "\nscore " +
                               kBoard + " 1200 " + day + "\nscore " + kBoard + " 300 " + day + "\n");
    for (const fs::directory_entry& entry : fs::directory_iterator(mFolder))
        EXPECT_EQ(entry.path().filename(), kScoreFile) << "no temporary file is left behind";

    // Starting again on the same folder shows that 1500 comes from the file and not from memory.
    startDesktopSide(mFolder, 0);
    EXPECT_EQ(ScoreManager_getScore(kBoard), 1500) << "read back at the next start";
    // The recorder must exist before ScoreManager_init, or a notification sent earlier would not
    // be counted.
    testsupport::NotificationRecorder loaded("OnAchievementsLoaded");
    ScoreManager_init();
    EXPECT_EQ(Config::getInstance()->getHiscore(), 0) << "reported on the game thread's next turn";
    // ScoreManager_init only queues the report: the high score goes from 0 to 1500 here, and the
    // notification is counted after a frame has run.
    runQueuedEvents();
    EXPECT_EQ(Config::getInstance()->getHiscore(), 1500);
    runFrames(1);
    EXPECT_EQ(loaded.count(), 1);
}

// Progress is a percentage that only rises and stops at 100: after 40, a report of 25 is accepted
// but leaves 40, and 250 is stored as 100.
TEST_F(JavaSideTest, SignInIsRememberedAndAchievementsAreTakenOnlyWhenSignedIn) {
    const char* achievement = blixo::settings::kAchievementIds[3];
    EXPECT_FALSE(ScoreManager_canSubmitAchievement());
    ScoreManager_loginScoreServer();
    EXPECT_TRUE(ScoreManager_loggedInScoreServer());
    EXPECT_TRUE(ScoreManager_canSubmitAchievement());
    EXPECT_TRUE(ScoreManager_setProgression(achievement, 40.0f, false));
    EXPECT_TRUE(ScoreManager_setProgression(achievement, 25.0f, false));
    EXPECT_FLOAT_EQ(ScoreManager_getProgression(achievement), 40.0f) << "progress never goes back";
    EXPECT_TRUE(ScoreManager_setProgression(achievement, 250.0f, false));
    EXPECT_FLOAT_EQ(ScoreManager_getProgression(achievement), 100.0f);

    startDesktopSide(mFolder, 0);
    EXPECT_TRUE(ScoreManager_loggedInScoreServer()) << "remembered in the data folder";
    EXPECT_FLOAT_EQ(ScoreManager_getProgression(achievement), 100.0f);
    // Sign-in belongs to the data folder, so a start on another folder is signed out again.
    startDesktopSide(mDataDir.file("elsewhere"), 0);
    EXPECT_FALSE(ScoreManager_loggedInScoreServer());
}

TEST_F(JavaSideTest, ADamagedScoreFileKeepsWhatCanBeReadAndNeverFails) {
    const std::string board = kBoard;
    // The one valid line shared by the cases. 29 February 2024 exists, while the 30th in the bad
    // lines does not, so dates are checked against the calendar.
    const std::string good = "score " + board + " 700 2024-02-29\n";
    struct Case {
        const char* what;
        std::string content;
        int best;
        bool signedIn;
    };
    // Without the exact first line the whole file is ignored, giving 0 and signed out even when a
    // good line follows. After a right header each line is judged alone. Several bad lines hold
    // more than 700, such as 9000 and 950, so taking one by mistake would show in the best score.
    // In the size case 71,680 filler bytes push the good line past the part that is read.
    const Case cases[] = {
        {"empty", "", 0, false},
        {"no header", "signed-in yes\n" + good, 0, false},
        {"another version", "blixo-scores 2\n" + good, 0, false},
        {"good", "blixo-scores 1\nsigned-in yes\n" + good, 700, true},
        {"carriage returns", "blixo-scores 1\r\nsigned-in yes\r\n" + good, 700, true},
        {"bad lines skipped",
         "blixo-scores 1\nscore " + board + " 9000 2024-02-30\nscore " + board + " -5 2024-01-01\nscore " + board +
             " 99999999999 2024-01-01\nscore " + board + " 800\nscore bad/id 900 2024-01-01\nscore " + board +
             " 12x 2024-01-01\n\x01\x02\xff\xfe\n" + good,
         700, false},
        {"a long line", "blixo-scores 1\nscore " + board + " 950 2024-01-01 " + std::string(300, 'z') + "\n" + good,
         700, false},
        {"beyond the size read", "blixo-scores 1\n" + std::string(70 * 1024, '#') + "\n" + good, 0, false},
        {"many entries",
         [&] {
             // The good line comes before 5000 entries for other boards, b0 to b4999, and must
             // still be found among so many.
             std::string text = "blixo-scores 1\n";
             text += good;
             for (int i = 0; i < 5000; ++i)
                 text += "score b" + std::to_string(i) + " " + std::to_string(i) + " 2024-01-01\n";
             return text;
         }(),
         700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is read at the start, so it has to be written first. This also replaces what
        // the previous case's submission of 1 left behind.
        writeScoreFile(c.content);
        startDesktopSide(mFolder, 0);
        EXPECT_EQ(ScoreManager_getScore(kBoard), c.best);
        EXPECT_EQ(ScoreManager_loggedInScoreServer(), c.signedIn);
        EXPECT_TRUE(ScoreManager_submitScore(kBoard, 1)) << "the service goes on working";
        EXPECT_FALSE(mEnv->ExceptionCheck());
    }
    // Progress outside 0 to 100, or not a number, is dropped and reads as 0, while 40.5 is kept
    // with its fraction.
    writeScoreFile("blixo-scores 1\nachievement a 40.5\nachievement b NaN\nachievement c 101\nachievement d -1\n");
    startDesktopSide(mFolder, 0);
    EXPECT_FLOAT_EQ(ScoreManager_getProgression("a"), 40.5f);
    for (const char* id : {"b", "c", "d"}) EXPECT_EQ(ScoreManager_getProgression(id), 0.0f) << id;
}

TEST_F(JavaSideTest, AScoreThatCannotBeWrittenIsNotTakenAndStaysPending) {
    // A plain file stands where the data folder should be, so no score file can be created beneath
    // it and the write fails.
    const std::string notAFolder = mDataDir.file("a-file");
    testsupport::writeFile(notAFolder, "x");
    startDesktopSide(notAFolder, 0);
    EXPECT_FALSE(ScoreManager_submitScore(kBoard, 640));
    EXPECT_EQ(ScoreManager_getScore(kBoard), 0) << "taken back";
    EXPECT_FALSE(ScoreManager_submitScore("not an id", 5));

    // Sent through ScoreManager, the refused score is held as pending instead of being lost. After
    // a restart on a writable folder, submitPendingData delivers the 640 and the count returns to
    // 0.
    ScoreManager::getInstance()->submitScore(kBoard, 640);
    EXPECT_EQ(ScoreManager::getInstance()->getPendingCount(), 1);
    startDesktopSide(mFolder, 0);
    ScoreManager::getInstance()->submitPendingData();
    EXPECT_EQ(ScoreManager::getInstance()->getPendingCount(), 0);
    EXPECT_EQ(ScoreManager_getScore(kBoard), 640);
}

TEST_F(JavaSideTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    const std::string record = mDataDir.file("opened.txt");
    const std::string opener = mDataDir.file("opener.sh");
    testsupport::writeFile(opener, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + record + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    callStatic(kBrowserClass, "useOpenerForTesting", "(Ljava/lang/String;)V", {text(opener)});
    // Each entry breaks a different rule: another scheme or none, no host, a space, a leading
    // dash, a control character, an empty text or a byte outside ASCII.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "https://",
                             "mailto:a@example.com",
                             "https://example.com/a b",
                             "-https://example.com",
                             "https://example.com/\x01",
                             "example.com",
                             "",
                             "https://ex\xC3\xA4mple.com/"};
    for (const char* url : refused) openUrl(url);
    // The scheme may be in capitals, and characters that mean something to a shell must arrive
    // unchanged as plain text.
    const char* accepted[] = {"https://example.com/store?id=1&x=2", "HTTP://EXAMPLE.COM/;touch$IFS'pwned';$(id)"};
    for (const char* url : accepted) openUrlInside(url);
    std::string opened;
    // Polls for at most 200 times 50 ms, about ten seconds, and stops as soon as two lines are
    // recorded.
    for (int wait = 0; wait < 200 && std::count(opened.begin(), opened.end(), '\n') < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        opened = testsupport::readFile(record);
    }
    // The zeroed jvalue is a null string. The call is needed because the JVM, and the opener set
    // in it, outlast this test.
    callStatic(kBrowserClass, "useOpenerForTesting", "(Ljava/lang/String;)V", {jvalue{}});
    // The opener runs asynchronously: compare the lines in any order.
    EXPECT_TRUE(opened == "1|https://example.com/store?id=1&x=2\n1|HTTP://EXAMPLE.COM/;touch$IFS'pwned';$(id)\n" ||
                opened == "1|HTTP://EXAMPLE.COM/;touch$IFS'pwned';$(id)\n1|https://example.com/store?id=1&x=2\n")
        << opened;
    EXPECT_FALSE(fs::exists("pwned")) << "no shell saw the address";
    EXPECT_FALSE(mEnv->ExceptionCheck());
}

TEST_F(JavaSideTest, TheOfferWallReportsTheDevelopmentPointsOnceOnTheGameThread) {
    startDesktopSide(mFolder, 250);
    TapjoyManager_init(blixo::settings::kOfferWallAppId, blixo::settings::kOfferWallSecret);
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 0) << "not before the game thread's next turn";
    // TapjoyManager_init only queues the payment; the 250 coins arrive when the events run. A
    // second init in the same start adds nothing.
    runQueuedEvents();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 250);
    TapjoyManager_init(blixo::settings::kOfferWallAppId, blixo::settings::kOfferWallSecret);
    TapjoyManager_showOffers();
    runQueuedEvents();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 250) << "once; opening the wall pays nothing";

    startDesktopSide(mFolder, 0);
    TapjoyManager_init(blixo::settings::kOfferWallAppId, blixo::settings::kOfferWallSecret);
    runQueuedEvents();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 250) << "no development points: nothing";
}

TEST_F(JavaSideTest, TheViewsArePushedOverTheCurrentScreen) {
    engine::Director* director = engine::Director::getInstance();
    // A plain scene forms the bottom of the stack, so a pushed view makes the size 2 and closing
    // it brings back 1.
    director->runWithScene(engine::Scene::create());
    runFrames(1);
    for (int score : {420, 1500, 1200}) EXPECT_TRUE(ScoreManager_submitScore(kBoard, score));
    ScoreManager_showLeaderboards();
    // The request is queued: running the events pushes the view, and the frame after it makes the
    // view's scene the running one.
    runQueuedEvents();
    runFrames(1);
    ASSERT_EQ(director->getSceneStack().size(), 2u);
    auto* view = dynamic_cast<ScoreListScene*>(director->getRunningScene()->getChildren().front());
    ASSERT_NE(view, nullptr);
    const std::string day = today();
    const std::vector<ScoreListScene::Row> leaderboard = {{"1.  1,500", day}, {"2.  1,200", day}, {"3.  420", day}};
    EXPECT_EQ(view->getRows(), leaderboard);
    view->keyBackClicked();
    runFrames(1);
    EXPECT_EQ(director->getSceneStack().size(), 1u);

    // Signing in has to come first, since achievements are refused while signed out.
    ScoreManager_loginScoreServer();
    EXPECT_TRUE(ScoreManager_setProgression(blixo::settings::kAchievementIds[0], 100.0f, false));
    EXPECT_TRUE(ScoreManager_setProgression(blixo::settings::kAchievementIds[7], 40.0f, false));
    ScoreManager_showAchievements();
    runQueuedEvents();
    runFrames(1);
    ASSERT_EQ(director->getSceneStack().size(), 2u);
    view = dynamic_cast<ScoreListScene*>(director->getRunningScene()->getChildren().front());
    ASSERT_NE(view, nullptr);
    // The list shows achievements without progress too, and rows follow the order of the ids:
    // index 0 has 100%, index 7 has 40%, and the untouched index 1 has 0%.
    ASSERT_EQ(view->getRows().size(), 10u);
    EXPECT_EQ(view->getRows()[0], ScoreListScene::Row("Bull's Eye", "100%"));
    EXPECT_EQ(view->getRows()[7], ScoreListScene::Row("I'm OK", "40%"));
    EXPECT_EQ(view->getRows()[1], ScoreListScene::Row("Free Falling", "0%"));
    // Both presses come before a frame runs; the second must not pop the scene underneath, which
    // would leave the stack empty.
    view->pressedClose(nullptr);
    view->pressedClose(nullptr);
    runFrames(1);
    EXPECT_EQ(director->getSceneStack().size(), 1u) << "closed once";
}

}  // namespace
