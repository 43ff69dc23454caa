// Runs the asset generator itself: it refuses art that disagrees with the manifest (naming the
// frame), and the same sources give byte-identical files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/assets/AssetFiles.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The generator sits beside the built assets: <build>/tools/assetgen/assetgen.
std::string generatorPath() {
    // parent_path() drops the last component, so a built assets directory of build/assets gives
    // build/tools/assetgen/assetgen. A trailing slash on that directory would break this, because
    // then only the slash is dropped.
    return (fs::path(testsupport::assetsDir()).parent_path() / "tools" / "assetgen" / "assetgen").string();
}

// Copies the real manifest into `dir`/manifest.
void copyManifest(const fs::path& dir) {
    // copy_file does not create parent directories, so the target has to exist before the loop.
    fs::create_directories(dir / "manifest");
    for (const auto& entry : fs::directory_iterator(fs::path(testsupport::sourceDir()) / "assets" / "manifest"))
        fs::copy_file(entry.path(), dir / "manifest" / entry.path().filename());
}

// Outcome of one generator process: the raw value of std::system, which the tests only compare
// with zero, and the text it wrote to stderr.
struct GeneratorRun {
    int status = -1;
    std::string errors;
};

// Runs the generator through the shell and waits for it. `logs` must already exist, since the
// shell opens both redirect files there. Each call overwrites them, so a second run with the same
// folder replaces the first run's logs. Paths are quoted so that spaces in them survive.
GeneratorRun runGenerator(const fs::path& source, const fs::path& out, const fs::path& logs) {
    const std::string err = (logs / "stderr.txt").string();
    // The display font the build used is the one it installed as bradbunr.ttf.
    const std::string cmd = "\"" + generatorPath() + "\" --source \"" + source.string() + "\" --out \"" + out.string() +
                            "\" --display-font \"" + assettest::assetPath("bradbunr.ttf") + "\" > \"" +
                            (logs / "stdout.txt").string() + "\" 2> \"" + err + "\"";
    GeneratorRun r;
    r.status = std::system(cmd.c_str());
    // std::system returns once the command has ended, so stderr.txt is complete here.
    r.errors = testsupport::readFile(err);
    return r;
}

// Each case edits a fresh copy of the manifest, so the source tree stays untouched and no case
// sees another's change.
TEST(GeneratorRunTest, RefusesArtThatDisagreesWithTheManifest) {
    struct Case {
        const char* file;     // manifest file to change
        const char* change;   // "add:<line>" or "drop:<line>"
        const char* message;  // expected in the error output
    };
    const Case cases[] = {
        {"gui.plist.txt", "add:ui_missing_art.png", "no art for ui_missing_art.png"},
        {"blixo.plist.txt", "drop:torso.png", "torso.png (blixo.plist) is not in the manifest"},
        {"images.txt", "add:missing_image.png", "no art for the image missing_image.png"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir tmp;
        copyManifest(tmp.path());
        const fs::path file = tmp.path() / "manifest" / c.file;
        std::string text = testsupport::readFile(file.string());
        const std::string change = c.change;
        // The part after the first colon: "drop:torso.png" gives "torso.png".
        const std::string line = change.substr(change.find(':') + 1);
        if (change.rfind("add:", 0) == 0) {
            text += line + "\n";
        } else {
            const auto at = text.find(line + "\n");
            ASSERT_NE(at, std::string::npos) << line;
            // The newline goes too, so no blank line remains: "torso.png" removes 10 characters.
            text.erase(at, line.size() + 1);
        }
        testsupport::writeFile(file.string(), text);
        const GeneratorRun r = runGenerator(tmp.path(), tmp.path() / "out", tmp.path());
        EXPECT_NE(r.status, 0) << c.change;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.change << ": " << r.errors;
        EXPECT_FALSE(fs::exists(tmp.path() / "out" / "gui.plist")) << "nothing is written when the check fails";
    }
}

TEST(GeneratorRunTest, SameSourcesGiveIdenticalFiles) {
    testsupport::TempDir tmp;
    copyManifest(tmp.path());
    const GeneratorRun first = runGenerator(tmp.path(), tmp.path() / "a", tmp.path());
    ASSERT_EQ(first.status, 0) << first.errors;
    // Both runs may share the log folder because the first run's errors were already read into
    // `first`.
    const GeneratorRun second = runGenerator(tmp.path(), tmp.path() / "b", tmp.path());
    ASSERT_EQ(second.status, 0) << second.errors;
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tmp.path() / "a")) {
        if (!entry.is_regular_file()) continue;
        // The path below the output folder, so the same file can be looked up under b.
        const fs::path rel = fs::relative(entry.path(), tmp.path() / "a");
        ASSERT_TRUE(fs::exists(tmp.path() / "b" / rel)) << rel;
        EXPECT_EQ(testsupport::readFile(entry.path().string()),
                  testsupport::readFile((tmp.path() / "b" / rel).string()))
            << rel << " differs between two runs";
        ++compared;
    }
    // Keeps the test from passing on an empty or nearly empty output folder, where the loop would
    // compare little or nothing.
    EXPECT_GT(compared, 20);
}

}  // namespace
