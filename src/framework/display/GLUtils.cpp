/*
 * Keeps one stack of scissor boxes, already scaled and offset for the screen, so that ending a
 * clip can put the enclosing box back without working it out again. Enabling pushes a level and
 * disabling pops one, and the GL scissor test itself is switched only at the outermost level. The
 * drawing helpers set the colour and wrap the engine's primitive in a matrix push and pop. The
 * overloads that take an array first copy its vectors into plain points.
 */
#include "framework/display/GLUtils.h"

#include "engine/DrawPrimitives.h"
#include "engine/Log.h"
#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRVector2.h"
#include "gl/GL.h"

#include <vector>

namespace zobrin {

namespace {

// The counter is the index of the innermost level and may run past the last box. The current
// rectangle is in design points, while the boxes hold converted values.
struct ClipState {
    engine::Rect current;
    int counter = -1;
    float boxes[GLUtils::kMaxClipLevels][4] = {};
};

// A function-local static is built on first use, so it does not depend on the order in which
// static objects are initialised.
ClipState& clipState() {
    static ClipState state;
    return state;
}

// A test that stops between a clip's start and end leaves its levels behind.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkDisplay, "GLUtils clip levels",
                           [] { clipState() = ClipState(); });

float drawingFactor() {
    return EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
}

// The count limits the elements examined, not the points returned: 5 elements with 2 of another
// type give 3 points, so callers go by the result's size.
std::vector<engine::Point> PointsOf(const engine::Array* vectors, int count) {
    std::vector<engine::Point> points;
    if (!vectors || count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* v = dynamic_cast<ZBRVector2*>(vectors->objectAtIndex(static_cast<size_t>(i)));
        if (v) points.push_back(engine::Point{v->x, v->y});
    }
    return points;
}

}  // namespace

void GLUtils::ApplyScissor(const float box[4]) {
    gl::Scissor(static_cast<gl::GLint>(box[0]), static_cast<gl::GLint>(box[1]),
                static_cast<gl::GLsizei>(box[2]), static_cast<gl::GLsizei>(box[3]));
}

void GLUtils::EnableClippingInRect(float x, float y, float w, float h) {
    ClipState& s = clipState();
    s.current = engine::Rect{{x, y}, {w, h}};
    EngineUtils* utils = EngineUtils::GetInstance();
    // Offsets are added after scaling and only to the origin. On an HD display with a resolution
    // factor of 1, x = 10, w = 100 and a width offset of 4 give a box at 24 that is 200 wide.
    const float scale = drawingFactor() * utils->getResolutionHandler();
    const float box[4] = {x * scale + static_cast<float>(utils->getscreenWidthOffset()),
                          y * scale + static_cast<float>(utils->getscreenHeightOffset()), w * scale,
                          h * scale};
    // Counted even when the box cannot be stored, so that enables and disables stay paired: an
    // 11th nested clip sets the counter to 10, and its disable returns to 9, the last stored box.
    ++s.counter;
    if (s.counter < kMaxClipLevels) {
        for (int i = 0; i < 4; ++i) s.boxes[s.counter][i] = box[i];
    } else {
        engine::log("[GLUtils] Clipping nested %d deep; only %d levels are kept", s.counter + 1,
                    kMaxClipLevels);
    }
    if (s.counter == 0) gl::Enable(gl::kScissorTest);
    ApplyScissor(box);
}

void GLUtils::EnableClippingInRect(const engine::Rect& rect) {
    EnableClippingInRect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

void GLUtils::DisableClipping() {
    ClipState& s = clipState();
    // Keeps the counter from falling below -1; at -2 the next enable would write to boxes[-1].
    if (s.counter < 0) return;
    --s.counter;
    if (s.counter < 0) {
        gl::Disable(gl::kScissorTest);
        return;
    }
    // Levels past the stack were never stored: the deepest stored one stands in.
    const int level = s.counter < kMaxClipLevels ? s.counter : kMaxClipLevels - 1;
    ApplyScissor(s.boxes[level]);
}

engine::Rect GLUtils::GetCurrentClippingRect() {
    return clipState().current;
}

int GLUtils::GetClipCounter() {
    return clipState().counter;
}

void GLUtils::DrawRect(const engine::Rect& rect, const engine::Color4F& colour) {
    // Negative sizes are turned round: x = 50 with width -20 spans 30 to 50.
    const float x0 = rect.size.width < 0 ? rect.origin.x + rect.size.width : rect.origin.x;
    const float y0 = rect.size.height < 0 ? rect.origin.y + rect.size.height : rect.origin.y;
    const float x1 = rect.size.width < 0 ? rect.origin.x : rect.origin.x + rect.size.width;
    const float y1 = rect.size.height < 0 ? rect.origin.y : rect.origin.y + rect.size.height;
    // The corners follow the perimeter, so the outline does not cross itself. Being local, they
    // can be scaled in place without touching the caller's rectangle.
    engine::Point corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    DrawPolygon(corners, 4, colour);
}

void GLUtils::DrawPolygon(engine::Point* points, int count, const engine::Color4F& colour) {
    if (!points || count <= 0) return;
    const float f = drawingFactor();
    if (f != 1) {
        // Scaling changes the array itself, so points must be set afresh before they are drawn
        // through this overload again.
        for (int i = 0; i < count; ++i) {
            points[i].x *= f;
            points[i].y *= f;
        }
    }
    DrawPolygon(points, count, colour.r, colour.g, colour.b, colour.a, true);
}

void GLUtils::DrawPolygon(const engine::Point* points, int count, float r, float g, float b, float a,
                          bool filled) {
    if (!points || count <= 0) return;
    engine::drawColor4F(r, g, b, a);
    engine::pushMatrix();
    if (filled)
        engine::drawSolidPoly(points, static_cast<unsigned int>(count), engine::Color4F{r, g, b, a});
    else
        engine::drawPoly(points, static_cast<unsigned int>(count), true);
    engine::popMatrix();
}

void GLUtils::DrawPolygon(const engine::Array* vectors, int count, float r, float g, float b, float a,
                          bool filled) {
    std::vector<engine::Point> points = PointsOf(vectors, count);
    // Passes the number of points found rather than count; with none, the callee returns before
    // using the pointer.
    DrawPolygon(points.data(), static_cast<int>(points.size()), r, g, b, a, filled);
}

void GLUtils::DrawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                       float width) {
    engine::drawColor4F(r, g, b, a);
    engine::pushMatrix();
    gl::LineWidth(width);
    engine::drawLine(engine::Point{x1, y1}, engine::Point{x2, y2});
    engine::popMatrix();
}

void GLUtils::DrawPoint(float x, float y, float size, float r, float g, float b, float a) {
    engine::drawColor4F(r, g, b, a);
    engine::pointSize(size);
    engine::pushMatrix();
    engine::drawPoint(engine::Point{x, y});
    engine::popMatrix();
}

void GLUtils::DrawBatchedPoints(const engine::Array* vectors, int count, float size, float r, float g,
                                float b, float a) {
    std::vector<engine::Point> points = PointsOf(vectors, count);
    engine::drawColor4F(r, g, b, a);
    engine::pointSize(size);
    // Colour and point size have been set by now, even for an empty batch.
    if (points.empty()) return;
    engine::pushMatrix();
    engine::drawPoints(points.data(), static_cast<unsigned int>(points.size()));
    engine::popMatrix();
}

void GLUtils::DrawCircle(float x, float y, float radius, float r, float g, float b, float a) {
    engine::drawColor4F(r, g, b, a);
    engine::pushMatrix();
    engine::drawCircle(engine::Point{x, y}, radius, 0, 360, false);
    engine::popMatrix();
}

}  // namespace zobrin
