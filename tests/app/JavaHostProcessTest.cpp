// The desktop host with and without its Java side: the state dump's "score", the development
// offer points, a missing jar, and a pending score that waits through a run without Java and goes
// out at the next start with it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "blixo/BuildSettings.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::runHost;

/// Frames until the services have started: the logos show for 3.5 s at 60 frames a second.
constexpr const char* kFramesPastStartUp = "240";

// The two save keys differ by a single S: this one holds the best score, the next one a score
// still waiting to be sent.
const std::string kBestKey = std::string("BestScore_") + blixo::settings::kLeaderboardId;
const std::string kPendingKey = std::string("BestScoreS_") + blixo::settings::kLeaderboardId;

/// A headless run past start-up on `dataDir` with `extra` options; the state it wrote.
nlohmann::json runPastStartUp(const std::string& dataDir, std::vector<std::string> extra,
                              testsupport::HostResult* result = nullptr) {
    // 240 frames are 4 s at 60 a second, past the 210 frames of the logos. The extra options go
    // last.
    std::vector<std::string> args = {"--headless", "--frames", kFramesPastStartUp, "--data-dir", dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    return testsupport::hostState(args, result);
}

TEST(JavaHostProcess, TheStateTellsWhetherTheJavaSideRuns) {
    testsupport::TempDir tmp;
    const nlohmann::json with = runPastStartUp(tmp.file("data"), {});
    ASSERT_TRUE(with.contains("score")) << with.dump();
    EXPECT_EQ(with["score"]["java"], true);
    EXPECT_EQ(with["score"]["signedIn"], false);
    EXPECT_EQ(with["score"]["best"], 0);
    // This is a number of waiting scores, not a score: in the next test a stored 4321 shows up
    // here as 1.
    EXPECT_EQ(with["score"]["pending"], 0);
    // Same data folder as the first run, so --no-java is the only difference between the two.
    const nlohmann::json without = runPastStartUp(tmp.file("data"), {"--no-java"});
    ASSERT_TRUE(without.contains("score")) << without.dump();
    EXPECT_EQ(without["score"]["java"], false);
}

TEST(JavaHostProcess, APendingScoreWaitsWithoutJavaAndGoesOutAtTheNextStartWithIt) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    fs::create_directories(data);
    // Writes the save before the host has ever run, as if an earlier game had ended with a score
    // it could not send.
    testsupport::storeSaveBlock(data, {{kPendingKey, "4321"}, {"CoinAmount", "10"}});

    // Without Java nothing may be sent or lost: the score still counts as pending, does not become
    // the best, and its key survives the run.
    const nlohmann::json without = runPastStartUp(data, {"--no-java"});
    EXPECT_EQ(without["score"]["pending"], 1);
    EXPECT_EQ(without["score"]["best"], 0);
    EXPECT_NE(testsupport::printSave(data).find(kPendingKey + ": 4321\n"), std::string::npos)
        << testsupport::printSave(data);

    // With Java the same save is delivered: 4321 moves from the pending key to the best key, and
    // the pending key disappears from the save.
    const nlohmann::json with = runPastStartUp(data, {});
    EXPECT_EQ(with["score"]["pending"], 0);
    EXPECT_EQ(with["score"]["best"], 4321);
    const std::string saved = testsupport::printSave(data);
    EXPECT_NE(saved.find(kBestKey + ": 4321\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(kPendingKey), std::string::npos) << saved;
    const std::string scores = testsupport::readFile(data + "/scores.txt");
    // The space after 4321 makes the number match as a whole; 43210 would not pass.
    EXPECT_NE(scores.find(std::string("score ") + blixo::settings::kLeaderboardId + " 4321 "), std::string::npos)
        << scores;

    // Only the settings go, while scores.txt stays, so the best score can come back only from the
    // Java side.
    fs::remove(data + "/settings.plist");
    const nlohmann::json fresh = runPastStartUp(data, {});
    EXPECT_EQ(fresh["score"]["best"], 4321) << "the service reported its best to a fresh save";
    EXPECT_NE(testsupport::printSave(data).find(kBestKey + ": 4321\n"), std::string::npos);
}

TEST(JavaHostProcess, TheDevelopmentOfferPointsBecomeCoinsOnlyWithJava) {
    // Each run gets its own data folder; in a shared one the 250 coins of the first would still be
    // in the wallet of the second.
    testsupport::TempDir tmp;
    const nlohmann::json with = runPastStartUp(tmp.file("with"), {"--offer-points", "250"});
    EXPECT_EQ(with["wallet"], 250);
    const nlohmann::json without = runPastStartUp(tmp.file("without"), {"--offer-points", "250", "--no-java"});
    EXPECT_EQ(without["wallet"], 0);
}

TEST(JavaHostProcess, WithoutTheJarTheGameRunsWithoutJavaAndSaysSoOnce) {
    testsupport::TempDir tmp;
    const fs::path copy = tmp.path() / "blixo";
    fs::copy_file(testsupport::hostPath(), copy);
    const std::string state = tmp.file("state.json");
    const testsupport::HostResult r = testsupport::runHostAt(
        copy.string(), {"--headless", "--frames", kFramesPastStartUp, "--data-dir", tmp.file("data"), "--assets",
                        testsupport::assetsDir(), "--state-out", state});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const fs::path dir = fs::canonical(tmp.path());
    EXPECT_EQ(r.err, "blixo: running without the Java side: no blixo-java.jar in '" + dir.string() + "' or '" +
                         (dir.parent_path() / "share" / "blixo").string() + "'\n");
    const nlohmann::json dumped = nlohmann::json::parse(testsupport::readFile(state), nullptr, false);
    EXPECT_EQ(dumped["score"]["java"], false);
}

TEST(JavaHostProcess, AJvmThatCannotBeLoadedIsOneLineAndTheGameRunsWithoutIt) {
    testsupport::TempDir tmp;
    const std::string home = tmp.file("jdk");
    // The file sits where a JDK keeps its JVM library but is no shared library, so it is found and
    // then fails to load.
    testsupport::writeFile(home + "/lib/server/libjvm.so", "not a library");
    const char* saved = std::getenv("JAVA_HOME");
    // The text is copied before setenv, which may invalidate what getenv returned; afterwards the
    // pointer only tells whether the variable was set.
    const std::string savedHome = saved ? saved : "";
    setenv("JAVA_HOME", home.c_str(), 1);
    testsupport::HostResult r;
    const nlohmann::json state = runPastStartUp(tmp.file("data"), {}, &r);
    // Puts the environment back for later tests in this process, with unset kept apart from empty.
    // The checks come after it, so a failing one cannot skip it.
    if (saved)
        setenv("JAVA_HOME", savedHome.c_str(), 1);
    else
        unsetenv("JAVA_HOME");
    EXPECT_EQ(state["score"]["java"], false);
    // Only the start is compared, since the loader's own reason may follow the path.
    EXPECT_EQ(r.err.rfind("blixo: running without the Java side: cannot load " + home, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}

}  // namespace
