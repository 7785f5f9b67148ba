// Polygons: edits reaching both vertex sets, rotation about an origin from the
// unrotated vertices, clones, the even-odd point test, the overlap tests and
// the outline drawing.
#include "framework/display/ZBRPolygon.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRVector2.h"
#include "gl/GLRecorder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using zobrin::ZBRPolygon;
namespace hosttest = gl::hosttest;

// Each polygon comes from the engine's autorelease pool and TearDown drains that pool, so a test
// may use its raw pointers up to its end without releasing them, and none of them may be kept past
// it.
class ZBRPolygonTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
    // Vertices go in through AddVertex in list order, so an index used in a test is the position
    // in the braces. An empty list gives a polygon without vertices, which some tests need.
    static ZBRPolygon* Make(std::initializer_list<std::pair<float, float>> vertices) {
        auto* polygon = new ZBRPolygon();
        polygon->autorelease();
        for (const auto& v : vertices) polygon->AddVertex(v.first, v.second);
        return polygon;
    }
    // Corner 1 is (1,0) and corner 2 is (1,1); the rotation tests below rely on this order.
    static ZBRPolygon* UnitSquare() { return Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }
};

TEST_F(ZBRPolygonTest, PointInPolygonFollowsTheEvenOddRule) {
    ZBRPolygon* square = UnitSquare();
    // A concave "U": the notch between its arms is outside.
    ZBRPolygon* u = Make({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // For the U, count the edges to the right of each point. From (0.5,2) a ray crosses x=1, x=2
    // and x=3: odd, so inside. From (1.5,2), in the notch, it crosses x=2 and x=3: even, so
    // outside. From (1.5,0.5), below the notch, it crosses only x=3: inside.
    struct Case {
        ZBRPolygon* polygon;
        float x, y;
        bool inside;
    } cases[] = {
        {square, 0.5f, 0.5f, true},  {square, 1.5f, 0.5f, false}, {square, -0.5f, 0.5f, false},
        {square, 0.5f, 1.5f, false}, {u, 0.5f, 2, true},          {u, 1.5f, 2, false},
        {u, 2.5f, 2, true},          {u, 1.5f, 0.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.polygon->IsPointInPolygon(c.x, c.y), c.inside) << c.x << ", " << c.y;
    // Without edges there is nothing to cross, so the answer is outside.
    EXPECT_FALSE(Make({})->IsPointInPolygon(0, 0));
}

TEST_F(ZBRPolygonTest, RotatesAboutItsOriginFromTheUnrotatedVertices) {
    ZBRPolygon* square = UnitSquare();
    square->SetOrigin(0, 0);
    // A quarter turn about (0,0) takes corner 1 from (1,0) to (0,1). The cosine of 90 degrees is
    // not exactly zero in floating point, hence the tolerances below.
    square->RotatePolygon(90);
    EXPECT_FLOAT_EQ(square->GetRotation(), 90);
    EXPECT_NEAR(square->GetX(1), 0, 1e-5);
    EXPECT_NEAR(square->GetY(1), 1, 1e-5);
    // Rotations do not accumulate: each starts from the base vertices.
    square->RotatePolygon(90);
    EXPECT_NEAR(square->GetX(1), 0, 1e-5);
    // Angle 0 brings (1,0) back, because the angle is absolute and not added to the 90 set before.
    square->RotatePolygon(0);
    EXPECT_NEAR(square->GetX(1), 1, 1e-6);

    // About a vertex plus an offset: (1,1) + (-0.5,-0.5) is the centre.
    square->SetOrigin(2, -0.5f, -0.5f);
    EXPECT_FLOAT_EQ(square->GetOrigin()->x, 0.5f);
    // A half turn about (0.5,0.5) sends corner 0 from (0,0) to the opposite corner, (1,1).
    square->RotatePolygon(180);
    EXPECT_NEAR(square->GetX(0), 1, 1e-5);
    EXPECT_NEAR(square->GetY(0), 1, 1e-5);
}

// Checks that each edit changes the shown vertices and also the unrotated ones. RotatePolygon(0)
// rebuilds the shown vertices from the unrotated ones, so an edit that missed the second set would
// vanish after it.
TEST_F(ZBRPolygonTest, EditsReachBothVertexSets) {
    ZBRPolygon* p = Make({{1, 2}, {3, 4}, {5, 6}});
    p->SetOrigin(0, 0);
    // Traced for the middle vertex: (3,4) moves to (13,24), and the horizontal flip negates x,
    // giving (-13,24). The last vertex is then overwritten with (7,8), and removing vertex 0
    // shifts both down to indices 0 and 1.
    p->MovePosition(10, 20);
    p->FlipHorizontal();
    p->Set(2, 7, 8);
    p->RemoveVertex(0);
    p->RemoveVertex(5);  // outside: nothing
    ASSERT_EQ(p->GetVertexCount(), 2);
    EXPECT_FLOAT_EQ(p->GetX(0), -13);
    EXPECT_FLOAT_EQ(p->GetY(0), 24);
    // A null rotation shows the base vertices as they are.
    p->RotatePolygon(0);
    EXPECT_FLOAT_EQ(p->GetX(0), -13);
    EXPECT_FLOAT_EQ(p->GetX(1), 7);
    EXPECT_FLOAT_EQ(p->GetY(1), 8);
    // The vertical flip negates y, so 24 becomes -24, and MoveY(1) makes it -23.
    p->FlipVertical();
    p->MoveY(1);
    p->RotatePolygon(0);
    EXPECT_FLOAT_EQ(p->GetY(0), -23);
    // A bad index is tolerated: Get answers null, while GetX answers 0, which cannot be told from
    // a real coordinate of 0.
    EXPECT_EQ(p->Get(9), nullptr);
    EXPECT_FLOAT_EQ(p->GetX(-1), 0);
}

TEST_F(ZBRPolygonTest, CloneOfARotatedPolygonIsUnrotatedWithTheRotatedShape) {
    ZBRPolygon* square = UnitSquare();
    square->SetOrigin(0, 0);
    square->RotatePolygon(90);
    ZBRPolygon* clone = square->Clone();
    EXPECT_FLOAT_EQ(clone->GetRotation(), 0);
    EXPECT_FLOAT_EQ(clone->GetOrigin()->x, 0);
    ASSERT_EQ(clone->GetVertexCount(), 4);
    // The clone's unrotated vertices must be the source's rotated ones. Had it copied the source's
    // unrotated set, this call would swing the shape back to the plain square and the comparison
    // below would fail.
    clone->RotatePolygon(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(clone->GetX(i), square->GetX(i)) << i;
        EXPECT_FLOAT_EQ(clone->GetY(i), square->GetY(i)) << i;
    }
}

TEST_F(ZBRPolygonTest, OverlapTestsLookOnlyAtVertices) {
    ZBRPolygon* big = Make({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
    ZBRPolygon* small = Make({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    ZBRPolygon* wide = Make({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}});
    ZBRPolygon* tall = Make({{-1, -2}, {1, -2}, {1, 2}, {-1, 2}});
    ZBRPolygon* far = Make({{20, 20}, {21, 20}, {21, 21}});
    EXPECT_TRUE(small->IsPolygonInPolygon(big));
    // The test asks whether the receiver's vertices lie in the argument, so swapping the two
    // changes the answer: the corners of big are all outside small.
    EXPECT_FALSE(big->IsPolygonInPolygon(small));
    // With no vertex to fail the test, an empty polygon counts as inside.
    EXPECT_TRUE(Make({})->IsPolygonInPolygon(small));
    EXPECT_TRUE(small->IsPolygonColliding(big));
    // No corner of big lies in small, so this holds only because the vertices of both polygons are
    // tried.
    EXPECT_TRUE(big->IsPolygonColliding(small));
    // A cross: edges cross but no vertex is inside the other.
    EXPECT_FALSE(wide->IsPolygonColliding(tall));
    EXPECT_FALSE(far->IsPolygonColliding(big));

    // The "radius" is half the side of a square around the point. Corner (1,1) is 0.5 away on each
    // axis, less than 0.6, though its straight distance is about 0.71.
    EXPECT_TRUE(small->IsPointInsideRadius(1.5f, 1.5f, 0.6f));
    // Strictly inside: a vertex on the square's edge does not count.
    EXPECT_FALSE(small->IsPointInsideRadius(1.5f, 1.5f, 0.5f));
    // The point is in the middle of the polygon, yet the nearest vertex is 1 away on each axis:
    // only vertices count, not the area.
    EXPECT_FALSE(small->IsPointInsideRadius(0, 0, 0.5f));
}

TEST_F(ZBRPolygonTest, DrawsItsOutlineInOpaqueBlack) {
    ZBRPolygon* square = UnitSquare();
    square->SetOrigin(0, 0);
    square->RotatePolygon(90);
    hosttest::BeginFrame();
    square->DrawPolygon();
    const auto& calls = hosttest::DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    // A line loop joins the last vertex back to the first, so four vertices are enough for four
    // sides.
    EXPECT_EQ(calls[0].mode, gl::kLineLoop);
    ASSERT_EQ(calls[0].vertexCount, 4u);
    // Corner 1 is drawn at y=1, its place after the quarter turn, so the outline uses the rotated
    // vertices.
    EXPECT_NEAR(hosttest::Corner(calls[0], 1).y, 1, 1e-5);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 1).r, 0);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 1).a, 1);
}

TEST_F(ZBRPolygonTest, AfterDeallocThePolygonIsEmptyAndSafe) {
    ZBRPolygon* p = UnitSquare();
    // Dealloc empties the polygon but does not destroy the object, which the pool still holds
    // until TearDown. Later edits are ignored, so the count stays 0, and a second Dealloc is
    // accepted.
    p->Dealloc();
    EXPECT_EQ(p->GetVertexCount(), 0);
    p->AddVertex(1, 1);
    p->RotatePolygon(45);
    p->SetOrigin(1, 1);
    EXPECT_EQ(p->GetVertexCount(), 0);
    EXPECT_FALSE(p->IsPointInPolygon(0.5f, 0.5f));
    p->Dealloc();
}

}  // namespace
