// Moves a set of sprites together by touch, across or down, freely or a page
// at a time: a release flings the content on, a drag beyond the ends is damped
// and springs back, paged scrollers settle on a page, and pages can be reached
// by tweens. The owner calls Update, then Draw, once per frame and passes its
// touches in. The scroller retains its children (through its array), the
// scroll area object and the tweening parameters.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/Types.h"

#include <cstdint>
#include <vector>

namespace zobrin {

class ZBRBasicObject;

// Horizontal scrollers move the content toward negative x (the range runs from
// the lower limit, negative, up to 0); vertical ones toward positive y.
enum KSScrollerType : int32_t {
    kScrollerHorizontal = 0,
    kScrollerVertical = 1,
    kScrollerHorizontalPaged = 2,
    kScrollerVerticalPaged = 3,
};

enum KSTweenToScreen : int32_t {
    kTweenToPrevious = 0,
    kTweenToNext = 1,
    kTweenToLast = 2,
    kTweenToFirst = 3,
};

class KSScroller : public engine::Object {
public:
    KSScroller();
    ~KSScroller() override;

    // ---- Accessors ----
    virtual float getSwipeSpeed() { return m_speed; }
    virtual ZBRBasicObject* getScrollAreaObject() { return m_scrollAreaObject; }
    virtual void setScrollAreaObject(ZBRBasicObject* object);
    virtual int32_t getTotalScreens() { return m_totalScreens; }
    virtual void setTotalScreens(int32_t count) { m_totalScreens = count; }
    virtual int32_t getCurrentScreen() { return m_currentScreen; }
    virtual void setCurrentScreen(int32_t screen) { m_currentScreen = screen; }
    virtual int32_t getDistanceBetweenScreens() { return m_distanceBetweenScreens; }
    virtual void setDistanceBetweenScreens(int32_t distance) { m_distanceBetweenScreens = distance; }
    virtual int32_t getScrollerUpperLimit() { return m_upperLimit; }
    virtual void setScrollerUpperLimit(int32_t limit) { m_upperLimit = limit; }
    virtual int32_t getScrollerLowerLimit() { return m_lowerLimit; }
    virtual void setScrollerLowerLimit(int32_t limit) { m_lowerLimit = limit; }
    virtual engine::Point getInitialScrollerPos() { return m_initialScrollerPos; }
    virtual void setInitialScrollerPos(engine::Point position) { m_initialScrollerPos = position; }
    virtual engine::Dictionary* getTweeningParameters() { return m_tweeningParameters; }
    virtual void setTweeningParameters(engine::Dictionary* parameters);
    virtual engine::Array* getChildrens() { return m_children; }
    // A null array stands for an empty one.
    virtual void setChildrens(engine::Array* children);
    virtual std::vector<engine::Point> getArrayOfInitialPositions() { return m_initialPositions; }
    virtual void setArrayOfInitialPositions(const std::vector<engine::Point>& positions) {
        m_initialPositions = positions;
    }
    virtual bool getIsEnable() { return m_enabled; }
    virtual void setIsEnable(bool enabled) { m_enabled = enabled; }
    virtual engine::Point getTweenStartPosition() { return m_tweenStart; }
    virtual void setTweenStartPosition(engine::Point position) { m_tweenStart = position; }
    virtual bool getIsTweenXCompleted() { return m_tweenXCompleted; }
    virtual void setIsTweenXCompleted(bool completed) { m_tweenXCompleted = completed; }
    virtual bool getIsTweenYCompleted() { return m_tweenYCompleted; }
    virtual void setIsTweenYCompleted(bool completed) { m_tweenYCompleted = completed; }
    virtual bool getIsClippingEnabled() { return m_clippingEnabled; }
    virtual void setIsClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    virtual float getExtraOffsetLimit() { return m_extraOffsetLimit; }
    virtual void setExtraOffsetLimit(float limit) { m_extraOffsetLimit = limit; }
    virtual bool getIsMoved() { return m_moved; }
    virtual void setIsMoved(bool moved) { m_moved = moved; }
    virtual float getMaxButtonClickMoveDistance() { return m_maxClickMove; }
    virtual void setMaxButtonClickMoveDistance(float distance) { m_maxClickMove = distance; }
    virtual float getCurrentScrollerPercentage() { return m_percentage; }
    virtual void setCurrentScrollerPercentage(float percentage) { m_percentage = percentage; }
    virtual bool getIsTouched() { return m_touched; }
    virtual void setIsTouched(bool touched) { m_touched = touched; }
    virtual engine::Rect getScrollRect() { return m_scrollRect; }
    virtual engine::Rect getClippingRect() { return m_clippingRect; }
    virtual float getPosX() { return m_posX; }
    virtual float getPosY() { return m_posY; }
    virtual float getScrollDelay() { return m_scrollDelay; }
    virtual void setScrollDelay(float frames) { m_scrollDelay = frames; }

    // ---- Set-up ----
    // Sets the type and computes the limits from the total screens, the page
    // size and the scroll rectangle: set those first.
    void SetScrollerType(KSScrollerType type);
    KSScrollerType GetScrollerType() const { return m_type; }
    // Records the child's current centre as its initial position.
    void AddChild(ZBRBasicObject* object);
    void AddChildersFromArray(engine::Array* objects);
    void RemoveAllChildrens();
    // The full layout area, an object's box, or a rectangle.
    void SetScrollAreaRect();
    void SetScrollAreaRect(ZBRBasicObject* object);
    void SetScrollAreaRect(const engine::Rect& rect);
    void SetClippingRect();
    void SetClippingRect(ZBRBasicObject* object);
    void SetClippingRect(const engine::Rect& rect);

    // ---- Position ----
    // Centres every child at its initial position plus (x, y).
    void SetPosition(float x, float y);
    engine::Point GetPosition() const { return engine::Point{m_posX, m_posY}; }
    // The paged types' position along their axis; 0 for the free types.
    float GetScrollerPos() const;
    int GetCurrentScreenNumber() const;
    float GetScreenPosition(int index) const;

    // ---- Frame and touches ----
    // One motion step; the time is not used.
    void Update(float time);
    void Draw();
    void HandleTouchAtX(float x, float y);
    void HandleTouchMoveAtX(float x, float y);
    void HandleTouchEndAtX(float x, float y);

    // ---- Page tweens (eased over the scroll delay) ----
    void TweenTo(KSTweenToScreen screen);
    void TweenTo(int index);
    void TweenTo(engine::Point target);
    void TweenBy(engine::Point offset);
    void StopTween();

    // Wall clock in milliseconds; virtual so that tests can drive the drag time.
    virtual int64_t GetCurrentTime();

private:
    bool IsHorizontal() const { return m_type == kScrollerHorizontal || m_type == kScrollerHorizontalPaged; }
    bool IsPaged() const { return m_type == kScrollerHorizontalPaged || m_type == kScrollerVerticalPaged; }
    float Coordinate(float x, float y) const { return IsHorizontal() ? x : y; }
    float AxisPosition() const { return IsHorizontal() ? m_posX : m_posY; }
    void SetAxisPosition(float value);
    bool InScrollRect(float x, float y) const;
    void BeginDrag(float c);
    void Move(float c);
    void Release(float c);
    void TweenStepX(engine::Object* value);
    void TweenStepY(engine::Object* value);
    void TweenDoneX();
    void TweenDoneY();

    KSScrollerType m_type = kScrollerVertical;
    float m_lastCoordinate = 0;
    bool m_touching = false;
    float m_totalMoved = 0;
    bool m_flinging = false;
    float m_lastMove = 0;
    float m_friction = 0.97f;
    int64_t m_touchStartTime = 0;
    int32_t m_pageCounter = 0;
    float m_flingFactor = 15;
    float m_minFlingSpeed = 2;
    float m_maxSpeed = 50;
    float m_minDragTime = 50;
    float m_stopSpeed = 0.5f;
    float m_target = 0;
    int32_t m_direction = 0;
    float m_settleSpeed = 2;
    bool m_settling = false;
    float m_speed = 0;
    ZBRBasicObject* m_scrollAreaObject = nullptr;
    int32_t m_totalScreens = 0;
    int32_t m_currentScreen = 0;
    int32_t m_distanceBetweenScreens = 0;
    int32_t m_upperLimit = 0;
    int32_t m_lowerLimit = 0;
    engine::Point m_initialScrollerPos;
    engine::Dictionary* m_tweeningParameters = nullptr;
    engine::Array* m_children;
    std::vector<engine::Point> m_initialPositions;
    bool m_enabled = true;
    engine::Point m_tweenStart;
    bool m_tweenXCompleted = true;
    bool m_tweenYCompleted = true;
    bool m_clippingEnabled = false;
    float m_extraOffsetLimit = 100;
    bool m_moved = false;
    float m_maxClickMove = 5;
    float m_percentage = 0;
    bool m_touched = false;
    engine::Rect m_scrollRect;
    engine::Rect m_clippingRect;
    float m_posX = 0;
    float m_posY = 0;
    float m_scrollDelay = 30;
};

}  // namespace zobrin
