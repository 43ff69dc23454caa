#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RGBAStateProtocol.h"
#include "engine/base/Ref.h"
#include "engine/label/BMFontLayout.h"
#include "engine/label/TextAlignment.h"
#include "engine/scene/Node.h"

namespace engine {

class BMFontConfiguration;
class Texture2D;

/// A label drawn with a bitmap font: an AngelCode BMFont text file (.fnt) and its page image.
///
/// Every visible glyph is a quad of the page texture; the whole label goes out in one draw
/// call (and shares it with neighbours that use the same page). The content size is the
/// text's bounds in points (font pixels divided by the content scale factor): the widest line
/// by the number of lines times the line height. Lines break at "\n" and, with a width, at
/// blanks to stay within it; they are aligned against the widest line. Colour and opacity
/// tint the glyphs (premultiplied, as sprites). Characters the font lacks are skipped.
class LabelBMFont : public Node, public RGBAStateProtocol {
public:
    /// An autoreleased label showing `text` (UTF-8) in the font `fntFile` (found through the
    /// search paths); null when the font cannot be loaded (missing or damaged .fnt, missing
    /// page image, a page file name outside the font's folder).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    /// The same with a wrap width in points (0: none), line alignment, and an offset in pixels
    /// added to every glyph's place on the page image.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextAlignment alignment = TextAlignment::Left, const Vec2& imageOffset = Vec2());

    /// Loads the font and lays out `text`; false when the font cannot be loaded. The page image
    /// is taken from the .fnt file's own folder only: a page file name that is absolute or
    /// climbs out with ".." fails the load with a log line. Without a GL context the label lays
    /// out its text but draws nothing.
    virtual bool initWithString(const std::string& text, const std::string& fntFile, float width,
                                TextAlignment alignment, const Vec2& imageOffset);
    bool initWithString(const std::string& text, const std::string& fntFile) {
        return initWithString(text, fntFile, 0.0f, TextAlignment::Left, Vec2());
    }

    /// Shows `text` (UTF-8); the content size follows. Cheap enough for every frame: nothing
    /// happens for the same text, and a text no longer than before reuses every buffer.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return mString; }
    /// Wrap width in points (0: lines break only at "\n").
    void setWidth(float width);
    float getWidth() const { return mWidth; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return mAlignment; }
    const std::string& getFntFile() const { return mFntFile; }
    /// The page texture (null without a GL context).
    Texture2D* getTexture() const { return mTexture.get(); }
    /// Number of lines of the current text.
    std::size_t getLineCount() const { return mLayout.getLineCount(); }
    /// The glyph quads in the label's own space (points), one per visible glyph.
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return mQuads; }

    /// Blend of the glyph quads (the normal premultiplied blend by default).
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    /// Queues the glyph quads in world space (one batch with the page texture); nothing without
    /// a texture.
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    LabelBMFont();
    ~LabelBMFont() override;

protected:
    /// Lays the text out again and rebuilds the quads.
    void updateLabel();
    /// Recolours the glyph quads from the colour-and-opacity state.
    void updateColor() override;

private:
    std::shared_ptr<const BMFontConfiguration> mConfig;
    std::string mFntFile;
    std::string mString;
    float mWidth = 0.0f;
    TextAlignment mAlignment = TextAlignment::Left;
    Vec2 mImageOffset;
    RefPtr<Texture2D> mTexture;
    BlendFunc mBlendFunc = BlendFunc::alphaPremultiplied();

    std::vector<std::uint32_t> mCodePoints;
    BMFontLayout mLayout;
    std::vector<V3F_C4B_T2F_Quad> mQuads;
    /// World-space copies of the quads, rebuilt when the quads or the transform changed.
    std::vector<V3F_C4B_T2F_Quad> mWorldQuads;
    AffineTransform mWorldQuadsTransform;
    bool mWorldQuadsDirty = true;
};

}  // namespace engine
