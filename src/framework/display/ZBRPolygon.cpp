/*
 * Keeps one polygon as two vertex lists of equal length and order: the shape before rotation and
 * the shape as last rotated. Edits are written to both lists, while a rotation reads the first and
 * overwrites the second, so angles never add up and rounding does not build up over rotations.
 * Getters, hit tests and drawing read the rotated list. Code that adds or removes a vertex must
 * treat both lists alike, because the rotation pairs them by index.
 */
#include "framework/display/ZBRPolygon.h"

#include "framework/core/ZBRVector2.h"
#include "framework/display/GLUtils.h"

#include <cmath>

namespace zobrin {

namespace {

void Append(engine::Array* list, float x, float y) {
    auto* v = new ZBRVector2(x, y);
    list->addObject(v);
    v->release();
}

template <class F>
void ForEach(engine::Array* list, F f) {
    if (!list) return;
    for (engine::Object* o : *list) f(static_cast<ZBRVector2*>(o));
}

}  // namespace

ZBRPolygon::ZBRPolygon()
    : m_vertices(new engine::Array()), m_baseVertices(new engine::Array()), m_origin(new ZBRVector2()) {}

ZBRPolygon::~ZBRPolygon() {
    Dealloc();
}

ZBRVector2* ZBRPolygon::Vertex(const engine::Array* list, int index) const {
    if (!list || index < 0) return nullptr;
    return static_cast<ZBRVector2*>(list->objectAtIndex(static_cast<size_t>(index)));
}

void ZBRPolygon::AddVertex(float x, float y) {
    if (!m_vertices || !m_baseVertices) return;
    Append(m_vertices, x, y);
    Append(m_baseVertices, x, y);
}

void ZBRPolygon::RemoveVertex(int index) {
    if (!Vertex(m_vertices, index)) return;
    m_vertices->removeObjectAtIndex(static_cast<size_t>(index));
    m_baseVertices->removeObjectAtIndex(static_cast<size_t>(index));
}

void ZBRPolygon::SetX(int index, float x) {
    ZBRVector2* v = Vertex(m_vertices, index);
    ZBRVector2* b = Vertex(m_baseVertices, index);
    if (!v || !b) return;
    v->x = x;
    b->x = x;
}

void ZBRPolygon::SetY(int index, float y) {
    ZBRVector2* v = Vertex(m_vertices, index);
    ZBRVector2* b = Vertex(m_baseVertices, index);
    if (!v || !b) return;
    v->y = y;
    b->y = y;
}

void ZBRPolygon::Set(int index, float x, float y) {
    SetX(index, x);
    SetY(index, y);
}

void ZBRPolygon::MoveX(float dx) {
    MovePosition(dx, 0);
}

void ZBRPolygon::MoveY(float dy) {
    MovePosition(0, dy);
}

void ZBRPolygon::MovePosition(float dx, float dy) {
    auto move = [dx, dy](ZBRVector2* v) {
        v->x += dx;
        v->y += dy;
    };
    ForEach(m_vertices, move);
    ForEach(m_baseVertices, move);
}

// Mirrors across the line x = 0, not across the origin point: (3, 2) becomes (-3, 2).
void ZBRPolygon::FlipHorizontal() {
    auto flip = [](ZBRVector2* v) { v->x = -v->x; };
    ForEach(m_vertices, flip);
    ForEach(m_baseVertices, flip);
}

void ZBRPolygon::FlipVertical() {
    auto flip = [](ZBRVector2* v) { v->y = -v->y; };
    ForEach(m_vertices, flip);
    ForEach(m_baseVertices, flip);
}

float ZBRPolygon::GetX(int index) const {
    ZBRVector2* v = Vertex(m_vertices, index);
    return v ? v->x : 0;
}

float ZBRPolygon::GetY(int index) const {
    ZBRVector2* v = Vertex(m_vertices, index);
    return v ? v->y : 0;
}

ZBRVector2* ZBRPolygon::Get(int index) const {
    return Vertex(m_vertices, index);
}

int ZBRPolygon::GetVertexCount() const {
    return m_vertices ? static_cast<int>(m_vertices->count()) : 0;
}

void ZBRPolygon::SetOrigin(float x, float y) {
    if (!m_origin) return;
    m_origin->x = x;
    m_origin->y = y;
}

// Reads the unrotated vertex, so the same index and offset give the same origin at whatever angle
// the polygon stands.
void ZBRPolygon::SetOrigin(int index, float dx, float dy) {
    ZBRVector2* b = Vertex(m_baseVertices, index);
    if (b) SetOrigin(b->x + dx, b->y + dy);
}

// The angle is absolute: 30 and then 60 degrees leaves the shape at 60, not 90. With origin (1,
// 1), base vertex (3, 1) and 90 degrees, c is about 0 and s about 1, which gives (1, 3).
void ZBRPolygon::RotatePolygon(float degrees) {
    m_rotation = degrees;
    if (!m_vertices || !m_baseVertices || !m_origin) return;
    const float a = degrees / 180.0f * 3.14159265f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float ox = m_origin->x;
    const float oy = m_origin->y;
    for (size_t i = 0; i < m_baseVertices->count(); ++i) {
        auto* b = static_cast<ZBRVector2*>(m_baseVertices->objectAtIndex(i));
        auto* v = static_cast<ZBRVector2*>(m_vertices->objectAtIndex(i));
        v->x = ox + c * (b->x - ox) - s * (b->y - oy);
        v->y = oy + s * (b->x - ox) + c * (b->y - oy);
    }
}

// AddVertex writes the rotated coordinates to both lists of the clone, which therefore starts at
// rotation 0; the origin is not carried over.
ZBRPolygon* ZBRPolygon::Clone() const {
    auto* clone = new ZBRPolygon();
    for (int i = 0; i < GetVertexCount(); ++i) clone->AddVertex(GetX(i), GetY(i));
    clone->autorelease();
    return clone;
}

bool ZBRPolygon::IsPointInPolygon(float x, float y) const {
    const int n = GetVertexCount();
    if (n == 0) return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const ZBRVector2* vi = Get(i);
        const ZBRVector2* vj = Get(j);
        // The half-open range counts a vertex shared by two edges going the same way once, and it
        // leaves out horizontal edges, so the division below never meets a zero height.
        if ((vi->y < y && y <= vj->y) || (vj->y < y && y <= vi->y)) {
            // Toggles for an edge crossed to the left of the point. In the square (0, 0) to (4,
            // 4), point (2, 2) has crossings at x = 0 and x = 4; only the first is smaller than 2,
            // so the point is inside.
            if (vi->x + (y - vi->y) / (vj->y - vi->y) * (vj->x - vi->x) < x) inside = !inside;
        }
    }
    return inside;
}

bool ZBRPolygon::IsPolygonInPolygon(const ZBRPolygon* other) const {
    if (!other) return GetVertexCount() == 0;
    for (int i = 0; i < GetVertexCount(); ++i)
        if (!other->IsPointInPolygon(GetX(i), GetY(i))) return false;
    return true;
}

bool ZBRPolygon::IsPolygonColliding(const ZBRPolygon* other) const {
    if (!other) return false;
    for (int i = 0; i < GetVertexCount(); ++i)
        if (other->IsPointInPolygon(GetX(i), GetY(i))) return true;
    // The second pass finds an other polygon lying wholly inside this one, where the first pass
    // finds no vertex.
    for (int i = 0; i < other->GetVertexCount(); ++i)
        if (IsPointInPolygon(other->GetX(i), other->GetY(i))) return true;
    return false;
}

bool ZBRPolygon::IsPointInsideRadius(float x, float y, float r) const {
    for (int i = 0; i < GetVertexCount(); ++i) {
        const float vx = GetX(i);
        const float vy = GetY(i);
        // With r = 5 about (0, 0), a vertex at (4, 4) counts although it is about 5.7 away, and
        // one at (5, 0) does not.
        if (x - r < vx && vx < x + r && y - r < vy && vy < y + r) return true;
    }
    return false;
}

void ZBRPolygon::DrawPolygon() {
    GLUtils::DrawPolygon(m_vertices, GetVertexCount(), 0, 0, 0, 1, false);
}

void ZBRPolygon::Dealloc() {
    if (m_vertices) m_vertices->removeAllObjects();
    if (m_baseVertices) m_baseVertices->removeAllObjects();
    engine::safeRelease(m_vertices);
    engine::safeRelease(m_baseVertices);
    engine::safeRelease(m_origin);
}

}  // namespace zobrin
