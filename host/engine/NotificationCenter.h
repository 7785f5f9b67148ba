// The engine's own notification center: unlike the framework's queued one,
// a post calls every observer of the name at once, on the posting thread, in
// registration order. Observers are a target (not retained) and one of its
// member callbacks. One center for the process; main thread only.
#pragma once

#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // A target registers at most once per name; a repeated registration is
    // ignored and the first callback stays.
    void addObserver(Object* target, SEL_CallFuncO callback, const std::string& name);
    // Safe inside a callback: a removed observer is not called for the rest
    // of the post under way.
    void removeObserver(Object* target, const std::string& name);
    // Every registration of the target; returns how many went.
    int removeAllObservers(Object* target);

    // Calls the observers of the name with the object (which may be null).
    // Observers added by a callback hear the next post, not this one.
    void postNotification(const std::string& name, Object* object = nullptr);

    // Registrations for the name (tests).
    size_t observerCount(const std::string& name) const;

private:
    NotificationCenter() = default;

    struct Observer {
        Object* target;
        SEL_CallFuncO callback;
        std::string name;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
