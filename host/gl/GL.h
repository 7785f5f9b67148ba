// Stand-in for the OpenGL ES 2.0 calls the game makes: textures on two
// units, client-side vertex attribute arrays, triangle strips and other
// primitives, blending, scissor, and shader programs built from source with
// bound attribute indices. Nothing is rasterised: every draw is recorded for
// tests (gl/GLRecorder.h). Main thread only, like a GL context.
#pragma once

#include <cstdint>

namespace gl {

using GLuint = uint32_t;
using GLint = int32_t;
using GLenum = uint32_t;
using GLsizei = int32_t;
using GLfloat = float;
using GLboolean = uint8_t;

// Our own constant values; only their names mean anything.
enum : GLenum {
    kNoError = 0,
    kInvalidEnum,
    kInvalidValue,
    kInvalidOperation,

    kTexture2D = 0x100,

    kPoints = 0x200,
    kLines,
    kLineLoop,
    kLineStrip,
    kTriangles,
    kTriangleStrip,
    kTriangleFan,

    kBlend = 0x300,
    kScissorTest,
    kDepthTest,

    kFloat = 0x400,
    kUnsignedByte,

    kVertexShader = 0x500,
    kFragmentShader,
    kCompileStatus,
    kLinkStatus,

    kZero = 0x600,
    kOne,
    kSrcColor,
    kOneMinusSrcColor,
    kSrcAlpha,
    kOneMinusSrcAlpha,
    kDstAlpha,
    kOneMinusDstAlpha,
    kDstColor,
    kOneMinusDstColor,

    kRGBA = 0x700,
    kRGB,

    kColorBufferBit = 0x800,

    // Units are kTexture0 + i, i from 0 to kMaxTextureUnits - 1.
    kTexture0 = 0x1000,
};

constexpr int kMaxTextureUnits = 2;
constexpr int kMaxVertexAttribs = 8;

GLenum GetError();

// Textures.
void GenTextures(GLsizei count, GLuint* names);
void DeleteTextures(GLsizei count, const GLuint* names);
void ActiveTexture(GLenum unit);
void BindTexture(GLenum target, GLuint name);
// The size is kept, and 8-bit RGBA pixels for the desktop host's snapshots.
void TexImage2D(GLenum target, GLint level, GLenum internalFormat, GLsizei width, GLsizei height,
                GLint border, GLenum format, GLenum type, const void* pixels);

// Vertex attribute arrays: client memory, read when a draw is made.
void EnableVertexAttribArray(GLuint index);
void DisableVertexAttribArray(GLuint index);
// `type` kFloat, or kUnsignedByte (read as 0..1 when normalised). A stride of
// 0 means tightly packed.
void VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                         const void* pointer);
void DrawArrays(GLenum mode, GLint first, GLsizei count);
void LineWidth(GLfloat width);

// Capabilities, blending, scissor, viewport, clearing.
void Enable(GLenum capability);
void Disable(GLenum capability);
GLboolean IsEnabled(GLenum capability);
void BlendFunc(GLenum source, GLenum destination);
void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void Clear(GLenum mask);

// Shaders and programs. A shader compiles when its source has a main
// function; a program links when a compiled vertex and fragment shader are
// attached. Uniforms are the names declared "uniform <type> <name>" in the
// attached sources.
GLuint CreateShader(GLenum type);
void ShaderSource(GLuint shader, GLsizei count, const char* const* sources, const GLint* lengths);
void CompileShader(GLuint shader);
void GetShaderiv(GLuint shader, GLenum what, GLint* value);
void DeleteShader(GLuint shader);
GLuint CreateProgram();
void AttachShader(GLuint program, GLuint shader);
void BindAttribLocation(GLuint program, GLuint index, const char* name);
void LinkProgram(GLuint program);
void GetProgramiv(GLuint program, GLenum what, GLint* value);
void UseProgram(GLuint program);
void DeleteProgram(GLuint program);
// -1 for a name the program does not declare.
GLint GetUniformLocation(GLuint program, const char* name);
// The bound index, or -1.
GLint GetAttribLocation(GLuint program, const char* name);
// Setting location -1 is ignored, as GL does.
void Uniform1i(GLint location, GLint value);
void Uniform1f(GLint location, GLfloat value);
void Uniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
// Column-major; only transpose false is accepted.
void UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);

}  // namespace gl
