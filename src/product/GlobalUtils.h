// The product's utility singleton: helpers that several product screens
// share. Created on first use, never destroyed; its helpers arrive with the
// screens that use them.
#pragma once

namespace lvb {

class GlobalUtils {
public:
    static GlobalUtils* getInstance() {
        if (!s_instance) s_instance = new GlobalUtils();  // process-lived
        return s_instance;
    }
    static bool HasInstance() { return s_instance != nullptr; }

private:
    GlobalUtils() = default;
    static inline GlobalUtils* s_instance = nullptr;
};

}  // namespace lvb
