#include "engine/renderer/Texture2D.h"

#include <GLES2/gl2.h>
#include <stb_image.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
std::size_t gLiveTextures = 0;

// Adding 127 before dividing by 255 rounds to the nearest value: 200 at alpha 128 gives (25600 +
// 127) / 255 = 100. Alpha 255 leaves a colour unchanged and alpha 0 turns it black.
std::vector<unsigned char> premultiply(const unsigned char* pixels, int width, int height) {
    std::vector<unsigned char> out(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        out[i] = static_cast<unsigned char>((pixels[i] * a + 127) / 255);
        out[i + 1] = static_cast<unsigned char>((pixels[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<unsigned char>((pixels[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<unsigned char>(a);
    }
    return out;
}
}  // namespace

Texture2D* Texture2D::createWithRGBA(const unsigned char* pixels, int width, int height) {
    auto* texture = new Texture2D();
    if (!texture->initWithRGBA(pixels, width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImageData(const unsigned char* data, std::size_t size) {
    auto* texture = new Texture2D();
    if (!texture->initWithImageData(data, size)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D() {
    ++gLiveTextures;
}

std::size_t Texture2D::getLiveCount() {
    return gLiveTextures;
}

Texture2D* Texture2D::createWithPremultipliedRGBA(const unsigned char* pixels, int width, int height) {
    auto* texture = new Texture2D();
    if (!texture->initWithPremultipliedRGBA(pixels, width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::decodeImage(const unsigned char* data, std::size_t size, std::vector<unsigned char>& premultiplied,
                            int& width, int& height) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return false;
    const bool ok = w > 0 && h > 0;
    if (ok) {
        premultiplied = premultiply(pixels, w, h);
        width = w;
        height = h;
    }
    stbi_image_free(pixels);
    return ok;
}

Texture2D::~Texture2D() {
    --gLiveTextures;
    if (mName) {
        glstate::forgetTexture(mName);
        GLuint name = mName;
        glDeleteTextures(1, &name);
    }
}

bool Texture2D::initWithRGBA(const unsigned char* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    std::vector<unsigned char> data = premultiply(pixels, width, height);
    return upload(data.data(), width, height);
}

bool Texture2D::initWithPremultipliedRGBA(const unsigned char* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    return upload(pixels, width, height);
}

bool Texture2D::initWithImageData(const unsigned char* data, std::size_t size) {
    std::vector<unsigned char> premultiplied;
    int w = 0, h = 0;
    return decodeImage(data, size, premultiplied, w, h) && upload(premultiplied.data(), w, h);
}

bool Texture2D::upload(const unsigned char* premultiplied, int width, int height) {
    if (!Director::getInstance()->getRenderer()->isGLReady()) return false;
    // A later upload replaces the image under the same name and keeps the chosen parameters. The
    // defaults matter: GL's own minifying filter expects mipmaps, which are not created here, and
    // ES 2 needs clamping for sizes that are not powers of two.
    if (!mName) {
        GLuint name = 0;
        glGenTextures(1, &name);
        mName = name;
        mMinFilter = GL_LINEAR;
        mMagFilter = GL_LINEAR;
        mWrapS = GL_CLAMP_TO_EDGE;
        mWrapT = GL_CLAMP_TO_EDGE;
    }
    glstate::bindTexture2D(mName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
    mWidth = width;
    mHeight = height;
    applyParameters();
    return true;
}

// Converts pixels to points: 256 pixels at a scale factor of 2 are 128 points.
Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(static_cast<float>(mWidth) / scale, static_cast<float>(mHeight) / scale);
}

void Texture2D::setTexParameters(unsigned minFilter, unsigned magFilter, unsigned wrapS, unsigned wrapT) {
    mMinFilter = minFilter;
    mMagFilter = magFilter;
    mWrapS = wrapS;
    mWrapT = wrapT;
    applyParameters();
}

void Texture2D::applyParameters() {
    // Without a texture name the modes are only stored, as there is nothing to apply them to.
    if (!mName) return;
    glstate::bindTexture2D(mName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(mMinFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(mMagFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(mWrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(mWrapT));
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters(GL_LINEAR, GL_LINEAR, mWrapS, mWrapT);
}

void Texture2D::setAliasTexParameters() {
    setTexParameters(GL_NEAREST, GL_NEAREST, mWrapS, mWrapT);
}

// Works only for a texture with a file path. The file is read before the old name is dropped, so a
// failed read leaves the object unchanged.
bool Texture2D::reload() {
    if (mPath.empty()) return false;
    bool ok = false;
    std::vector<unsigned char> data = FileUtils::getInstance().getFileData(mPath, &ok);
    if (!ok) return false;
    mName = 0;  // the old name died with the old context
    // With mName at 0, upload() creates a new name and resets the modes to its defaults, so they
    // are saved here and applied again afterwards.
    const unsigned minF = mMinFilter, magF = mMagFilter, ws = mWrapS, wt = mWrapT;
    if (!initWithImageData(data.data(), data.size())) return false;
    setTexParameters(minF, magF, ws, wt);
    return true;
}

}  // namespace engine
