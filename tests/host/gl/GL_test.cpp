// The GL stand-in: programs and shaders, the draws it records with their state and
// the vertices they read, refused draws, deleted textures and the pixels textures keep.
#include "gl/GL.h"
#include "gl/GLRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace hosttest = gl::hosttest;

namespace {

// The u_alpha line packs a precision qualifier, two names in one declaration and an array size
// together, so that finding uniforms in the source is tested on more than the simplest form.
const char kVertex[] =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "uniform lowp float u_alpha, u_scale[2];\n"
    "void main() { gl_Position = u_MVPMatrix * a_position; }\n";
const char kFragment[] =
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D u_clearTexture;\n"
    "void main() { gl_FragColor = vec4(1.0); }\n";

// Returns the program whether or not it linked, so the same helper serves the failing case and
// callers must query the link status. A null length array means the sources are zero-terminated.
gl::GLuint buildProgram(const char* vertex, const char* fragment) {
    gl::GLuint vs = gl::CreateShader(gl::kVertexShader);
    gl::GLuint fs = gl::CreateShader(gl::kFragmentShader);
    gl::ShaderSource(vs, 1, &vertex, nullptr);
    gl::ShaderSource(fs, 1, &fragment, nullptr);
    gl::CompileShader(vs);
    gl::CompileShader(fs);
    gl::GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    // Bindings only take effect at the next link, so both calls must come before LinkProgram. The
    // numbers leave a gap at 1, so locations handed out simply by counting would give a_texCoord 1
    // and not 2.
    gl::BindAttribLocation(program, 0, "a_position");
    gl::BindAttribLocation(program, 2, "a_texCoord");
    gl::LinkProgram(program);
    return program;
}

class GLStandIn : public ::testing::Test {
protected:
    // The context is global, so it is cleared before each test as well as after it; BeginFrame
    // then starts an empty list of draws.
    void SetUp() override {
        hosttest::ResetContext();
        hosttest::BeginFrame();
    }
    void TearDown() override { hosttest::ResetContext(); }
};

}  // namespace

TEST_F(GLStandIn, ProgramsLinkFromSourceWithBoundAttributesAndDeclaredUniforms) {
    gl::GLuint program = buildProgram(kVertex, kFragment);
    // Starts at the opposite of the expected value, so the check fails if GetProgramiv writes
    // nothing.
    gl::GLint linked = 0;
    gl::GetProgramiv(program, gl::kLinkStatus, &linked);
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(gl::GetAttribLocation(program, "a_texCoord"), 2);
    EXPECT_EQ(gl::GetAttribLocation(program, "a_color"), -1);
    // The array uniform is looked up as "u_scale", without its size.
    for (const char* name : {"u_MVPMatrix", "u_alpha", "u_scale", "u_texture", "u_clearTexture"})
        EXPECT_GE(gl::GetUniformLocation(program, name), 0) << name;
    EXPECT_EQ(gl::GetUniformLocation(program, "u_missing"), -1);
    hosttest::ProgramInfo info = hosttest::Program(program);
    EXPECT_TRUE(info.linked);
    EXPECT_EQ(info.fragmentSource, kFragment);
    ASSERT_EQ(info.attributes.size(), 2u);
    EXPECT_EQ(info.attributes[0].first, "a_position");

    gl::UseProgram(program);
    gl::Uniform1i(gl::GetUniformLocation(program, "u_clearTexture"), 1);
    gl::Uniform1i(-1, 7);  // ignored, as GL does
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kNoError));
    // Still 1 after the call with location -1, so that call changed neither this uniform nor the
    // error state.
    EXPECT_EQ(hosttest::UniformInt(program, "u_clearTexture"), 1);
}

TEST_F(GLStandIn, ShadersWithoutMainDoNotCompileAndTheProgramDoesNotLink) {
    // The vertex source only declares an attribute. One shader that does not compile is enough to
    // make the link fail, although the fragment shader is valid.
    gl::GLuint program = buildProgram("attribute vec4 a_position;", kFragment);
    gl::GLint linked = 1;
    gl::GetProgramiv(program, gl::kLinkStatus, &linked);
    EXPECT_EQ(linked, 0);
    // A program that failed to link cannot be made current, and the error is how a caller learns
    // of it.
    gl::UseProgram(program);
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kInvalidOperation));
}

TEST_F(GLStandIn, DrawRecordsTexturesCornersColoursAndState) {
    gl::GLuint program = buildProgram(kVertex, kFragment);
    gl::GLuint textures[2];
    gl::GenTextures(2, textures);
    // Unit 1 is filled first so that unit 0 is the active one afterwards; TexImage2D works on the
    // active unit's texture and must reach textures[0].
    gl::ActiveTexture(gl::kTexture0 + 1);
    gl::BindTexture(gl::kTexture2D, textures[1]);
    gl::ActiveTexture(gl::kTexture0);
    gl::BindTexture(gl::kTexture2D, textures[0]);
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, 64, 32, 0, gl::kRGBA, gl::kUnsignedByte, nullptr);
    EXPECT_EQ(hosttest::TextureSize(textures[0]), std::make_pair(64, 32));

    gl::UseProgram(program);
    // Translate by (100, 50): column-major, the offset sits in elements 12 and 13.
    float mvp[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 50, 0, 1};
    gl::UniformMatrix4fv(gl::GetUniformLocation(program, "u_MVPMatrix"), 1, 0, mvp);
    // Four corners of a 10 × 20 rectangle in strip order, three floats each, so vertex 3 is (10,
    // 20, 0).
    float positions[] = {0, 0, 0, 10, 0, 0, 0, 20, 0, 10, 20, 0};
    float colours[16];
    // Every fourth value is alpha, which gets 0.5 to tell it apart from the colour components at
    // 0.25.
    for (int i = 0; i < 16; ++i) colours[i] = (i % 4 == 3) ? 0.5f : 0.25f;
    unsigned char texCoords[] = {0, 255, 255, 255, 0, 0, 255, 0};
    gl::EnableVertexAttribArray(0);
    gl::EnableVertexAttribArray(1);
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(0, 3, gl::kFloat, 0, 0, positions);
    gl::VertexAttribPointer(1, 4, gl::kFloat, 0, 0, colours);
    // The fourth argument asks for normalising, so a byte of 255 is read as 1.0. That is why
    // corner 0 has v = 1 and corner 1 has u = 1.
    gl::VertexAttribPointer(2, 2, gl::kUnsignedByte, 1, 0, texCoords);
    gl::Enable(gl::kScissorTest);
    gl::Scissor(1, 2, 30, 40);
    gl::Enable(gl::kBlend);
    gl::BlendFunc(gl::kOne, gl::kOneMinusSrcAlpha);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
    // Changing the state between the two draws shows that each record keeps its own copy: the
    // first must still report the scissor and the second must not.
    gl::Disable(gl::kScissorTest);
    gl::DrawArrays(gl::kTriangleStrip, 1, 3);
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kNoError));

    const auto& draws = hosttest::DrawCalls();
    ASSERT_EQ(draws.size(), 2u);
    const hosttest::DrawCall& quad = draws[0];
    EXPECT_EQ(quad.mode, static_cast<gl::GLenum>(gl::kTriangleStrip));
    EXPECT_EQ(quad.program, program);
    EXPECT_EQ(quad.textures[0], textures[0]);
    EXPECT_EQ(quad.textures[1], textures[1]);
    // A bit mask with one bit per array: 0, 1 and 2 enabled gives 1 + 2 + 4 = 7.
    EXPECT_EQ(quad.enabledAttribs, 7u);
    EXPECT_TRUE(quad.scissor);
    EXPECT_EQ(quad.scissorBox[2], 30);
    EXPECT_EQ(quad.scissorBox[3], 40);
    EXPECT_TRUE(quad.blend);
    EXPECT_EQ(quad.blendDestination, static_cast<gl::GLenum>(gl::kOneMinusSrcAlpha));
    ASSERT_EQ(quad.vertexCount, 4u);
    // px is the position as it stands in the array, while x and y have been through the matrix: 10
    // + 100 = 110 and 20 + 50 = 70.
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 3).px, 10);
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 3).x, 110);
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 3).y, 70);
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 0).a, 0.5f);
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 0).r, 0.25f);
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 0).v, 1.0f);
    EXPECT_FLOAT_EQ(hosttest::Corner(quad, 1).u, 1.0f);
    EXPECT_FALSE(draws[1].scissor);
    EXPECT_FLOAT_EQ(hosttest::Corner(draws[1], 0).px, 10);  // starts at vertex 1

    // Starting a frame empties the list that draws and quad refer to, so neither may be used after
    // this call.
    hosttest::BeginFrame();
    EXPECT_TRUE(hosttest::DrawCalls().empty());
}

// The vertices of a draw are the arrays and matrix as they were at the draw,
// whatever the caller does with them afterwards and whenever they are read.
TEST_F(GLStandIn, RecordedVerticesAreWhatEachDrawReadFromItsArrays) {
    struct Array {
        bool enabled;
        int size;
        gl::GLenum type;
        bool normalized;
        int padding;  // bytes after each element: a stride other than tightly packed
    };
    struct Case {
        const char* label;
        Array arrays[4];  // position, colour, texture and mask coordinates
    };
    // The cases vary one array property at a time or in pairs: stride, byte or float storage,
    // normalising, element size and whether the array is enabled. Each has at least a position
    // array, since every draw needs one here.
    const Case cases[] = {
        {"tightly packed floats",
         {{true, 3, gl::kFloat, false, 0},
          {true, 4, gl::kFloat, false, 0},
          {true, 2, gl::kFloat, false, 0},
          {true, 2, gl::kFloat, false, 0}}},
        {"strided, colours as normalised bytes",
         {{true, 3, gl::kFloat, false, 8},
          {true, 4, gl::kUnsignedByte, true, 4},
          {true, 2, gl::kFloat, false, 4},
          {false, 2, gl::kFloat, false, 0}}},
        {"positions with w, colours as plain bytes",
         {{true, 4, gl::kFloat, false, 0},
          {true, 4, gl::kUnsignedByte, false, 0},
          {false, 2, gl::kFloat, false, 0},
          {false, 2, gl::kFloat, false, 0}}},
        {"flat positions, byte texture coordinates",
         {{true, 2, gl::kFloat, false, 0},
          {false, 4, gl::kFloat, false, 0},
          {true, 2, gl::kUnsignedByte, true, 2},
          {true, 3, gl::kFloat, false, 0}}},
    };
    // Generation 0 scales and moves; generation 1 turns by 90 degrees and lets z add to x and y.
    // Generation 2 is loaded but never drawn with, so any trace of its threes in a record means
    // the matrix was read too late.
    const float matrices[3][16] = {
        {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 100, 50, 0, 1},
        {0, 1, 0, 0, -1, 0, 0, 0, 0.5f, 0.25f, 1, 0, 5, 6, 0, 1},
        {3, 3, 0, 0, 3, 3, 0, 0, 3, 3, 3, 0, 3, 3, 3, 1},
    };
    // With five vertices, a first of 1 and a count of 3, one unused vertex lies at each end. An
    // offset wrong by one would then bring in vertex 0 or 4 and show up in the values.
    constexpr int kVertices = 5;
    constexpr int kFirst = 1;
    constexpr int kCount = 3;
    // Component i of vertex k in generation g of the caller's arrays.
    auto value = [](int g, int k, int i) { return g * 60 + k * 8 + i + 1; };
    for (const Case& c : cases) {
        // Enabled arrays, recorded draws and errors would otherwise carry over from the previous
        // case.
        hosttest::ResetContext();
        hosttest::BeginFrame();
        gl::GLuint program = buildProgram(kVertex, kFragment);
        gl::UseProgram(program);
        const gl::GLint mvp = gl::GetUniformLocation(program, "u_MVPMatrix");
        // The storage lives outside fill because GL keeps only the pointers until a draw.
        // Refilling with the same size reuses the same memory, so a later generation really
        // overwrites what an earlier draw read.
        std::vector<unsigned char> bytes[4];
        auto fill = [&](int g) {
            for (int a = 0; a < 4; ++a) {
                const Array& array = c.arrays[a];
                const size_t element = array.type == gl::kFloat ? sizeof(float) : 1;
                // Strided example: three position floats and 8 bytes of padding make 3 × 4 + 8 =
                // 20 bytes, and four colour bytes with 4 of padding make 8.
                const size_t stride = array.size * element + array.padding;
                // The filler shows up in the padding. At 238 it is above every value written
                // below, so a byte taken from the wrong place cannot match by chance.
                bytes[a].assign(stride * kVertices, 0xEE);
                // The values run from 1 (all indices 0) to 156 (generation 2, vertex 4, component
                // 3). They therefore fit in a byte, differ from each other, and are never 0, which
                // is what a disabled array must yield.
                for (int k = 0; k < kVertices; ++k)
                    for (int i = 0; i < array.size; ++i) {
                        unsigned char* at = bytes[a].data() + k * stride + i * element;
                        if (array.type == gl::kFloat) {
                            const float f = static_cast<float>(value(g, k, i));
                            // Copied bytewise because the buffer is an array of bytes, not of
                            // float objects.
                            std::memcpy(at, &f, sizeof f);
                        } else {
                            *at = static_cast<unsigned char>(value(g, k, i));
                        }
                    }
                if (array.enabled)
                    gl::EnableVertexAttribArray(a);
                else
                    gl::DisableVertexAttribArray(a);
                // A stride of 0 tells GL that the elements are tightly packed, so the unpadded
                // arrays test that rule and the padded ones test an explicit stride.
                gl::VertexAttribPointer(a, array.size, array.type, array.normalized,
                                        array.padding ? static_cast<gl::GLsizei>(stride) : 0,
                                        bytes[a].data());
            }
            gl::UniformMatrix4fv(mvp, 1, 0, matrices[g]);
        };
        // What the draw of generation g recorded for vertex k of its own.
        auto check = [&](const hosttest::DrawCall& call, int g) {
            // Inside a lambda a failed ASSERT returns from the lambda only, so the test itself
            // carries on with its next step.
            ASSERT_EQ(call.vertexCount, static_cast<size_t>(kCount)) << c.label;
            const hosttest::RecordedVertex* vertices = hosttest::Vertices(call);
            for (int k = 0; k < kCount; ++k) {
                const hosttest::RecordedVertex& v = vertices[k];
                // Comparing addresses shows that Corner and Vertices give access to the same
                // record and not to two copies.
                EXPECT_EQ(&hosttest::Corner(call, k), &v) << c.label;
                // One row per array, in the order of the case table, with null ending a short row.
                // Components without a field, such as a position's w or a third mask coordinate,
                // are not compared.
                const float* fields[4][4] = {{&v.px, &v.py, &v.pz, nullptr},
                                             {&v.r, &v.g, &v.b, &v.a},
                                             {&v.u, &v.v, nullptr, nullptr},
                                             {&v.mu, &v.mv, nullptr, nullptr}};
                for (int a = 0; a < 4; ++a)
                    for (int i = 0; i < 4 && fields[a][i]; ++i) {
                        const Array& array = c.arrays[a];
                        // Components that the array does not supply are expected as 0: pz for flat
                        // positions, or all four colour fields, alpha included, when the colour
                        // array is off.
                        float expected = 0;
                        if (array.enabled && i < array.size) {
                            expected =
                                static_cast<float>(array.type == gl::kFloat
                                                       ? value(g, kFirst + k, i)
                                                       : static_cast<unsigned char>(value(g, kFirst + k, i)));
                            // Only the normalised byte arrays are divided: the first drawn vertex
                            // of generation 0 has red 9, read as 9/255. Plain bytes stay 9.
                            if (array.normalized && array.type == gl::kUnsignedByte) expected /= 255.0f;
                        }
                        EXPECT_FLOAT_EQ(*fields[a][i], expected)
                            << c.label << ", generation " << g << ", vertex " << k << ", array " << a;
                    }
                // The expected place is computed from the recorded position with w taken as 1, so
                // the offsets in 12 and 13 are added unscaled even in the case whose positions
                // carry a w of their own.
                const float* m = matrices[g];
                EXPECT_FLOAT_EQ(v.x, m[0] * v.px + m[4] * v.py + m[8] * v.pz + m[12]) << c.label;
                EXPECT_FLOAT_EQ(v.y, m[1] * v.px + m[5] * v.py + m[9] * v.pz + m[13]) << c.label;
            }
        };
        fill(0);
        gl::DrawArrays(gl::kTriangles, kFirst, kCount);
        // Read between draws, then again after the later ones.
        check(hosttest::DrawCalls()[0], 0);
        // Overwrites the arrays and the matrix of the first draw after its vertices have already
        // been read once.
        fill(1);
        gl::DrawArrays(gl::kTriangles, kFirst, kCount);
        // No draw follows, so this only destroys the data of generation 1 before that draw is read
        // for the first time.
        fill(2);
        ASSERT_EQ(hosttest::DrawCalls().size(), 2u) << c.label;
        // firstVertex counts recorded vertices, not the caller's: the first draw stored 3, so the
        // second begins at 3 although both were drawn from array index 1.
        EXPECT_EQ(hosttest::DrawCalls()[1].firstVertex, static_cast<size_t>(kCount)) << c.label;
        check(hosttest::DrawCalls()[1], 1);
        // The first draw is read again last, to show that neither later draws nor reading them
        // disturbs it.
        check(hosttest::DrawCalls()[0], 0);
        EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kNoError)) << c.label;
    }
}

TEST_F(GLStandIn, RefusedDrawsAreNotRecorded) {
    float positions[8] = {};
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, gl::kFloat, 0, 0, positions);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);  // no program in use
    // Reading the error also clears it, as in GL, so each check below sees only the error of the
    // draw before it.
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kInvalidOperation));
    gl::GLuint program = buildProgram(kVertex, kFragment);
    gl::UseProgram(program);
    gl::EnableVertexAttribArray(3);  // enabled without a pointer
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kInvalidOperation));
    // Must be undone before the next draw, or that draw would have two reasons to be refused.
    gl::DisableVertexAttribArray(3);
    gl::DrawArrays(12345, 0, 4);
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kInvalidEnum));
    EXPECT_TRUE(hosttest::DrawCalls().empty());
    // The same call as the first one now succeeds, so the refusals came from the state at the time
    // and left nothing behind that blocks drawing.
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
    EXPECT_EQ(hosttest::DrawCalls().size(), 1u);
}

TEST_F(GLStandIn, DeletedTexturesAreUnboundAndGone) {
    gl::GLuint name;
    gl::GenTextures(1, &name);
    gl::BindTexture(gl::kTexture2D, name);
    EXPECT_EQ(hosttest::LiveTextureCount(), 1u);
    // The texture is still bound at this point, so deletion also has to set the unit back to 0.
    gl::DeleteTextures(1, &name);
    EXPECT_EQ(hosttest::LiveTextureCount(), 0u);
    EXPECT_EQ(hosttest::BoundTexture(0), 0u);
    gl::BindTexture(gl::kTexture2D, name);
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kInvalidOperation));
    gl::ActiveTexture(gl::kTexture0 + 2);  // only two units
    EXPECT_EQ(gl::GetError(), static_cast<gl::GLenum>(gl::kInvalidEnum));
}

TEST_F(GLStandIn, TexturesKeepTheirLastRGBAPixelsUntilDeleted) {
    gl::GLuint name;
    gl::GenTextures(1, &name);
    gl::BindTexture(gl::kTexture2D, name);
    const unsigned char first[2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, 2, 1, 0, gl::kRGBA, gl::kUnsignedByte, first);
    const unsigned char* kept = hosttest::TexturePixels(name);
    ASSERT_NE(kept, nullptr);
    // The content is compared and not the pointer, since the texture has to keep the pixels
    // itself.
    EXPECT_EQ(std::vector<unsigned char>(kept, kept + 8), std::vector<unsigned char>(first, first + 8));

    // A new upload replaces the pixels; one without pixels, or not 8-bit RGBA, leaves none.
    const unsigned char second[1 * 2 * 4] = {9, 9, 9, 9, 10, 10, 10, 10};
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, 1, 2, 0, gl::kRGBA, gl::kUnsignedByte, second);
    // The pointer is fetched again after each upload, because the earlier one belongs to pixels
    // that have been replaced. Byte 4 is the red of the second pixel, here the second row.
    kept = hosttest::TexturePixels(name);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept[4], 10);
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGB, 1, 2, 0, gl::kRGB, gl::kUnsignedByte, second);
    EXPECT_EQ(hosttest::TexturePixels(name), nullptr);
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, 4, 4, 0, gl::kRGBA, gl::kUnsignedByte, nullptr);
    EXPECT_EQ(hosttest::TexturePixels(name), nullptr);
    // The size is still updated by an upload that brings no pixels.
    EXPECT_EQ(hosttest::TextureSize(name), std::make_pair(4, 4));

    // Pixels are put back first. After the empty upload above, a null result would say nothing
    // about what deletion does.
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, 2, 1, 0, gl::kRGBA, gl::kUnsignedByte, first);
    gl::DeleteTextures(1, &name);
    EXPECT_EQ(hosttest::TexturePixels(name), nullptr);
}
