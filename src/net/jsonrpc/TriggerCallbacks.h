// One queued JSON-RPC outcome: the callback to run on the main loop with its
// object (retained until the callback has run), for the call's method string.
// Made on the call's worker, delivered through the client's notification.
#pragma once

#include "engine/Object.h"

#include <string>

namespace zobrin {

class ZBRDataConnectionHolder;

class TriggerCallbacks : public engine::Object {
public:
    // The target is not retained; the object and the call's record are. A
    // null target only takes the call out of flight.
    TriggerCallbacks(engine::Object* target, engine::SEL_CallFuncO selector, engine::Object* object,
                     const std::string& method, ZBRDataConnectionHolder* holder = nullptr);
    ~TriggerCallbacks() override;

    // Main thread: the refresh key of a ZBRDataConnectionTarget, the method
    // string out of flight, the callback, the object released. A call blocked
    // after this record was queued is discarded: no callback, and the registry
    // (which may already hold a new call of that method string) is left alone.
    void Trigger();

    const std::string& GetMethod() const { return m_method; }
    engine::Object* GetObject() const { return m_object; }

private:
    engine::Object* m_target;
    engine::SEL_CallFuncO m_selector;
    engine::Object* m_object;
    std::string m_method;
    ZBRDataConnectionHolder* m_holder;
};

}  // namespace zobrin
