// The player's ids as the initial configuration needs them, the server clock
// it sets, and the social-login link it may start.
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

#include <ctime>

namespace kestova {

namespace {

constexpr const char* kKSIDKey = "KS_ID_KEY";
constexpr const char* kKSIDVersionKey = "KS_ID_UPDATE_VERSION";
constexpr const char* kUpdateSocialLoginTag = "UpdateSocialLogin";

int64_t DeviceClock() {
    return static_cast<int64_t>(std::time(nullptr));
}

// One "Game.updateSocialLogin" call: the client does not retain its targets,
// so the call keeps itself until its one callback has run.
class SocialLoginCall : public engine::Object {
public:
    explicit SocialLoginCall(KSUserDataManager::KSUserDataUIRefreshDelegate* delegate)
        : m_delegate(delegate) {}

    void Send(const std::string& method, const std::string& blobId, const std::string& loginText) {
        retain();
        KSGenericUtils* utils = KSGenericUtils::GetInstance();
        zobrin::JSONRPCClient::CallServerMethodWithParamsDisableHashing(
            this, engine::callfuncO_selector(&SocialLoginCall::Succeeded), this,
            engine::callfuncO_selector(&SocialLoginCall::Failed), method, blobId, loginText,
            utils->GetPlatform(), utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
    }
    void Succeeded(engine::Object* answer) { Finish(true, answer); }
    void Failed(engine::Object*) { Finish(false, nullptr); }

private:
    void Finish(bool success, engine::Object* answer) {
        if (m_delegate) m_delegate->UpdateUIAfterFetchingData(kUpdateSocialLoginTag, success, answer);
        release();
    }
    KSUserDataManager::KSUserDataUIRefreshDelegate* m_delegate;
};

}  // namespace

std::string KSUserDataManager::GetKSUserDetails() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string stored = settings->getString(kKSIDKey, "");
    if (!stored.empty() && settings->getString(kKSIDVersionKey, "") == utils->GetVersionName()) {
        KSIDAdvancedFetchCompleted(stored);
        return std::string();
    }
    engine::Dictionary* details = engine::Dictionary::create();
    const std::string guest = settings->haveString("deviceId") ? settings->getString("deviceId", "") : "";
    details->setObject(zobrin::ZBRString::createWithString(guest), "guestId");
    details->setObject(zobrin::ZBRString::createWithString(m_facebookID), "facebookId");
    details->setObject(zobrin::ZBRString::createWithString(utils->GetIdentifierForVendor()), "vendorId");
    details->setObject(zobrin::ZBRString::createWithString(utils->GetAdvertisingIdentifier()), "advId");
    details->setObject(zobrin::ZBRString::createWithString(""), "emailId");
    return zobrin::ZBRJSONParser::GetJsonString(details);
}

void KSUserDataManager::KSIDAdvancedFetchCompleted(const std::string& id) {
    m_KSID = id;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setString(id, kKSIDKey);
    settings->setString(KSGenericUtils::GetInstance()->GetVersionName(), kKSIDVersionKey);
    KSSocialLoginAdapter::GetInstance()->SetToKeyItem(kKSIDKey, id);
    KSPlatformSDKManager::GetInstance()->SetUserIdentifier(m_KSID);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        "KSGameEvents::UserIDFetchCompleted");
}

void KSUserDataManager::SetServerTime(int64_t seconds) {
    m_serverTime = seconds;
    m_serverTimeReceivedAt = DeviceClock();
}

int64_t KSUserDataManager::GetCurrentServerTime() const {
    return m_serverTime + (DeviceClock() - m_serverTimeReceivedAt);
}

void KSUserDataManager::UpdateSocialLogin(const std::string& type, const std::string& email,
                                          const std::string& loginId, KSUserDataUIRefreshDelegate* delegate) {
    engine::Dictionary* login = engine::Dictionary::create();
    login->setObject(zobrin::ZBRString::createWithString(type), "loginType");
    if (type != "email") login->setObject(zobrin::ZBRString::createWithString(email), "email");
    login->setObject(zobrin::ZBRString::createWithString(loginId), "loginId");
    login->setObject(zobrin::ZBRString::createWithString(m_KSID), "ksId");
    // Tagged by login type: an Apple and an e-mail link may be out together.
    const std::string method = "Game.updateSocialLogin|" + type;
    SocialLoginCall* call = new SocialLoginCall(delegate);
    if (!zobrin::JSONRPCClient::GetInstance() ||
        zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(method)) {
        // The client would drop the call: tell the delegate now rather than never.
        engine::log("[KSUserDataManager] the social-login update cannot be sent now");
        call->retain();
        call->Failed(nullptr);
    } else {
        call->Send(method, m_blobID, zobrin::ZBRJSONParser::GetJsonString(login));
    }
    call->release();
}

void KSUserDataManager::RemoveLoginOnContinue(const std::string& login, KSUserDataUIRefreshDelegate*) {
    engine::log("[KSUserDataManager] continuing without the %s login", login.c_str());
    if (login == "apple") KSSocialLoginAdapter::GetInstance()->SetAppleSignIn(false, "", "");
}

}  // namespace kestova
