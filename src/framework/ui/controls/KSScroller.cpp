/*
 * Turns touches into motion along one axis and applies it to all children as an offset from their
 * initial positions. During a drag, Move shifts the content directly; Release then leaves a speed,
 * a direction and perhaps a target, which Update uses up frame by frame. Page tweens bypass that
 * state and write the position from Tweener callbacks. All of these end in SetPosition, the one
 * place that moves the children. The limits from SetScrollerType bound drags, flings and page
 * tweens, but not SetPosition itself.
 */
#include "framework/ui/controls/KSScroller.h"

#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"

#include <sys/time.h>
#include <algorithm>
#include <cmath>

namespace zobrin {

namespace {

constexpr const char* kPageEase = zobrin::kTweenEaseOutSine;
// How much of a drag beyond an end the content follows.
constexpr float kOverDragDamping = 0.2f;
// Releases and settles close a fifth of the distance in the first step.
constexpr float kSettleDivisor = 5;

int Sign(float value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

engine::Rect LayoutArea() {
    EngineUtils* utils = EngineUtils::GetInstance();
    return engine::Rect{engine::Point{0, 0}, engine::Size{static_cast<float>(utils->designWidth),
                                                          static_cast<float>(utils->designHeight)}};
}

// The box is built around the object's centre from its scaled size: centre x 300, width 100 and
// scale 2 give x 200 and width 200. A null object gives a default rectangle.
engine::Rect ObjectBox(ZBRBasicObject* object) {
    if (!object) return engine::Rect();
    float w = object->GetWidth() * object->GetXScale();
    float h = object->GetHeight() * object->GetYScale();
    return engine::Rect{engine::Point{object->GetCenterX() - w / 2, object->GetCenterY() - h / 2},
                        engine::Size{w, h}};
}

}  // namespace

KSScroller::KSScroller() : m_children(new engine::Array()) {
    m_initialPositions.reserve(1000);
    m_distanceBetweenScreens = EngineUtils::GetInstance()->designHeight;
    m_scrollRect = LayoutArea();
    // With no screens set yet, these limits are provisional; the type has to be set again once the
    // screens, distance and scroll rectangle are known.
    SetScrollerType(kScrollerVertical);
}

KSScroller::~KSScroller() {
    // Running tweens call back into this object, so they are removed before its members are
    // released.
    Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_scrollAreaObject);
    engine::safeRelease(m_tweeningParameters);
    engine::safeRelease(m_children);
    m_initialPositions.clear();
}

// ---- Accessors ----

void KSScroller::setScrollAreaObject(ZBRBasicObject* object) {
    engine::assignRetained(m_scrollAreaObject, object);
}

void KSScroller::setTweeningParameters(engine::Dictionary* parameters) {
    engine::assignRetained(m_tweeningParameters, parameters);
}

void KSScroller::setChildrens(engine::Array* children) {
    // m_children is never left null, since the other methods use it unchecked. The initial
    // positions are not rebuilt here and have to be supplied to match the new array.
    if (!children) children = engine::Array::create();
    engine::assignRetained(m_children, children);
}

// ---- Set-up ----

void KSScroller::SetScrollerType(KSScrollerType type) {
    m_type = type;
    int32_t n = m_totalScreens;
    int32_t d = m_distanceBetweenScreens;
    switch (type) {
        case kScrollerHorizontal:
            m_upperLimit = 0;
            // The free types stop when the far end of the content meets the rectangle's edge: 4
            // screens of 500 in a width of 800 give -1500 + 800 = -700.
            m_lowerLimit = static_cast<int32_t>(static_cast<float>((1 - n) * d) + m_scrollRect.size.width);
            break;
        case kScrollerVertical:
            m_lowerLimit = 0;
            m_upperLimit = static_cast<int32_t>(static_cast<float>((n - 1) * d) - m_scrollRect.size.height);
            break;
        case kScrollerHorizontalPaged:
            m_upperLimit = 0;
            // Paged types stop with the last page in place, whatever the rectangle's size: 3 pages
            // of 1024 give -2048.
            m_lowerLimit = (1 - n) * d;
            break;
        case kScrollerVerticalPaged:
            m_lowerLimit = 0;
            m_upperLimit = (n - 1) * d;
            break;
    }
}

void KSScroller::AddChild(ZBRBasicObject* object) {
    if (!object) return;
    m_children->addObject(object);
    // Children and initial positions are paired by index, so both grow together. The centre counts
    // as the place at scroll offset 0, even if the content is already scrolled.
    m_initialPositions.push_back(engine::Point{object->GetCenterX(), object->GetCenterY()});
}

void KSScroller::AddChildersFromArray(engine::Array* objects) {
    if (!objects) return;
    for (size_t i = 0; i < objects->count(); ++i) {
        // An element of another type becomes null in the cast and is skipped by AddChild.
        AddChild(dynamic_cast<ZBRBasicObject*>(objects->objectAtIndex(i)));
    }
}

void KSScroller::RemoveAllChildrens() {
    m_children->removeAllObjects();
    m_initialPositions.clear();
}

void KSScroller::SetScrollAreaRect() {
    m_scrollRect = LayoutArea();
}

void KSScroller::SetScrollAreaRect(ZBRBasicObject* object) {
    m_scrollRect = ObjectBox(object);
}

void KSScroller::SetScrollAreaRect(const engine::Rect& rect) {
    m_scrollRect = rect;
}

void KSScroller::SetClippingRect() {
    m_clippingRect = LayoutArea();
}

void KSScroller::SetClippingRect(ZBRBasicObject* object) {
    m_clippingRect = ObjectBox(object);
}

void KSScroller::SetClippingRect(const engine::Rect& rect) {
    m_clippingRect = rect;
}

// ---- Position ----

void KSScroller::SetPosition(float x, float y) {
    m_posX = x;
    m_posY = y;
    // The array and the positions can be replaced separately, so only indexes present in both are
    // moved.
    size_t count = std::min(m_children->count(), m_initialPositions.size());
    for (size_t i = 0; i < count; ++i) {
        auto* child = static_cast<ZBRBasicObject*>(m_children->objectAtIndex(i));
        // Computed from the initial position each time, so rounding errors do not build up and a
        // repeated call changes nothing.
        child->SetCenter(m_initialPositions[i].x + x, m_initialPositions[i].y + y);
    }
}

void KSScroller::SetAxisPosition(float value) {
    if (IsHorizontal()) {
        SetPosition(value, m_posY);
    } else {
        SetPosition(m_posX, value);
    }
}

float KSScroller::GetScrollerPos() const {
    if (m_type == kScrollerHorizontalPaged) return m_posX;
    if (m_type == kScrollerVerticalPaged) return m_posY;
    return 0;
}

int KSScroller::GetCurrentScreenNumber() const {
    if (m_distanceBetweenScreens == 0) return 0;
    float pages = GetScrollerPos() / static_cast<float>(m_distanceBetweenScreens);
    // The cast drops the fraction: at x -700 with pages of 500 the result is 1, until -1000 is
    // reached. Free types give 0, as GetScrollerPos does.
    return static_cast<int>(IsHorizontal() ? -pages : pages);
}

float KSScroller::GetScreenPosition(int index) const {
    if (m_type == kScrollerHorizontalPaged) return static_cast<float>(-m_distanceBetweenScreens * index);
    if (m_type == kScrollerVerticalPaged) return static_cast<float>(m_distanceBetweenScreens * index);
    return 0;
}

// ---- Frame ----

void KSScroller::Update(float) {
    if (!m_enabled) return;
    // Taken before this frame's motion; Release later uses this value to choose the target page.
    m_currentScreen = GetCurrentScreenNumber();
    float lower = static_cast<float>(m_lowerLimit);
    float upper = static_cast<float>(m_upperLimit);
    if ((IsPaged() || m_settling) && m_flinging) {
        m_speed *= m_friction;
        // Friction alone could stop the content short of the target, so the speed is held at a
        // minimum until the target is passed and snapped to.
        if (std::fabs(m_speed) < m_settleSpeed) m_speed = m_settleSpeed * static_cast<float>(m_direction);
        float p = AxisPosition() + m_speed;
        // No direction is left only when the release landed on the target.
        if ((m_direction < 0 && p < m_target) || (m_direction > 0 && p > m_target) || m_direction == 0) {
            p = m_target;
            m_flinging = false;
            m_speed = 0;
        }
        SetAxisPosition(p);
    } else if (m_flinging) {
        m_speed *= m_friction;
        if (std::fabs(m_speed) < m_stopSpeed) {
            m_speed = 0;
            m_flinging = false;
        }
        float p = AxisPosition() + m_speed;
        // A free fling stops at the limits; only a drag can take the content beyond them.
        if (m_type == kScrollerHorizontal || m_type == kScrollerVertical) p = std::clamp(p, lower, upper);
        SetAxisPosition(p);
    }

    float range = upper - lower;
    float p = AxisPosition();
    if (IsHorizontal()) {
        if (p < lower) {
            m_percentage = 1;
        } else if (p > upper) {
            m_percentage = 0;
        } else {
            // Works as a fraction because SetScrollerType puts one limit at 0: at -350 in a range
            // of -700 to 0 it is 0.5. An empty range gives 0 instead of a division by zero.
            m_percentage = range != 0 ? std::fabs(p / range) : 0;
        }
    } else {
        if (p < lower) {
            m_percentage = 0;
        } else if (p > upper) {
            m_percentage = 1;
        } else {
            m_percentage = range != 0 ? std::fabs(p / range) : 0;
        }
    }
}

void KSScroller::Draw() {
    if (m_clippingEnabled) {
        const engine::Rect& r = m_clippingRect;
        // A negative width or height is turned into the same area with positive sizes: x 300 with
        // width -100 becomes x 200 with width 100.
        float x = std::min(r.origin.x, r.origin.x + r.size.width);
        float y = std::min(r.origin.y, r.origin.y + r.size.height);
        GLUtils::EnableClippingInRect(x, y, std::fabs(r.size.width), std::fabs(r.size.height));
    }
    for (size_t i = 0; i < m_children->count(); ++i) {
        static_cast<ZBRBasicObject*>(m_children->objectAtIndex(i))->Draw();
    }
    if (m_clippingEnabled) GLUtils::DisableClipping();
}

// ---- Touches ----

bool KSScroller::InScrollRect(float x, float y) const {
    return ZBRUtils::IsPointInsideRectangle(x, y, m_scrollRect.origin.x, m_scrollRect.origin.y,
                                            m_scrollRect.size.width, m_scrollRect.size.height);
}

void KSScroller::BeginDrag(float c) {
    m_touching = true;
    m_totalMoved = 0;
    m_lastCoordinate = c;
    m_touchStartTime = GetCurrentTime();
    m_lastMove = 0;
    // Touching the content catches it: a fling still under way ends here.
    m_flinging = false;
    m_direction = 0;
}

void KSScroller::HandleTouchAtX(float x, float y) {
    m_settling = false;
    m_moved = false;
    if (!InScrollRect(x, y)) return;
    m_touched = true;
    BeginDrag(Coordinate(x, y));
}

void KSScroller::HandleTouchMoveAtX(float x, float y) {
    m_settling = false;
    float c = Coordinate(x, y);
    if (InScrollRect(x, y)) {
        // A finger that slides in from outside starts its drag at the point of entry, so the
        // content does not jump.
        if (!m_touching) BeginDrag(c);
        Move(c);
    } else if (m_touching) {
        // Leaving the area ends the drag.
        Move(c);
        // This clears m_touching, so further moves outside do nothing, and coming back in starts a
        // new drag.
        Release(c);
    }
}

void KSScroller::HandleTouchEndAtX(float x, float y) {
    m_touched = false;
    if (InScrollRect(x, y)) Release(Coordinate(x, y));
}

void KSScroller::Move(float c) {
    m_touching = true;
    float m = c - m_lastCoordinate;
    m_direction = Sign(m);
    // Sums the path, not the distance from the start, so moving back and forth also counts towards
    // the click limit.
    m_totalMoved += std::fabs(m);
    if (m_totalMoved > m_maxClickMove) m_moved = true;
    m_lastCoordinate = c;
    m_lastMove = m;

    float lower = static_cast<float>(m_lowerLimit);
    float upper = static_cast<float>(m_upperLimit);
    float p = AxisPosition() + m;
    // Only movement away from the range is damped; dragging back follows the finger fully. With an
    // upper limit of 700, a move of 20 from 690 would reach 710, so the whole step shrinks to 4
    // and ends at 694.
    if ((m_direction > 0 && p > upper) || (m_direction < 0 && p < lower)) {
        m *= kOverDragDamping;
        p = AxisPosition() + m;
    }
    // Even a damped drag stops at the extra offset beyond either limit. The lower limit must not
    // exceed the upper one, as std::clamp requires.
    p = std::clamp(p, lower - m_extraOffsetLimit, upper + m_extraOffsetLimit);
    SetAxisPosition(p);
}

void KSScroller::Release(float c) {
    // The drag may have ended already when the finger left the area; a second release must not
    // start another fling.
    if (!m_touching) return;
    m_totalMoved += std::fabs(c - m_lastCoordinate);
    m_moved = m_totalMoved > m_maxClickMove;
    m_lastCoordinate = c;

    float dragTime = static_cast<float>(GetCurrentTime() - m_touchStartTime);
    // The minimum time avoids a division by zero and keeps very short flicks from giving huge
    // speeds. It also covers a clock that was set back during the drag.
    dragTime = std::max(dragTime, m_minDragTime);
    // A path of 200 in 150 milliseconds gives 200 / 150 * 15 = 20 per frame, within the maximum of
    // 50.
    m_speed = m_totalMoved / dragTime * m_flingFactor;
    m_flinging = true;
    if (m_speed > m_minFlingSpeed) {
        m_speed = std::min(m_speed, m_maxSpeed);
    } else if (!IsPaged()) {
        m_speed = 0;
    }
    m_speed *= static_cast<float>(m_direction);

    float p = AxisPosition();
    if (IsPaged()) {
        if (m_type == kScrollerVerticalPaged) {
            // The screen number is rounded down, so it names the page behind the content. With
            // pages of 500, a drag up from 500 to 560 is on screen 1 and goes on to 1000; a drag
            // down to 440 is on screen 0 and goes to 0.
            if (m_direction > 0) m_target = GetScreenPosition(m_currentScreen + 1);
            if (m_direction < 0) m_target = GetScreenPosition(m_currentScreen);
        } else {
            if (m_direction > 0) m_target = GetScreenPosition(m_currentScreen);
            if (m_direction < 0) m_target = GetScreenPosition(m_currentScreen + 1);
        }
        m_speed = (m_target - p) / kSettleDivisor;
    }
    float lower = static_cast<float>(m_lowerLimit);
    float upper = static_cast<float>(m_upperLimit);
    // Outside the limits the nearer limit replaces any page target or fling: at 740 with an upper
    // limit of 700 the speed becomes -8.
    if (p < lower || p > upper) {
        m_target = p < lower ? lower : upper;
        m_settling = true;
        m_speed = (m_target - p) / kSettleDivisor;
    }
    m_touching = false;
    // Taken from the final speed, because springing back can run against the finger's last
    // movement; Update needs it to tell when the target is passed.
    m_direction = Sign(m_speed);
}

// ---- Page tweens ----

void KSScroller::TweenTo(KSTweenToScreen screen) {
    switch (screen) {
        case kTweenToPrevious:
            --m_pageCounter;
            break;
        case kTweenToNext:
            ++m_pageCounter;
            break;
        case kTweenToLast:
            m_pageCounter = m_totalScreens - 1;
            break;
        case kTweenToFirst:
            m_pageCounter = 0;
            break;
    }
    // Clamped so that a step past either end stays on that end page; with no screens the counter
    // becomes 0.
    m_pageCounter = std::max(0, std::min(m_pageCounter, m_totalScreens - 1));
    TweenTo(static_cast<int>(m_pageCounter));
}

void KSScroller::TweenTo(int index) {
    float position = GetScreenPosition(index);
    // An index outside the limits is ignored, not clamped: with 3 horizontal pages of 1024, index
    // 3 lies at -3072, below -2048.
    if (position < static_cast<float>(m_lowerLimit) || position > static_cast<float>(m_upperLimit)) return;
    engine::Point target;
    if (m_type == kScrollerHorizontalPaged) {
        target = engine::Point{position, m_posY};
    } else if (m_type == kScrollerVerticalPaged) {
        target = engine::Point{m_posX, position};
    }
    TweenTo(target);
}

void KSScroller::TweenTo(engine::Point target) {
    TweenBy(engine::Point{target.x - m_posX, target.y - m_posY});
}

void KSScroller::TweenBy(engine::Point offset) {
    // Earlier tweens go first, as they would keep writing positions based on the old start.
    StopTween();
    int frames = static_cast<int>(m_scrollDelay);
    // An axis without movement gets no tween, so its completed flag stays true.
    if (offset.x != 0) {
        m_tweenXCompleted = false;
        m_tweenStart.x = m_posX;
        Tweener::AddTween(kPageEase, 0, offset.x, frames, this,
                          engine::callfunc_selector(&KSScroller::TweenDoneX),
                          engine::callfuncO_selector(&KSScroller::TweenStepX), 0);
    }
    if (offset.y != 0) {
        m_tweenYCompleted = false;
        m_tweenStart.y = m_posY;
        Tweener::AddTween(kPageEase, 0, offset.y, frames, this,
                          engine::callfunc_selector(&KSScroller::TweenDoneY),
                          engine::callfuncO_selector(&KSScroller::TweenStepY), 0);
    }
}

void KSScroller::StopTween() {
    // The content stays where the last step left it.
    Tweener::RemoveTweensInAScreen(this);
    m_tweenXCompleted = true;
    m_tweenYCompleted = true;
}

void KSScroller::TweenStepX(engine::Object* value) {
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    // The value is the offset from the tween's start, not a step to add. The other axis keeps its
    // current position, so both tweens can run at once.
    if (number) SetPosition(m_tweenStart.x + static_cast<float>(number->getValue()), m_posY);
}

void KSScroller::TweenStepY(engine::Object* value) {
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    if (number) SetPosition(m_posX, m_tweenStart.y + static_cast<float>(number->getValue()));
}

void KSScroller::TweenDoneX() {
    m_tweenXCompleted = true;
}

void KSScroller::TweenDoneY() {
    m_tweenYCompleted = true;
}

int64_t KSScroller::GetCurrentTime() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Widened before multiplying, so the result cannot overflow where tv_sec has 32 bits.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

}  // namespace zobrin
