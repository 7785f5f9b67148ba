/*
 * Keeps observers as shared records and calls those matching a posted name before the post
 * returns. Removal takes a record out of the list and also marks it, so a post under way, which
 * holds its own pointers to the records, sees the mark and skips it. Targets are plain pointers,
 * so each must be removed before it is destroyed.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();  // lives for the process
    return center;
}

void NotificationCenter::addObserver(Object* target, SEL_CallFuncO callback, const std::string& name) {
    if (!target || !callback) return;
    for (const auto& observer : m_observers)
        if (observer->target == target && observer->name == name) return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, callback, name}));
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    auto gone = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target || observer->name != name) return false;
        observer->removed = true;
        return true;
    };
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), gone), m_observers.end());
}

int NotificationCenter::removeAllObservers(Object* target) {
    int count = 0;
    // remove_if applies this test exactly once to each record, so counting inside it is exact.
    auto gone = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target) return false;
        observer->removed = true;
        ++count;
        return true;
    };
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), gone), m_observers.end());
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    // A snapshot: callbacks may add and remove observers, or destroy their
    // own target after removing it.
    std::vector<std::shared_ptr<Observer>> listeners;
    for (const auto& observer : m_observers)
        if (observer->name == name) listeners.push_back(observer);
    // The mark is read before the target is touched. If a callback removes a later observer and
    // adds it again, the old record is marked and the new one is not in this snapshot, so it is
    // next called by a later post.
    for (const auto& observer : listeners)
        if (!observer->removed) (observer->target->*observer->callback)(object);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(m_observers.begin(), m_observers.end(),
                      [&](const std::shared_ptr<Observer>& o) { return o->name == name; }));
}

}  // namespace engine
