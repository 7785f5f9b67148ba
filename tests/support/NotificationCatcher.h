// Test support: observes one notification name on the main thread and keeps
// every delivered object (retained) in delivery order; WaitFor runs the
// notification queue, as the frame does, until enough have arrived. Lives on
// the stack of a test; the center does not retain its observers.
#pragma once

#include "engine/Object.h"

#include <string>
#include <vector>

namespace zbrtest {

class NotificationCatcher : public engine::Object {
public:
    explicit NotificationCatcher(const std::string& name);
    ~NotificationCatcher() override;

    // Delivers queued notifications until `count` have been recorded in all,
    // or `seconds` have passed; true when they arrived.
    bool WaitFor(size_t count, double seconds = 30.0);
    // Delivers whatever is queued now, once.
    static void DeliverQueued();

    size_t Count() const { return m_objects.size(); }
    // Delivered object i (null when past the end or posted without one).
    engine::Object* ObjectAt(size_t i) const { return i < m_objects.size() ? m_objects[i] : nullptr; }
    // The text of object i when it is an engine string, else "".
    std::string TextAt(size_t i) const;

private:
    void OnNotification(engine::Object* object);

    std::string m_name;
    std::vector<engine::Object*> m_objects;
};

}  // namespace zbrtest
