// The notification center: named notifications posted from any thread, queued
// under a lock and delivered on the main thread at the next frame, in posting
// order. The center holds its observers and queued notifications; observers do
// not keep their targets (or fallback objects) alive.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/Mutex.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zobrin {

// One posted notification: a name and an optional payload, which it holds one
// reference to while set.
class ZBRNotificationObject : public engine::Object {
public:
    ZBRNotificationObject(const char* name, engine::Object* data);
    ~ZBRNotificationObject() override;

    virtual engine::Object* getData() const { return m_data; }
    // Retains the new payload and releases the old one.
    virtual void setData(engine::Object* data);

    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
    engine::Object* m_data = nullptr;
};

// One registration: a target (not retained), its member callback, the name and
// a fallback object (not retained) passed when a notification has no payload.
class ZBRNotificationObserver : public engine::Object {
public:
    ZBRNotificationObserver(engine::Object* target, engine::SEL_CallFuncO callback, const char* name,
                            engine::Object* fallback);

    bool ContainsTarget(const engine::Object* object) const { return m_target == object; }
    // Calls the target with the payload, or with the fallback object when the
    // payload is null. Does nothing for a null target or once removed.
    void ProcessNotificationObserver(engine::Object* payload);

    const std::string& getName() const { return m_name; }
    // Set by removeObserver. A delivery already under way still holds the
    // observer, and its target may be gone by the time its turn comes.
    void MarkRemoved() { m_removed = true; }
    bool IsRemoved() const { return m_removed; }

private:
    engine::Object* m_target;
    engine::SEL_CallFuncO m_callback;
    std::string m_name;
    engine::Object* m_fallback;
    bool m_removed = false;
};

// The singleton. Only posting may come from a worker thread; registration,
// removal, delivery and dropping the queue belong to the main thread.
class ZBRNotificationCenter : public engine::Object {
public:
    // Created on first call (made on the main thread during start-up).
    static ZBRNotificationCenter* sharedNotificationCenter();

    // A target registers at most once per name; a second registration for the
    // same name is ignored and the first callback stays. Main thread.
    void addObserver(engine::Object* target, engine::SEL_CallFuncO callback, const char* name,
                     engine::Object* fallback);
    // Removes the target's registration for the name. Safe inside a callback:
    // the removed observer is not called for the rest of the current delivery.
    void removeObserver(engine::Object* target, const char* name);

    // Queues the notification for the next frame; any thread. With `unique`,
    // the first queued notification of the same name is dropped first (the new
    // one goes to the back). A null name is reported and nothing is queued.
    void postNotification(const char* name, bool unique = false);
    void postNotification(const char* name, engine::Object* payload, bool unique = false);

    // Delivers everything queued so far; once per frame from the game layer.
    // Posts made meanwhile (callbacks, other threads) wait for the next frame.
    // A call from inside a callback does nothing.
    void ProcessFiredNotifications();
    // Delivers one notification to the observers of its name, in registration order.
    void ProcessNotification(ZBRNotificationObject* notification);
    // Drops the queue undelivered. Called from a callback, it also drops the
    // notifications of the current frame not yet delivered (the one being
    // delivered still reaches the rest of its observers).
    void ClearFiredNotifications();

private:
    ZBRNotificationCenter();
    ~ZBRNotificationCenter() override;

    system_util::Mutex m_lock;        // guards m_queue only
    engine::Dictionary* m_observers;  // name -> Array of ZBRNotificationObserver
    engine::Array* m_snapshot;        // observers of the notification being delivered
    std::vector<ZBRNotificationObject*> m_queue;
    // The frame's pass: swapped with the queue so both keep their capacity.
    std::vector<ZBRNotificationObject*> m_pass;
    bool m_inPass = false;
};

}  // namespace zobrin
