// The engine's cached GL state: texture bindings per unit, the enabled vertex
// attribute arrays of its own three attributes, the program in use and the
// blend function. Calls that would not change the state are skipped. Before
// its first drawing the engine switches alpha blending on with source one and
// destination one minus source alpha. Main thread only.
#pragma once

#include "gl/GL.h"

namespace engine {

// The engine's attribute indices and names.
enum : gl::GLuint { kVertexAttrib_Position = 0, kVertexAttrib_Color = 1, kVertexAttrib_TexCoords = 2 };
enum VertexAttribFlags : unsigned {
    kVertexAttribFlag_None = 0,
    kVertexAttribFlag_Position = 1 << 0,
    kVertexAttribFlag_Color = 1 << 1,
    kVertexAttribFlag_TexCoords = 1 << 2,
    kVertexAttribFlag_PosColorTex = 7,
};

// Binds on unit 0 and leaves unit 0 active.
void bindTexture2D(gl::GLuint name);
// Binds on the unit and leaves that unit active.
void bindTexture2DN(gl::GLuint unit, gl::GLuint name);
// Deletes the texture and forgets it in the bindings.
void deleteTexture(gl::GLuint name);
// Enables exactly the flagged arrays among the engine's three attributes.
void enableVertexAttribs(unsigned flags);
void useProgram(gl::GLuint program);
void deleteProgram(gl::GLuint program);
// Source one and destination zero switch blending off; anything else on.
void blendFunc(gl::GLenum source, gl::GLenum destination);
// Forgets the cached state and applies the engine's defaults again (after the
// GL context was reset).
void invalidateStateCache();

}  // namespace engine
