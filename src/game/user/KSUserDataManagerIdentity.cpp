// The social-login link the initial configuration may start, and the
// logout of a login the player continues without.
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

namespace {

constexpr const char* kUpdateSocialLoginTag = "UpdateSocialLogin";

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
        // Kept over the callbacks: they may drop the last other reference to the answer.
        if (answer) answer->retain();
        if (m_delegate) m_delegate->UpdateUIAfterFetchingData(kUpdateSocialLoginTag, success, answer);
        if (KSUserDataManager* users = KSUserDataManager::GetInstance()) {
            auto* reply = dynamic_cast<engine::Dictionary*>(answer);
            auto* code = reply ? dynamic_cast<zobrin::ZBRString*>(reply->objectForKey("status")) : nullptr;
            const bool confirmed = success && code && code->longValue() == 200;
            users->TriggerUIRefreshDelegate(KSUserDataManager::kCustomUpdateSocialLoginKey, confirmed,
                                            answer);
        }
        if (answer) answer->release();
        release();
    }
    KSUserDataManager::KSUserDataUIRefreshDelegate* m_delegate;
};

}  // namespace

void KSUserDataManager::UpdateSocialLogin(const std::string& type, const std::string& email,
                                          const std::string& loginId, KSUserDataUIRefreshDelegate* delegate) {
    engine::Dictionary* login = engine::Dictionary::create();
    login->setObject(zobrin::ZBRString::createWithString(type), "loginType");
    if (type != "email") login->setObject(zobrin::ZBRString::createWithString(email), "email");
    login->setObject(zobrin::ZBRString::createWithString(loginId), "loginId");
    login->setObject(zobrin::ZBRString::createWithString(m_ksid), "ksId");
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

void KSUserDataManager::AddUpdateSocialLoginCustomDelegate(KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kCustomUpdateSocialLoginKey, delegate);
}

void KSUserDataManager::RemoveUpdateSocialLoginCustomDelegate(KSUserDataUIRefreshDelegate* delegate) {
    RemoveUIRefreshDelegate(kCustomUpdateSocialLoginKey, delegate);
}

void KSUserDataManager::RemoveLoginOnContinue(const std::string& login, KSUserDataUIRefreshDelegate*) {
    engine::log("[KSUserDataManager] continuing without the %s login", login.c_str());
    if (login == "apple") KSSocialLoginAdapter::GetInstance()->SetAppleSignIn(false, "", "");
}

}  // namespace kestova
