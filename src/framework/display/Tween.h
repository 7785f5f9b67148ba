// One running value tween: a number going from a start to an end value over a
// whole number of frames along a named easing curve, handed each step to a
// member function of its target. The tween owns its curve object; it does not
// retain its target (the target's owner removes its tweens before destroying
// it). Tweener creates, steps and releases tweens; nothing else needs to.
#pragma once

#include "engine/Object.h"
#include "framework/display/TweenObject.h"

#include <string>

namespace zobrin {

class Tween : public engine::Object {
public:
    // An empty tween: no frames, no curve, no target.
    Tween();
    // Releases the curve.
    ~Tween() override;

    // Fills every field: frame 0, step 1, not paused, no skip, and the curve
    // made from the name. `updateCallback` receives an autoreleased
    // BoxedNumber<double>; either callback may be null, and so may the target.
    void init(const std::string& easeName, float from, float to, int frames, engine::Object* target,
              engine::SEL_CallFunc completionCallback, engine::SEL_CallFuncO updateCallback,
              float easeParameter);
    // Creates the curve of this name. A name that is none of the 31 curve
    // names gives the linear curve (logged), so the tween still runs.
    void makeObjectOfClass(const char* name);

    // One step: delivers the next value, or returns true when the tween had
    // already delivered its last one (or has no frames). A paused tween does
    // nothing. Nothing of this tween is touched after the update callback
    // returns, so the callback may remove (and so destroy) the tween.
    bool Run();
    // Calls the completion callback (when both it and the target are set).
    void finishAndCleanUp();
    // Jump to the last frame on the next step.
    void SkipTween();
    // Frames added per step; a step below 1 is taken as 1.
    void ChageProgressionUpdate(int step);
    // Plays the tween out at once, for a tween that cannot run: the start value,
    // then the end value, then completion. A tween without frames delivers no
    // value, only completion. Nothing is called without a target.
    void StartAndCompleteTween();

    void setPaused(bool value) { paused = value; }
    bool isPaused() const { return paused; }
    engine::Object* getTarget() const { return target; }
    TweenObject* getEaseObject() const { return easeObject; }
    int getCurrentFrame() const { return currentFrame; }
    int getTotalFrames() const { return totalFrames; }
    int getFrameStep() const { return frameStep; }
    double getLastValue() const { return lastValue; }

private:
    friend class Tweener;

    double ValueAt(int frame) const;
    // Stops every further callback of a tween being played out whose target
    // is going away.
    void ClearTarget() { target = nullptr; }

    float endValue = 0;
    float startValue = 0;
    float change = 0;
    float easeParameter = 0;
    engine::SEL_CallFunc completionCallback = nullptr;
    engine::SEL_CallFuncO updateCallback = nullptr;
    engine::Object* target = nullptr;
    int totalFrames = 0;
    int currentFrame = 0;
    int frameStep = 1;
    double lastValue = 0;
    bool paused = false;
    bool skipRequested = false;
    TweenObject* easeObject = nullptr;
};

}  // namespace zobrin
