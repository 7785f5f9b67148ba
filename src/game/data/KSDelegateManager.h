// The hub's registry of named callbacks: each name holds a target with a
// success and a failure operation taking the server's answer. The hub creates
// the one registry, empty, and owns it; the registrations arrive with the
// widgets that use them.
#pragma once

namespace kestova {

class KSDelegateManager {
public:
    KSDelegateManager() = default;
};

}  // namespace kestova
