#pragma once

#include <map>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"

namespace engine {

/// A linked GLSL ES program with the engine's fixed attribute slots and built-in uniforms.
///
/// Attribute slots: 0 a_position, 1 a_color, 2 a_texCoord. Built-in uniforms: u_MVPMatrix
/// (projection times model-view) and u_texture (sampler, unit 0).
class GLProgram : public Ref {
public:
    enum Attribute : unsigned { kPosition = 0, kColor = 1, kTexCoord = 2 };

    /// Compiles and links; null (after logging the GL info log) on failure.
    static GLProgram* createWithSources(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;

    /// Makes the program current (skipped when it already is).
    void use();
    /// Sets u_MVPMatrix to the renderer's projection times `modelView`.
    void setUniformsForBuiltins(const AffineTransform& modelView);
    /// Sets u_MVPMatrix from a column-major 4x4 matrix.
    void setMVPMatrix(const float* matrix);
    unsigned getProgram() const { return mProgram; }
    /// Compiles and links again (after the GL context was lost).
    bool reload();

private:
    GLProgram() = default;
    bool build();

    std::string mVertexSource;
    std::string mFragmentSource;
    unsigned mProgram = 0;
    int mMVPLocation = -1;
    int mTextureLocation = -1;
};

/// The engine's shader programs by name.
class ShaderCache {
public:
    /// Position, colour and texture coordinates: sprites, labels, particles, atlases.
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    /// Position and colour: colour layers.
    static constexpr const char* kPositionColor = "ShaderPositionColor";

    /// The process-wide shader cache.
    static ShaderCache& getInstance();
    /// Builds the default programs (needs a current GL context).
    bool loadDefaultShaders();
    /// Builds the default programs again after the GL context was re-created.
    void reloadDefaultShaders();
    /// The program called `name`, or null.
    GLProgram* programForKey(const std::string& name) const;
    void addProgram(GLProgram* program, const std::string& name);
    /// Forgets every program (the GL context is going away).
    void purge();

private:
    std::map<std::string, RefPtr<GLProgram>> mPrograms;
};

/// Tracks bound GL state so that redundant calls are skipped; invalidate it when another piece
/// of code changed GL state behind the engine's back.
namespace glstate {
void useProgram(unsigned program);
void bindTexture2D(unsigned texture);
void blendFunc(unsigned src, unsigned dst);
void invalidate();
/// Forgets a texture that is being deleted.
void forgetTexture(unsigned texture);
}  // namespace glstate

}  // namespace engine
