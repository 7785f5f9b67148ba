// The glide engine of sprite drawables: moves a ZBRBasicObject towards a
// point, covering a fixed fraction of the remaining distance each frame, at
// most one move per object. The running list holds one reference to each
// move (ZBRTween); neither the moved object nor the callback target is
// retained, so whoever destroys a moving object removes its move first.
// Main thread only; the frame calls UpdateTweens once.
#pragma once

#include "engine/Object.h"

namespace zobrin {

class ZBRBasicObject;

class ZBRTween : public engine::Object {
public:
    // Starts at the object's centre. A divisor below 1 is taken as 1, so the
    // move ends on its first step instead of never.
    ZBRTween(ZBRBasicObject* object, float x, float y, int stepDivisor, engine::Object* target,
             engine::SEL_CallFuncO completionCallback, engine::SEL_CallFuncO updateCallback);

    // One step; true when the move has ended (the object is on the target).
    bool Run();
    // Calls the completion callback, when there is one and a target.
    void FinishAndCleanUp();

    ZBRBasicObject* object;
    float startX, startY;
    float targetX, targetY;
    float currentX, currentY;
    int stepDivisor;
    engine::SEL_CallFuncO completionCallback;
    engine::SEL_CallFuncO updateCallback;
    engine::Object* target;
    bool paused = false;
};

class ZBRTweener {
public:
    ZBRTweener() = delete;

    // Refused (with a line on the error stream) while the object already moves.
    static void AddTween(ZBRBasicObject* object, float x, float y, int stepDivisor, engine::Object* target,
                         engine::SEL_CallFuncO completionCallback, engine::SEL_CallFuncO updateCallback);
    // One step of every move running when the pass starts; moves added during
    // the pass take their first step in the next one.
    static void UpdateTweens();
    static bool IsTweenActiveForObject(const ZBRBasicObject* object);
    // Removes the object's first move without its completion callback; true
    // when one was removed.
    static bool RemoveTweenOfObject(const ZBRBasicObject* object);
    static void RemoveAllTweens();
    static bool IsTweenerActive();
    // Hold or release every move whose callback target is this object.
    static void PauseTweensInAScreen(const engine::Object* target);
    static void UnpauseTweensInAScreen(const engine::Object* target);
};

}  // namespace zobrin
