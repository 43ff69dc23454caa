// Glyphs: each printable ASCII character is loaded as an outline, emboldened, rendered to an
// 8-bit coverage bitmap, and surrounded by an outline made by dilating that coverage with a
// disk of the outline radius (anti-aliased at the rim). The fill is white with a faint
// top-to-bottom grey gradient so that tinted labels keep some depth. The font size is chosen so
// that ascender + descender + two outline radii is the requested line height. Glyph boxes are
// packed with stb_rect_pack; pairs with FreeType kerning are listed under "kernings".
#include "tools/assetgen/BitmapFont.h"

#include <ft2build.h>

#include "tools/assetgen/Raster.h"
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

// Both ends are included, which gives up to 95 glyphs; the kerning loops use the same range.
constexpr int kFirstChar = 32, kLastChar = 126;
// Each packed box grows by this much and the glyph sits half of it inside, leaving one clear pixel
// per side and two between neighbours, so filtering does not pick up a neighbour's edge.
constexpr int kGlyphSpacing = 2;
constexpr int kMaxPage = 2048;
constexpr std::uint8_t kOutlineRgb[3] = {0x2A, 0x1B, 0x14};
constexpr double kFillBottomGrey = 0.86;
constexpr double kMinOutlinePixels = 2.0;  // thinner outlines vanish in the standard definition

// The offsets place the padded bitmap relative to the pen and the top of the line, while x and y
// are its place on the page. Blank characters keep an empty bitmap and only need the advance.
struct Glyph {
    int code = 0;
    Bitmap bitmap;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
};

// The pad must be wide enough for the ring to fade out inside the bitmap. The caller passes the
// radius rounded up plus one, and the ring ends at radius + 0.5.
Bitmap outlinedGlyph(const FT_Bitmap& src, double radius, int pad) {
    const int w = static_cast<int>(src.width) + 2 * pad, h = static_cast<int>(src.rows) + 2 * pad;
    std::vector<float> cover(static_cast<std::size_t>(w) * h, 0.0f);
    // Rows are stepped by pitch, not width, because a FreeType bitmap row may carry padding bytes.
    for (unsigned y = 0; y < src.rows; ++y)
        for (unsigned x = 0; x < src.width; ++x)
            cover[(y + pad) * w + x + pad] = src.buffer[y * src.pitch + x] / 255.0f;
    // Weights reach zero at radius + 0.5, so this window covers every pixel that can contribute.
    const int r = static_cast<int>(std::ceil(radius)) + 1;
    std::vector<float> ring(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            // The strongest weighted neighbour wins, and the search stops after a row that reaches
            // full coverage, since nothing can exceed 1.
            for (int dy = -r; dy <= r && best < 1; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= w) continue;
                    // For a radius of 2, a neighbour at distance 1 counts fully, at distance 2 by
                    // half, and from 2.5 on not at all.
                    const double weight = std::clamp(radius + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
                    best = std::max(best, static_cast<float>(cover[yy * w + xx] * weight));
                }
            }
            ring[y * w + x] = best;
        }
    }
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y) {
        // The gradient spans the padded height: with 11 rows the factor is 1.0 at the top, 0.93 in
        // the middle and 0.86 at the bottom. The max() keeps a one-row bitmap from dividing by
        // zero.
        const double grey = 1.0 - (1.0 - kFillBottomGrey) * (static_cast<double>(y) / std::max(1, h - 1));
        for (int x = 0; x < w; ++x) {
            const double f = cover[y * w + x], o = ring[y * w + x];
            // The fill is composited over the ring, which shows only where the fill leaves room.
            const double a = f + o * (1 - f);
            std::uint8_t* p = out.at(x, y);
            // Besides skipping empty pixels, this protects the division by a below.
            if (a <= 0) continue;
            for (int c = 0; c < 3; ++c) {
                // Dividing by a yields colour that is not premultiplied. With f = 0.5, o = 1 and
                // grey = 1, red is 127.5 + 21 = 148.5 before rounding.
                const double v = (255.0 * grey * f + kOutlineRgb[c] * o * (1 - f)) / a;
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return out;
}

}  // namespace

// Scale converts points to pixels. On failure the error text is set and false returned; the
// summary is filled only on success. The output directory must already exist, as opening the files
// does not create it.
bool writeBitmapFont(const BitmapFontSettings& font, const std::string& outDir, const std::string& suffix, double scale,
                     std::string& error, std::string& summary) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.fontFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        error = "cannot open the font " + font.fontFile;
        return false;
    }
    const double radius = std::max(kMinOutlinePixels, font.outlinePt * scale);
    const int pad = static_cast<int>(std::ceil(radius)) + 1;
    // The outline takes one radius above and one below the letters. A 60 px line with a radius of
    // 4 leaves 52 px, and the line height must exceed two radii for a usable size.
    const double targetLine = font.lineHeightPt * scale - 2 * radius;
    // FreeType's descender is normally negative, so the subtraction adds the two extents.
    const double unitsLine = static_cast<double>(face->ascender - face->descender);
    // With 1000 units per em, an ascender of 900 and a descender of -300, 52 px gives an em size
    // of 52 * 1000 / 1200 = 43.33 px.
    const double pixelSize = targetLine * face->units_per_EM / unitsLine;
    // FreeType takes sizes in 1/64 point; at 72 dpi a point equals a pixel, and the zero width
    // means the same as the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);
    const double ascender = face->ascender * pixelSize / face->units_per_EM;
    const int base = static_cast<int>(std::lround(ascender + radius));
    const int lineHeight = static_cast<int>(std::lround(font.lineHeightPt * scale));
    const FT_Pos embolden = static_cast<FT_Pos>(std::lround(font.emboldenPt * scale * 64));

    std::vector<Glyph> glyphs;
    for (int code = kFirstChar; code <= kLastChar; ++code) {
        Glyph g;
        g.code = code;
        // A character the font lacks yields index 0, so it is drawn with the font's missing-glyph
        // shape rather than left out.
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        // Embedded bitmaps are refused because emboldening needs an outline. A glyph that fails to
        // load or render is dropped, and the counts written later follow the list's real size.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && embolden > 0)
            FT_Outline_Embolden(&face->glyph->outline, embolden);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        // Emboldening the outline leaves the slot's advance as it was, so the extra width is added
        // here with half a radius for the ring: 20 px + 1 px + 4 * 0.5 = 23.
        g.xadvance = static_cast<int>(std::lround(static_cast<double>(slot->advance.x) / 64.0 +
                                                  static_cast<double>(embolden) / 64.0 + radius * 0.5));
        if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) {
            glyphs.push_back(g);
            continue;
        }
        // The pixels are copied now because the face has a single glyph slot, which the next load
        // overwrites.
        g.bitmap = outlinedGlyph(slot->bitmap, radius, pad);
        g.xoffset = slot->bitmap_left - pad;
        // bitmap_top counts upwards from the baseline, yoffset downwards from the line's top: base
        // 43, top 30 and pad 5 give 8.
        g.yoffset = base - slot->bitmap_top - pad;
        glyphs.push_back(std::move(g));
    }

    bool packed = false;
    int pageW = 64, pageH = 64;
    // The page grows by doubling width and height in turn: 64 x 64, 128 x 64, 128 x 128 and so on.
    // After a failure at 2048 x 2048 the width passes the limit and the loop ends.
    while (!packed && pageW <= kMaxPage) {
        std::vector<stbrp_rect> rects(glyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = glyphs[i].bitmap.width + kGlyphSpacing;
            rects[i].h = glyphs[i].bitmap.height + kGlyphSpacing;
        }
        // As many nodes as the page is wide lets stb_rect_pack work at full width resolution. They
        // must live as long as the context that uses them.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageW));
        stbrp_context context;
        stbrp_init_target(&context, pageW, pageH, nodes.data(), pageW);
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                glyphs[i].x = rects[i].x + kGlyphSpacing / 2;
                glyphs[i].y = rects[i].y + kGlyphSpacing / 2;
            }
            packed = true;
        } else if (pageH < pageW) {
            pageH *= 2;
        } else {
            pageW *= 2;
        }
    }
    if (!packed) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        error = "the glyphs do not fit one page";
        return false;
    }
    Bitmap page(pageW, pageH);
    for (const Glyph& g : glyphs)
        if (g.bitmap.width > 0) blit(page, g.bitmap, g.x, g.y);

    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        for (int a = kFirstChar; a <= kLastChar; ++a) {
            for (int b = kFirstChar; b <= kLastChar; ++b) {
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_UNFITTED,
                                   &k) != 0)
                    continue;
                // Kerning is stored in whole pixels, so small pairs vanish: -40/64 rounds to -1
                // and is kept, -20/64 rounds to 0 and is skipped.
                const long amount = std::lround(static_cast<double>(k.x) / 64.0);
                if (amount == 0) continue;
                std::ostringstream line;
                line << "kerning first=" << a << " second=" << b << " amount=" << amount;
                kernings.push_back(line.str());
            }
        }
    }

    // The same name goes into the .fnt text and the PNG path, so the reference always matches the
    // file.
    const std::string pageName = font.baseName + suffix + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"" << (face->family_name ? face->family_name : "display")
        << "\" size=" << static_cast<int>(std::lround(pixelSize))
        << " bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1"
        << " padding=0,0,0,0 spacing=" << kGlyphSpacing << ',' << kGlyphSpacing << '\n'
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageName << "\"\n"
        << "chars count=" << glyphs.size() << '\n';
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.bitmap.width
            << " height=" << g.bitmap.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=" << kernings.size() << '\n';
    for (const auto& k : kernings) fnt << k << '\n';
    // The face can be closed only here, since the kerning lookups and family_name above read from
    // it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    const std::filesystem::path dir(outDir);
    std::ofstream out(dir / (font.baseName + suffix + ".fnt"), std::ios::binary | std::ios::trunc);
    out << fnt.str();
    // The page is not written if the .fnt stream has already failed.
    if (!out || !writePng((dir / pageName).string(), page)) {
        error = "cannot write " + font.baseName + suffix;
        return false;
    }
    std::ostringstream s;
    s << glyphs.size() << " glyphs, line height " << lineHeight << " px, page " << pageW << 'x' << pageH;
    summary = s.str();
    return true;
}

}  // namespace assetgen
