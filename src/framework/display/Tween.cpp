/*
 * Drives one number from a start value to an end value over a number of frames and hands each step
 * to a member function of its target. init stores the settings and picks the curve by name from a
 * table; each Run then moves the frame counter, asks the curve for the value there and delivers
 * it. The call after the last value returns true, and the caller then runs finishAndCleanUp.
 * StartAndCompleteTween takes the place of that whole sequence in a single call. Values come only
 * from easeObject, so init has to run before any value is asked for.
 */
#include "framework/display/Tween.h"

#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"

#include <cstring>

namespace zobrin {

namespace {

// Gives every curve class a plain function of one signature, so that its construction can be
// stored in a table. The caller owns the new object.
template <class Curve>
TweenObject* Make() {
    return new Curve();
}

struct CurveEntry {
    const char* name;
    TweenObject* (*make)();
};

// Compared in this order; the first equal name wins.
const CurveEntry kCurves[] = {
    {kTweenEaseNone, Make<EaseNone>},
    {kTweenEaseInCubic, Make<EaseInCubic>},
    {kTweenEaseOutCubic, Make<EaseOutCubic>},
    {kTweenEaseInOutCubic, Make<EaseInOutCubic>},
    {kTweenEaseInQuad, Make<EaseInQuad>},
    {kTweenEaseOutQuad, Make<EaseOutQuad>},
    {kTweenEaseInOutQuad, Make<EaseInOutQuad>},
    {kTweenEaseInQuint, Make<EaseInQuint>},
    {kTweenEaseOutQuint, Make<EaseOutQuint>},
    {kTweenEaseInOutQuint, Make<EaseInOutQuint>},
    {kTweenEaseInBounce, Make<EaseInBounce>},
    {kTweenEaseOutBounce, Make<EaseOutBounce>},
    {kTweenEaseInOutBounce, Make<EaseInOutBounce>},
    {kTweenEaseInBack, Make<EaseInBack>},
    {kTweenEaseOutBack, Make<EaseOutBack>},
    {kTweenEaseInOutBack, Make<EaseInOutBack>},
    {kTweenEaseInExpo, Make<EaseInExpo>},
    {kTweenEaseOutExpo, Make<EaseOutExpo>},
    {kTweenEaseInOutExpo, Make<EaseInOutExpo>},
    {kTweenEaseInSine, Make<EaseInSine>},
    {kTweenEaseOutSine, Make<EaseOutSine>},
    {kTweenEaseInOutSine, Make<EaseInOutSine>},
    {kTweenEaseInCirc, Make<EaseInCirc>},
    {kTweenEaseOutCirc, Make<EaseOutCirc>},
    {kTweenEaseInOutCirc, Make<EaseInOutCirc>},
    {kTweenEaseInQuart, Make<EaseInQuart>},
    {kTweenEaseOutQuart, Make<EaseOutQuart>},
    {kTweenEaseInOutQuart, Make<EaseInOutQuart>},
    {kTweenEaseInElastic, Make<EaseInElastic>},
    {kTweenEaseOutElastic, Make<EaseOutElastic>},
    {kTweenEaseInOutElastic, Make<EaseInOutElastic>},
};

}  // namespace

Tween::Tween() = default;

Tween::~Tween() {
    // The curve is the only thing owned here; target is a plain pointer and gets no release.
    engine::safeRelease(easeObject);
}

void Tween::init(const std::string& easeName, float from, float to, int frames, engine::Object* target,
                 engine::SEL_CallFunc completionCallback, engine::SEL_CallFuncO updateCallback,
                 float easeParameter) {
    endValue = to;
    startValue = from;
    // The curves take a start and a change, not an end: from 10 to 4 stores -6.
    change = to - from;
    this->easeParameter = easeParameter;
    this->completionCallback = completionCallback;
    this->updateCallback = updateCallback;
    this->target = target;
    totalFrames = frames;
    currentFrame = 0;
    frameStep = 1;
    lastValue = 0;
    paused = false;
    skipRequested = false;
    makeObjectOfClass(easeName.c_str());
}

void Tween::makeObjectOfClass(const char* name) {
    engine::safeRelease(easeObject);
    if (name) {
        // The match is exact and case-sensitive, so "easeNone" ends in the fallback below.
        for (const CurveEntry& curve : kCurves) {
            if (std::strcmp(name, curve.name) == 0) {
                easeObject = curve.make();
                return;
            }
        }
    }
    engine::log("[Tween] unknown ease \"%s\", running it as %s", name ? name : "(null)", kTweenEaseNone);
    easeObject = new EaseNone();
}

// easeObject is used unchecked; both callers test totalFrames > 0 first, which holds only after
// init.
double Tween::ValueAt(int frame) const {
    return easeObject->CalculatePositionWith(frame, startValue, change, totalFrames, easeParameter);
}

bool Tween::Run() {
    if (paused) return false;
    if (skipRequested) {
        // One frame short of the end, so that the advance below lands on it: with 30 frames this
        // sets 29, and any step then gives 30.
        currentFrame = totalFrames - 1;
        skipRequested = false;
    }
    // A tween without frames finishes at once: there is no value to deliver.
    if (totalFrames <= 0 || currentFrame >= totalFrames) return true;
    // Compared with the frames left, so the counter cannot pass the end: at 28 of 30 a step of 5
    // gives 30, not 33.
    if (frameStep >= totalFrames - currentFrame) {
        currentFrame = totalFrames;
    } else {
        currentFrame += frameStep;
    }
    lastValue = ValueAt(currentFrame);
    if (target && updateCallback) {
        // The callback may remove this tween: nothing of it is used afterwards.
        (target->*updateCallback)(BoxedNumber<double>::numberWithValue(lastValue));
    }
    // False even after the end value: at step 1 a tween of 30 frames returns false 30 times and
    // true on the 31st call.
    return false;
}

void Tween::finishAndCleanUp() {
    if (target && completionCallback) (target->*completionCallback)();
}

void Tween::SkipTween() {
    // Run tests the pause first, so a request made while paused waits until the tween resumes.
    skipRequested = true;
}

void Tween::ChageProgressionUpdate(int step) {
    // A step of 0 or less would never reach the last frame.
    frameStep = step < 1 ? 1 : step;
}

void Tween::StartAndCompleteTween() {
    // The target is read again before every call: a callback may remove the
    // target's tweens (this one included) on its way out.
    if (totalFrames > 0) {
        const double first = ValueAt(currentFrame);
        lastValue = ValueAt(totalFrames);
        if (target && updateCallback) {
            (target->*updateCallback)(BoxedNumber<double>::numberWithValue(first));
            if (target && updateCallback)
                (target->*updateCallback)(BoxedNumber<double>::numberWithValue(lastValue));
        }
    }
    if (target && completionCallback) (target->*completionCallback)();
}

}  // namespace zobrin
