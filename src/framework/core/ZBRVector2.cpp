/*
 * Does arithmetic on a pair of floats, mostly by changing the object or an argument in place.
 * Normalising is the shared building block: setting a length, moving towards a target and
 * measuring a rotation all go through it. Null arguments are tolerated, either leaving things
 * unchanged or giving 0.
 */
#include "framework/core/ZBRVector2.h"

#include <cmath>

namespace zobrin {

namespace {
// The rotation operations have always used this value of pi.
constexpr double kPi = 3.14159265;
}  // namespace

void ZBRVector2::CopyFromZBRVector2(const ZBRVector2* other) {
    if (!other) return;
    x = other->x;
    y = other->y;
}

void ZBRVector2::Add(const ZBRVector2* other) {
    if (!other) return;
    x += other->x;
    y += other->y;
}

void ZBRVector2::Subtract(const ZBRVector2* other) {
    if (!other) return;
    x -= other->x;
    y -= other->y;
}

void ZBRVector2::Multiply(float factor) {
    x *= factor;
    y *= factor;
}

float ZBRVector2::Dot(const ZBRVector2* other) const {
    return other ? x * other->x + y * other->y : 0.0f;
}

float ZBRVector2::DotProduct(const ZBRVector2* a, const ZBRVector2* b) {
    return a ? a->Dot(b) : 0.0f;
}

float ZBRVector2::GetMagnitude() const {
    return std::sqrt(x * x + y * y);
}

void ZBRVector2::DoNormalize() {
    float magnitude = GetMagnitude();
    // Avoids 0 / 0, which would turn both components into NaN.
    if (magnitude == 0.0f) magnitude = 0.0001f;
    x /= magnitude;
    y /= magnitude;
}

void ZBRVector2::SetMagnitude(float length) {
    // Scaling to unit length first makes the factor the new length: (3, 4) set to 10 becomes (6,
    // 8). A negative length reverses the direction.
    DoNormalize();
    Multiply(length);
}

ZBRVector2* ZBRVector2::GetNormalized() {
    DoNormalize();
    return this;
}

float ZBRVector2::GetDistance(const ZBRVector2* a, const ZBRVector2* b) {
    if (!a || !b) return 0.0f;
    float dx = b->x - a->x;
    float dy = b->y - a->y;
    return std::sqrt(dx * dx + dy * dy);
}

void ZBRVector2::MoveVector(ZBRVector2* point, const ZBRVector2* target, float step) {
    if (!point || !target) return;
    ZBRVector2 direction(target->x - point->x, target->y - point->y);
    // A point already on its target has a zero direction and stays put.
    direction.DoNormalize();
    point->x += direction.x * step;
    point->y += direction.y * step;
}

void ZBRVector2::GetPointAtDistance(ZBRVector2* out, const ZBRVector2* direction, float distance) const {
    if (!out || !direction) return;
    // Both results are computed before either is stored, so out may be this vector or the
    // direction.
    float px = x + direction->x * distance;
    float py = y + direction->y * distance;
    out->x = px;
    out->y = py;
}

void ZBRVector2::MultiplyRotateMatrix(ZBRVector2* vector, float angle) const {
    if (!vector) return;
    double radians = angle * kPi / 180.0;
    float c = static_cast<float>(std::cos(radians));
    float s = static_cast<float>(std::sin(radians));
    // ry needs the old x, so nothing is stored until both are ready.
    float rx = vector->x * c - vector->y * s;
    float ry = vector->x * s + vector->y * c;
    vector->x = rx;
    vector->y = ry;
}

void ZBRVector2::RotateVector(float angle) {
    MultiplyRotateMatrix(this, angle);
}

int ZBRVector2::GetRotation(ZBRVector2* other) {
    if (!other) return 0;
    // With unit lengths the dot product is the cosine of the angle.
    DoNormalize();
    other->DoNormalize();
    // Rounding can push the dot of two unit vectors just past 1.
    double dot = Dot(other);
    // Outside -1 to 1 acos returns NaN, which cannot be converted to int.
    if (dot > 1.0) dot = 1.0;
    if (dot < -1.0) dot = -1.0;
    int angle = static_cast<int>(std::round(std::acos(dot) * 180.0 / kPi));
    if ((y >= 0 && other->y < 0) || (y <= 0 && other->y > 0)) angle = 360 - angle;
    return angle;
}

}  // namespace zobrin
