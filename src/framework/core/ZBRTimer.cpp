/*
 * Runs delayed calls off the wall clock. Starting a timer computes a fire time and puts it into
 * the pool, whose pass asks each timer whether it is due; a due timer calls its target directly or
 * through the main-thread queue, then is rescheduled or dropped. The invalidated flag, behind its
 * own lock, is what stops a call at any stage. Handles add counted references, so an owner can
 * still set that flag after the pool has let go.
 */
#include "framework/core/ZBRTimer.h"

#include "framework/core/ZBRTimerPool.h"

#include <cmath>
#include <utility>

namespace zobrin {

// ---- ZBRTimer ------------------------------------------------------------------

ZBRTimer::ZBRTimer(engine::Object* target, engine::SEL_CallFunc callback)
    : m_target(target), m_callback(callback) {}

ZBRTimer::~ZBRTimer() {
    setCanInvalidate(true);
}

ZBRTimer* ZBRTimer::setTimerWithDuration(double duration, engine::Object* target,
                                         engine::SEL_CallFunc callback, bool repeat) {
    ZBRTimer* timer = new ZBRTimer(target, callback);
    timer->initTimerWithDuration(duration, repeat);
    // The pool took its own reference; from here on the timer is the pool's.
    timer->release();
    return timer;
}

ZBRTimer* ZBRTimer::setTimerWithDurationInMainThread(double duration, engine::Object* target,
                                                     engine::SEL_CallFunc callback, bool repeat) {
    ZBRTimer* timer = setTimerWithDuration(duration, target, callback, repeat);
    // Must follow the start, which clears this flag.
    timer->setCanCallInMainThread(true);
    return timer;
}

void ZBRTimer::initTimerWithDuration(double duration, bool repeat) {
    setCanInvalidate(false);
    m_duration = duration;
    setTimerTime(duration);
    m_repeating = repeat;
    m_onMainThread = false;
    ZBRTimerPool::GetTimerPool()->AddToPool(this);
}

void ZBRTimer::setTimerTime(double seconds) {
    // At 100.7 a delay of 3.5 gives trunc(104.2) = 104, so the timer is due 3.3 seconds later.
    m_fireTime = std::trunc(ZBRTimerPool::GetCurrentTime() + seconds);
}

void ZBRTimer::invalidate() {
    setCanInvalidate(true);
}

bool ZBRTimer::getCanInvalidate() const {
    system_util::MutexGuard guard(m_invalidationLock);
    return m_invalidated;
}

void ZBRTimer::setCanInvalidate(bool invalidated) {
    system_util::MutexGuard guard(m_invalidationLock);
    m_invalidated = invalidated;
}

void ZBRTimer::process() {
    {
        // Test and set share one lock, so a one-shot runs at most once per start. The lock ends
        // with this block because the callback may invalidate its own timer.
        system_util::MutexGuard guard(m_invalidationLock);
        // A main-thread call waits in the notification queue; its owner may
        // have invalidated the timer (and gone) since it was handed over.
        if (m_invalidated) return;
        if (!m_repeating) m_invalidated = true;
    }
    if (!m_target || !m_callback) return;
    (m_target->*m_callback)();
}

bool ZBRTimer::processCompleted(double now) {
    if (now < m_fireTime) return false;
    if (getCanInvalidate()) return true;
    if (m_onMainThread)
        ZBRTimerPool::GetTimerPool()->postToMainThread(this);
    else
        process();
    // No catching up: a 10-second timer due at 100 but reached at 137.4 calls once and is next due
    // at 147. If its own call invalidated it, it is still rescheduled and leaves the pool at that
    // next time.
    if (m_repeating) {
        // From the current time: missed periods are not caught up.
        setTimerTime(m_duration);
        return false;
    }
    return true;
}

void ZBRTimer::UpdateTimer() {
    ZBRTimerPool::GetTimerPool()->Update();
}

void ZBRTimer::PauseTimer() {
    ZBRTimerPool::GetTimerPool()->setPaused(true);
}

void ZBRTimer::ResumeTimer() {
    ZBRTimerPool::GetTimerPool()->setPaused(false);
}

// ---- ZBRTimerHandle ------------------------------------------------------------

ZBRTimerHandle::ZBRTimerHandle(ZBRTimer* timer) : m_timer(timer) {
    if (m_timer) m_timer->retain();
}

ZBRTimerHandle::~ZBRTimerHandle() {
    reset();
}

ZBRTimerHandle::ZBRTimerHandle(const ZBRTimerHandle& other) : ZBRTimerHandle(other.m_timer) {}

ZBRTimerHandle& ZBRTimerHandle::operator=(const ZBRTimerHandle& other) {
    engine::assignRetained(m_timer, other.m_timer);
    return *this;
}

// The reference changes hands without touching the count, and the source is left empty.
ZBRTimerHandle::ZBRTimerHandle(ZBRTimerHandle&& other) noexcept
    : m_timer(std::exchange(other.m_timer, nullptr)) {}

ZBRTimerHandle& ZBRTimerHandle::operator=(ZBRTimerHandle&& other) noexcept {
    // On self-assignment, reset would give up the very reference to be kept.
    if (this != &other) {
        reset();
        m_timer = std::exchange(other.m_timer, nullptr);
    }
    return *this;
}

void ZBRTimerHandle::invalidate() {
    if (m_timer) m_timer->invalidate();
}

void ZBRTimerHandle::reset() {
    // The pointer must end up null, as the destructor calls this again after an explicit reset.
    engine::safeRelease(m_timer);
}

}  // namespace zobrin
