// The social logins other than Facebook (Apple, Google, e-mail) and the secure
// key store; a singleton created on first use, never destroyed. The key store
// does not exist on this platform: reads are empty, writes and deletions do
// nothing.
#pragma once

#include <string>

namespace kestova {

class KSSocialLoginAdapter {
public:
    static KSSocialLoginAdapter* GetInstance();

    std::string GetFromKeyItem(const std::string&) { return std::string(); }
    void SetToKeyItem(const std::string&, const std::string&) {}
    void DeleteFromKeyChain(const std::string&) {}

private:
    KSSocialLoginAdapter() = default;
};

}  // namespace kestova
