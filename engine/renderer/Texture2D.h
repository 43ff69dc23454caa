#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

/// A GL texture. Pixels are stored with premultiplied alpha (colour channels multiplied by
/// alpha), so the normal blend function is {GL_ONE, GL_ONE_MINUS_SRC_ALPHA} and fades are
/// done by scaling all four vertex colour channels.
///
/// Its size in points is its size in pixels divided by the director's content scale factor.
class Texture2D : public Ref {
public:
    /// A texture from RGBA pixels with straight alpha, rows from the top; premultiplied on
    /// upload. Null without a GL context.
    static Texture2D* createWithRGBA(const unsigned char* pixels, int width, int height);
    /// A texture decoded from an image file's bytes (PNG); null when it cannot be decoded.
    static Texture2D* createWithImageData(const unsigned char* data, std::size_t size);
    /// A texture from RGBA pixels that already have premultiplied alpha. Null without a GL
    /// context.
    static Texture2D* createWithPremultipliedRGBA(const unsigned char* pixels, int width, int height);
    /// Decodes an image file's bytes into premultiplied RGBA pixels (rows from the top), without
    /// GL: safe on any thread. False when the bytes are not an image.
    static bool decodeImage(const unsigned char* data, std::size_t size, std::vector<unsigned char>& premultiplied,
                            int& width, int& height);
    ~Texture2D() override;
    /// Textures of the process created and not yet destroyed (what a leak check watches).
    static std::size_t getLiveCount();

    /// Uploads RGBA pixels with straight alpha (rows from the top), premultiplying them.
    [[nodiscard]] bool initWithRGBA(const unsigned char* pixels, int width, int height);
    /// Uploads RGBA pixels that already have premultiplied alpha.
    [[nodiscard]] bool initWithPremultipliedRGBA(const unsigned char* pixels, int width, int height);
    /// Decodes a PNG (or any format stb_image reads) from memory.
    [[nodiscard]] bool initWithImageData(const unsigned char* data, std::size_t size);

    /// The GL texture name.
    unsigned getName() const { return mName; }
    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(mWidth), static_cast<float>(mHeight)); }
    /// Size in points at the current content scale factor.
    Size getContentSize() const;
    bool hasPremultipliedAlpha() const { return true; }

    /// GL filters (GL_LINEAR, GL_NEAREST, ...) and wrap modes (GL_CLAMP_TO_EDGE, GL_REPEAT).
    void setTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT);
    /// Linear filtering, clamped.
    void setAntiAliasTexParameters();
    /// Nearest filtering, clamped.
    void setAliasTexParameters();
    unsigned getWrapS() const { return mWrapS; }
    unsigned getWrapT() const { return mWrapT; }

    /// The file it was loaded from (empty for generated textures).
    const std::string& getPath() const { return mPath; }
    void setPath(const std::string& path) { mPath = path; }
    /// Uploads the pixels again after the GL context was re-created (file textures only).
    bool reload();

protected:
    Texture2D();

private:
    bool upload(const unsigned char* premultiplied, int width, int height);
    void applyParameters();

    unsigned mName = 0;
    int mWidth = 0;
    int mHeight = 0;
    unsigned mMinFilter;
    unsigned mMagFilter;
    unsigned mWrapS;
    unsigned mWrapT;
    std::string mPath;
};

}  // namespace engine
