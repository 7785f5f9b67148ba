/*
 * Builds a GL program from two shader sources and remembers its uniform locations. The order is
 * initWithVertexShaderByteArray, addAttribute, link, updateUniforms; when drawing, use comes
 * before setUniformsForBuiltins, because GL writes uniforms to the program in use. m_linked gates
 * use and the uniform lookups, so they do nothing after a failed link. Selecting and deleting the
 * program go through the state cache, which keeps its record of the current program in step.
 */
#include "engine/GLProgram.h"

#include "engine/GLStateCache.h"
#include "engine/Log.h"
#include "engine/MatrixStack.h"

#include <cstring>

namespace engine {

GLProgram::~GLProgram() {
    if (m_vertexShader) gl::DeleteShader(m_vertexShader);
    if (m_fragmentShader) gl::DeleteShader(m_fragmentShader);
    if (m_program) deleteProgram(m_program);
}

gl::GLuint GLProgram::compile(gl::GLenum type, const char* source) {
    if (!source) return 0;
    gl::GLuint shader = gl::CreateShader(type);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    gl::GLint ok = 0;
    gl::GetShaderiv(shader, gl::kCompileStatus, &ok);
    if (!ok) {
        log("[GLProgram] %s shader does not compile", type == gl::kVertexShader ? "vertex" : "fragment");
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (m_program) return false;  // one build per object
    m_program = gl::CreateProgram();
    m_vertexShader = compile(gl::kVertexShader, vertexSource);
    m_fragmentShader = compile(gl::kFragmentShader, fragmentSource);
    // A failed compile leaves m_program set, so a second call is refused; the destructor frees
    // whatever was made.
    if (!m_vertexShader || !m_fragmentShader) return false;
    gl::AttachShader(m_program, m_vertexShader);
    gl::AttachShader(m_program, m_fragmentShader);
    return true;
}

void GLProgram::addAttribute(const char* name, gl::GLuint index) {
    // GL applies the binding at the next link; a program already linked keeps its locations.
    if (m_program) gl::BindAttribLocation(m_program, index, name);
}

bool GLProgram::link() {
    if (!m_program) return false;
    gl::LinkProgram(m_program);
    gl::GLint ok = 0;
    gl::GetProgramiv(m_program, gl::kLinkStatus, &ok);
    m_linked = ok != 0;
    if (!m_linked) log("[GLProgram] program %u does not link", m_program);
    // Linking may assign new locations, so those kept from an earlier link are dropped.
    m_locations.clear();
    return m_linked;
}

void GLProgram::updateUniforms() {
    if (!m_linked) return;
    m_mvpLocation = getUniformLocationForName(kUniformMVPMatrix);
    gl::GLint sampler = getUniformLocationForName(kUniformSampler);
    if (sampler >= 0) {
        use();
        setUniformLocationWith1i(sampler, 0);
    }
}

void GLProgram::use() {
    if (m_linked) useProgram(m_program);
}

void GLProgram::setUniformsForBuiltins() {
    // The location stays -1 until updateUniforms has found the matrix in the linked program.
    if (!m_linked || m_mvpLocation < 0) return;
    Mat4 mvp;
    getMVPMatrix(&mvp);
    gl::UniformMatrix4fv(m_mvpLocation, 1, 0, mvp.m);
}

gl::GLint GLProgram::getUniformLocationForName(const char* name) {
    if (!m_linked || !name) return -1;
    for (const Location& entry : m_locations)
        if (std::strcmp(entry.name.c_str(), name) == 0) return entry.location;
    gl::GLint location = gl::GetUniformLocation(m_program, name);
    // A -1 is kept too, so GL is asked about an undeclared name once per link.
    m_locations.push_back(Location{name, location});
    return location;
}

void GLProgram::setUniformLocationWith1i(gl::GLint location, gl::GLint value) {
    if (location >= 0) gl::Uniform1i(location, value);
}

}  // namespace engine
