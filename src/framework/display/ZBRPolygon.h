// A free polygon for shaped hit areas: its current vertices, an unrotated
// copy of them, rotation about an origin, and point-in-polygon and overlap
// tests. A reference-counted engine object; it owns its two vertex arrays and
// its origin, which the owner gives up with Dealloc before releasing it (the
// destructor gives up whatever Dealloc did not).
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

namespace zobrin {

class ZBRVector2;

class ZBRPolygon : public engine::Object {
public:
    ZBRPolygon();
    ~ZBRPolygon() override;

    // Every edit goes to both the current and the unrotated vertices. Indices
    // outside the vertices change nothing.
    void AddVertex(float x, float y);
    void RemoveVertex(int index);
    void SetX(int index, float x);
    void SetY(int index, float y);
    void Set(int index, float x, float y);
    void MoveX(float dx);
    void MoveY(float dy);
    void MovePosition(float dx, float dy);
    void FlipHorizontal();
    void FlipVertical();

    // The current (rotated) vertices; 0 and null outside them.
    float GetX(int index) const;
    float GetY(int index) const;
    ZBRVector2* Get(int index) const;
    int GetVertexCount() const;

    void SetOrigin(float x, float y);
    // The unrotated vertex plus the offset; nothing for an index outside the vertices.
    void SetOrigin(int index, float dx, float dy);
    const ZBRVector2* GetOrigin() const { return m_origin; }
    // Degrees about the origin, from the unrotated vertices.
    void RotatePolygon(float degrees);
    float GetRotation() const { return m_rotation; }

    // Autoreleased: an unrotated polygon of this one's current shape.
    ZBRPolygon* Clone() const;

    // Even-odd rule on the current vertices; false without vertices.
    bool IsPointInPolygon(float x, float y) const;
    // Every vertex of this one inside the other (true without vertices).
    bool IsPolygonInPolygon(const ZBRPolygon* other) const;
    // A vertex of either inside the other; crossing edges alone do not count.
    bool IsPolygonColliding(const ZBRPolygon* other) const;
    // Some vertex strictly inside the square of half-side r about (x, y).
    bool IsPointInsideRadius(float x, float y, float r) const;

    // The closed outline in opaque black.
    void DrawPolygon();
    // Empties and gives up both arrays and the origin; the polygon is empty afterwards.
    void Dealloc();

private:
    ZBRVector2* Vertex(const engine::Array* list, int index) const;

    engine::Array* m_vertices;
    engine::Array* m_baseVertices;
    ZBRVector2* m_origin;
    float m_rotation = 0;
};

}  // namespace zobrin
