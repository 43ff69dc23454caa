// The start-up screen through the desktop host, launched without --start: the logos on white,
// then the hand-over after 3.5 s and the 0.5 s fade.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <string>
#include <vector>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr float kDesignWidth = 640.0f;

/// An RGBA image read with stb_image; empty when the file cannot be read.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    explicit Image(const std::string& file) {
        int channels = 0;
        if (unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4)) {
            pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(data);
        }
    }
    bool ok() const { return !pixels.empty(); }

    /// Mean colour over [x0, x1) x [y0, y1) (pixels, rows from the top), each pixel laid over
    /// white first.
    std::vector<double> meanOverWhite(int x0, int y0, int x1, int y1) const {
        std::vector<double> sum(3, 0.0);
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                const double alpha = p[3] / 255.0;
                for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha + 255.0 * (1.0 - alpha);
                ++count;
            }
        }
        for (double& s : sum) s /= count > 0 ? count : 1;
        return sum;
    }
};

/// A rectangle in design points (origin bottom left).
struct PointRect {
    float left, bottom, right, top;
};

/// The middle 60 % of `r`, in pixels of a screenshot of `frameWidth` x `frameHeight` (rows from
/// the top) for a design area 640 points wide.
std::vector<int> innerPixels(const PointRect& r, int frameWidth, int frameHeight) {
    const float scale = frameWidth / kDesignWidth;
    const float insetX = (r.right - r.left) * 0.2f, insetY = (r.top - r.bottom) * 0.2f;
    return {static_cast<int>((r.left + insetX) * scale), static_cast<int>(frameHeight - (r.top - insetY) * scale),
            static_cast<int>((r.right - insetX) * scale), static_cast<int>(frameHeight - (r.bottom + insetY) * scale)};
}

/// The middle 60 % of a whole image.
std::vector<double> innerMean(const Image& image) {
    return image.meanOverWhite(image.width / 5, image.height / 5, image.width * 4 / 5, image.height * 4 / 5);
}

void expectNearColour(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                      const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << what << ", channel " << c;
}

nlohmann::json scenesAfter(const testsupport::TempDir& tmp, int frames) {
    const std::string state = tmp.file("state-" + std::to_string(frames) + ".json");
    const testsupport::HostResult r = testsupport::runHost(
        {"--headless", "--frames", std::to_string(frames), "--state-out", state, "--data-dir", tmp.file("data")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(testsupport::readFile(state), nullptr, false)["scenes"];
}

TEST(InitSceneHost, LaunchShowsTheStartUpScreenThenHandsOverAfterFourSeconds) {
    testsupport::TempDir tmp;
    EXPECT_EQ(scenesAfter(tmp, 200), nlohmann::json::array({"InitScene"})) << "3.33 s: the logos are still up";
    EXPECT_EQ(scenesAfter(tmp, 260), nlohmann::json::array({"MainMenuScene"})) << "4.33 s: the fade is over";
}

TEST(InitSceneHost, LogosShowOnWhiteInBothDefinitions) {
    struct Case {
        int width, height;
        const char* suffix;
    };
    const Case cases[] = {{540, 960, "-hd"}, {320, 480, ""}};
    for (const Case& c : cases) {
        const std::string window = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(window);
        testsupport::TempDir tmp;
        const std::string shotFile = tmp.file("logos.png");
        const testsupport::HostResult r =
            testsupport::runHost({"--headless", "--frames", "101", "--window", window, "--screenshot",
                                  "100:" + shotFile, "--data-dir", tmp.file("data")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Image shot(shotFile);
        ASSERT_TRUE(shot.ok());
        const Image splash(testsupport::assetsDir() + "/splashscreen" + c.suffix + ".png");
        const Image credit(testsupport::assetsDir() + "/engine_logo" + c.suffix + ".png");
        ASSERT_TRUE(splash.ok() && credit.ok());

        // Sizes in points: the standard images are drawn at two points per pixel.
        const float pointsPerPixel = c.suffix[0] ? 1.0f : 2.0f;
        const float designHeight = static_cast<int>(static_cast<float>(c.height) / c.width * kDesignWidth);
        const float splashW = splash.width * pointsPerPixel, splashH = splash.height * pointsPerPixel;
        const float creditW = credit.width * pointsPerPixel, creditH = credit.height * pointsPerPixel;

        const PointRect splashRect{(kDesignWidth - splashW) / 2, (designHeight - splashH) / 2,
                                   (kDesignWidth + splashW) / 2, (designHeight + splashH) / 2};
        const PointRect creditRect{kDesignWidth - 1.2f * creditW, 0.15f * creditH, kDesignWidth - 0.2f * creditW,
                                   1.15f * creditH};
        std::vector<int> p = innerPixels(splashRect, c.width, c.height);
        expectNearColour(shot.meanOverWhite(p[0], p[1], p[2], p[3]), innerMean(splash), 10.0, "splash, centred");
        p = innerPixels(creditRect, c.width, c.height);
        expectNearColour(shot.meanOverWhite(p[0], p[1], p[2], p[3]), innerMean(credit), 12.0,
                         "credit logo, lower right");
        // Left of the credit logo, below the splash when the window is taller than it: white.
        p = innerPixels({0.2f * creditW, 0.15f * creditH, 0.2f * creditW + creditW, 1.15f * creditH}, c.width,
                        c.height);
        const std::vector<double> corner = shot.meanOverWhite(p[0], p[1], p[2], p[3]);
        EXPECT_GT(corner[2], 200.0) << "no logo in the lower left";
    }
}

}  // namespace
