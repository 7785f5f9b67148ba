/*
 * Stays registered with the shared center from construction to destruction and holds a reference
 * to each object delivered, so a test can inspect it after the poster has let go.
 */
#include "support/NotificationCatcher.h"

#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"

#include <chrono>
#include <thread>

namespace zbrtest {

namespace {

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

}  // namespace

NotificationCatcher::NotificationCatcher(const std::string& name) : m_name(name) {
    Center()->addObserver(this, engine::callfuncO_selector(&NotificationCatcher::OnNotification),
                          m_name.c_str(), nullptr);
}

NotificationCatcher::~NotificationCatcher() {
    // Unregistering comes first, so the center keeps no pointer to a destroyed observer.
    Center()->removeObserver(this, m_name.c_str());
    for (engine::Object* object : m_objects)
        if (object) object->release();
}

void NotificationCatcher::OnNotification(engine::Object* object) {
    if (object) object->retain();
    // Null is stored too, so indexes and Count match the deliveries.
    m_objects.push_back(object);
}

void NotificationCatcher::DeliverQueued() {
    Center()->ProcessFiredNotifications();
}

// Returns at once, without running the queue, when enough objects are already recorded. The steady
// clock keeps the limit unaffected by changes to the system time.
bool NotificationCatcher::WaitFor(size_t count, double seconds) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (m_objects.size() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DeliverQueued();
    }
    return true;
}

std::string NotificationCatcher::TextAt(size_t i) const {
    // The cast yields null for a missing object and for one of another class, so both read as "".
    auto* text = dynamic_cast<engine::String*>(ObjectAt(i));
    return text ? text->getString() : std::string();
}

}  // namespace zbrtest
