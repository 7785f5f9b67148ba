// The engine's shader program: built from vertex and fragment source text,
// with attribute names bound to indices before linking. Deleting the last
// reference deletes the GL program. Sources that want the engine's
// model-view-projection matrix declare "uniform mat4 u_MVPMatrix;", which
// setUniformsForBuiltins fills. Main thread only.
#pragma once

#include "engine/Object.h"
#include "gl/GL.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class GLProgram : public Object {
public:
    static constexpr const char* kAttributeNamePosition = "a_position";
    static constexpr const char* kAttributeNameColor = "a_color";
    static constexpr const char* kAttributeNameTexCoord = "a_texCoord";
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformSampler = "u_texture";

    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both stages; false (and logged) when either does not compile.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Before link.
    void addAttribute(const char* name, gl::GLuint index);
    // False (and logged) when linking fails.
    bool link();
    // Looks up the built-in uniforms and points the sampler "u_texture" at unit 0.
    void updateUniforms();
    void use();
    // Uploads projection × model-view to "u_MVPMatrix" when the program declares it.
    void setUniformsForBuiltins();

    // -1 for a name the program does not declare. Looked-up names are kept.
    gl::GLint getUniformLocationForName(const char* name);
    void setUniformLocationWith1i(gl::GLint location, gl::GLint value);

    gl::GLuint getProgram() const { return m_program; }
    bool isLinked() const { return m_linked; }

private:
    gl::GLuint compile(gl::GLenum type, const char* source);

    gl::GLuint m_program = 0;
    gl::GLuint m_vertexShader = 0;
    gl::GLuint m_fragmentShader = 0;
    bool m_linked = false;
    gl::GLint m_mvpLocation = -1;
    struct Location {
        std::string name;
        gl::GLint location;
    };
    std::vector<Location> m_locations;
};

}  // namespace engine
