/*
 * Keeps callbacks by name and routes a server answer to the success or failure member of the
 * target registered there. Both public triggers go through one lookup, which differs only in the
 * member it picks.
 */
#include "game/data/KSDelegateManager.h"

namespace kestova {

void KSDelegateManager::AddDelegate(const std::string& name, KSCustomDelegate* target,
                                    SEL_DelegateCallback success, SEL_DelegateCallback failure) {
    if (m_handlers.count(name)) return;
    m_handlers[name] = std::make_unique<KSDelegateCallbackHandler>(target, success, failure);
}

void KSDelegateManager::RemoveDelegate(const std::string& name) {
    // Destroys the handler only; the target is not touched.
    m_handlers.erase(name);
}

void KSDelegateManager::TriggerSucessCall(const std::string& name, engine::Dictionary* answer) {
    Trigger(name, answer, true);
}

void KSDelegateManager::TriggerFailCall(const std::string& name, engine::Dictionary* answer) {
    Trigger(name, answer, false);
}

void KSDelegateManager::Trigger(const std::string& name, engine::Dictionary* answer, bool success) {
    auto found = m_handlers.find(name);
    if (found == m_handlers.end()) return;
    // Copied first: the callback usually removes its own registration.
    KSCustomDelegate* target = found->second->GetTarget();
    SEL_DelegateCallback callback = success ? found->second->GetSuccess() : found->second->GetFailure();
    // Nothing may use the found entry after this call, since a RemoveDelegate inside the callback
    // destroys the handler and invalidates the iterator.
    if (target && callback) (target->*callback)(answer);
}

}  // namespace kestova
