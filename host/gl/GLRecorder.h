// Test and desktop-host hook of the GL stand-in: the draw calls of the current
// frame (which textures, which corners, which colours, in which order, under
// which scissor box), the programs and textures that exist, and the state.
// Never used from the library's own code.
#pragma once

#include "gl/GL.h"

#include <string>
#include <utility>
#include <vector>

namespace gl {
namespace hosttest {

// One vertex as the draw read it from the enabled arrays (attribute 0
// position, 1 colour, 2 texture coordinates, 3 mask coordinates). Arrays that
// were not enabled leave their fields at 0.
struct RecordedVertex {
    // Attribute 0 as passed (a missing z reads 0).
    float px = 0, py = 0, pz = 0;
    // The position times the program's "u_MVPMatrix" when it declares one and
    // it was set, else the position as passed. The engine's projection is the
    // identity, so these are window pixels.
    float x = 0, y = 0;
    float r = 0, g = 0, b = 0, a = 0;
    float u = 0, v = 0;
    float mu = 0, mv = 0;
};

struct DrawCall {
    GLenum mode = 0;
    GLuint program = 0;
    // The texture bound on each unit at the draw.
    GLuint textures[kMaxTextureUnits] = {0, 0};
    GLenum activeUnit = kTexture0;
    // Bit i set when attribute array i was enabled.
    unsigned enabledAttribs = 0;
    bool blend = false;
    GLenum blendSource = kOne;
    GLenum blendDestination = kZero;
    bool scissor = false;
    GLint scissorBox[4] = {0, 0, 0, 0};
    float lineWidth = 1;
    // Where the vertices are in the frame's vertex store (see Vertices).
    size_t firstVertex = 0;
    size_t vertexCount = 0;
};

// Starts a new frame: forgets the draws recorded so far. The engine's director
// calls it at the start of every frame.
void BeginFrame();
// The draws since the last BeginFrame, in order. At most kMaxRecordedDraws are
// kept per frame; DroppedDrawCalls counts the rest.
constexpr size_t kMaxRecordedDraws = 200000;
const std::vector<DrawCall>& DrawCalls();
size_t DroppedDrawCalls();
// The vertices of one recorded draw (vertexCount of them).
const RecordedVertex* Vertices(const DrawCall& call);
// Vertex i of a recorded draw, in draw order (the corners of a quad are 0 to 3).
const RecordedVertex& Corner(const DrawCall& call, size_t i);

// Current state.
bool IsCapabilityEnabled(GLenum capability);
std::vector<GLint> ScissorBox();
std::pair<GLenum, GLenum> BlendFunction();
GLenum ActiveTextureUnit();
GLuint BoundTexture(int unit);
GLuint CurrentProgram();
bool IsAttribArrayEnabled(GLuint index);

// Textures that exist (generated and not deleted), and the size given to one.
size_t LiveTextureCount();
bool TextureExists(GLuint name);
std::pair<GLsizei, GLsizei> TextureSize(GLuint name);
// The RGBA pixels last uploaded to a texture (TextureSize wide and high, rows
// in upload order, so row 0 is at t = 0); null when the texture does not
// exist or was given no 8-bit RGBA pixels.
const unsigned char* TexturePixels(GLuint name);

struct ProgramInfo {
    bool exists = false;
    bool linked = false;
    std::string vertexSource;
    std::string fragmentSource;
    // Attribute name and bound index, in binding order.
    std::vector<std::pair<std::string, GLuint>> attributes;
};
ProgramInfo Program(GLuint program);
size_t LiveProgramCount();
// The integer value last set on a program's uniform (0 when never set or unknown).
GLint UniformInt(GLuint program, const std::string& name);
// The floats last set on a program's uniform (empty when never set or unknown).
std::vector<float> UniformFloats(GLuint program, const std::string& name);

// Every object, all state and the recorded draws are dropped; names count
// from 1 again. Engine objects that still hold old names must not be used
// afterwards.
void ResetContext();

}  // namespace hosttest
}  // namespace gl
