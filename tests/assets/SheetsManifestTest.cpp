// The built sprite sheets against the manifest: every listed frame in both definitions, the
// sheet format, the padding between frames, the sheet groupings the tunnel's batches need, and
// the frame sizes the run's layout depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/assets/AssetFiles.h"

namespace {

using namespace assettest;

constexpr int kPadding = 2;
constexpr double kScreenWidth = 640;
constexpr double kTunnelMouth = 300;  // points between the two walls at the surface

struct SheetPair {
    std::string name;
    Sheet sd, hd;
    Png sdTexture, hdTexture;
};

class SheetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sSheets = new std::map<std::string, SheetPair>();
        for (const auto& [name, frames] : manifestSheets()) {
            SheetPair& p = (*sSheets)[name];
            p.name = name;
            p.sd = loadSheet(name);
            p.hd = loadSheet(hdName(name));
            p.sdTexture = loadPng(p.sd.textureFileName);
            p.hdTexture = loadPng(p.hd.textureFileName);
        }
    }
    static void TearDownTestSuite() {
        delete sSheets;
        sSheets = nullptr;
    }

    // The sheet (by manifest) that holds `frame`, or empty.
    static std::string sheetOf(const std::string& frame) {
        for (const auto& [name, p] : *sSheets)
            if (p.hd.frames.count(frame)) return name;
        return {};
    }
    static Rect hdFrame(const std::string& frame) {
        for (const auto& [name, p] : *sSheets)
            if (p.hd.frames.count(frame)) return p.hd.frames.at(frame);
        return {};
    }

    static std::map<std::string, SheetPair>* sSheets;
};

std::map<std::string, SheetPair>* SheetsTest::sSheets = nullptr;

TEST_F(SheetsTest, EverySheetTheGameLoadsIsThere) {
    const std::set<std::string> expected = {"blixo.plist", "ui_text.plist",    "store.plist",
                                            "gui.plist",   "tunnel_top.plist", "mainmenu.plist"};
    std::set<std::string> listed;
    for (const auto& entry : *sSheets) listed.insert(entry.first);
    EXPECT_EQ(listed, expected);
}

TEST_F(SheetsTest, BothDefinitionsHoldExactlyTheManifestFrames) {
    for (const auto& [name, frames] : manifestSheets()) {
        const SheetPair& p = sSheets->at(name);
        ASSERT_TRUE(p.sd.loaded) << name;
        ASSERT_TRUE(p.hd.loaded) << hdName(name);
        const std::set<std::string> want(frames.begin(), frames.end());
        for (const Sheet* s : {&p.sd, &p.hd}) {
            std::set<std::string> have;
            for (const auto& f : s->frames) have.insert(f.first);
            EXPECT_EQ(have, want) << name;
        }
    }
}

TEST_F(SheetsTest, PropertyListsFollowTheSheetFormat) {
    for (const auto& [name, p] : *sSheets) {
        EXPECT_EQ(p.sd.textureFileName, name.substr(0, name.rfind('.')) + ".png");
        EXPECT_EQ(p.hd.textureFileName, hdName(p.sd.textureFileName));
        for (const auto* pair : {&p.sd, &p.hd}) {
            const Png& tex = pair == &p.sd ? p.sdTexture : p.hdTexture;
            ASSERT_TRUE(tex.loaded) << pair->textureFileName;
            EXPECT_EQ(tex.bitDepth, 8) << pair->textureFileName;
            EXPECT_EQ(tex.colorType, 6) << pair->textureFileName << " is not RGBA";
            EXPECT_EQ(tex.width, pair->width) << pair->textureFileName;
            EXPECT_EQ(tex.height, pair->height) << pair->textureFileName;
            for (const auto& [frame, r] : pair->frames) {
                EXPECT_FALSE(pair->rotated.at(frame)) << frame;
                EXPECT_EQ(pair->offsets.at(frame), "{0,0}") << frame;
                EXPECT_EQ(pair->sources.at(frame).w, r.w) << frame;
                EXPECT_EQ(pair->sources.at(frame).h, r.h) << frame;
                EXPECT_GT(r.w, 0) << frame;
                EXPECT_GT(r.h, 0) << frame;
                EXPECT_GE(r.x, kPadding) << frame;
                EXPECT_GE(r.y, kPadding) << frame;
                EXPECT_LE(r.x + r.w + kPadding, tex.width) << frame;
                EXPECT_LE(r.y + r.h + kPadding, tex.height) << frame;
            }
        }
    }
}

TEST_F(SheetsTest, StandardFramesAreHalfTheHighDefinitionPixels) {
    for (const auto& [name, p] : *sSheets) {
        for (const auto& [frame, hd] : p.hd.frames) {
            ASSERT_TRUE(p.sd.frames.count(frame)) << frame;
            const Rect sd = p.sd.frames.at(frame);
            EXPECT_LE(std::abs(sd.w * 2 - hd.w), 1) << frame << " width " << sd.w << " vs " << hd.w;
            EXPECT_LE(std::abs(sd.h * 2 - hd.h), 1) << frame << " height " << sd.h << " vs " << hd.h;
        }
    }
}

// Frames are at least 2 pixels apart, and the border around each is transparent, except for
// the stretched images and the surface picture that meets the stretched sky, whose border
// repeats their edge pixels.
TEST_F(SheetsTest, FramesArePaddedAgainstFilteringBleed) {
    const std::set<std::string> stretched = {"ui_custom_button.png", "go_shadebox.png",        "go_objective_slot.png",
                                             "go_obj_back.png",      "store_sheet_middle.png", "scene_top_strip.png",
                                             "scene_top.png"};
    for (const auto& [name, p] : *sSheets) {
        for (const auto* sheet : {&p.sd, &p.hd}) {
            const Png& tex = sheet == &p.sd ? p.sdTexture : p.hdTexture;
            ASSERT_TRUE(tex.loaded);
            std::vector<std::pair<std::string, Rect>> rects(sheet->frames.begin(), sheet->frames.end());
            for (std::size_t i = 0; i < rects.size(); ++i) {
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const Rect& a = rects[i].second;
                    const Rect& b = rects[j].second;
                    const bool apart = a.x + a.w + 2 * kPadding <= b.x || b.x + b.w + 2 * kPadding <= a.x ||
                                       a.y + a.h + 2 * kPadding <= b.y || b.y + b.h + 2 * kPadding <= a.y;
                    EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first << " on "
                                       << sheet->textureFileName;
                }
            }
            for (const auto& [frame, r] : rects) {
                const bool extrude = stretched.count(frame) > 0;
                int bad = 0;
                for (int y = r.y - kPadding; y < r.y + r.h + kPadding; ++y) {
                    for (int x = r.x - kPadding; x < r.x + r.w + kPadding; ++x) {
                        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) continue;
                        const int cx = std::clamp(x, r.x, r.x + r.w - 1), cy = std::clamp(y, r.y, r.y + r.h - 1);
                        const unsigned char* px = tex.at(x, y);
                        if (extrude ? !std::equal(px, px + 4, tex.at(cx, cy)) : px[3] != 0) ++bad;
                    }
                }
                EXPECT_EQ(bad, 0) << frame << " on " << sheet->textureFileName
                                  << (extrude ? ": border does not repeat the edge" : ": border is not transparent");
            }
        }
    }
}

// The tunnel draws its coins and letters (with their halos) in one batch, and its decorations in
// another: each group must share one texture.
TEST_F(SheetsTest, BatchedFramesShareTheirSheet) {
    std::vector<std::string> coinGroup = {"ui_coin_normal.png", "ui_halo.png"};
    for (const char* base : {"ui_coin_normal", "ui_coin_blue", "ui_coin_red"})
        for (int i = 1; i <= 5; ++i) coinGroup.push_back(std::string(base) + std::to_string(i) + ".png");
    for (char c : std::string("blixo")) {
        coinGroup.push_back(std::string("ui_") + c + "_small.png");
        coinGroup.push_back(std::string("ui_") + c + "_big.png");
    }
    const std::vector<std::string> decorations = {"scene_boot.png", "scene_chest.png", "scene_dino.png",
                                                  "scene_gem.png",  "scene_key.png",   "scene_mole.png",
                                                  "scene_upipe.png"};
    for (const auto& group : {coinGroup, decorations}) {
        const std::string sheet = sheetOf(group.front());
        ASSERT_FALSE(sheet.empty()) << group.front();
        for (const auto& frame : group) EXPECT_EQ(sheetOf(frame), sheet) << frame;
    }
}

// Nine-slice images must be larger than their fixed corners plus the one-point centre.
TEST_F(SheetsTest, NineSliceImagesHoldTheirCorners) {
    struct Inset {
        const char* frame;
        int x, y, w, h;
    };
    const Inset insets[] = {{"ui_custom_button.png", 20, 20, 1, 1},
                            {"go_shadebox.png", 18, 12, 1, 1},
                            {"go_objective_slot.png", 40, 40, 1, 1},
                            {"go_obj_back.png", 30, 26, 1, 1},
                            {"store_sheet_middle.png", 10, 10, 1, 1}};
    for (const Inset& i : insets) {
        const Rect r = hdFrame(i.frame);  // high definition: 1 pixel per point
        EXPECT_GE(r.w, 2 * i.x + i.w) << i.frame;
        EXPECT_GE(r.h, 2 * i.y + i.h) << i.frame;
    }
}

// Sizes in points that the run's layout formulas depend on.
TEST_F(SheetsTest, RunFramesFitTheLayout) {
    const Rect coin = hdFrame("ui_coin_normal.png");
    EXPECT_GE(std::max(coin.w, coin.h), 28);
    EXPECT_LE(std::max(coin.w, coin.h), 36);
    for (const char* base : {"ui_coin_normal", "ui_coin_blue", "ui_coin_red"}) {
        for (int i = 1; i <= 5; ++i) {
            const Rect r = hdFrame(std::string(base) + std::to_string(i) + ".png");
            EXPECT_EQ(r.w, coin.w) << base << i;  // spinning frames keep the coin's size
            EXPECT_EQ(r.h, coin.h) << base << i;
        }
    }
    // Decorations fit the dirt beside the surface walls (170 points) and are not specks.
    for (const char* d : {"scene_boot.png", "scene_chest.png", "scene_dino.png", "scene_gem.png", "scene_key.png",
                          "scene_mole.png", "scene_upipe.png"}) {
        const Rect r = hdFrame(d);
        EXPECT_GE(std::min(r.w, r.h), 36) << d;
        EXPECT_LE(std::max(r.w, r.h), 130) << d;
    }
    // The surface spans the screen; the pipe sits in the tunnel mouth, and the side boxes
    // (0.55 of each side gap, from the screen edges) leave a gap the curled hero (about 70
    // points) falls through, inside the mouth.
    const Rect top = hdFrame("scene_top.png");
    EXPECT_GE(top.w, kScreenWidth);
    const Rect pipe = hdFrame("scene_pipe.png");
    EXPECT_LE(pipe.w, kTunnelMouth);
    const double box = 0.55 * (kScreenWidth - pipe.w);
    EXPECT_GE(box, (kScreenWidth - kTunnelMouth) / 2) << "side boxes end outside the tunnel mouth";
    EXPECT_GE(kScreenWidth - 2 * box, 140) << "gap between the side boxes too narrow for the hero";
    // The knocked-out bar fills the same picture as its frame.
    EXPECT_EQ(hdFrame("ui_ko_term.png").w, hdFrame("ui_ko_term_red.png").w);
    EXPECT_EQ(hdFrame("ui_ko_term.png").h, hdFrame("ui_ko_term_red.png").h);
    // The head is the hero's biggest part in every outfit.
    for (const char* prefix :
         {"", "hippie_", "mobster_", "cast_", "gentle_", "underpants_", "et_", "cindy_", "pumpkin_", "zombie_"}) {
        const Rect head = hdFrame(std::string(prefix) + "head.png");
        for (const char* face : {"head_hurt.png", "head_ko.png"}) {
            const Rect other = hdFrame(std::string(prefix) + face);
            EXPECT_EQ(other.w, head.w) << prefix << face;
            EXPECT_EQ(other.h, head.h) << prefix << face;
        }
        const Rect torso = hdFrame("torso.png");
        EXPECT_GE(head.w * head.h, torso.w * torso.h) << prefix;
    }
}

}  // namespace
