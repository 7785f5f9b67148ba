// The platform utilities facade over the Java class
// "com/zobrin/zbrjavalib/KSGenericUtils": device facts asked of the Java side.
// One instance for the process, created on first use and never destroyed.
#pragma once

#include "engine/Object.h"

namespace kestova {

class KSGenericUtils : public engine::Object {
public:
    static KSGenericUtils* GetInstance();

    // Whether any network is connected; false when the Java side cannot answer.
    static bool IsConnectedToNetwork();

private:
    KSGenericUtils() = default;
};

}  // namespace kestova

// Wrapper of "IsConnectedToNetwork" "()Z"; false when the method is missing.
bool IsConnectedToNetworkJni();
