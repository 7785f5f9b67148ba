/*
 * Builds two shader programs and keeps them in a short list that is searched by key. The
 * constructor calls reloadDefaultShaders, so the first getInstance() does the building. A later
 * reload goes through addProgram again, which swaps the new programs into the existing entries.
 */
#include "engine/ShaderCache.h"

#include "engine/GLStateCache.h"

namespace engine {

namespace {

// The attribute names have to match those that reloadDefaultShaders binds, and the varyings those
// declared in the fragment source.
const char kPositionTextureColorVertex[] =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// Multiplies per channel: a vertex colour of (1, 1, 1, 0.5) over an opaque red texel (1, 0, 0, 1)
// gives (1, 0, 0, 0.5).
const char kPositionTextureColorFragment[] =
    "precision lowp float;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
    "}\n";

// gl_PointSize matters only when points are drawn; lines and triangles ignore u_pointSize.
const char kPositionColorVertex[] =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "uniform float u_pointSize;\n"
    "varying vec4 v_fragmentColor;\n"
    "void main() {\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    gl_PointSize = u_pointSize;\n"
    "    v_fragmentColor = a_color;\n"
    "}\n";

const char kPositionColorFragment[] =
    "precision lowp float;\n"
    "varying vec4 v_fragmentColor;\n"
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor;\n"
    "}\n";

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache* cache = new ShaderCache();  // lives for the process
    return cache;
}

ShaderCache::ShaderCache() {
    reloadDefaultShaders();
}

const char* ShaderCache::positionTextureColorVertexSource() {
    return kPositionTextureColorVertex;
}
const char* ShaderCache::positionTextureColorFragmentSource() {
    return kPositionTextureColorFragment;
}

GLProgram* ShaderCache::programForKey(const std::string& key) const {
    for (const Entry& e : m_programs)
        if (e.key == key) return e.program;
    return nullptr;
}

// A replaced program loses the cache's reference, so a pointer from programForKey is good only
// until then unless its holder retained it. A null program is stored as such and then looks like
// an unknown key to programForKey.
void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    for (Entry& e : m_programs)
        if (e.key == key) {
            assignRetained(e.program, program);
            return;
        }
    if (program) program->retain();
    m_programs.push_back(Entry{key, program});
}

void ShaderCache::reloadDefaultShaders() {
    auto* program = new GLProgram();
    program->initWithVertexShaderByteArray(kPositionTextureColorVertex, kPositionTextureColorFragment);
    // GL applies attribute locations at link time and assigns uniform locations there, so
    // attributes are added before link() and uniforms are read after it.
    program->addAttribute(GLProgram::kAttributeNamePosition, kVertexAttrib_Position);
    program->addAttribute(GLProgram::kAttributeNameColor, kVertexAttrib_Color);
    program->addAttribute(GLProgram::kAttributeNameTexCoord, kVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();
    addProgram(program, kShaderPositionTextureColor);
    // Gives up the reference from new; the one taken by addProgram keeps the program alive.
    program->release();

    program = new GLProgram();
    program->initWithVertexShaderByteArray(kPositionColorVertex, kPositionColorFragment);
    program->addAttribute(GLProgram::kAttributeNamePosition, kVertexAttrib_Position);
    program->addAttribute(GLProgram::kAttributeNameColor, kVertexAttrib_Color);
    program->link();
    program->updateUniforms();
    addProgram(program, kShaderPositionColor);
    program->release();
}

}  // namespace engine
