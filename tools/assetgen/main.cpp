// assetgen --source <repo>/assets --out <build>/assets --display-font FILE [--icons DIR]
//
// Draws every sprite frame and image the game loads, packs the frames into sprite sheets in two
// definitions (name.ext at 0.5 pixel per point, name-hd.ext at 1 pixel per point), makes the
// fonts, synthesizes the sounds, copies the hand-written sources and writes a contact sheet and
// a few assembled review pictures (review/) for people to look at. Before writing anything it checks the registered art
// against the manifest and stops with one line per difference. With --icons it also writes the
// application icons in the icon theme's layout (DIR/48x48/apps/blixo.png, ...), for installing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Raster.h"
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/SheetPacker.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/sound/Sounds.h"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;

// Pixels per point. The build functions loop over these two constants and compare with kHdScale to
// choose the file name; the exact comparison works because the loop value is a copy of the same
// constant.
constexpr double kHdScale = 1.0;
constexpr double kSdScale = 0.5;
constexpr const char* kHdSuffix = "-hd";
// Applies to both scales, so a sheet has to fit at the larger one: at 1 pixel per point its frames
// share at most 4096 by 4096 pixels.
constexpr int kMaxSheetSide = 4096;
// This name and the bitmap font's are also spelled out in the fonts.txt message in main, which has
// to be changed along with them.
constexpr const char* kDisplayFontName = "bradbunr.ttf";
constexpr const char* kBitmapFontBase = "obelixpro_regular_12";
constexpr double kBitmapFontLineHeight = 40;
constexpr double kBitmapFontOutline = 3;
const char* const kCopiedSources[] = {"audio.plist", "language_en"};

struct Options {
    std::string source;
    std::string out;
    std::string displayFont;
    std::string icons;
};

// Returns the exit code, so that main can print the reason and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    return 1;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--source")
            o.source = argv[i + 1];
        else if (key == "--out")
            o.out = argv[i + 1];
        else if (key == "--display-font")
            o.displayFont = argv[i + 1];
        else if (key == "--icons")
            o.icons = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1 && !o.source.empty() && !o.out.empty() && !o.displayFont.empty();
}

// Draws the frames afresh from their draw functions for each scale instead of shrinking the large
// ones, and packs each size by itself. A failure at the second scale leaves the first one's files
// in place.
bool buildSheet(const Registry& registry, const std::string& sheet, const std::string& outDir) {
    const auto frames = registry.framesOfSheet(sheet);
    std::string sizes;
    for (const double scale : {kHdScale, kSdScale}) {
        std::vector<PackItem> items;
        for (const FrameDef* f : frames)
            items.push_back({f->name, renderPicture(f->draw, f->width, f->height, scale), f->edge});
        PackedSheet packed;
        if (!packSheet(items, kMaxSheetSide, packed)) {
            std::fprintf(stderr, "assetgen: the frames of %s do not fit a %d pixel texture\n", sheet.c_str(),
                         kMaxSheetSide);
            return false;
        }
        // The larger size gets the suffix and the smaller one keeps the plain sheet name that the
        // manifest uses.
        const std::string name = scale == kHdScale ? withSuffix(sheet, kHdSuffix) : sheet;
        if (!writeSheet(outDir, name, packed)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", name.c_str());
            return false;
        }
        sizes += " " + name + " " + std::to_string(packed.texture.width) + "x" + std::to_string(packed.texture.height);
    }
    std::printf("assetgen: sheet %s: %zu frames;%s\n", sheet.c_str(), frames.size(), sizes.c_str());
    return true;
}

// Images skip the packer and become files of their own. The wrap flags are passed on to the
// renderer, which the frames of a sheet do not need.
bool buildImage(const ImageDef& image, const std::string& outDir) {
    for (const double scale : {kHdScale, kSdScale}) {
        const Bitmap b = renderPicture(image.draw, image.width, image.height, scale, image.wrapX, image.wrapY);
        const std::string name = scale == kHdScale ? withSuffix(image.name, kHdSuffix) : image.name;
        if (!writePng((fs::path(outDir) / name).string(), b)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", name.c_str());
            return false;
        }
    }
    std::printf("assetgen: image %s: %gx%g points\n", image.name.c_str(), image.width, image.height);
    return true;
}

/// Writes every icon at every size of kIconSizes as DIR/SxS/apps/NAME.png.
bool buildIcons(const Registry& registry, const std::string& dir) {
    for (const ImageDef* icon : registry.icons()) {
        for (const int size : kIconSizes) {
            const std::string side = std::to_string(size);
            const fs::path folder = fs::path(dir) / (side + "x" + side) / "apps";
            std::error_code ec;
            fs::create_directories(folder, ec);
            const Bitmap b = renderPicture(icon->draw, icon->width, icon->height, size / icon->width);
            if (ec || b.width != size || !writePng((folder / icon->name).string(), b)) {
                std::fprintf(stderr, "assetgen: cannot write the %dx%d icon %s\n", size, size, icon->name.c_str());
                return false;
            }
        }
        std::printf("assetgen: icon %s\n", icon->name.c_str());
    }
    return true;
}

// Copies the display font under the fixed name, whatever the given file is called, then makes the
// bitmap font from that same file at both scales. The settings are in points and stay the same;
// the suffix and scale are what differ.
bool buildFonts(const Options& o) {
    std::error_code ec;
    // The overload with an error code reports a failed copy through ec instead of throwing, so it
    // ends in a message like the other failures.
    fs::copy_file(o.displayFont, fs::path(o.out) / kDisplayFontName, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot copy the display font %s\n", o.displayFont.c_str());
        return false;
    }
    std::printf("assetgen: font %s from %s\n", kDisplayFontName, fs::path(o.displayFont).filename().c_str());
    BitmapFontSettings font;
    font.fontFile = o.displayFont;
    font.baseName = kBitmapFontBase;
    font.lineHeightPt = kBitmapFontLineHeight;
    font.outlinePt = kBitmapFontOutline;
    for (const double scale : {kHdScale, kSdScale}) {
        std::string error, summary;
        const std::string suffix = scale == kHdScale ? kHdSuffix : "";
        if (!writeBitmapFont(font, o.out, suffix, scale, error, summary)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return false;
        }
        std::printf("assetgen: font %s%s.fnt: %s\n", kBitmapFontBase, suffix.c_str(), summary.c_str());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o))
        return fail("usage: assetgen --source DIR --out DIR --display-font FILE [--icons DIR]");
    if (!style::loadDisplayFont(o.displayFont)) return fail("cannot load the display font " + o.displayFont);

    Registry& registry = Registry::instance();
    registry.runRegistrations();
    if (!registry.errors().empty()) {
        for (const auto& e : registry.errors()) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        return 1;
    }
    Manifest manifest;
    std::string error;
    if (!loadManifest((fs::path(o.source) / "manifest").string(), manifest, error)) return fail(error);
    std::vector<std::string> problems = compareWithManifest(manifest, registry);
    const std::set<std::string> fontsMade = {kDisplayFontName, std::string(kBitmapFontBase) + ".fnt"};
    if (std::set<std::string>(manifest.fonts.begin(), manifest.fonts.end()) != fontsMade)
        problems.push_back("fonts.txt must list exactly bradbunr.ttf and obelixpro_regular_12.fnt");
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "assetgen: manifest: %s\n", p.c_str());
        return fail("the art does not match the manifest (" + std::to_string(problems.size()) + " differences)");
    }

    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) return fail("cannot create " + o.out);
    for (const auto& entry : manifest.sheets)
        if (!buildSheet(registry, entry.first, o.out)) return 1;
    for (const ImageDef* image : registry.images())
        if (!buildImage(*image, o.out)) return 1;
    if (!buildFonts(o)) return 1;
    for (const char* name : kCopiedSources) {
        const fs::path from = fs::path(o.source) / name;
        if (!fs::exists(from)) continue;
        fs::copy_file(from, fs::path(o.out) / name, fs::copy_options::overwrite_existing, ec);
        if (ec) return fail(std::string("cannot copy ") + name);
        std::printf("assetgen: copied %s\n", name);
    }
    if (!writeSounds(o.out)) return 1;
    const std::string contact = (fs::path(o.out) / "contact-sheet.png").string();
    if (!writeContactSheet(contact, registry)) return fail("cannot write the contact sheet");
    std::printf("assetgen: contact sheet contact-sheet.png\n");
    const fs::path reviewDir = fs::path(o.out) / "review";
    fs::create_directories(reviewDir, ec);
    for (const ImageDef* review : registry.reviews()) {
        const Bitmap b = renderPicture(review->draw, review->width, review->height, kHdScale);
        if (!writePng((reviewDir / review->name).string(), b)) return fail("cannot write review/" + review->name);
        std::printf("assetgen: review review/%s\n", review->name.c_str());
    }
    if (!o.icons.empty() && !buildIcons(registry, o.icons)) return 1;
    return 0;
}
