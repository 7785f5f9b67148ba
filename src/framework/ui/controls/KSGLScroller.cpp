/*
 * Keeps one offset along the chosen axis and uses it both to draw the listed content and to place
 * its hit tests. Touch moves do not shift the content themselves: they set a speed, which Draw
 * adds to the offset, damps and clamps before drawing. Offset, speed and upper limit are in
 * drawing units, doubled on HD displays, while touch points and rectangles are in layout units.
 * Passes over the content walk copies of the lists and stop once Empty has run.
 */
#include "framework/ui/controls/KSGLScroller.h"

#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/GLUtils.h"

#include <algorithm>

namespace zobrin {

KSGLScroller::KSGLScroller() {
    EngineUtils* utils = EngineUtils::GetInstance();
    engine::Rect area{engine::Point{0, 0}, engine::Size{static_cast<float>(utils->designWidth),
                                                        static_cast<float>(utils->designHeight)}};
    m_touchRect = area;
    m_drawRect = area;
    m_hdFactor = utils->getIsHDDisplay() ? 2.0f : 1.0f;
}

KSGLScroller::~KSGLScroller() {
    Empty(m_autoRelease);
}

void KSGLScroller::Destroy(KSGLScroller* scroller) {
    if (scroller) scroller->release();
}

void KSGLScroller::SetClippingRect(const engine::Rect& rect) {
    m_touchRect = rect;
    m_drawRect = rect;
}

void KSGLScroller::SetScrollerUpperLimit(float limit) {
    // On an HD display a limit of 300 is kept as 600. Draw clamps to this range, so it must not be
    // negative, and while it is 0 the content stays put.
    m_upperLimit = limit * m_hdFactor;
}

void KSGLScroller::SetTo(float position) {
    if (m_type == kScrollTranslateHorizontal) m_scrollX = position;
    if (m_type == kScrollTranslateVertical) m_scrollY = position;
}

// ---- Lists ----

void KSGLScroller::AddChild(ZBRDrawable* drawable) {
    if (drawable) m_drawables.push_back(drawable);
    m_listChanged = false;
}

void KSGLScroller::AddChildersFromList(const std::vector<ZBRDrawable*>& drawables) {
    for (ZBRDrawable* drawable : drawables) {
        if (drawable) m_drawables.push_back(drawable);
    }
    m_listChanged = false;
}

void KSGLScroller::AddToInteractiveList(ZBRTouchable* touchable) {
    if (touchable) m_touchables.push_back(touchable);
    m_listChanged = false;
}

void KSGLScroller::AddToInteractiveListFrom(const std::vector<ZBRTouchable*>& touchables) {
    for (ZBRTouchable* touchable : touchables) {
        if (touchable) m_touchables.push_back(touchable);
    }
    m_listChanged = false;
}

void KSGLScroller::AddChild(KSGLScrollerObject* row) {
    if (!row) return;
    m_drawables.push_back(row);
    // The touchables are copied out of the row now; ones the row gains later are not offered
    // touches here.
    for (ZBRTouchable* touchable : row->GetInteractionList()) {
        if (touchable) m_touchables.push_back(touchable);
    }
    m_listChanged = false;
}

void KSGLScroller::Empty(bool destroy) {
    // The lists are emptied before anything is destroyed, so a Destroy that calls back into the
    // scroller finds no dying drawables, and the new generation stops a pass still running.
    std::vector<ZBRDrawable*> drawables;
    drawables.swap(m_drawables);
    m_touchables.clear();
    m_listChanged = true;
    ++m_generation;
    if (destroy) {
        for (ZBRDrawable* drawable : drawables) drawable->Destroy();
    }
}

void KSGLScroller::RemoveAllChildrens() {
    Empty(m_autoRelease);
}

void KSGLScroller::clear() {
    Empty(false);
}

bool KSGLScroller::CanSwipeAtPoint(float x, float y) const {
    return ZBRUtils::IsPointInsideRectangle(x, y, m_touchRect.origin.x, m_touchRect.origin.y,
                                            m_touchRect.size.width, m_touchRect.size.height);
}

// ---- Drawing ----

void KSGLScroller::Draw() {
    GLUtils::EnableClippingInRect(m_drawRect);
    engine::pushMatrix();
    if (m_type == kScrollTranslateHorizontal) {
        // The offset takes the full speed before friction cuts it: a speed of 10 moves the content
        // 10, 9, then 8.1 units over three frames. Content scrolls left, so the range runs from
        // minus the limit to 0.
        m_scrollX += m_swipeSpeed;
        m_swipeSpeed *= m_friction;
        m_scrollX = std::clamp(m_scrollX, -m_upperLimit, 0.0f);
    } else if (m_type == kScrollTranslateVertical) {
        m_scrollY += m_swipeSpeed;
        m_swipeSpeed *= m_friction;
        m_scrollY = std::clamp(m_scrollY, 0.0f, m_upperLimit);
    }
    engine::translate(m_scrollX, m_scrollY, 0);
    // A drawable's Draw may empty the scroller: draw what was listed.
    std::vector<ZBRDrawable*> drawables = m_drawables;
    unsigned generation = m_generation;
    for (ZBRDrawable* drawable : drawables) {
        if (generation != m_generation) break;
        drawable->Draw();
    }
    engine::popMatrix();
    GLUtils::DisableClipping();
}

// ---- Touches ----

void KSGLScroller::Offer(TouchHandler handler, float x, float y) {
    std::vector<ZBRTouchable*> touchables = m_touchables;
    unsigned generation = m_generation;
    for (ZBRTouchable* touchable : touchables) {
        // Touchables of an emptied list may be gone.
        if (m_listChanged || generation != m_generation) break;
        (touchable->*handler)(static_cast<int>(x), static_cast<int>(y));
    }
}

void KSGLScroller::HandleTouchAtX(float x, float y) {
    bool inside = CanSwipeAtPoint(x, y);
    if (inside) {
        // Hit tests of the moved content, in layout units.
        for (ZBRTouchable* touchable : m_touchables) {
            // Offsets are handed out only on a press: 120 drawing units on HD become 60 layout
            // units, and later moves and the end are tested with that same value even if Draw has
            // scrolled on.
            if (m_type == kScrollTranslateHorizontal) touchable->SetTranslationX(m_scrollX / m_hdFactor);
            if (m_type == kScrollTranslateVertical) touchable->SetTranslationY(m_scrollY / m_hdFactor);
        }
    }
    m_dragging = false;
    if (inside) Offer(&ZBRTouchable::HandleTouchAtX, x, y);
}

void KSGLScroller::HandleTouchMoveAtX(float x, float y) {
    Offer(&ZBRTouchable::HandleTouchMoveAtX, x, y);
    if (m_dragging) {
        if (CanSwipeAtPoint(x, y)) {
            float move = m_type == kScrollTranslateVertical ? y - m_lastPoint.y : x - m_lastPoint.x;
            // On HD a finger moving from 100 to 108 gives a speed of 16. It replaces the previous
            // speed rather than adding to it.
            m_swipeSpeed = m_hdFactor * move;
            m_lastPoint = engine::Point{x, y};
        }
    } else {
        // The first move only anchors the drag.
        m_lastPoint = engine::Point{x, y};
        m_dragging = true;
    }
}

void KSGLScroller::HandleTouchEndAtX(float x, float y) {
    Offer(&ZBRTouchable::HandleTouchEndAtX, x, y);
    // The speed is kept, so the content glides on.
    m_dragging = false;
}

}  // namespace zobrin
