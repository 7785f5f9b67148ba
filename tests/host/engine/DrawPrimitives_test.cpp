// The engine's drawing primitives: each draw is one GL draw of the expected
// kind, with the draw colour in every vertex and the point size on the program.
#include "engine/DrawPrimitives.h"

#include "engine/MatrixStack.h"
#include "engine/ShaderCache.h"
#include "gl/GLRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace hosttest = gl::hosttest;

// Draws through the engine's primitives and reads back what the GL recorder captured: mode, vertex
// count, program and corners after the matrix is applied. Matrix stacks, draw colour and point
// size are state that outlives a test, so the fixture resets them and starts a new recorded frame
// first. A test then sets its state, draws, and indexes the recorded calls in the order they were
// drawn.
class DrawPrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetMatrixStacks();
        hosttest::BeginFrame();
        engine::drawColor4F(1, 1, 1, 1);
        engine::pointSize(1);
    }
};

TEST_F(DrawPrimitivesTest, EachShapeIsOneDrawOfItsKindInTheDrawColour) {
    engine::drawColor4F(0.25f, 0.5f, 0.75f, 1);
    const engine::Point square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    engine::drawLine({1, 2}, {3, 4});
    engine::drawPoly(square, 4, true);
    engine::drawPoly(square, 4, false);
    engine::drawSolidPoly(square, 4, engine::Color4F{1, 0, 0, 0.5f});
    engine::drawPoints(square, 4);
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 5u);
    // The two drawPoly calls differ only in their last argument: true closes the outline as a
    // loop, false leaves an open strip. Both send four vertices, since a loop's closing edge needs
    // no extra one.
    const gl::GLenum modes[] = {gl::kLines, gl::kLineLoop, gl::kLineStrip, gl::kTriangleFan, gl::kPoints};
    const size_t counts[] = {2, 4, 4, 4, 4};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].mode, modes[i]) << i;
        EXPECT_EQ(calls[i].vertexCount, counts[i]) << i;
        EXPECT_EQ(
            calls[i].program,
            engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor)->getProgram());
    }
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 1).x, 3);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 1).y, 4);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 0).g, 0.5f);
    // The filled polygon takes its own colour, not the draw colour.
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[3], 2).r, 1);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[3], 2).b, 0);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[3], 2).a, 0.5f);
    // The filled polygon's red must not leak into the shared draw colour, so blue is still the
    // 0.75 set at the start.
    EXPECT_FLOAT_EQ(engine::getDrawColor().b, 0.75f);
}

TEST_F(DrawPrimitivesTest, DrawsUnderTheModelViewMatrixWithThePointSize) {
    engine::translate(100, 50, 0);
    engine::pointSize(6);
    engine::drawPoint({1, 1});
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Corners are recorded after the matrix: (1, 1) moved by (100, 50) lands on (101, 51).
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 0).x, 101);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 0).y, 51);
    EXPECT_EQ(hosttest::UniformFloats(calls[0].program, "u_pointSize"), std::vector<float>{6});
}

TEST_F(DrawPrimitivesTest, CircleRunsRoundFromItsAngleAndOptionallyBackToTheCentre) {
    engine::drawCircle({10, 20}, 5, 0, 4, false);
    engine::drawCircle({10, 20}, 5, 0, 4, true);
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mode, gl::kLineStrip);
    // Four segments take five vertices because the last repeats the first. Corner 0 at angle 0 is
    // x = 10 + 5 = 15; corner 1, a quarter turn on, is y = 20 + 5 = 25.
    ASSERT_EQ(calls[0].vertexCount, 5u);
    EXPECT_NEAR(hosttest::Corner(calls[0], 0).x, 15, 1e-4);
    EXPECT_NEAR(hosttest::Corner(calls[0], 1).y, 25, 1e-4);
    EXPECT_NEAR(hosttest::Corner(calls[0], 4).x, 15, 1e-4);
    // The line to the centre is one more vertex after the closing one, so it sits at index 5.
    ASSERT_EQ(calls[1].vertexCount, 6u);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[1], 5).x, 10);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[1], 5).y, 20);
}

TEST_F(DrawPrimitivesTest, AFilledRectangleIsOneFanOverItsCornersInItsColour) {
    engine::drawSolidRect({0, 0}, {960, 640}, engine::Color4F{0, 0, 0, 0.4f});
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mode, gl::kTriangleFan);
    ASSERT_EQ(calls[0].vertexCount, 4u);
    const float corners[4][2] = {{0, 0}, {960, 0}, {960, 640}, {0, 640}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).y, corners[i][1]) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], i).a, 0.4f) << i;
    }
}

// The reveal's card flip: turns about X and Y under a translation show in the
// recorded window positions (no perspective: a turn about Y narrows x by its
// cosine, about X narrows y).
TEST_F(DrawPrimitivesTest, TurnsAboutTheXAndYAxesShowInTheRecordedWindowPositions) {
    struct Case {
        float degrees, ax, ay;
        // With cos 60 = 0.5, the turn about Y gives x = 100 + 10 * 0.5 = 105 and keeps y = 70;
        // about X it gives y = 50 + 20 * 0.5 = 60. Half a turn about Y mirrors x to 100 - 10 = 90.
        float x, y;  // where (10, 20) lands after translating by (100, 50)
    } cases[] = {
        {60, 0, 1, 105, 70},
        {60, 1, 0, 110, 60},
        {180, 0, 1, 90, 70},
        {360, 0, 1, 110, 70},
    };
    for (const Case& c : cases) {
        // Without a new frame and fresh stacks, earlier cases would leave their draws in the list
        // and their translations would add up.
        hosttest::BeginFrame();
        engine::resetMatrixStacks();
        engine::translate(100, 50, 0);
        engine::rotate(c.degrees, c.ax, c.ay, 0);
        engine::drawSolidRect({0, 0}, {10, 20}, engine::Color4F{1, 1, 1, 1});
        const auto& calls = hosttest::DrawCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(hosttest::Corner(calls[0], 2).x, c.x, 1e-3) << c.degrees << " " << c.ax;
        EXPECT_NEAR(hosttest::Corner(calls[0], 2).y, c.y, 1e-3) << c.degrees << " " << c.ax;
        // Corner 0 is the point the turn pivots on, so only the translation moves it.
        EXPECT_NEAR(hosttest::Corner(calls[0], 0).x, 100, 1e-3);
    }
}

TEST_F(DrawPrimitivesTest, NothingIsDrawnWithoutPoints) {
    // Three ways to have no points: a null array despite a count of 3, a null array with count 0,
    // and a circle of no segments.
    engine::drawPoly(nullptr, 3, true);
    engine::drawSolidPoly(nullptr, 0, engine::Color4F{});
    engine::drawCircle({0, 0}, 1, 0, 0, false);
    EXPECT_TRUE(hosttest::DrawCalls().empty());
}

}  // namespace
