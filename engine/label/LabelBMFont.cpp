// Bitmap-font label.
//
// The font description comes from the shared configuration cache; the page texture from the
// texture cache. Setting a text decodes it into code points, lays it out (BMFontLayout) and
// rebuilds the glyph quads in the label's own space. Drawing copies them into the renderer
// after transforming them to world space; the world copies are kept and only rebuilt when the
// quads or the node's world transform changed, so a still label costs one copy a frame.
// All buffers keep their capacity, so changing the text every frame does not allocate unless
// the text grows.
#include "engine/label/LabelBMFont.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/QuadGeometry.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "bmfont";

/// The folder part of `path`, with its trailing separator (empty for a bare name).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

LabelBMFont::LabelBMFont() = default;

LabelBMFont::~LabelBMFont() = default;

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0.0f, TextAlignment::Left, Vec2());
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Vec2& imageOffset) {
    return createAutoreleasedWith<LabelBMFont>(
        [&](LabelBMFont& label) { return label.initWithString(text, fntFile, width, alignment, imageOffset); });
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment, const Vec2& imageOffset) {
    if (!Node::init()) return false;
    std::shared_ptr<const BMFontConfiguration> config = BMFontConfiguration::forFile(fntFile);
    if (!config) return false;

    FileUtils& files = FileUtils::getInstance();
    if (!FileUtils::isPathInsideFolder(config->getPageFile())) {
        logTagged(kLogTag, "font %s: its page file name leaves the font's folder", fntFile.c_str());
        return false;
    }
    const std::string pagePath = folderOf(files.fullPathForFilename(fntFile)) + config->getPageFile();
    if (!files.isFileExist(pagePath)) {
        logTagged(kLogTag, "font %s: page image %s not found", fntFile.c_str(), config->getPageFile().c_str());
        return false;
    }
    mTexture.reset();
    if (Director::getInstance()->getRenderer()->isGLReady()) mTexture = TextureCache::getInstance().addImage(pagePath);

    mConfig = std::move(config);
    mFntFile = fntFile;
    mWidth = width > 0.0f ? width : 0.0f;
    mAlignment = alignment;
    mImageOffset = imageOffset;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    mString = text;
    updateLabel();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == mString) return;
    mString = text;
    updateLabel();
}

void LabelBMFont::setWidth(float width) {
    width = width > 0.0f ? width : 0.0f;
    if (width == mWidth) return;
    mWidth = width;
    updateLabel();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == mAlignment) return;
    mAlignment = alignment;
    updateLabel();
}

void LabelBMFont::updateLabel() {
    if (!mConfig) return;
    utf8::decode(mString, mCodePoints);
    mLayout.layout(*mConfig, mCodePoints, mWidth, mAlignment, Director::getInstance()->getContentScaleFactor());
    setContentSize(mLayout.getSize());

    // Texture coordinates against the real page size (the announced one without a texture).
    float pageW = mTexture ? static_cast<float>(mTexture->getPixelsWide()) : static_cast<float>(mConfig->getScaleW());
    float pageH = mTexture ? static_cast<float>(mTexture->getPixelsHigh()) : static_cast<float>(mConfig->getScaleH());
    if (pageW <= 0.0f) pageW = 1.0f;
    if (pageH <= 0.0f) pageH = 1.0f;

    const std::vector<BMFontLayout::PlacedGlyph>& glyphs = mLayout.getGlyphs();
    mQuads.resize(glyphs.size());
    const Color4B color = mRGBA.vertexColor();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const BMFontGlyph& glyph = *glyphs[i].glyph;
        const Rect& r = glyphs[i].rect;
        const float u0 = (static_cast<float>(glyph.x) + mImageOffset.x) / pageW;
        const float v0 = (static_cast<float>(glyph.y) + mImageOffset.y) / pageH;
        const float u1 = (static_cast<float>(glyph.x + glyph.width) + mImageOffset.x) / pageW;
        const float v1 = (static_cast<float>(glyph.y + glyph.height) + mImageOffset.y) / pageH;
        V3F_C4B_T2F_Quad& q = mQuads[i];
        quadgeometry::setPositions(q, r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY(), mVertexZ);
        q.tl.texCoords = {u0, v0};
        q.bl.texCoords = {u0, v1};
        q.tr.texCoords = {u1, v0};
        q.br.texCoords = {u1, v1};
        quadgeometry::setColor(q, color);
    }
    mWorldQuadsDirty = true;
}

void LabelBMFont::updateColor() {
    const Color4B color = mRGBA.vertexColor();
    for (V3F_C4B_T2F_Quad& quad : mQuads) quadgeometry::setColor(quad, color);
    mWorldQuadsDirty = true;
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) {
    if (mQuads.empty() || !mTexture) return;
    // The transform is compared rather than trusted to the visit flags: a label that was
    // hidden while its parent moved must not keep stale world positions.
    if (mWorldQuadsDirty || !(transform == mWorldQuadsTransform)) {
        mWorldQuads.resize(mQuads.size());
        for (std::size_t i = 0; i < mQuads.size(); ++i)
            quadgeometry::transformQuad(mQuads[i], transform, mWorldQuads[i]);
        mWorldQuadsTransform = transform;
        mWorldQuadsDirty = false;
    }
    V3F_C4B_T2F_Quad* out = renderer.reserveQuads(mWorldQuads.size(), mTexture.get(), mBlendFunc);
    std::copy(mWorldQuads.begin(), mWorldQuads.end(), out);
}

}  // namespace engine
