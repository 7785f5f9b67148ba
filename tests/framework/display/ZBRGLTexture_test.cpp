// The textured quad: corners by flips and skew, texture coordinates of covered and
// rotated frames, what each draw records (texture, colour, program, matrix), refused
// draws and masked quads.
#include "framework/display/ZBRGLTexture.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "framework/core/ZBRVector2.h"
#include "framework/display/ZBRRectangle.h"
#include "gl/GLRecorder.h"

#include <gtest/gtest.h>

using zobrin::ZBRGLTexture;
using zobrin::ZBRRectangle;
using zobrin::ZBRSkewParams;
using zobrin::ZBRVector2;
namespace hosttest = gl::hosttest;

namespace {

// One expected vertex position, listed in the order the quad records its vertices: (x0, y0), (x1,
// y0), (x0, y1), (x1, y1) when nothing is flipped or skewed.
struct Corner {
    float x, y;
};

// Gives each test a fresh texture with a program, a source rectangle and a position, and reads the
// results back from the GL recorder. The tests wrap the texture in short-lived ZBRGLTexture
// objects, so whatever must last between draws lives in the texture itself.
class QuadDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Recorded corners include the engine matrix, so a transform left over from another test
        // would shift every expected position.
        engine::resetMatrixStacks();
        // 128 × 64 pixels of which the image covers 100 × 48.
        texture = new engine::Texture2D();
        ASSERT_TRUE(texture->initWithData(nullptr, 128, 64, engine::Size{100, 48}));
        // The program stays with the texture after this temporary wrapper is gone. Without it the
        // draws in the tests would be refused.
        ZBRGLTexture(texture).SetShaderProgram();
        source.CreateFrom(10, 20, 30, 40);
        position.x = 5;
        position.y = 6;
        hosttest::BeginFrame();
    }
    void TearDown() override {
        texture->release();
        engine::resetMatrixStacks();
    }

    // Starts a new recorder frame, so the one call found is the one made here. The result refers
    // to the recorder's own entry: finish with it before calling draw() again.
    const hosttest::DrawCall& draw(bool flipX, bool flipY, bool skew, ZBRSkewParams k, bool rotated,
                                   float scaleX = 2, float scaleY = 1) {
        hosttest::BeginFrame();
        ZBRGLTexture(texture).drawStretchedTextureAtPosition(&source, &position, scaleX, scaleY, flipX, flipY,
                                                             0.5f, skew, k, rotated, colour);
        EXPECT_EQ(hosttest::DrawCalls().size(), 1u);
        return hosttest::DrawCalls().back();
    }

    // Taking the array by reference fixes its length at four at compile time. The return type has
    // to be void because ASSERT_EQ returns from the function without a value.
    static void expectCorners(const hosttest::DrawCall& call, const Corner (&expected)[4],
                              const char* label) {
        // Stops before the loop reads corners that were not recorded.
        ASSERT_EQ(call.vertexCount, 4u) << label;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(hosttest::Corner(call, i).x, expected[i].x) << label << " corner " << i;
            EXPECT_FLOAT_EQ(hosttest::Corner(call, i).y, expected[i].y) << label << " corner " << i;
        }
    }

    // Created in SetUp and released in TearDown; the tests only borrow it.
    engine::Texture2D* texture = nullptr;
    ZBRRectangle source;
    ZBRVector2 position;
    // Red, green and blue differ, so swapped channels would fail the colour check.
    engine::Color4F colour{0.25f, 0.5f, 0.75f, 0.5f};
};

}  // namespace

TEST_F(QuadDrawing, CornersFollowFlipsAndSkew) {
    // x0 5, x1 5 + 30 × 2 = 65, y0 6, y1 6 + 40 = 46.
    ZBRSkewParams none;
    // The first 0.5 pulls the two corners at x0 together by 20 each: 6 + 20 and 46 − 20 both give
    // y 26. The last 0.5 pulls the corners at y1 inwards by 7.5: 5 + 7.5 = 12.5 and 65 − 7.5 =
    // 57.5. The factors of 1 move nothing, which is why default parameters give the plain quad
    // even with skew on.
    ZBRSkewParams skew{0.5f, 1, 1, 0.5f};
    struct Case {
        const char* label;
        bool flipX, flipY, skewOn;
        ZBRSkewParams k;
        Corner corners[4];
    } cases[] = {
        {"plain", false, false, false, none, {{5, 6}, {65, 6}, {5, 46}, {65, 46}}},
        {"flip x", true, false, false, none, {{65, 6}, {5, 6}, {65, 46}, {5, 46}}},
        {"flip y", false, true, false, none, {{5, 46}, {65, 46}, {5, 6}, {65, 6}}},
        {"flip both", true, true, false, none, {{65, 46}, {5, 46}, {65, 6}, {5, 6}}},
        // iL = 0.5 × 40 × 2 / 2 = 20, iT = 0.5 × 30 × 1 / 2 = 7.5.
        {"skew", false, false, true, skew, {{5, 26}, {65, 6}, {12.5f, 26}, {57.5f, 46}}},
        {"skew kept whole", false, false, true, none, {{5, 6}, {65, 6}, {5, 46}, {65, 46}}},
        {"flip wins over skew", true, false, true, skew, {{65, 6}, {5, 6}, {65, 46}, {5, 46}}},
    };
    for (const Case& c : cases)
        expectCorners(draw(c.flipX, c.flipY, c.skewOn, c.k, false), c.corners, c.label);
}

TEST_F(QuadDrawing, TextureCoordinatesScaleByTheCoveredPartAndTurnForRotatedFrames) {
    // Factors from source pixels to texture coordinates: the covered share of each side, divided
    // by the full side. For example, u 10 becomes 10 × 0.78125 / 128, about 0.061, and v 60
    // becomes 60 × 0.75 / 64, about 0.703.
    const float su = (100.0f / 128) / 128, tv = (48.0f / 64) / 64;
    // Coordinates in source pixels, before scaling. Upright, u runs from 10 to 10 + 30 and v
    // starts at the far edge, 20 + 40 = 60. Rotated, width and height change places: u spans 10 to
    // 10 + 40 and v spans 20 to 20 + 30.
    struct Case {
        bool rotated;
        float uv[4][2];
    } cases[] = {{false, {{10, 60}, {40, 60}, {10, 20}, {40, 20}}},
                 {true, {{10, 20}, {10, 50}, {50, 20}, {50, 50}}}};
    for (const Case& c : cases) {
        const hosttest::DrawCall& call = draw(false, false, false, ZBRSkewParams(), c.rotated);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(hosttest::Corner(call, i).u, c.uv[i][0] * su) << c.rotated << i;
            EXPECT_FLOAT_EQ(hosttest::Corner(call, i).v, c.uv[i][1] * tv) << c.rotated << i;
        }
    }
}

TEST_F(QuadDrawing, TheQuadCarriesTextureColourProgramAndTheEngineMatrix) {
    engine::pushMatrix();
    engine::translate(100, 200, 0);
    // The rotation is added after the translation, so it acts on the vertices first: (35, 6) turns
    // to (−6, 35), then moves by (100, 200).
    engine::rotate(90, 0, 0, 1);
    // The matrix is read while drawing, so the draw has to come before popMatrix.
    const hosttest::DrawCall& call = draw(false, false, false, ZBRSkewParams(), false, 1, 1);
    engine::popMatrix();
    EXPECT_EQ(call.mode, static_cast<gl::GLenum>(gl::kTriangleStrip));
    EXPECT_EQ(call.textures[0], texture->getName());
    EXPECT_EQ(call.program, texture->getShaderProgram()->getProgram());
    // A bit for each enabled vertex array: 7 is arrays 0, 1 and 2. The masked quad adds array 3,
    // giving 15.
    EXPECT_EQ(call.enabledAttribs, 7u);
    EXPECT_TRUE(call.blend);
    EXPECT_EQ(hosttest::UniformInt(call.program, "u_texture"), 0);
    for (size_t i = 0; i < 4; ++i) {
        const hosttest::RecordedVertex& v = hosttest::Corner(call, i);
        EXPECT_FLOAT_EQ(v.r, 0.25f);
        EXPECT_FLOAT_EQ(v.g, 0.5f);
        EXPECT_FLOAT_EQ(v.b, 0.75f);
        EXPECT_FLOAT_EQ(v.a, 0.5f);
        EXPECT_EQ(v.pz, 0.0f);
    }
    // Corner 1 is (35, 6) before the matrix: turned a quarter and moved, (94, 235).
    EXPECT_NEAR(hosttest::Corner(call, 1).x, 94, 1e-4);
    // A tolerance is needed because a quarter turn in floating point leaves tiny rounding errors.
    EXPECT_NEAR(hosttest::Corner(call, 1).y, 235, 1e-4);
}

TEST_F(QuadDrawing, NothingIsDrawnWithoutATextureProgramOrRectangle) {
    hosttest::BeginFrame();
    ZBRGLTexture(nullptr).drawStretchedTextureAtPosition(&source, &position, 1, 1, false, false, 1, false,
                                                         ZBRSkewParams(), false, colour);
    ZBRGLTexture(texture).drawStretchedTextureAtPosition(nullptr, &position, 1, 1, false, false, 1, false,
                                                         ZBRSkewParams(), false, colour);
    // Comes last because it changes the shared texture: done earlier, the draw with the null
    // rectangle could be refused for lack of a program instead.
    texture->setShaderProgram(nullptr);
    ZBRGLTexture(texture).drawStretchedTextureAtPosition(&source, &position, 1, 1, false, false, 1, false,
                                                         ZBRSkewParams(), false, colour);
    EXPECT_TRUE(hosttest::DrawCalls().empty());
}

TEST_F(QuadDrawing, MaskedQuadsBindTheMaskOnUnitOneAndLeaveUnitZeroActive) {
    // Built by hand because a masked quad needs a second texture coordinate on attribute 3 and a
    // second sampler, u_clearTexture.
    auto* program = new engine::GLProgram();
    program->initWithVertexShaderByteArray(
        "attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;"
        " attribute vec2 m_a_texCoord; uniform mat4 u_MVPMatrix; void main() {}",
        "uniform sampler2D u_texture; uniform sampler2D u_clearTexture; void main() {}");
    // Attribute slots are chosen before linking, since OpenGL applies them at the next link.
    // Uniforms are looked up after it, when their locations exist.
    program->addAttribute("a_position", 0);
    program->addAttribute("a_color", 1);
    program->addAttribute("a_texCoord", 2);
    program->addAttribute("m_a_texCoord", 3);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    texture->setShaderProgram(program);
    // Drops only this test's reference; the texture keeps the program alive for the draws below.
    program->release();
    auto* mask = new engine::Texture2D();
    ASSERT_TRUE(mask->initWithData(nullptr, 16, 16, engine::Size{16, 16}));

    // Mask coordinates span the whole mask, 0 to 1, whatever the source rectangle is. They follow
    // the same corner order as the texture coordinates, v from the far edge when upright and
    // turned when rotated.
    struct Case {
        bool rotated;
        float m[4][2];
    } cases[] = {{false, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}}, {true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}};
    for (const Case& c : cases) {
        hosttest::BeginFrame();
        ZBRGLTexture(texture).drawStretchedTextureAtPositionWithMask(&source, &position, 2, 1, false, false,
                                                                     1, false, ZBRSkewParams(), c.rotated,
                                                                     colour, mask->getName());
        ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
        const hosttest::DrawCall& call = hosttest::DrawCalls()[0];
        EXPECT_EQ(call.textures[0], texture->getName());
        EXPECT_EQ(call.textures[1], mask->getName());
        EXPECT_EQ(call.enabledAttribs, 15u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(hosttest::Corner(call, i).mu, c.m[i][0]);
            EXPECT_EQ(hosttest::Corner(call, i).mv, c.m[i][1]);
        }
        expectCorners(call, {{5, 6}, {65, 6}, {5, 46}, {65, 46}}, "masked");
        EXPECT_EQ(hosttest::UniformInt(call.program, "u_clearTexture"), 1);
        // The state left behind matters to later draws: a plain draw binds its texture on the
        // active unit, and an array left enabled would be read by the next quad too.
        EXPECT_EQ(hosttest::ActiveTextureUnit(), static_cast<gl::GLenum>(gl::kTexture0));
        EXPECT_FALSE(hosttest::IsAttribArrayEnabled(3));
    }
    // A plain drawing afterwards binds its own texture on unit 0 again.
    ZBRGLTexture(texture).SetShaderProgram();
    // A second texture makes the two plain draws below differ, so each has to bind its own instead
    // of relying on what the masked draw left bound.
    auto* other = new engine::Texture2D();
    ASSERT_TRUE(other->initWithData(nullptr, 8, 8, engine::Size{8, 8}));
    ZBRGLTexture(other).SetShaderProgram();
    hosttest::BeginFrame();
    ZBRGLTexture(other).drawStretchedTextureAtPosition(&source, &position, 1, 1, false, false, 1, false,
                                                       ZBRSkewParams(), false, colour);
    ZBRGLTexture(texture).drawStretchedTextureAtPosition(&source, &position, 1, 1, false, false, 1, false,
                                                         ZBRSkewParams(), false, colour);
    ASSERT_EQ(hosttest::DrawCalls().size(), 2u);
    EXPECT_EQ(hosttest::DrawCalls()[0].textures[0], other->getName());
    EXPECT_EQ(hosttest::DrawCalls()[1].textures[0], texture->getName());
    // Back to 7: the mask's coordinate array plays no part in a plain draw.
    EXPECT_EQ(hosttest::DrawCalls()[1].enabledAttribs, 7u);
    other->release();
    mask->release();
}
