// 2-D vectors: arithmetic in place, normalising, moving and rotation.
#include "framework/core/ZBRVector2.h"

#include <gtest/gtest.h>

using zobrin::ZBRVector2;

// Checks ZBRVector2 with small whole-number vectors whose results can be worked out by hand. Most
// operations change the object they are called on, so later lines build on earlier ones and their
// order matters. Angles are in degrees.
TEST(ZBRVector2, ArithmeticInPlace) {
    ZBRVector2 v;
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    ZBRVector2 a(1, 2), b(3, -4);
    a.Add(&b);
    EXPECT_FLOAT_EQ(a.x, 4);
    EXPECT_FLOAT_EQ(a.y, -2);
    // Undoes the addition, so a is (1, 2) again and then (3, 6) after multiplying; the products
    // and the distance below use that value.
    a.Subtract(&b);
    a.Multiply(3);
    EXPECT_FLOAT_EQ(a.x, 3);
    EXPECT_FLOAT_EQ(a.y, 6);
    EXPECT_FLOAT_EQ(a.Dot(&b), 9 - 24);
    EXPECT_FLOAT_EQ(ZBRVector2::DotProduct(&a, &b), -15);
    v.CopyFromZBRVector2(&b);
    EXPECT_FLOAT_EQ(v.x, 3);
    EXPECT_FLOAT_EQ(v.y, -4);
    EXPECT_FLOAT_EQ(v.GetMagnitude(), 5);
    EXPECT_FLOAT_EQ(ZBRVector2::GetDistance(&a, &b), 10);
}

TEST(ZBRVector2, Normalising) {
    ZBRVector2 zero;
    // A zero vector has no direction and must stay zero instead of becoming NaN.
    zero.DoNormalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    ZBRVector2 v(3, 4);
    // Despite its name this normalises the vector itself and returns it, not a copy.
    EXPECT_EQ(v.GetNormalized(), &v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    v.SetMagnitude(10);
    EXPECT_FLOAT_EQ(v.x, 6);
    EXPECT_FLOAT_EQ(v.y, 8);
}

TEST(ZBRVector2, MovingAndPointsAtDistance) {
    ZBRVector2 point(0, 0), target(3, 4);
    ZBRVector2::MoveVector(&point, &target, 10);  // passes the target
    EXPECT_FLOAT_EQ(point.x, 6);
    EXPECT_FLOAT_EQ(point.y, 8);
    ZBRVector2 same(1, 1), sameTarget(1, 1);
    // With the target at the same place there is no direction to move in, so the point stays.
    ZBRVector2::MoveVector(&same, &sameTarget, 5);
    EXPECT_FLOAT_EQ(same.x, 1);
    EXPECT_FLOAT_EQ(same.y, 1);

    ZBRVector2 origin(1, 1), direction(0, -1), out;
    origin.GetPointAtDistance(&out, &direction, 2.5f);
    EXPECT_FLOAT_EQ(out.x, 1);
    EXPECT_FLOAT_EQ(out.y, -1.5f);
    origin.GetPointAtDistance(&origin, &direction, 1);  // out may be this
    EXPECT_FLOAT_EQ(origin.y, 0);
}

TEST(ZBRVector2, Rotation) {
    ZBRVector2 v(1, 0);
    v.RotateVector(90);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    ZBRVector2 w(2, 0), r;
    // The rotated vector is the argument w, not r on which the method is called.
    r.MultiplyRotateMatrix(&w, 180);
    EXPECT_NEAR(w.x, -2, 1e-6);
    EXPECT_NEAR(w.y, 0, 1e-6);

    // The result is not a signed turn: (1, 0) gives 270 against both (0, 1) and (0, -1).
    struct Case {
        float ax, ay, bx, by;
        int degrees;
    } cases[] = {
        {0, 1, 1, 0, 90}, {1, 0, 0, 1, 270}, {1, 0, 0, -1, 270}, {1, 0, -1, 0, 180},
        {2, 0, 5, 0, 0},  {0, -1, 1, 0, 90}, {1, 1, 1, -1, 270}, {0, 3, 0, 3, 0},
    };
    for (const Case& c : cases) {
        ZBRVector2 a(c.ax, c.ay), b(c.bx, c.by);
        EXPECT_EQ(a.GetRotation(&b), c.degrees) << c.ax << "," << c.ay << " / " << c.bx << "," << c.by;
        EXPECT_NEAR(a.GetMagnitude(), 1, 1e-6);  // normalised on the way
        EXPECT_NEAR(b.GetMagnitude(), 1, 1e-6);
    }
}
