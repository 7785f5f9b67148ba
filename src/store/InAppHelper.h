// The billing object; a singleton created on first use, never destroyed. Its
// store operations arrive with the store subsystem.
#pragma once

namespace kestova {

class InAppHelper {
public:
    static InAppHelper* GetInstance();

private:
    InAppHelper() = default;
};

}  // namespace kestova
