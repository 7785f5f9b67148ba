#include "framework/core/ZBRTimerPool.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimer.h"

namespace zobrin {

namespace {
ZBRTimerPool* g_pool = nullptr;
}  // namespace

ZBRTimerPool* ZBRTimerPool::GetTimerPool() {
    if (!g_pool) g_pool = new ZBRTimerPool();  // main thread; lives for the process
    return g_pool;
}

ZBRTimerPool::ZBRTimerPool() {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&ZBRTimerPool::processInMainThread),
        kProcessInMainThreadNotification, nullptr);
}

ZBRTimerPool::~ZBRTimerPool() {
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kProcessInMainThreadNotification);
    for (LinkedObject* node = m_timers.GetHead()->getNext(); node; node = node->getNext()) {
        ZBRTimer* timer = static_cast<ZBRTimer*>(node->Get());
        timer->m_inPool = false;
        timer->release();
    }
    if (g_pool == this) g_pool = nullptr;
}

void ZBRTimerPool::AddToPool(ZBRTimer* timer) {
    if (!timer || timer->m_inPool) return;
    timer->retain();
    timer->m_inPool = true;
    m_timers.Add(timer);
}

void ZBRTimerPool::postToMainThread(ZBRTimer* timer) {
    // Kept alive until the notification is delivered.
    retain();
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kProcessInMainThreadNotification,
                                                                        timer, false);
}

void ZBRTimerPool::processInMainThread(engine::Object* object) {
    ZBRTimer* timer = dynamic_cast<ZBRTimer*>(object);
    // Only a timer payload comes with a reference taken in postToMainThread.
    if (!timer) return;
    timer->process();
    release();
}

void ZBRTimerPool::Update() {
    if (m_paused || m_updating) return;
    m_updating = true;
    const double now = GetCurrentTime();
    // Walking by the next links also visits timers appended by callbacks.
    for (LinkedObject* node = m_timers.GetHead()->getNext(); node; node = node->getNext()) {
        ZBRTimer* timer = static_cast<ZBRTimer*>(node->Get());
        if (timer && timer->processCompleted(now)) {
            node = m_timers.RemoveCurrent(node);
            timer->m_inPool = false;
            timer->release();
        }
    }
    m_updating = false;
}

void ZBRTimerPool::RemoveAllTimers() {
    for (LinkedObject* node = m_timers.GetHead()->getNext(); node; node = node->getNext()) {
        ZBRTimer* timer = static_cast<ZBRTimer*>(node->Get());
        if (!timer) continue;
        node = m_timers.RemoveCurrent(node);
        timer->invalidate();
        timer->m_inPool = false;
        timer->release();
    }
}

double ZBRTimerPool::GetCurrentTime() {
    return static_cast<double>(ZBRClock::Now());
}

namespace {

// A timer an earlier run started never fires into a later one: its target
// may be gone. The other floors, reset before the core, have let go of
// their own timers by now.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRTimerPool", [] {
    if (!g_pool) return;
    g_pool->setPaused(false);
    g_pool->RemoveAllTimers();
});

}  // namespace

}  // namespace zobrin
