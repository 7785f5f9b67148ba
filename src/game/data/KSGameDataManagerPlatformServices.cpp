// The platform-event service's bearer token and the player's CCPA opt-out.
// The service credential is a deployment setting: it goes only to an https
// address and never into the log, and neither does the token it buys.
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSDelegateManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/http/KSCommunicationManager.h"
#include "net/http/KSPlatformEventServiceAPI.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

// Names the spinner for both the show and the hide calls. UpdateCCPAStatus shows it and either
// reply handler hides it, so all three must pass the same text.
constexpr const char* kCCPASpinner = "UpdateCCPAStatus";
constexpr const char* kCCPADelegate = "CCPAStatus";

bool IsHttps(const std::string& url) {
    return url.compare(0, 8, "https://") == 0 && url.size() > 8;
}

// The answer as JSON text with any "token" member's value hidden.
std::string LoggableAnswer(engine::Dictionary* answer) {
    if (!answer) return "null";
    // The masking works on a new dictionary because the caller still needs the real token:
    // KSPlatformAPITokenSuccess logs the answer first and reads the token from it afterwards.
    engine::Dictionary* shown = engine::Dictionary::create();
    for (const auto& entry : *answer)
        shown->setObject(entry.key == "token" ? engine::String::create("<hidden>") : entry.object, entry.key);
    return zobrin::ZBRJSONParser::GetJsonString(shown);
}

}  // namespace

// ---- Platform API token ------------------------------------------------------------------

void KSGameDataManager::FetchKSPlatformAPITokenFromServer() {
    const std::string url = getPlatformAPIURL() + "/token";
    const std::string credential =
        zobrin::ZBRDeploymentSettings::GetString(kSettingPlatformServiceCredential);
    // Both conditions are checked before a client exists, so a refused request registers and sends
    // nothing. When both fail, the log names the missing credential.
    if (!IsHttps(url) || credential.empty()) {
        // The Basic credential must never travel in clear text.
        engine::log("[KSPlatformEventManager] token request not sent: %s",
                    credential.empty() ? "no service credential" : "the address is not https");
        // The refusal takes the failure path at once, within this call. There is no answer to pass
        // on, so the handler gets null and logs "null".
        KSPlatformAPITokenFailed(nullptr);
        return;
    }
    auto client = std::make_unique<zobrin::KSPlatformEventServiceAPI>(
        url, &m_tokenResponder, zobrin::response_selector(&TokenResponder::Succeeded),
        zobrin::response_selector(&TokenResponder::Failed), "Authorization: Basic " + credential);
    zobrin::KSCommunicationManager* registry = zobrin::KSCommunicationManager::GetManager();
    // The registry does not own its handlers, and an earlier request may
    // still answer through its own: the manager keeps every one it made.
    registry->RegisterService("api", "token", client.get());
    // Moving the pointer changes its owner but not the client's address, so the one registered
    // above stays valid. Registering after the move would hand over null.
    m_tokenClients.push_back(std::move(client));
    registry->SendData("api", "token", "");
}

void KSGameDataManager::KSPlatformAPITokenSuccess(engine::Dictionary* answer) {
    engine::log("[KSPlatformEventManager]  Response: %s", LoggableAnswer(answer).c_str());
    // A missing answer, a missing token and a token that is not a string all end up as null here.
    // The token held so far then stays as it is, and no events are fetched.
    engine::String* token = answer ? dynamic_cast<engine::String*>(answer->objectForKey("token")) : nullptr;
    if (!token) return;
    // The token is stored before the event fetch starts, so the fetch never begins with the
    // previous one still in place.
    setPlatformAPIToken(token->getString());
    KSPlatformEventManager::GetInstance()->FetchEventsFromServer();
}

// Only logs: the stored token is left alone and nothing is retried from here.
void KSGameDataManager::KSPlatformAPITokenFailed(engine::Dictionary* answer) {
    engine::log("[KSPlatformEventManager]  Response: %s", LoggableAnswer(answer).c_str());
}

// ---- CCPA opt-out --------------------------------------------------------------------------

void KSGameDataManager::UpdateCCPAStatus() {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(kCCPASpinner);
    KSUserDataManager* users = KSGame::GetUserDataManager();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // Without a user manager the request still goes out, with an empty user id. The parameter list
    // has no count, so kParamsEnd must stay last.
    zobrin::JSONRPCClient::CallServerMethodWithParamsDisableHashing(
        this, engine::callfuncO_selector(&KSGameDataManager::UpdateCCPAStatusSuccess), this,
        engine::callfuncO_selector(&KSGameDataManager::UpdateCCPAStatusFailed), "Privacy.setCCPA",
        users ? users->GetUserIdWithPrefix() : std::string(), utils->GetPlatform(), utils->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSGameDataManager::UpdateCCPAStatusSuccess(engine::Object* answer) {
    // An answer that is not a dictionary reaches the delegates as null, and the call still counts
    // as a success.
    if (KSDelegateManager* delegates = KSGame::GetDelegateManager())
        delegates->TriggerSucessCall(kCCPADelegate, dynamic_cast<engine::Dictionary*>(answer));
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kCCPASpinner);
    // Stands outside both null checks, so the loading step is completed even when there is no
    // delegate manager or game delegate.
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingCCPA);
}

// Follows the same order as the success handler: delegates, spinner, then the loading step, which
// is reported as failed.
void KSGameDataManager::UpdateCCPAStatusFailed(engine::Object* answer) {
    if (KSDelegateManager* delegates = KSGame::GetDelegateManager())
        delegates->TriggerFailCall(kCCPADelegate, dynamic_cast<engine::Dictionary*>(answer));
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(kCCPASpinner);
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingCCPA);
}

}  // namespace kestova
