// The engine's immediate drawing of points, lines, outlines, filled polygons
// and circles in the current draw colour, under the current model-view
// matrix. Coordinates are taken as they will be drawn (window pixels here).
// Holds only the draw colour and point size. Main thread only.
#pragma once

#include "engine/Types.h"

namespace engine {

// Components 0..1; used by every drawing below but drawSolidPoly.
void drawColor4F(float r, float g, float b, float a);
Color4F getDrawColor();
// In pixels, for the point drawings.
void pointSize(float size);
float getPointSize();

void drawPoint(Point point);
void drawPoints(const Point* points, unsigned int count);
void drawLine(Point origin, Point destination);
// A line strip through the points, closed back to the first when asked.
void drawPoly(const Point* points, unsigned int count, bool closed);
// The polygon filled with the colour given (a triangle fan from the first point).
void drawSolidPoly(const Point* points, unsigned int count, Color4F colour);
// The axis-aligned rectangle between two corners, filled with the colour given
// (a fan from the origin: origin, (destination.x, origin.y), destination, (origin.x, destination.y)).
void drawSolidRect(Point origin, Point destination, Color4F colour);
// The outline in `segments` straight pieces starting at `angle` (radians);
// with the flag, one more line from the last point back to the centre.
void drawCircle(Point centre, float radius, float angle, unsigned int segments, bool lineToCentre);

}  // namespace engine
