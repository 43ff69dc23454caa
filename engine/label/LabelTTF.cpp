// TrueType label.
//
// Rendering: the text is split at line feeds, each paragraph is wrapped greedily to the box
// width in pixels (longest run of words that fits, measured with SDL_ttf; a single word that
// does not fit is cut between characters), and every line is rendered with SDL_ttf's blended
// (anti-aliased) renderer. The lines are composed into one white RGBA image whose alpha is the
// glyph coverage: the image is the box (or the text's bounds) in pixels, lines one line skip
// apart, each placed by the horizontal alignment and the block by the vertical one, clipped
// to the image. The image becomes the label's texture, drawn as one quad over the content
// size.
#include "engine/label/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/label/TTFFontCache.h"
#include "engine/label/Utf8.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/sprite/QuadGeometry.h"

namespace engine {

namespace {

int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

/// The byte length of the character at `pos` (a malformed byte counts as one character).
std::size_t characterLength(const std::string& text, std::size_t pos) {
    const std::size_t length = utf8::sequenceLengthAt(text, pos);
    return length == 0 ? 1 : length;
}

/// Appends the lines of `paragraph` wrapped to `maxWidth` pixels (0: no wrapping) to `lines`.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) {
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string rest = paragraph;
    while (!rest.empty()) {
        if (textWidth(font, rest) <= maxWidth) {
            lines.push_back(rest);
            return;
        }
        // The longest run of whole words that fits.
        std::size_t fit = std::string::npos;
        for (std::size_t blank = rest.find(' ', 1); blank != std::string::npos; blank = rest.find(' ', blank + 1)) {
            if (textWidth(font, rest.substr(0, blank)) > maxWidth) break;
            fit = blank;
        }
        if (fit != std::string::npos) {
            lines.push_back(rest.substr(0, fit));
            rest.erase(0, fit + 1);
            continue;
        }
        // The first word alone is too wide: cut it between characters (at least one).
        std::size_t cut = characterLength(rest, 0);
        while (cut < rest.size()) {
            const std::size_t next = cut + characterLength(rest, cut);
            if (textWidth(font, rest.substr(0, next)) > maxWidth) break;
            cut = next;
        }
        lines.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
    }
}

/// Copies the coverage of a rendered line into the white RGBA `image` at (x0, y0), clipped.
void blitCoverage(SDL_Surface* line, std::vector<unsigned char>& image, int width, int height, int x0, int y0) {
    SDL_Surface* argb = line;
    if (line->format->BytesPerPixel != 4) {
        argb = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return;
    }
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    const Uint32 mask = argb->format->Amask;
    const Uint8 shift = argb->format->Ashift;
    for (int row = 0; row < argb->h; ++row) {
        const int y = y0 + row;
        if (y < 0 || y >= height) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        for (int col = 0; col < argb->w; ++col) {
            const int x = x0 + col;
            if (x < 0 || x >= width) continue;
            const auto alpha = static_cast<unsigned char>((src[col] & mask) >> shift);
            unsigned char& a = image[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
            a = std::max(a, alpha);
        }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != line) SDL_FreeSurface(argb);
}

}  // namespace

LabelTTF::LabelTTF() = default;

LabelTTF::~LabelTTF() = default;

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    return createAutoreleasedWith<LabelTTF>([&](LabelTTF& label) {
        return label.initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    mString = text;
    mFontName = fontName;
    mFontSize = fontSize;
    mDimensions = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    mHAlignment = hAlignment;
    mVAlignment = vAlignment;
    return render();
}

void LabelTTF::setString(const std::string& text) {
    if (text == mString) return;
    mString = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == mFontName) return;
    const std::string old = mFontName;
    mFontName = fontName;
    if (!render()) {
        mFontName = old;
        render();
    }
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == mFontSize) return;
    mFontSize = fontSize;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    const Size clamped(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    if (clamped == mDimensions) return;
    mDimensions = clamped;
    render();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == mHAlignment) return;
    mHAlignment = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == mVAlignment) return;
    mVAlignment = alignment;
    render();
}

bool LabelTTF::render() {
    float scale = Director::getInstance()->getContentScaleFactor();
    if (!(scale > 0.0f)) scale = 1.0f;
    const int pixelSize = static_cast<int>(std::lround(std::max(0.0f, mFontSize) * scale));
    TTF_Font* font = TTFFontCache::getInstance().getFont(mFontName, pixelSize);
    if (!font) return false;

    std::string text = mString;
    for (std::size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', tab))
        text.replace(tab, 1, static_cast<std::size_t>(kTabBlanks), ' ');
    const int wrapWidth = mDimensions.width > 0.0f ? static_cast<int>(std::floor(mDimensions.width * scale)) : 0;
    mLines.clear();
    if (!text.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t feed = text.find('\n', start);
            std::string paragraph = text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
            if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
            wrapParagraph(font, paragraph, wrapWidth, mLines);
            if (feed == std::string::npos) break;
            start = feed + 1;
        }
    }

    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int fontHeight = std::max(1, TTF_FontHeight(font));
    std::vector<int> widths(mLines.size());
    int textW = 0;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        widths[i] = textWidth(font, mLines[i]);
        textW = std::max(textW, widths[i]);
    }
    const int textH = mLines.empty() ? 0 : static_cast<int>(mLines.size() - 1) * lineSkip + fontHeight;

    const Size size(mDimensions.width > 0.0f ? mDimensions.width : static_cast<float>(textW) / scale,
                    mDimensions.height > 0.0f ? mDimensions.height : static_cast<float>(textH) / scale);
    setContentSize(size);
    const int imageW = std::min(kMaxTextureSide, static_cast<int>(std::ceil(size.width * scale)));
    const int imageH = std::min(kMaxTextureSide, static_cast<int>(std::ceil(size.height * scale)));

    mTexture.reset();
    mWorldQuadDirty = true;
    if (textW == 0 || imageW <= 0 || imageH <= 0 || !Director::getInstance()->getRenderer()->isGLReady()) return true;

    std::vector<unsigned char> image(static_cast<std::size_t>(imageW) * imageH * 4, 255);
    for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 0;
    int top = 0;
    if (mVAlignment == VerticalTextAlignment::Center) top = (imageH - textH) / 2;
    if (mVAlignment == VerticalTextAlignment::Bottom) top = imageH - textH;
    const SDL_Color white = {255, 255, 255, 255};
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        if (widths[i] == 0) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, mLines[i].c_str(), white);
        if (!line) continue;
        int x = 0;
        if (mHAlignment == TextAlignment::Center) x = (imageW - widths[i]) / 2;
        if (mHAlignment == TextAlignment::Right) x = imageW - widths[i];
        blitCoverage(line, image, imageW, imageH, x, top + static_cast<int>(i) * lineSkip);
        SDL_FreeSurface(line);
    }
    mTexture = Texture2D::createWithRGBA(image.data(), imageW, imageH);
    if (!mTexture) return true;

    // The quad covers the content size; the image may be a fraction of a pixel larger.
    const float u = std::min(1.0f, size.width * scale / static_cast<float>(imageW));
    const float v = std::min(1.0f, size.height * scale / static_cast<float>(imageH));
    quadgeometry::setPositions(mQuad, 0.0f, 0.0f, size.width, size.height, mVertexZ);
    mQuad.tl.texCoords = {0.0f, 0.0f};
    mQuad.bl.texCoords = {0.0f, v};
    mQuad.tr.texCoords = {u, 0.0f};
    mQuad.br.texCoords = {u, v};
    updateColor();
    return true;
}

void LabelTTF::updateColor() {
    quadgeometry::setColor(mQuad, mRGBA.vertexColor());
    mWorldQuadDirty = true;
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) {
    if (!mTexture) return;
    if (mWorldQuadDirty || !(transform == mWorldQuadTransform)) {
        quadgeometry::transformQuad(mQuad, transform, mWorldQuad);
        mWorldQuadTransform = transform;
        mWorldQuadDirty = false;
    }
    renderer.addQuad(mWorldQuad, mTexture.get(), mBlendFunc);
}

}  // namespace engine
