/*
 * Pairs each app id and client key member with the field name it is bound to; the strings, not the
 * member names, are the keys.
 */
#include "marketing/ads/TapDaqAdConfigVO.h"

namespace kestova {

void TapDaqAdConfigVO::SetVOVariables() {
    SetVOVariable(&TapDaqiOSAppId, "TapDaqiOSAppId");
    SetVOVariable(&TapDaqAndroidAppId, "TapDaqAndroidAppId");
    SetVOVariable(&TapDaqAmazonAppId, "TapDaqAmazonAppId");
    SetVOVariable(&TapDaqiOSClientKey, "TapDaqiOSClientKey");
    SetVOVariable(&TapDaqAndroidClientKey, "TapDaqAndroidClientKey");
    SetVOVariable(&TapDaqAmazonClientKey, "TapDaqAmazonClientKey");
}

}  // namespace kestova
