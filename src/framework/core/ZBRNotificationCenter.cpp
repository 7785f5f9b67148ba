/*
 * Queues named notifications from posts and later hands each one to the observers registered under
 * its name. A post adds to m_queue; ProcessFiredNotifications swaps that queue into m_pass and
 * walks it, and ProcessNotification calls the observers through m_snapshot. The lock covers the
 * queue alone, so the observer table, the snapshot and the pass rely on staying on one thread.
 * Every queue or pass entry carries the reference from its creation, and whoever takes the entry
 * out must release it once.
 */
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRProcessState.h"

namespace zobrin {

// ---- ZBRNotificationObject ---------------------------------------------------

ZBRNotificationObject::ZBRNotificationObject(const char* name, engine::Object* data)
    : m_name(name ? name : "") {
    setData(data);
}

ZBRNotificationObject::~ZBRNotificationObject() {
    setData(nullptr);
}

void ZBRNotificationObject::setData(engine::Object* data) {
    engine::assignRetained(m_data, data);
}

// ---- ZBRNotificationObserver -------------------------------------------------

ZBRNotificationObserver::ZBRNotificationObserver(engine::Object* target, engine::SEL_CallFuncO callback,
                                                 const char* name, engine::Object* fallback)
    : m_target(target), m_callback(callback), m_name(name ? name : ""), m_fallback(fallback) {}

void ZBRNotificationObserver::ProcessNotificationObserver(engine::Object* payload) {
    // The removed mark is tested at call time because an earlier callback may have set it after
    // the snapshot was taken.
    if (!m_target || !m_callback || m_removed) return;
    (m_target->*m_callback)(payload ? payload : m_fallback);
}

// ---- ZBRNotificationCenter ---------------------------------------------------

ZBRNotificationCenter* ZBRNotificationCenter::sharedNotificationCenter() {
    static ZBRNotificationCenter* center = new ZBRNotificationCenter();  // lives for the process
    return center;
}

ZBRNotificationCenter::ZBRNotificationCenter()
    : m_observers(new engine::Dictionary()), m_snapshot(new engine::Array()) {
    m_snapshot->reserve(16);
}

ZBRNotificationCenter::~ZBRNotificationCenter() {
    ClearFiredNotifications();
    m_snapshot->release();
    m_observers->release();
}

void ZBRNotificationCenter::addObserver(engine::Object* target, engine::SEL_CallFuncO callback,
                                        const char* name, engine::Object* fallback) {
    if (!name) return;
    engine::Array* observers = static_cast<engine::Array*>(m_observers->objectForKey(name));
    if (!observers) {
        observers = new engine::Array();
        m_observers->setObject(observers, name);
        // The dictionary now holds the list, so the creation reference goes and the pointer stays
        // usable below.
        observers->release();
    }
    for (engine::Object* item : *observers)
        if (static_cast<ZBRNotificationObserver*>(item)->ContainsTarget(target)) return;
    ZBRNotificationObserver* observer = new ZBRNotificationObserver(target, callback, name, fallback);
    observers->addObject(observer);
    observer->release();
}

void ZBRNotificationCenter::removeObserver(engine::Object* target, const char* name) {
    if (!name) return;
    engine::Array* observers = static_cast<engine::Array*>(m_observers->objectForKey(name));
    if (!observers) return;
    // Matches are gathered first because removing from the list while iterating over it would
    // disturb the loop.
    std::vector<ZBRNotificationObserver*> matches;
    for (engine::Object* item : *observers) {
        ZBRNotificationObserver* observer = static_cast<ZBRNotificationObserver*>(item);
        if (observer->ContainsTarget(target)) matches.push_back(observer);
    }
    for (ZBRNotificationObserver* observer : matches) {
        // Marking comes before removal, which may drop the last reference and destroy the
        // observer.
        observer->MarkRemoved();
        observers->removeObject(observer);
    }
    // ProcessNotification has finished reading this list before callbacks run, so it can disappear
    // in mid-delivery.
    if (observers->empty()) m_observers->removeObjectForKey(name);
}

void ZBRNotificationCenter::postNotification(const char* name, bool unique) {
    postNotification(name, nullptr, unique);
}

void ZBRNotificationCenter::postNotification(const char* name, engine::Object* payload, bool unique) {
    if (!name) {
        // Posts come from worker threads too, so the thread-safe report.
        zobrin::ErrorReporter::ReportFramework("PostNotification With NULL", "postNotification is NULL");
        return;
    }
    // Built before locking so the lock covers only the queue work.
    ZBRNotificationObject* notification = new ZBRNotificationObject(name, payload);
    ZBRNotificationObject* replaced = nullptr;
    {
        system_util::MutexGuard hold(m_lock);
        if (unique) {
            // Only the first match goes: with A, B, A queued, a unique post of A leaves B, A, A.
            for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
                if ((*it)->getName() == notification->getName()) {
                    replaced = *it;
                    m_queue.erase(it);
                    break;
                }
            }
        }
        m_queue.push_back(notification);
    }
    // Released outside the lock: the payload's destructor may post.
    if (replaced) replaced->release();
}

void ZBRNotificationCenter::ProcessFiredNotifications() {
    if (m_inPass) return;
    {
        system_util::MutexGuard hold(m_lock);
        // m_pass is empty here, so the swap leaves an empty queue, and callbacks can post without
        // meeting a held lock.
        m_pass.swap(m_queue);
    }
    if (m_pass.empty()) return;

    m_inPass = true;
    // Indexed, and re-checking the size: ClearFiredNotifications may empty the pass.
    for (size_t i = 0; i < m_pass.size(); ++i) {
        ZBRNotificationObject* notification = m_pass[i];
        // The slot is emptied before delivery so that a ClearFiredNotifications call from a
        // callback doesn't release this notification a second time.
        m_pass[i] = nullptr;
        ProcessNotification(notification);
        notification->release();
    }
    m_pass.clear();
    m_inPass = false;
}

void ZBRNotificationCenter::ProcessNotification(ZBRNotificationObject* notification) {
    if (!notification) return;
    // Observers are looked up at delivery, not at posting, so one registered in between is still
    // called.
    engine::Array* observers =
        static_cast<engine::Array*>(m_observers->objectForKey(notification->getName()));
    if (!observers || observers->empty()) return;

    // The snapshot keeps each observer alive while callbacks add or remove
    // registrations. Appending from the current end keeps a nested delivery
    // from disturbing the outer one.
    const size_t base = m_snapshot->count();
    // For example, an outer delivery to three observers fills slots 0 to 2; a nested one to two
    // observers starts at base 3, uses slots 3 and 4, and pops back to three. An observer added by
    // a callback isn't in the copy and waits for a later notification.
    for (engine::Object* observer : *observers) m_snapshot->addObject(observer);
    engine::Object* payload = notification->getData();
    for (size_t i = base; i < m_snapshot->count(); ++i)
        static_cast<ZBRNotificationObserver*>(m_snapshot->objectAtIndex(i))
            ->ProcessNotificationObserver(payload);
    // Popping from the back keeps the array's storage for the next delivery.
    while (m_snapshot->count() > base) m_snapshot->removeLastObject();
}

void ZBRNotificationCenter::ClearFiredNotifications() {
    std::vector<ZBRNotificationObject*> dropped;
    {
        system_util::MutexGuard hold(m_lock);
        dropped.swap(m_queue);
    }
    if (m_inPass) {
        // The rest of the frame's pass goes too; delivered entries are already null.
        for (ZBRNotificationObject* notification : m_pass)
            if (notification) dropped.push_back(notification);
        // Emptying the pass also ends the delivery loop, which compares its index with the size
        // again.
        m_pass.clear();
    }
    // Released after unlocking, since a payload's destructor may post; such a post lands in the
    // fresh queue and survives this call.
    for (ZBRNotificationObject* notification : dropped) notification->release();
}

namespace {

// Registered during static construction; a reset drops undelivered notifications but keeps the
// observers.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ZBRNotificationCenter fired notifications", [] {
    ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
});

}  // namespace

}  // namespace zobrin
