// Motion half of the tile scroller: drag, flick momentum, pull-back at the
// ends, telling taps from drags, automatic stepping, scroll progression and
// the scripted pans. Moving the content always moves the page holder, which
// re-culls the pages.
#include "framework/ui/controls/KSTileScroller.h"

#include "engine/Log.h"
#include "framework/display/TweenObject.h"

#include <cmath>
#include <cstdlib>

namespace zobrin {

namespace {

// An automatic step tweens over this many frames. The delay counter keeps counting during the
// tween.
constexpr int kAutoStepFrames = 30;
constexpr const char* kAutoStepEasing = zobrin::kTweenEaseNone;
// A release faster than this (truncated) is a flick, not a tap.
constexpr int kFlickThreshold = 5;
// Frames for which Physics holds back its pull after the last drag step past an elastic end.
constexpr int kEdgeHoldFrames = 10;

// Drops the fraction toward zero for both signs: 5.9 gives 5 and -5.9 gives -5.
int32_t Trunc(float v) {
    return static_cast<int32_t>(v);
}

}  // namespace

void KSTileScroller::EnableAutoScrollingWithDelay(int32_t frames) {
    autoScrollEnabled = true;
    autoScrollDelay = frames;
}

void KSTileScroller::ModifyTheScrollingParameters(float newFriction, float divisor) {
    // Both divide the momentum every frame.
    if (!(newFriction > 0) || !(divisor > 0)) {
        // The negated tests also refuse NaN. The earlier values stay in force.
        engine::log("[KSTileScroller] %s: scrolling parameters %f and %f refused", GetWidgetId().c_str(),
                    static_cast<double>(newFriction), static_cast<double>(divisor));
        return;
    }
    friction = newFriction;
    momentumDivisor = divisor;
}

// Horizontal content moves toward negative values: with an extent of 320 and a limit of 960 the
// end is -640. Vertical content runs the other way, so there the end lies above the start.
float KSTileScroller::EndBound() const {
    return static_cast<float>(scrollExtent - pageHolder->GetScrollMaxLimit());
}

// Drags, momentum and followed tweens all come through here, so that list pages get their tiles as
// the content nears them. The window handed over reaches one view length to either side.
void KSTileScroller::UpdateHolder(float v) {
    if (scrollerType == kTileScrollerHorizontal)
        pageHolder->UpdateOffsetX(Trunc(v), Trunc(-ViewWidth()), Trunc(ViewWidth()));
    else
        pageHolder->UpdateOffsetY(Trunc(v), Trunc(ViewHeight()), Trunc(-ViewHeight()));
    FillListPagesNearTheView();
}

// Only starts the tween. While it runs, Physics reads the holder's origin each frame and passes it
// to UpdateHolder.
void KSTileScroller::TweenHolder(const std::string& easing, int frames, float from, float to) {
    if (scrollerType == kTileScrollerHorizontal)
        pageHolder->TweenWidgetViewTo(easing, frames, engine::Point{from, 0}, engine::Point{to, 0});
    else
        pageHolder->TweenWidgetViewTo(easing, frames, engine::Point{0, from}, engine::Point{0, to});
}

// ---- Touches ----

bool KSTileScroller::HandleTouchAtX(int x, int y) {
    if (panLocked) return false;
    // Moves are ignored in these two modes, so there is no drag to start.
    if (!autoScrollEnabled && !progressionPending) {
        lastTouch = static_cast<float>(scrollerType == kTileScrollerHorizontal ? x : y);
        // Momentum is left alone: a flick runs on until the finger moves.
        dragVelocity = 0;
    }
    movedSinceTouch = false;
    return KSWidgetPanel::HandleTouchAtX(x, y);
}

bool KSTileScroller::HandleTouchMoveAtX(int x, int y) {
    // A running tween drives the holder, so drags are refused until it ends.
    if (pageHolder->getTweeningWidget() || panLocked) return false;
    const bool result = KSWidgetPanel::HandleTouchMoveAtX(x, y);
    if (!touchInValidArea || autoScrollEnabled || progressionPending) return result;

    const float start = static_cast<float>(scrollMin);
    const float end = EndBound();
    if (scrollerType == kTileScrollerHorizontal) {
        const int32_t step = Trunc(static_cast<float>(x) - lastTouch);
        const float fstep = static_cast<float>(step);
        // Turning back drops the speed built up the other way, so a release after a reversal
        // carries only the steps in the new direction.
        if (dragVelocity * fstep < 0) dragVelocity = 0;
        // Example with start 0 and position -10: a step of 30 would reach 20. A plain scroller
        // stops at 0; an elastic one moves a tenth of the step, to -7, and restarts the hold.
        if (position + fstep > start || position + fstep < end) {
            if (elasticEdges) {
                dragVelocity += fstep / 10;
                position += fstep / 10;
                edgeHoldFrames = kEdgeHoldFrames;
            } else {
                dragVelocity = 0;
                position = position + fstep > start ? start : end;
            }
        } else {
            dragVelocity += fstep;
            position += fstep;
            // Set only by steps inside the bounds; pushing against an end leaves the flag as it
            // was.
            if (std::fabs(dragVelocity) > 0) movedSinceTouch = true;
        }
        UpdateHolder(position);
        lastTouch = static_cast<float>(x);
    } else {
        const int32_t step = Trunc(static_cast<float>(y) - lastTouch);
        const float fstep = static_cast<float>(step);
        if (dragVelocity * fstep < 0) dragVelocity = 0;
        // Vertical scrollers have no elastic drag.
        if (position + fstep < start) {
            // The bounds are mirrored against the horizontal case: start is the lower one here.
            dragVelocity = 0;
            position = start;
        } else if (position + fstep > end) {
            dragVelocity = 0;
            position = end;
        } else {
            dragVelocity += fstep;
            position += fstep;
            if (std::fabs(dragVelocity) > 0) movedSinceTouch = true;
        }
        UpdateHolder(position);
        lastTouch = static_cast<float>(y);
    }
    // A moving finger ends a running flick. With momentum at 0, Physics wears dragVelocity down
    // between moves.
    momentum = 0;
    return result;
}

bool KSTileScroller::HandleTouchEndAtX(int x, int y) {
    if (panLocked) return false;
    // A touch that began with dragVelocity reset and never moved hands over 0, which stops a flick
    // still running.
    momentum = dragVelocity;
    lastTouch = static_cast<float>(scrollerType == kTileScrollerHorizontal ? x : y);
    // Neither a flick nor a drag is a tap: the tiles never see their touch end.
    if (std::abs(Trunc(momentum)) > kFlickThreshold && !autoScrollEnabled && !progressionPending)
        return false;
    // Catches drags too slow to count as a flick. The flick return above leaves the flag set; the
    // next accepted touch clears it.
    if (movedSinceTouch) {
        movedSinceTouch = false;
        return false;
    }
    return KSWidgetPanel::HandleTouchEndAtX(x, y);
}

// ---- Per frame ----

void KSTileScroller::OnViewUpdate() {
    // Owners see that the content is being tweened.
    setTweeningWidget(pageHolder->getTweeningWidget());
    // One mode runs per frame, automatic stepping first. Momentum and pull-back rest while either
    // of the other two is active.
    if (autoScrollEnabled) {
        AutoStep();
        return;
    }
    if (progressionPending) {
        // Halves the remaining distance each frame until it is half a point or less: from 0 to
        // -100 the content visits -50, -75, -87.5 and so on.
        if (std::fabs(targetPosition - position) * 10 > 5) {
            position += (targetPosition - position) / 2;
            UpdateHolder(position);
        } else {
            position = targetPosition;
            progressionPending = false;
        }
        return;
    }
    Physics();
}

void KSTileScroller::AutoStep() {
    // A single stop is both first and last, and stepping from it would take the index to -1.
    if (autoScrollStops.size() < 2) return;
    const int32_t c = autoScrollCounter;
    ++autoScrollCounter;
    // The count is compared before it grows, so a delay of 120 gives a step on every 121st call.
    if (c == autoScrollDelay) {
        autoScrollCounter = 0;
        const int32_t last = static_cast<int32_t>(autoScrollStops.size()) - 1;
        // The direction turns at both ends: three stops are visited as 0, 1, 2, 1, 0.
        if (autoScrollIndex == last)
            autoScrollStep = -1;
        else if (autoScrollIndex == 0)
            autoScrollStep = 1;
        autoScrollIndex += autoScrollStep;
        const float s = static_cast<float>(autoScrollStops[static_cast<size_t>(autoScrollIndex)]);
        const engine::Point from = pageHolder->GetOrigin();
        const engine::Point to =
            scrollerType == kTileScrollerHorizontal ? engine::Point{-s, from.y} : engine::Point{from.x, s};
        pageHolder->TweenWidgetViewTo(kAutoStepEasing, kAutoStepFrames, from, to);
    }
    // The pages follow the tween; the position is left as it is.
    if (pageHolder->getTweeningWidget()) {
        const engine::Point origin = pageHolder->GetOrigin();
        UpdateHolder(scrollerType == kTileScrollerHorizontal ? origin.x : origin.y);
    }
}

void KSTileScroller::Physics() {
    bool moved = false;
    // With friction 15 and divisor 5, a momentum of 30 drops to 28 and moves the content 5 points
    // (5.6 truncated). At a size of 1 or less the flick is over.
    if (std::fabs(momentum) > 1) {
        momentum += (0 - momentum) / friction;
        position += static_cast<float>(Trunc(momentum / momentumDivisor));
        moved = true;
    } else {
        // A finger held still loses its speed: 10 falls to 8, 6.4 and 5.12 in three frames, which
        // truncates to 5 and no longer counts as a flick.
        dragVelocity += (0 - dragVelocity) / 5;
    }
    const float p0 = static_cast<float>(Trunc(position));

    // Content past an end halves its way back every frame.
    auto pullBack = [&](float bound) {
        momentum = 0;
        dragVelocity = 0;
        // Truncation shortens the steps: content 20 points past a bound of 0 goes to 10, 5, 3, 2
        // and 1, where the callers' tests stop it.
        position += static_cast<float>(Trunc((bound - position) / 2));
        moved = std::fabs(p0 - position) >= 1;
    };
    const float start = static_cast<float>(scrollMin);
    if (scrollerType == kTileScrollerHorizontal) {
        // While the hold lasts, neither end pulls, so an elastic drag can stay past the bound
        // under the finger.
        if (edgeHoldFrames != 0) {
            --edgeHoldFrames;
        } else {
            if (position - start > 1) pullBack(start);
            const float end = EndBound();
            if (end - position > 1) pullBack(end);
        }
    } else {
        if (start - position > 1) pullBack(start);
        const float end = EndBound();
        if (position - end > 1) pullBack(end);
    }

    // Under panLocked the position may change but the holder stays. After PanFromMinToOuterMax the
    // position is thus pulled back to the start with the content still out of view, ready as the
    // target of PanFromOuterMaxToMin.
    if (moved && !pageHolder->getTweeningWidget() && !panLocked) {
        UpdateHolder(position);
    } else if (pageHolder->getTweeningWidget()) {
        // A pan or tween drives the content; the scroller follows it.
        const engine::Point origin = pageHolder->GetOrigin();
        position = scrollerType == kTileScrollerHorizontal ? origin.x : origin.y;
        UpdateHolder(position);
    }
}

// ---- Scroll progression ----

float KSTileScroller::GetScrollProgression() const {
    const float l = static_cast<float>(pageHolder->GetScrollMaxLimit());
    const float e = static_cast<float>(scrollExtent);
    if (std::fabs(l) <= std::fabs(e)) return -1;
    // With an extent of 320, a limit of 960 and position -160, the range is 640 and the result
    // 0.25.
    const float range = std::fabs(l - e);
    float p = scrollerType == kTileScrollerHorizontal ? -position / range : position / range;
    if (p < 0) p = 0;
    if (p > 1) p = 1;
    return p;
}

void KSTileScroller::SetScrollProgression(float progression, bool deferred) {
    const float l = static_cast<float>(pageHolder->GetScrollMaxLimit());
    const float range = std::fabs(l - static_cast<float>(scrollExtent) + static_cast<float>(scrollMin));
    const float start = static_cast<float>(scrollMin);
    const float target =
        scrollerType == kTileScrollerHorizontal ? start - progression * range : start + progression * range;
    // Only the target is recorded here; OnViewUpdate does the easing. A second deferred call
    // before arrival replaces the target.
    if (deferred) {
        targetPosition = target;
        progressionPending = true;
        return;
    }
    position = target;
    UpdateHolder(position);
}

// ---- Pans ----

void KSTileScroller::PanMaxToMin(const std::string& easing, int frames) {
    const float end = EndBound();
    // Puts the holder at the tween's first point, so the pages there are prepared before it
    // starts. The position needs no setting, as Physics copies it from the holder during the
    // tween.
    UpdateHolder(end);
    TweenHolder(easing, frames, end, static_cast<float>(scrollMin));
    panLocked = false;
}

void KSTileScroller::PanMinToMax(const std::string& easing, int frames) {
    const float end = EndBound();
    position = end;
    UpdateHolder(static_cast<float>(scrollMin));
    TweenHolder(easing, frames, static_cast<float>(scrollMin), end);
    panLocked = false;
}

void KSTileScroller::PanPageToMin(const std::string& easing, int frames, int32_t page) {
    // The same formula as EndBound, with the limit of one page in place of the whole content's.
    const float from = static_cast<float>(scrollExtent - pageHolder->GetPageScrollMaxLimit(page));
    UpdateHolder(from);
    TweenHolder(easing, frames, from, static_cast<float>(scrollMin));
    panLocked = false;
}

void KSTileScroller::SetLatestIconPosForPan() {
    // Reads the limit at the moment of the call, so when it is called relative to adding content
    // decides the place recorded.
    latestIconPos = pageHolder->GetScrollMaxLimit();
}

void KSTileScroller::PanToLatestIconPos(const std::string& easing, int frames) {
    // 0 stands for no recorded place.
    if (latestIconPos == 0) return;
    const int32_t e = scrollExtent;
    const int32_t half = e / 2;
    if (scrollerType == kTileScrollerHorizontal) {
        // The recorded place is inside the first view.
        if (scrollMin < e - latestIconPos) return;
        const int32_t l = pageHolder->GetScrollMaxLimit();
        // With an extent of 320 and a limit of 960, a place of 500 lies before 640 and gives -340,
        // half a view further on. A place of 800 gives -480, since the extra half would pass the
        // end at -640.
        position = static_cast<float>(latestIconPos < l - e ? e - latestIconPos - half : e - latestIconPos);
        UpdateHolder(position);
    } else {
        position = static_cast<float>(e - latestIconPos);
        UpdateHolder(position + static_cast<float>(half));
    }
    TweenHolder(easing, frames, position + static_cast<float>(half), position);
    panLocked = false;
}

void KSTileScroller::TweenCompleteHandle() {
    if (latestIconPos == 0) return;
    const int32_t e = scrollExtent;
    if (scrollerType == kTileScrollerHorizontal) {
        position = static_cast<float>(e - latestIconPos - e / 2);
        UpdateHolder(position);
    } else {
        position = static_cast<float>(e - latestIconPos);
        UpdateHolder(position + static_cast<float>(e / 2));
    }
}

void KSTileScroller::PanFromOuterMaxToMin(const std::string& easing, int frames) {
    const float outside = scrollerType == kTileScrollerHorizontal ? ViewWidth() : -ViewHeight();
    UpdateHolder(outside);
    // Ends at the current position, which need not be the start.
    TweenHolder(easing, frames, outside, position);
    panLocked = false;
}

void KSTileScroller::PanFromMinToOuterMax(const std::string& easing, int frames) {
    const float outside = scrollerType == kTileScrollerHorizontal ? ViewWidth() : -ViewHeight();
    UpdateHolder(0);
    TweenHolder(easing, frames, 0, outside);
    // Set after the tween starts; the pans that bring content back clear it.
    panLocked = true;
}

}  // namespace zobrin
