// The logout of a login the player continues without.
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

// Logs which login the player drops and, when its name is exactly "apple", has the social-login
// adapter show the Apple logout. Other names end after the log line; the delegate stays unnamed
// because nothing here reports back through it.
void KSUserDataManager::RemoveLoginOnContinue(const std::string& login, KSUserDataUIRefreshDelegate*) {
    engine::log("[KSUserDataManager] continuing without the %s login", login.c_str());
    if (login == "apple") KSSocialLoginAdapter::GetInstance()->ShowAppleLogout();
}

}  // namespace kestova
