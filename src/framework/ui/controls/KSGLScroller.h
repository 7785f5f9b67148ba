// Scrolls a list of drawables along one axis inside a clipping rectangle: the
// content follows the finger, glides on after release (slowing by a fixed
// factor per frame) and stays between 0 and its upper limit. It also forwards
// touches to the content's touchables with the current scroll offset. The
// owner calls Draw and the touch operations from its own. Drawables are owned
// only with auto-release set; touchables never.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRInteractionHandler.h"
#include "framework/display/ZBRTouchable.h"

#include <cstdint>
#include <vector>

namespace zobrin {

// Other values leave the content in place.
enum KSScrollTraslateType : int32_t {
    kScrollTranslateHorizontal = 0,
    kScrollTranslateVertical = 1,
};

// A row added as a whole: its drawing, and the touchables in its touch list.
class KSGLScrollerObject : public virtual ZBRDrawable, public ZBRInteractionHandler {
protected:
    KSGLScrollerObject() = default;
};

class KSGLScroller : public engine::Object {
public:
    KSGLScroller();
    ~KSGLScroller() override;
    // Gives up the scroller; nothing for null.
    static void Destroy(KSGLScroller* scroller);

    void setScrollerType(KSScrollTraslateType type) { m_type = type; }
    KSScrollTraslateType getScrollerType() const { return m_type; }

    // Rectangles in layout units. SetClippingRect sets both.
    void SetClippingRect(const engine::Rect& rect);
    void SetTouchRect(const engine::Rect& rect) { m_touchRect = rect; }
    void SetDrawRect(const engine::Rect& rect) { m_drawRect = rect; }
    // The scroll range in layout units; kept doubled on HD displays.
    void SetScrollerUpperLimit(float limit);
    // The scroll offset in drawing units, as given.
    void SetTo(float position);

    void AddChild(ZBRDrawable* drawable);
    void AddChildersFromList(const std::vector<ZBRDrawable*>& drawables);
    void AddToInteractiveList(ZBRTouchable* touchable);
    void AddToInteractiveListFrom(const std::vector<ZBRTouchable*>& touchables);
    // The row's drawable and every touchable of its touch list.
    void AddChild(KSGLScrollerObject* row);
    // Emptying destroys the drawables.
    void SetAutoReleaseObjects() { m_autoRelease = true; }
    // Empties both lists, destroying the drawables with auto-release.
    void RemoveAllChildrens();
    // Empties both lists without destroying anything.
    void clear();
    int NumberOfChildren() const { return static_cast<int>(m_drawables.size()); }
    // In the touch rectangle, edges included.
    bool CanSwipeAtPoint(float x, float y) const;

    // All motion happens in Draw.
    void Update() {}
    void Draw();
    // Touch points in layout units; the touchables' answers are not used.
    void HandleTouchAtX(float x, float y);
    void HandleTouchMoveAtX(float x, float y);
    void HandleTouchEndAtX(float x, float y);

    float GetScrollX() const { return m_scrollX; }
    float GetScrollY() const { return m_scrollY; }
    float GetSwipeSpeed() const { return m_swipeSpeed; }
    float GetUpperLimit() const { return m_upperLimit; }

private:
    using TouchHandler = bool (ZBRTouchable::*)(int, int);
    // Offers the touch to a copy of the list; stops once the lists are emptied.
    void Offer(TouchHandler handler, float x, float y);
    void Empty(bool destroy);

    bool m_autoRelease = false;
    std::vector<ZBRDrawable*> m_drawables;
    std::vector<ZBRTouchable*> m_touchables;
    engine::Rect m_touchRect;
    engine::Rect m_drawRect;
    bool m_dragging = false;
    engine::Point m_lastPoint;
    float m_scrollX = 0;
    float m_scrollY = 0;
    float m_swipeSpeed = 0;
    float m_friction = 0.9f;
    float m_hdFactor = 1;
    float m_upperLimit = 0;
    bool m_listChanged = false;
    // Counts emptyings, so a touch pass notices one even when the lists are refilled.
    unsigned m_generation = 0;
    KSScrollTraslateType m_type = kScrollTranslateHorizontal;
};

}  // namespace zobrin
