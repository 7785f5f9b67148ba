#include "account/KSSocialLoginAdapter.h"

#include "engine/Log.h"
#include "platform/sdk/KSFacebookManagerJni.h"
#include "platform/sdk/KSSocialLoginManagerJni.h"

namespace kestova {

KSSocialLoginAdapter* KSSocialLoginAdapter::GetInstance() {
    static KSSocialLoginAdapter* adapter = new KSSocialLoginAdapter();  // lives for the process
    return adapter;
}

void KSSocialLoginAdapter::ShowFacebookLogin(const std::string& caller, const std::string& source,
                                             KSSocialLoginAdapterDelegate*) {
    engine::log("[KSSocialLoginAdapter] Facebook login for %s (%s)", caller.c_str(), source.c_str());
    DoFBLoginWithPermissionsJni();
}

bool KSSocialLoginAdapter::GetGoogleSignInStatus() {
    return GetGoogleSignInStatusJni();
}

}  // namespace kestova
