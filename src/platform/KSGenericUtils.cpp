#include "platform/KSGenericUtils.h"

#include "platform/JniCall.h"

namespace {
const char kGenericUtilsClass[] = "com/zobrin/zbrjavalib/KSGenericUtils";
}  // namespace

bool IsConnectedToNetworkJni() {
    return jnicall::CallStaticBool(kGenericUtilsClass, "IsConnectedToNetwork", "()Z");
}

namespace kestova {

KSGenericUtils* KSGenericUtils::GetInstance() {
    static KSGenericUtils* instance = new KSGenericUtils();
    return instance;
}

bool KSGenericUtils::IsConnectedToNetwork() {
    return IsConnectedToNetworkJni();
}

}  // namespace kestova
