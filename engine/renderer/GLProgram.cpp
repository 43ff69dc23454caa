/*
 * Builds shader programs from source, keeps the default ones by name, and caches which program,
 * texture and blend function GL has bound. Creation and reload both go through build(), which
 * compiles, links, looks up the uniforms and makes the new program current. The cached bindings
 * are shared by the whole process and describe one GL context, so after a context change they must
 * be invalidated before anything is bound. Reloading rebuilds programs in place, so GLProgram
 * pointers held elsewhere stay valid.
 */
#include "engine/renderer/GLProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

const char* kVertexPTC = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The varyings must match the vertex shader's in name and type, or the link fails. Vertex colour
// scales alpha too: 0.5 in all four channels halves the whole texel.
const char* kFragmentPTC = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* kVertexPC = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* kFragmentPC = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Returns 0 on failure, which build() tests for. The log buffer holds at least one zeroed byte, so
// an empty log still prints as a valid string.
unsigned compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logTagged("gl", "shader does not compile: %s", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned gCurrentProgram = 0;
unsigned gCurrentTexture = 0;
// No blend factor has this value, so the first blendFunc call after start or invalidate() reaches
// GL.
unsigned gBlendSrc = 0xFFFFFFFF, gBlendDst = 0xFFFFFFFF;

}  // namespace

GLProgram* GLProgram::createWithSources(const char* vertexSource, const char* fragmentSource) {
    auto* program = new GLProgram();
    program->mVertexSource = vertexSource;
    program->mFragmentSource = fragmentSource;
    if (!program->build()) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram::~GLProgram() {
    if (mProgram) {
        // GL may give a deleted name to a later program; a stale match would then skip its
        // glUseProgram.
        if (gCurrentProgram == mProgram) gCurrentProgram = 0;
        glDeleteProgram(mProgram);
    }
}

bool GLProgram::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, mVertexSource.c_str());
    GLuint fs = compile(GL_FRAGMENT_SHADER, mFragmentSource.c_str());
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute slots take effect at link time, so they are bound first. Renderer sets its vertex
    // pointers by these numbers for both default programs.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        logTagged("gl", "shader program does not link: %s", info);
        glDeleteProgram(program);
        return false;
    }
    mProgram = program;
    mMVPLocation = glGetUniformLocation(program, "u_MVPMatrix");
    mTextureLocation = glGetUniformLocation(program, "u_texture");
    // glUniform1i writes to the current program, so use() comes first. The position-colour program
    // has no u_texture: its location is -1 and the sampler step is skipped.
    use();
    if (mTextureLocation >= 0) glUniform1i(mTextureLocation, 0);
    return true;
}

bool GLProgram::reload() {
    // The old name belongs to the lost context, so it is dropped without glDeleteProgram. If the
    // build fails, mProgram stays 0.
    mProgram = 0;
    return build();
}

void GLProgram::use() {
    glstate::useProgram(mProgram);
}

void GLProgram::setMVPMatrix(const float* matrix) {
    if (mMVPLocation >= 0) glUniformMatrix4fv(mMVPLocation, 1, GL_FALSE, matrix);
}

void GLProgram::setUniformsForBuiltins(const AffineTransform& modelView) {
    float mvp[16];
    Director::getInstance()->getRenderer()->computeMVP(modelView, mvp);
    setMVPMatrix(mvp);
}

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache cache;
    return cache;
}

bool ShaderCache::loadDefaultShaders() {
    GLProgram* ptc = GLProgram::createWithSources(kVertexPTC, kFragmentPTC);
    GLProgram* pc = GLProgram::createWithSources(kVertexPC, kFragmentPC);
    // Neither program is registered unless both were built, so a failed attempt leaves the cache
    // as it was.
    if (!ptc || !pc) return false;
    addProgram(ptc, kPositionTextureColor);
    addProgram(pc, kPositionColor);
    return true;
}

void ShaderCache::reloadDefaultShaders() {
    // Rebuilt programs may get the same numbers as the lost ones; with the old cache, use() would
    // take them for current and skip them.
    glstate::invalidate();
    for (auto& entry : mPrograms) entry.second->reload();
}

GLProgram* ShaderCache::programForKey(const std::string& name) const {
    auto it = mPrograms.find(name);
    return it == mPrograms.end() ? nullptr : it->second.get();
}

void ShaderCache::addProgram(GLProgram* program, const std::string& name) {
    mPrograms[name] = program;
}

void ShaderCache::purge() {
    mPrograms.clear();
}

namespace glstate {

void useProgram(unsigned program) {
    if (program == gCurrentProgram) return;
    gCurrentProgram = program;
    glUseProgram(program);
}

void bindTexture2D(unsigned texture) {
    if (texture == gCurrentTexture) return;
    gCurrentTexture = texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void blendFunc(unsigned src, unsigned dst) {
    if (src == gBlendSrc && dst == gBlendDst) return;
    gBlendSrc = src;
    gBlendDst = dst;
    glEnable(GL_BLEND);
    glBlendFunc(src, dst);
}

void invalidate() {
    gCurrentProgram = 0;
    gCurrentTexture = 0;
    gBlendSrc = gBlendDst = 0xFFFFFFFF;
}

void forgetTexture(unsigned texture) {
    // GL itself unbinds a deleted texture, so 0 matches the real binding.
    if (gCurrentTexture == texture) gCurrentTexture = 0;
}

}  // namespace glstate

}  // namespace engine
