// The pool of running timers, advanced once per frame on the main thread. It
// holds one reference to each timer it runs and gives it up when the timer
// leaves the pool. Timers on the main thread are handed over through the
// notification center.
#pragma once

#include "engine/Object.h"
#include "framework/core/LinkedArray.h"

#include <ctime>

namespace zobrin {

class ZBRTimer;

class ZBRTimerPool : public engine::Object {
public:
    // The notification that carries a fired main-thread timer.
    static constexpr const char* kProcessInMainThreadNotification = "ZBRTimerProcessInMainThread";

    // Created on first use.
    static ZBRTimerPool* GetTimerPool();

    // Appends the timer and takes a reference to it; a timer already in the
    // pool is left where it is.
    void AddToPool(ZBRTimer* timer);
    // Takes a reference to the pool and posts the timer for the main thread.
    void postToMainThread(ZBRTimer* timer);
    // Observer of that notification: runs the timer, then gives up the
    // reference to the pool taken when posting.
    void processInMainThread(engine::Object* timer);

    // One pass over the running timers, in start order. Timers started by
    // callbacks during the pass are visited in it too. Nothing while paused;
    // a call from inside a timer's callback does nothing.
    void Update();
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    // Timers in the pool, including invalidated ones waiting for their fire time.
    int GetTimerCount() const { return m_timers.Count(); }
    // Invalidates every timer and lets go of it, as if none had been started:
    // the handles that hold one keep their reference to an invalid timer.
    void RemoveAllTimers();

    // The library's clock (ZBRClock): whole seconds since the epoch. Main thread.
    static double GetCurrentTime();

private:
    ZBRTimerPool();
    ~ZBRTimerPool() override;

    LinkedArray m_timers;
    bool m_paused = false;
    bool m_updating = false;
};

}  // namespace zobrin
