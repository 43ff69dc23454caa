#pragma once

#include <string>

namespace assetgen {

/// Settings of one bitmap font page set.
struct BitmapFontSettings {
    std::string fontFile;      ///< TrueType/OpenType source
    std::string baseName;      ///< output name without extension, e.g. "obelixpro_regular_12"
    double lineHeightPt = 40;  ///< line height in points, outline included
    double outlinePt = 3;      ///< dark outline around every glyph, points
    double emboldenPt = 0.6;   ///< extra stroke weight added to the glyph outlines, points
};

/// Renders printable ASCII (32-126) with FreeType, white with a dark outline, packs the glyphs
/// into one page and writes the AngelCode text format: "<base><suffix>.fnt" and its page
/// "<base><suffix>.png", at `scale` pixels per point (all numbers in the .fnt are pixels of its
/// page). Prints nothing; false with a message in `error` on failure.
bool writeBitmapFont(const BitmapFontSettings& font, const std::string& outDir, const std::string& suffix, double scale,
                     std::string& error, std::string& summary);

}  // namespace assetgen
