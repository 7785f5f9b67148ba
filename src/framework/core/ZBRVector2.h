// The framework's 2-D vector object: a point or size of the sprite drawables
// and masked polygons, changed in place by its arithmetic. A reference-counted
// engine object; holders retain it as usual.
#pragma once

#include "engine/Object.h"

namespace zobrin {

class ZBRVector2 : public engine::Object {
public:
    ZBRVector2() = default;
    ZBRVector2(float x, float y) : x(x), y(y) {}

    void SetX(float value) { x = value; }
    void SetY(float value) { y = value; }
    void CopyFromZBRVector2(const ZBRVector2* other);

    void Add(const ZBRVector2* other);
    void Subtract(const ZBRVector2* other);
    void Multiply(float factor);
    float Dot(const ZBRVector2* other) const;
    static float DotProduct(const ZBRVector2* a, const ZBRVector2* b);

    float GetMagnitude() const;
    // The zero vector stays zero (its magnitude is taken as 0.0001).
    void DoNormalize();
    void SetMagnitude(float length);
    // Normalises this vector in place and returns it.
    ZBRVector2* GetNormalized();

    static float GetDistance(const ZBRVector2* a, const ZBRVector2* b);
    // Moves the point by `step` towards the target; it may pass the target.
    static void MoveVector(ZBRVector2* point, const ZBRVector2* target, float step);
    // out := this + direction * distance.
    void GetPointAtDistance(ZBRVector2* out, const ZBRVector2* direction, float distance) const;

    // Angles in degrees. Rotates the given vector in place.
    void MultiplyRotateMatrix(ZBRVector2* vector, float angle) const;
    void RotateVector(float angle);
    // Whole degrees from this vector to the other, 0 to 360; normalises both in place.
    int GetRotation(ZBRVector2* other);

    float x = 0;
    float y = 0;
};

}  // namespace zobrin
