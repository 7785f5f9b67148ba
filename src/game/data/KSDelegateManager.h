// The hub's registry of named callbacks: each name holds a target with a
// success and a failure member function taking the server's answer (a
// dictionary or null). The hub creates the one registry, empty, and owns it;
// the registry owns its handlers, never the targets, which their owners
// remove before they go. Main thread only.
#pragma once

#include "engine/Dictionary.h"

#include <map>
#include <memory>
#include <string>

namespace kestova {

// The base of every object whose member functions are registered here.
class KSCustomDelegate {
public:
    virtual ~KSCustomDelegate() = default;
};

using SEL_DelegateCallback = void (KSCustomDelegate::*)(engine::Dictionary*);

template <class T>
SEL_DelegateCallback delegate_selector(void (T::*callback)(engine::Dictionary*)) {
    return static_cast<SEL_DelegateCallback>(callback);
}

// One registration: the target and its two callbacks.
class KSDelegateCallbackHandler {
public:
    KSDelegateCallbackHandler(KSCustomDelegate* target, SEL_DelegateCallback success,
                              SEL_DelegateCallback failure)
        : m_target(target), m_success(success), m_failure(failure) {}

    KSCustomDelegate* GetTarget() const { return m_target; }
    SEL_DelegateCallback GetSuccess() const { return m_success; }
    SEL_DelegateCallback GetFailure() const { return m_failure; }

    // Call the target's success (or failure) member with the answer; nothing
    // without a target or member.
    void TriggerSucessCall(engine::Dictionary* answer) const {
        if (m_target && m_success) (m_target->*m_success)(answer);
    }
    void TriggerFailCall(engine::Dictionary* answer) const {
        if (m_target && m_failure) (m_target->*m_failure)(answer);
    }

private:
    KSCustomDelegate* m_target;  // not owned
    SEL_DelegateCallback m_success;
    SEL_DelegateCallback m_failure;
};

class KSDelegateManager {
public:
    KSDelegateManager() = default;
    KSDelegateManager(const KSDelegateManager&) = delete;
    KSDelegateManager& operator=(const KSDelegateManager&) = delete;

    // The first registration of a name stays until it is removed.
    void AddDelegate(const std::string& name, KSCustomDelegate* target, SEL_DelegateCallback success,
                     SEL_DelegateCallback failure);
    // Nothing when the name is unknown.
    void RemoveDelegate(const std::string& name);
    // Calls the name's success (or failure) member with the answer; nothing
    // when the name is unknown. The registration stays; the callback may
    // remove it.
    void TriggerSucessCall(const std::string& name, engine::Dictionary* answer);
    void TriggerFailCall(const std::string& name, engine::Dictionary* answer);

    bool HasDelegate(const std::string& name) const { return m_handlers.count(name) != 0; }
    // The target registered under the name; null when none.
    KSCustomDelegate* GetTarget(const std::string& name) const {
        auto found = m_handlers.find(name);
        return found == m_handlers.end() ? nullptr : found->second->GetTarget();
    }

private:
    void Trigger(const std::string& name, engine::Dictionary* answer, bool success);

    std::map<std::string, std::unique_ptr<KSDelegateCallbackHandler>> m_handlers;
};

}  // namespace kestova
