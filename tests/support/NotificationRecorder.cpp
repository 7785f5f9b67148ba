/*
 * Collects one notification's objects through a callback on the shared center; waiting works by
 * running the center's queue from the calling thread between short sleeps.
 */
#include "support/NotificationRecorder.h"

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

NotificationRecorder::NotificationRecorder(const std::string& name) : m_name(name) {
    Center()->addObserver(this, engine::callfuncO_selector(&NotificationRecorder::OnNotification),
                          m_name.c_str(), nullptr);
}

NotificationRecorder::~NotificationRecorder() {
    // Must precede the releases and the end of this object, which the center would otherwise still
    // call.
    Center()->removeObserver(this, m_name.c_str());
    for (engine::Object* object : m_objects)
        if (object) object->release();
}

void NotificationRecorder::OnNotification(engine::Object* object) {
    // The retain is paired with the release in the destructor; a post without an object still
    // takes a place in the list.
    if (object) object->retain();
    m_objects.push_back(object);
}

void NotificationRecorder::DeliverQueued() {
    Center()->ProcessFiredNotifications();
}

bool NotificationRecorder::WaitFor(size_t count, double seconds) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The count covers everything since construction, so waiting for a second object after the
    // first takes 2, not 1.
    while (m_objects.size() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DeliverQueued();
    }
    return true;
}

std::string NotificationRecorder::TextAt(size_t i) const {
    // Only an engine string has text to give; other objects, null and an index past the end give
    // "".
    auto* text = dynamic_cast<engine::String*>(ObjectAt(i));
    return text ? text->getString() : std::string();
}

}  // namespace zbrtest
