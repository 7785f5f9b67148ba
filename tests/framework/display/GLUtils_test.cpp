// Scissor clipping and primitive drawing: clip boxes in pixels from design
// points, nested clips that replace the box and restore the enclosing one,
// the deepest-level overflow, and the HD doubling of the filled shapes only.
#include "framework/display/GLUtils.h"

#include "engine/Array.h"
#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRVector2.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::GLUtils;
namespace hosttest = gl::hosttest;

// Fixture that runs each test with HD off unless the test turns it on, and that leaves neither an
// open clip nor a changed height offset to the next one.
class GLUtilsTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        m_heightOffset = EngineUtils::GetInstance()->getscreenHeightOffset();
        SetHD(false);
    }
    // The clip counter is -1 when no clip is open, so the loop pops whatever the test left
    // enabled. The clip state sits behind static calls and would otherwise outlive the fixture.
    void TearDown() override {
        while (GLUtils::GetClipCounter() >= 0) GLUtils::DisableClipping();
        EngineUtils::GetInstance()->setscreenHeightOffset(m_heightOffset);
        DisplayTestScene::TearDown();
    }
    static std::vector<gl::GLint> Box(gl::GLint x, gl::GLint y, gl::GLint w, gl::GLint h) {
        return {x, y, w, h};
    }
    // A marker draw recording the scissor state at this point.
    static gl::hosttest::DrawCall Mark() {
        GLUtils::DrawPoint(0, 0, 1, 1, 1, 1, 1);
        // Returned by value, so a mark stays valid when later draws extend the recorder's list.
        return hosttest::DrawCalls().back();
    }
    static bool ScissorOn() { return hosttest::IsCapabilityEnabled(gl::kScissorTest); }

private:
    int m_heightOffset = 0;
};

TEST_F(GLUtilsTest, BoxIsScaledForHDAndResolutionAndShiftedByTheMargins) {
    SetHD(true);
    EngineUtils* u = EngineUtils::GetInstance();
    u->setResolutionHandler(1.5f);
    u->setscreenWidthOffset(30);
    u->setscreenHeightOffset(0);
    GLUtils::EnableClippingInRect(10, 20, 100, 50);
    EXPECT_TRUE(ScissorOn());
    // HD doubles and the resolution factor is 1.5, so design units are multiplied by 3. x is 10 ×
    // 3 + 30 = 60, y is 20 × 3 = 60 and the size is 300 by 150. The margin is added after scaling
    // and does not touch the size.
    EXPECT_EQ(hosttest::ScissorBox(), Box(60, 60, 300, 150));

    // Fractions are truncated, and the height margin shifts y.
    u->setResolutionHandler(1);
    u->setscreenWidthOffset(0);
    u->setscreenHeightOffset(7);
    GLUtils::EnableClippingInRect(engine::Rect{{0.3f, 0.4f}, {10.26f, 5.7f}});
    // Doubled, the values are 0.6, 0.8, 20.52 and 11.4. They are cut to 0, 0, 20 and 11, and the
    // margin lifts y to 7.
    EXPECT_EQ(hosttest::ScissorBox(), Box(0, 7, 20, 11));
}

TEST_F(GLUtilsTest, NestedClipReplacesTheBoxAndDisablingRestoresTheEnclosingOne) {
    GLUtils::EnableClippingInRect(0, 0, 100, 100);  // A
    const auto a = Mark();
    EXPECT_TRUE(a.scissor);
    // B reaches outside A; drawing inside B is clipped to B alone.
    GLUtils::EnableClippingInRect(80, 80, 50, 50);
    const auto b = Mark();
    EXPECT_TRUE(b.scissor);
    EXPECT_EQ(std::vector<gl::GLint>(b.scissorBox, b.scissorBox + 4), Box(80, 80, 50, 50));
    // The counter is the index of the deepest open clip: -1 for none, 0 for A alone, 1 with B
    // inside it.
    EXPECT_EQ(GLUtils::GetClipCounter(), 1);

    GLUtils::DisableClipping();
    const auto back = Mark();
    EXPECT_TRUE(back.scissor);
    EXPECT_EQ(std::vector<gl::GLint>(back.scissorBox, back.scissorBox + 4), Box(0, 0, 100, 100));
    // The current rectangle is the last one enabled, not the one restored.
    engine::Rect current = GLUtils::GetCurrentClippingRect();
    EXPECT_FLOAT_EQ(current.origin.x, 80);
    EXPECT_FLOAT_EQ(current.size.width, 50);

    GLUtils::DisableClipping();
    EXPECT_FALSE(ScissorOn());
    EXPECT_FALSE(Mark().scissor);
    EXPECT_EQ(GLUtils::GetClipCounter(), -1);

    // Without an active clip a disable changes nothing.
    gl::Scissor(1, 2, 3, 4);
    GLUtils::DisableClipping();
    EXPECT_FALSE(ScissorOn());
    EXPECT_EQ(hosttest::ScissorBox(), Box(1, 2, 3, 4));
    EXPECT_EQ(GLUtils::GetClipCounter(), -1);
}

TEST_F(GLUtilsTest, ClipsPastTheTenthAreAppliedButRestoreTheTenth) {
    // Each clip's x is its own index, so the box shows which clip is in force. Ten levels are
    // stored, x 0 to 9; the clips with x 10 and 11 are applied and counted only.
    for (int i = 0; i < 12; ++i) GLUtils::EnableClippingInRect(static_cast<float>(i), 0, 10, 10);
    EXPECT_EQ(GLUtils::GetClipCounter(), 11);
    EXPECT_EQ(hosttest::ScissorBox(), Box(11, 0, 10, 10));
    GLUtils::DisableClipping();  // the twelfth: the eleventh was never stored either
    EXPECT_EQ(hosttest::ScissorBox(), Box(9, 0, 10, 10));
    GLUtils::DisableClipping();  // the eleventh
    EXPECT_EQ(hosttest::ScissorBox(), Box(9, 0, 10, 10));
    GLUtils::DisableClipping();  // the tenth
    EXPECT_EQ(hosttest::ScissorBox(), Box(8, 0, 10, 10));
    // Three disables are done and nine remain, which matches the twelve enables. The counter goes
    // from 8 to -1 and the last one switches the scissor test off.
    for (int i = 0; i < 9; ++i) GLUtils::DisableClipping();
    EXPECT_FALSE(ScissorOn());
    EXPECT_EQ(GLUtils::GetClipCounter(), -1);
}

TEST_F(GLUtilsTest, DrawRectFillsItsCornersDoubledOnHD) {
    SetHD(true);
    GLUtils::DrawRect(engine::Rect{{0, 0}, {10, 10}}, engine::Color4F{1, 0, 0, 0.5f});
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mode, gl::kTriangleFan);
    ASSERT_EQ(calls[0].vertexCount, 4u);
    // The corners run round the outline, as a triangle fan needs to fill the rectangle; the
    // 10-point side becomes 20 pixels.
    const float expected[4][2] = {{0, 0}, {0, 20}, {20, 20}, {20, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).r, 1);
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).a, 0.5f);
    }
}

TEST_F(GLUtilsTest, OnlyTheColourFormOfPolygonScalesAndItScalesTheCallersPoints) {
    SetHD(true);
    engine::Point points[3] = {{1, 2}, {3, 4}, {5, 0}};
    GLUtils::DrawPolygon(points, 3, engine::Color4F{0, 1, 0, 1});
    // The doubled values are written back into the caller's array, (3, 4) becoming (6, 8). Passing
    // the same array again would double it again.
    EXPECT_FLOAT_EQ(points[1].x, 6);
    EXPECT_FLOAT_EQ(points[1].y, 8);

    // A fresh const array, since the first call has changed the other one. The last argument picks
    // the mode: false draws an outline, true a filled fan.
    const engine::Point raw[3] = {{1, 2}, {3, 4}, {5, 0}};
    GLUtils::DrawPolygon(raw, 3, 0, 0, 1, 1, false);
    engine::Array* vectors = engine::Array::create();
    for (const engine::Point& p : raw) {
        auto* v = new zobrin::ZBRVector2(p.x, p.y);
        vectors->addObject(v);
        // The array keeps its own reference, so the one from new is given up here.
        v->release();
    }
    // Asks for two of the three vectors: the count argument, not the array's length, decides how
    // many vertices are drawn.
    GLUtils::DrawPolygon(vectors, 2, 0, 0, 1, 1, true);
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].mode, gl::kTriangleFan);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 1).x, 6);
    EXPECT_EQ(calls[1].mode, gl::kLineLoop);
    // Still 3 with HD on, because this form passes its coordinates through unscaled.
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[1], 1).x, 3);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[1], 0).b, 1);
    EXPECT_EQ(calls[2].mode, gl::kTriangleFan);
    EXPECT_EQ(calls[2].vertexCount, 2u);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[2], 1).y, 4);
}

TEST_F(GLUtilsTest, LinesPointsAndCirclesDrawAsGivenUnderTheCurrentMatrix) {
    SetHD(true);
    // Every expected position below is the given one plus 5. Were HD applied as well, the line's
    // end would not land on 10 + 5 = 15.
    engine::translate(5, 5, 0);
    GLUtils::DrawLine(0, 0, 10, 0, 1, 1, 1, 1, 3);
    GLUtils::DrawPoint(1, 1, 4, 1, 0, 0, 1);
    engine::Array* vectors = engine::Array::create();
    auto* v = new zobrin::ZBRVector2(2, 3);
    vectors->addObject(v);
    vectors->addObject(v);
    v->release();
    GLUtils::DrawBatchedPoints(vectors, 2, 7, 0, 1, 0, 1);
    GLUtils::DrawCircle(0, 0, 10, 0, 0, 1, 1);
    // The depth is still 1 after four draws, so none of them leaves a pushed matrix behind.
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);

    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].mode, gl::kLines);
    EXPECT_FLOAT_EQ(calls[0].lineWidth, 3);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 1).x, 15);
    EXPECT_EQ(calls[1].mode, gl::kPoints);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[1], 0).x, 6);
    EXPECT_EQ(calls[2].vertexCount, 2u);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[2], 1).y, 8);
    // The size travels as a shader uniform. The single point before used 4, so 7 shows that the
    // batch set its own.
    EXPECT_EQ(hosttest::UniformFloats(calls[2].program, "u_pointSize"), std::vector<float>{7});
    // 360 segments from angle 0 and no spoke to the centre.
    EXPECT_EQ(calls[3].mode, gl::kLineStrip);
    // 360 segments need 361 vertices, the last repeating the first to close the strip. Around the
    // centre (5, 5) with radius 10, vertex 0 is at (15, 5) and vertex 90 has y 15.
    ASSERT_EQ(calls[3].vertexCount, 361u);
    EXPECT_NEAR(hosttest::Corner(calls[3], 0).x, 15, 1e-3);
    EXPECT_NEAR(hosttest::Corner(calls[3], 0).y, 5, 1e-3);
    EXPECT_NEAR(hosttest::Corner(calls[3], 90).y, 15, 1e-3);
    EXPECT_NEAR(hosttest::Corner(calls[3], 360).x, 15, 1e-3);
}

}  // namespace
