/*
 * Turns each shape into a list of points and a GL mode, and passes both to one helper that fills
 * vertex arrays and issues a single draw call. The draw colour and point size persist between
 * calls, so a caller sets them before drawing; the solid shapes take their colour as an argument
 * and leave the stored one alone.
 */
#include "engine/DrawPrimitives.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/ShaderCache.h"
#include "gl/GL.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

struct State {
    Color4F colour{1, 1, 1, 1};
    float pointSize = 1;
};

// Made on the first call, so the defaults, opaque white and size 1, are in place however early
// drawing starts.
State& state() {
    static State s;
    return s;
}

// The colour goes in as a vertex array rather than a uniform, so every
// recorded vertex carries it.
void draw(gl::GLenum mode, const Point* points, unsigned int count, Color4F colour) {
    if (!points || count == 0) return;
    GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionColor);
    if (!program) return;
    // Both arrays are tightly packed, two floats a point for positions and four for colours: three
    // points need 6 and 12.
    std::vector<float> positions(count * 2);
    std::vector<float> colours(count * 4);
    for (unsigned int i = 0; i < count; ++i) {
        positions[i * 2] = points[i].x;
        positions[i * 2 + 1] = points[i].y;
        colours[i * 4] = colour.r;
        colours[i * 4 + 1] = colour.g;
        colours[i * 4 + 2] = colour.b;
        colours[i * 4 + 3] = colour.a;
    }
    // The program must be current before its uniforms are set, as GL writes them to the program in
    // use.
    program->use();
    program->setUniformsForBuiltins();
    gl::Uniform1f(program->getUniformLocationForName("u_pointSize"), state().pointSize);
    enableVertexAttribs(kVertexAttribFlag_Position | kVertexAttribFlag_Color);
    // GL is given the vectors' own memory and reads it at the draw call, so both must live until
    // DrawArrays returns.
    gl::VertexAttribPointer(kVertexAttrib_Position, 2, gl::kFloat, 0, 0, positions.data());
    gl::VertexAttribPointer(kVertexAttrib_Color, 4, gl::kFloat, 0, 0, colours.data());
    gl::DrawArrays(mode, 0, static_cast<gl::GLsizei>(count));
}

}  // namespace

void drawColor4F(float r, float g, float b, float a) {
    state().colour = Color4F{r, g, b, a};
}

Color4F getDrawColor() {
    return state().colour;
}

void pointSize(float size) {
    state().pointSize = size;
}

float getPointSize() {
    return state().pointSize;
}

void drawPoint(Point point) {
    draw(gl::kPoints, &point, 1, state().colour);
}

void drawPoints(const Point* points, unsigned int count) {
    draw(gl::kPoints, points, count, state().colour);
}

void drawLine(Point origin, Point destination) {
    Point line[2] = {origin, destination};
    draw(gl::kLines, line, 2, state().colour);
}

void drawPoly(const Point* points, unsigned int count, bool closed) {
    // A loop adds the closing line itself, so the first point need not be repeated: four points
    // give four lines closed and three open.
    draw(closed ? gl::kLineLoop : gl::kLineStrip, points, count, state().colour);
}

void drawSolidPoly(const Point* points, unsigned int count, Color4F colour) {
    // A fan fills a convex outline exactly; with a concave one, triangles can reach outside it.
    draw(gl::kTriangleFan, points, count, colour);
}

void drawSolidRect(Point origin, Point destination, Color4F colour) {
    // The corners go round the edge, so the fan's two triangles share the diagonal from origin to
    // destination and do not overlap.
    Point corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    draw(gl::kTriangleFan, corners, 4, colour);
}

void drawCircle(Point centre, float radius, float angle, unsigned int segments, bool lineToCentre) {
    // Also keeps the step below from dividing by zero.
    if (segments == 0) return;
    std::vector<Point> points;
    points.reserve(segments + 2);
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    // Runs one past the last segment to return to the start: four segments give five points, the
    // fifth a full turn after the first. With the centre, that makes the segments + 2 reserved.
    for (unsigned int i = 0; i <= segments; ++i) {
        float a = step * static_cast<float>(i) + angle;
        points.push_back(Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    if (lineToCentre) points.push_back(centre);
    draw(gl::kLineStrip, points.data(), static_cast<unsigned int>(points.size()), state().colour);
}

}  // namespace engine
