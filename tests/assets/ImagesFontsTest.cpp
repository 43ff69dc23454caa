// The built stand-alone images and fonts: both definitions of each, the power-of-two sizes the
// repeating textures need, seamless tiling, and the bitmap font's text format and page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/assets/AssetFiles.h"

namespace {

using namespace assettest;

// v & (v - 1) clears the lowest set bit, which leaves zero only if there was a single one: 64 & 63
// is 0, but 96 & 95 is 64. Zero would pass that test as well, hence the check for v > 0.
bool powerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Mean absolute RGBA difference between two pixel columns (or rows, with `rows`).
double lineDifference(const Png& png, int a, int b, bool rows) {
    // The length of the compared lines: a row has `width` pixels, a column `height`. With `rows`,
    // a and b are y positions, otherwise x positions.
    const int n = rows ? png.width : png.height;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = rows ? png.at(i, a) : png.at(a, i);
        const unsigned char* q = rows ? png.at(i, b) : png.at(b, i);
        for (int c = 0; c < 4; ++c) sum += std::abs(p[c] - q[c]);
    }
    // Four channels for each of the n pixels, so the result lies between 0 for equal lines and
    // 255.
    return sum / (4.0 * n);
}

// Sizes may be off by one because an odd high-definition size has no exact half: 101 pixels can
// become 50 or 51, and doubling either misses by 1.
TEST(ImagesTest, EveryImageExistsInBothDefinitionsAtHalfSize) {
    const auto images = manifestList("images.txt");
    ASSERT_FALSE(images.empty());
    for (const auto& name : images) {
        const Png sd = loadPng(name), hd = loadPng(hdName(name));
        ASSERT_TRUE(sd.loaded) << name;
        ASSERT_TRUE(hd.loaded) << hdName(name);
        EXPECT_EQ(sd.bitDepth, 8) << name;
        EXPECT_EQ(sd.colorType, 6) << name;
        EXPECT_EQ(hd.colorType, 6) << hdName(name);
        EXPECT_LE(std::abs(sd.width * 2 - hd.width), 1) << name;
        EXPECT_LE(std::abs(sd.height * 2 - hd.height), 1) << name;
    }
}

// Repeating textures: power-of-two sizes, and the last row/column continues into the first as
// smoothly as neighbouring rows/columns follow each other inside the picture.
TEST(ImagesTest, RepeatingImagesTileSeamlessly) {
    // wrapX and wrapY tell in which directions the picture repeats; only those seams are measured.
    // A minWidthPoints of 0 asks for no particular width.
    struct Case {
        const char* name;
        bool wrapX, wrapY;
        int minWidthPoints;
    };
    const Case cases[] = {
        {"dirt_tileable.png", true, true, 0}, {"dirt_back.png", false, true, 640}, {"waves.png", true, false, 0}};
    for (const Case& c : cases) {
        for (const std::string& name : {std::string(c.name), hdName(c.name)}) {
            const Png png = loadPng(name);
            ASSERT_TRUE(png.loaded) << name;
            EXPECT_TRUE(powerOfTwo(png.width)) << name << " width " << png.width;
            EXPECT_TRUE(powerOfTwo(png.height)) << name << " height " << png.height;
            for (const bool rows : {false, true}) {
                // Skips the direction in which this picture does not repeat.
                if (rows ? !c.wrapY : !c.wrapX) continue;
                const int n = rows ? png.height : png.width;
                double inner = 0;
                // Averages over the n - 1 neighbouring pairs inside the picture. This is the
                // yardstick for the seam, so a noisy texture is allowed a rougher seam than a
                // smooth one.
                for (int i = 0; i + 1 < n; ++i) inner += lineDifference(png, i, i + 1, rows);
                inner /= (n - 1);
                const double seam = lineDifference(png, n - 1, 0, rows);
                // The constant 2.0 leaves room for rounding in nearly flat pictures, where `inner`
                // is close to 0. With an inner difference of 4 the seam may reach 12.
                EXPECT_LE(seam, 2.5 * inner + 2.0)
                    << name << (rows ? " top/bottom" : " left/right") << " seam " << seam << " vs " << inner;
            }
        }
        const Png hd = loadPng(hdName(c.name));
        EXPECT_GE(hd.width, c.minWidthPoints) << c.name << " must cover the screen width";
    }
}

// A parsed .fnt text file. The counts start at -1 so that a file without a "chars" or "kernings"
// line fails the comparison with the lines really found, even when there are none.
struct Fnt {
    std::map<std::string, std::map<std::string, std::string>> single;  // "common" -> key -> value
    std::map<int, std::map<std::string, int>> chars;
    int charsCount = -1, kerningsCount = -1, kerningLines = 0;
};

// Reads each line as a tag followed by key=value words. Values are split at white space, so a
// quoted value with a space keeps only its first word, with the opening quote still on it.
Fnt parseFnt(const std::string& name) {
    Fnt f;
    std::ifstream in(assetPath(name));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag, word;
        words >> tag;
        std::map<std::string, std::string> kv;
        while (words >> word) {
            const auto eq = word.find('=');
            if (eq == std::string::npos) continue;
            std::string v = word.substr(eq + 1);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            kv[word.substr(0, eq)] = v;
        }
        if (tag == "char") {
            std::map<std::string, int> c;
            for (const auto& [k, v] : kv) c[k] = std::atoi(v.c_str());
            // Characters are keyed by id, so a repeated id replaces the earlier entry and
            // chars.size() falls below the declared count, which the page test notices.
            f.chars[c["id"]] = c;
        } else if (tag == "chars") {
            f.charsCount = std::atoi(kv["count"].c_str());
        } else if (tag == "kernings") {
            f.kerningsCount = std::atoi(kv["count"].c_str());
        } else if (tag == "kerning") {
            ++f.kerningLines;
        } else if (!tag.empty()) {
            // Other tags keep only their last line, as the map entry is replaced.
            f.single[tag] = kv;
        }
    }
    return f;
}

TEST(FontsTest, DisplayFontIsInstalledUnderItsGameName) {
    std::ifstream in(assetPath("bradbunr.ttf"), std::ios::binary);
    ASSERT_TRUE(in) << "bradbunr.ttf";
    unsigned char magic[4] = {};
    in.read(reinterpret_cast<char*>(magic), 4);
    // A TrueType file starts with the bytes 0, 1, 0, 0, and an OpenType file with CFF outlines
    // starts with "OTTO". The array is zeroed beforehand, so an empty file matches neither.
    const bool trueType = magic[0] == 0 && magic[1] == 1 && magic[2] == 0 && magic[3] == 0;
    const bool openType = std::string(reinterpret_cast<char*>(magic), 4) == "OTTO";
    EXPECT_TRUE(trueType || openType) << "bradbunr.ttf is not a TrueType or OpenType font";
}

TEST(FontsTest, BitmapFontPagesMatchTheirDescriptions) {
    // Filled by the loop and compared after it, once both definitions are parsed.
    std::map<std::string, int> lineHeights;
    for (const std::string& name : {std::string("obelixpro_regular_12.fnt"), hdName("obelixpro_regular_12.fnt")}) {
        const Fnt f = parseFnt(name);
        ASSERT_TRUE(f.single.count("info")) << name;
        ASSERT_TRUE(f.single.count("common")) << name;
        ASSERT_TRUE(f.single.count("page")) << name;
        const auto& common = f.single.at("common");
        EXPECT_EQ(common.at("pages"), "1");
        const std::string page = f.single.at("page").at("file");
        // Replaces the extension: "obelixpro_regular_12-hd.fnt" must name
        // "obelixpro_regular_12-hd.png", so the two definitions cannot share a page by mistake.
        EXPECT_EQ(page, name.substr(0, name.rfind('.')) + ".png") << "the .fnt must name its own page";
        const Png png = loadPng(page);
        ASSERT_TRUE(png.loaded) << page;
        EXPECT_EQ(png.width, std::atoi(common.at("scaleW").c_str()));
        EXPECT_EQ(png.height, std::atoi(common.at("scaleH").c_str()));
        EXPECT_EQ(f.charsCount, static_cast<int>(f.chars.size()));
        EXPECT_EQ(f.kerningsCount, f.kerningLines);
        // The printable ASCII range, space to tilde. The ASSERT comes first because at(code)
        // throws for an absent character.
        for (int code = 32; code <= 126; ++code) {
            ASSERT_TRUE(f.chars.count(code)) << name << " lacks character " << code;
            const auto& c = f.chars.at(code);
            EXPECT_GT(c.at("xadvance"), 0) << code;
            // x + width is the first column behind the glyph, so it may equal the page width.
            EXPECT_LE(c.at("x") + c.at("width"), png.width) << code;
            EXPECT_LE(c.at("y") + c.at("height"), png.height) << code;
            // A space advances the pen but needs no picture, so its box may be empty.
            if (code != ' ') {
                EXPECT_GT(c.at("width"), 0) << code;
                // White letters with a dark outline: the glyph box holds both.
                bool light = false, dark = false;
                for (int y = c.at("y"); y < c.at("y") + c.at("height"); ++y) {
                    for (int x = c.at("x"); x < c.at("x") + c.at("width"); ++x) {
                        const unsigned char* p = png.at(x, y);
                        // Mostly transparent pixels, such as softened edges, say nothing reliable
                        // about the fill or outline colour.
                        if (p[3] < 200) continue;
                        light = light || (p[0] > 200 && p[1] > 200 && p[2] > 200);
                        dark = dark || (p[0] < 90 && p[1] < 90 && p[2] < 90);
                    }
                }
                EXPECT_TRUE(dark) << name << " character " << code << " has no outline";
                // These small marks are excused from the fill check, but still need their outline.
                if (code != '.' && code != ',' && code != '\'' && code != '`') {
                    EXPECT_TRUE(light) << name << " character " << code << " has no white fill";
                }
            }
        }
        lineHeights[name] = std::atoi(common.at("lineHeight").c_str());
    }
    const int sd = lineHeights["obelixpro_regular_12.fnt"], hd = lineHeights["obelixpro_regular_12-hd.fnt"];
    // One unit of slack for the rounding of an odd height, as with the image sizes.
    EXPECT_LE(std::abs(sd * 2 - hd), 1);
    EXPECT_GE(hd, 36);  // points at 1 pixel per point: readable on the HUD
    EXPECT_LE(hd, 48);
}

TEST(FontsTest, ManifestFontsAreBuilt) {
    for (const auto& name : manifestList("fonts.txt")) {
        std::ifstream in(assetPath(name));
        EXPECT_TRUE(in) << name;
        // Bitmap fonts need a second file for high definition; other fonts in the list are only
        // checked under their own name.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".fnt") {
            std::ifstream hd(assetPath(hdName(name)));
            EXPECT_TRUE(hd) << hdName(name);
        }
    }
}

}  // namespace
