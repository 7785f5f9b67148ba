// The sales manager; a singleton created on first use. Purge releases it and
// the next use creates a new one. Sales themselves arrive with their subsystem.
#pragma once

namespace kestova {

class KSSalesManager {
public:
    static KSSalesManager* GetInstance();
    static void Purge();
    // Whether an instance exists now.
    static bool HasInstance() { return s_instance != nullptr; }

private:
    KSSalesManager() = default;
    static KSSalesManager* s_instance;
};

}  // namespace kestova
