// Wall-clock timers: one-shot or repeating delayed calls in whole seconds,
// advanced once per frame by the timer pool. The pool owns every running
// timer; a caller that wants to invalidate a timer later keeps a
// ZBRTimerHandle, which holds a reference of its own.
//
//     m_retry = ZBRTimerHandle(ZBRTimer::setTimerWithDurationInMainThread(
//         15, this, engine::callfunc_selector(MyClass::Retry), false));
//     ...
//     m_retry.invalidate();  // any time: before, during or long after the firing
//
// The pointer the factories return is borrowed from the pool and may dangle
// once the timer has fired; wrap it in a handle right away or forget it.
#pragma once

#include "engine/Object.h"
#include "framework/core/Mutex.h"

namespace zobrin {

class ZBRTimerPool;

class ZBRTimer : public engine::Object {
public:
    ZBRTimer(engine::Object* target = nullptr, engine::SEL_CallFunc callback = nullptr);
    // Sets the invalidated flag first.
    ~ZBRTimer() override;

    // Creates and starts a timer calling target->callback() from inside the
    // pool's pass; the target is not retained.
    static ZBRTimer* setTimerWithDuration(double duration, engine::Object* target,
                                          engine::SEL_CallFunc callback, bool repeat);
    // The same, with the call deferred to the notification delivery that
    // follows the timers in the same frame. The form the game uses.
    static ZBRTimer* setTimerWithDurationInMainThread(double duration, engine::Object* target,
                                                      engine::SEL_CallFunc callback, bool repeat);

    // (Re)starts the timer: fires trunc(now + duration) in whole seconds, so
    // 3.5 s fires after 3 whole seconds and anything below 1 s at the next
    // frame. Clears the invalidated and on-main-thread flags; a timer already
    // in the pool is rescheduled, not added twice. Main thread.
    void initTimerWithDuration(double duration, bool repeat);
    // Fire time := trunc(current time + seconds).
    void setTimerTime(double seconds);
    // Stops further calls; any thread. The timer stays in the pool until its
    // fire time has come.
    void invalidate();
    // Runs the callback once; a one-shot timer invalidates itself first, and an
    // invalidated timer calls nothing (so a late invalidate also stops a call
    // already handed over to the main thread).
    void process();
    // The pool's step for this timer; true when the pool is to drop it.
    bool processCompleted(double now);

    // Advances the pool (the game layer, once per frame, before the notifications).
    static void UpdateTimer();
    // Going to the background and back.
    static void PauseTimer();
    static void ResumeTimer();

    // The fire time, seconds since the epoch.
    virtual double getDurationTime() const { return m_fireTime; }
    virtual void setDurationTime(double fireTime) { m_fireTime = fireTime; }
    virtual double getDuration() const { return m_duration; }
    virtual void setDuration(double duration) { m_duration = duration; }
    virtual bool getCanRepeate() const { return m_repeating; }
    virtual void setCanRepeate(bool repeating) { m_repeating = repeating; }
    // The invalidated flag, under the timer's own lock.
    virtual bool getCanInvalidate() const;
    virtual void setCanInvalidate(bool invalidated);
    virtual bool getCanCallInMainThread() const { return m_onMainThread; }
    virtual void setCanCallInMainThread(bool onMainThread) { m_onMainThread = onMainThread; }

private:
    friend class ZBRTimerPool;

    mutable system_util::Mutex m_invalidationLock;  // guards m_invalidated only
    engine::Object* m_target;
    engine::SEL_CallFunc m_callback;
    double m_fireTime = 0;
    double m_duration = 0;
    bool m_repeating = false;
    bool m_invalidated = false;
    bool m_onMainThread = false;
    bool m_inPool = false;  // main thread, kept by the pool
};

// A counted reference to a timer, so its owner can invalidate it at any time:
// the timer object outlives the pool's use of it for as long as a handle
// holds it. Copies share the timer. Like any value, one handle object is not
// to be used by two threads at once; handles to the same timer may be.
class ZBRTimerHandle {
public:
    ZBRTimerHandle() = default;
    // Takes a reference to the timer (null gives an empty handle).
    explicit ZBRTimerHandle(ZBRTimer* timer);
    ~ZBRTimerHandle();
    ZBRTimerHandle(const ZBRTimerHandle& other);
    ZBRTimerHandle& operator=(const ZBRTimerHandle& other);
    ZBRTimerHandle(ZBRTimerHandle&& other) noexcept;
    ZBRTimerHandle& operator=(ZBRTimerHandle&& other) noexcept;

    // Invalidates the timer; nothing for an empty handle. Keeps the reference.
    void invalidate();
    // Gives the reference up; the handle becomes empty.
    void reset();
    ZBRTimer* get() const { return m_timer; }
    explicit operator bool() const { return m_timer != nullptr; }

private:
    ZBRTimer* m_timer = nullptr;
};

}  // namespace zobrin
