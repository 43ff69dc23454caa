#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

/// Draws one picture. The context is set up in points: origin at the top left of the picture,
/// y growing downwards, `width` x `height` points visible. The callback is called once per
/// definition (high and standard), so it must draw the same thing every time.
using DrawFn = std::function<void(cairo_t* cr, double width, double height)>;

/// What fills the transparent border that separates a frame from its neighbours on the sheet.
enum class Edge {
    Clear,    ///< transparent pixels (ordinary sprites)
    Extrude,  ///< the frame's outermost pixels repeated outwards (nine-slice images, stretched strips)
};

/// Pixel sizes at which every application icon is written: the desktop's menus and launchers
/// pick the nearest (48 for menus and task bars, 128 and 256 for launchers and overviews).
inline constexpr int kIconSizes[] = {48, 128, 256};

/// One sprite frame on a sprite sheet.
struct FrameDef {
    std::string sheet;  ///< sheet file, for example "blixo.plist"
    std::string name;   ///< frame name, for example "torso.png"
    double width = 0;   ///< points; rounded up to an even number so both definitions match
    double height = 0;  ///< points
    DrawFn draw;
    Edge edge = Edge::Clear;
    bool placeholder = false;  ///< stands in until real art with the same name is registered
};

/// One stand-alone image file (written as name and name-hd).
struct ImageDef {
    std::string name;  ///< for example "dirt_back.png"
    double width = 0;  ///< points (= pixels of the "-hd" file)
    double height = 0;
    DrawFn draw;
    bool wrapX = false;  ///< seamless across the left/right edges: drawing is repeated one width each side
    bool wrapY = false;  ///< seamless across the top/bottom edges
};

/// The catalogue of everything the generator draws. Art files add to it from registration
/// functions (see ASSETGEN_ART); the generator then renders, packs and checks it against the
/// manifest. A real frame replaces a placeholder of the same name; two real frames with one
/// name, or one name on two sheets, are reported as errors.
class Registry {
public:
    /// The process-wide catalogue.
    static Registry& instance();

    /// Adds or replaces (when the old one is a placeholder) a sprite frame.
    void addFrame(FrameDef def);
    /// The same for a real frame `name` on `sheet` of `width` x `height` points.
    void addFrame(const std::string& sheet, const std::string& name, double width, double height, DrawFn draw,
                  Edge edge = Edge::Clear);
    /// Adds a stand-alone image; a second image with the same name is an error.
    void addImage(ImageDef def);

    /// Adds a review picture: written at 1 pixel per point into the output's review/ folder for
    /// people to look at (assembled scenes, line-ups); not an asset and not in the manifest.
    void addReview(ImageDef def);

    /// Adds the application icon `def.name` (square, `width` points a side): written by the
    /// generator's --icons option at every size of kIconSizes, in the icon theme's folder layout.
    void addIcon(ImageDef def);

    /// Remembers a registration function; called at static initialisation by ASSETGEN_ART.
    void addRegistration(void (*fn)(Registry&));
    /// Runs every remembered registration function once (the generator calls it from main,
    /// after the display font is loaded).
    void runRegistrations();

    /// Frames of one sheet, sorted by name.
    std::vector<const FrameDef*> framesOfSheet(const std::string& sheet) const;
    /// Names of all sheets that hold at least one frame, sorted.
    std::vector<std::string> sheets() const;
    /// All frames, sorted by sheet, then name.
    std::vector<const FrameDef*> frames() const;
    /// All images, sorted by name.
    std::vector<const ImageDef*> images() const;
    /// All review pictures, sorted by name.
    std::vector<const ImageDef*> reviews() const;
    /// All application icons, sorted by name.
    std::vector<const ImageDef*> icons() const;
    /// Looks a frame up by name; null when unknown.
    const FrameDef* findFrame(const std::string& name) const;

    /// Problems found while registering (duplicates); empty when all is well.
    const std::vector<std::string>& errors() const { return mErrors; }

private:
    std::map<std::string, FrameDef> mFrames;
    std::map<std::string, ImageDef> mImages;
    std::map<std::string, ImageDef> mReviews;
    std::map<std::string, ImageDef> mIcons;
    std::vector<void (*)(Registry&)> mRegistrations;
    std::vector<std::string> mErrors;
};

/// Static helper object behind ASSETGEN_ART.
struct ArtRegistration {
    explicit ArtRegistration(void (*fn)(Registry&)) { Registry::instance().addRegistration(fn); }
};

}  // namespace assetgen

/// Defines a registration function `fnName(Registry& reg)` that the generator runs at start-up:
///     ASSETGEN_ART(registerBoots) { reg.addFrame({...}); }
/// Any .cpp file under tools/assetgen can hold one; nothing else has to change.
#define ASSETGEN_ART(fnName)                                                \
    static void fnName(::assetgen::Registry& reg);                          \
    static const ::assetgen::ArtRegistration fnName##Registration{&fnName}; \
    static void fnName([[maybe_unused]] ::assetgen::Registry& reg)
