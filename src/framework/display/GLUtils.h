// Static drawing helpers over GL and the engine's primitives: nested scissor
// clipping in design points for scrollers, pages and panels, and points,
// lines, circles, polygons and filled rectangles. The clip stack is
// process-wide; every enable is paired with a disable in the same draw pass.
// Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"

namespace zobrin {

class GLUtils {
public:
    static constexpr int kMaxClipLevels = 10;

    GLUtils() = delete;

    // Design points. A nested clip replaces the scissor box by its own; it is
    // not intersected with the enclosing one. Past kMaxClipLevels the clip is
    // applied and counted but not stored, so its disable restores the deepest
    // stored level.
    static void EnableClippingInRect(float x, float y, float w, float h);
    static void EnableClippingInRect(const engine::Rect& rect);
    // Restores the enclosing clip's box, or ends the scissor test after the
    // outermost; nothing while no clip is active.
    static void DisableClipping();
    // The rectangle last enabled (a disable does not change it).
    static engine::Rect GetCurrentClippingRect();
    // -1 while no clip is active.
    static int GetClipCounter();

    // Doubles the rectangle on HD displays and fills it.
    static void DrawRect(const engine::Rect& rect, const engine::Color4F& colour);
    // Doubles the points on HD displays, in the caller's array, then fills the polygon.
    static void DrawPolygon(engine::Point* points, int count, const engine::Color4F& colour);
    // The rest draw coordinates as given.
    static void DrawPolygon(const engine::Point* points, int count, float r, float g, float b, float a,
                            bool filled);
    // The first `count` ZBRVector2 of the array; other elements are skipped.
    static void DrawPolygon(const engine::Array* vectors, int count, float r, float g, float b, float a,
                            bool filled);
    static void DrawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                         float width);
    static void DrawPoint(float x, float y, float size, float r, float g, float b, float a);
    // The first `count` ZBRVector2 of the array.
    static void DrawBatchedPoints(const engine::Array* vectors, int count, float size, float r, float g,
                                  float b, float a);
    // The outline in 360 segments from angle 0, without a line to the centre.
    static void DrawCircle(float x, float y, float radius, float r, float g, float b, float a);

private:
    static void ApplyScissor(const float box[4]);
};

}  // namespace zobrin
