#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RGBAStateProtocol.h"
#include "engine/base/Ref.h"
#include "engine/label/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// A label rendered from a TrueType font (SDL_ttf) into a texture of its own.
///
/// The font size is in points; the text is rendered at size x content scale factor pixels so
/// that it stays sharp with high-definition assets. Glyphs are rendered white with straight
/// alpha; colour and opacity are vertex tints (premultiplied, as sprites). Lines break at
/// "\n" (a tab counts as kTabBlanks blanks) and, when dimensions with a width are given, at
/// blanks to fit that width (a word wider than it is cut). The content size is the text's
/// bounds, or the dimensions when given (a zero width or height takes the text's); the text
/// is placed inside them by the horizontal and vertical alignment and clipped to them.
class LabelTTF : public Node, public RGBAStateProtocol {
public:
    /// Blanks a tab stands for.
    static constexpr int kTabBlanks = 4;
    /// Largest side of the rendered texture, pixels (larger text is clipped).
    static constexpr int kMaxTextureSide = 4096;

    /// An autoreleased label of `text` (UTF-8) in `fontName` (a font file found through the
    /// search paths) at `fontSize` points; null when the font cannot be loaded (logged once).
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    /// The same inside `dimensions` (points) with a horizontal alignment, text at the top.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    /// Opens the font and renders `text`; false when the font cannot be loaded. Without a GL
    /// context the label measures its text but draws nothing.
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);

    /// Shows `text`; renders again only when it differs from the current one.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return mString; }
    /// Changes the font (re-renders); a font that cannot be loaded keeps the old one.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return mFontName; }
    /// Font size in points (re-renders).
    void setFontSize(float fontSize);
    float getFontSize() const { return mFontSize; }
    /// Box the text is set in, points; (0, 0) for none (re-renders).
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return mHAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return mVAlignment; }

    /// The rendered text (null for an empty text or without a GL context).
    Texture2D* getTexture() const { return mTexture.get(); }
    /// Number of lines of the current text after wrapping.
    std::size_t getLineCount() const { return mLines.size(); }

    /// Blend of the text quad (the normal premultiplied blend by default).
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    /// Queues the text quad in world space; nothing for an empty text or without a texture.
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    LabelTTF();
    ~LabelTTF() override;

protected:
    /// Recolours the text quad from the colour-and-opacity state.
    void updateColor() override;

private:
    /// Lays out and renders the text with the current settings; false when the font cannot be
    /// loaded (nothing changes then).
    bool render();

    std::string mString;
    std::string mFontName;
    float mFontSize = 0.0f;
    Size mDimensions;
    TextAlignment mHAlignment = TextAlignment::Left;
    VerticalTextAlignment mVAlignment = VerticalTextAlignment::Top;
    RefPtr<Texture2D> mTexture;
    BlendFunc mBlendFunc = BlendFunc::alphaPremultiplied();

    std::vector<std::string> mLines;
    V3F_C4B_T2F_Quad mQuad;
    V3F_C4B_T2F_Quad mWorldQuad;
    AffineTransform mWorldQuadTransform;
    bool mWorldQuadDirty = true;
};

}  // namespace engine
