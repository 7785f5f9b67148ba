// The web-game session token: obtained from the token service with the
// deployment's Basic credential, fresh for 1800 seconds, then confirmed with
// the validation service and replaced when that fails. Both addresses come
// from Init only.
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/ZBRHTTPClient.h"
#include "platform/KSGenericUtils.h"
#include "webgames/service/FennicManager.h"
#include "webgames/service/WebGameLogText.h"

#include <ctime>

namespace fennics {

namespace {

// The token service's credential (Base64 of "user:password"); never logged.
constexpr const char* kTokenCredentialSetting = "webGameTokenCredential";
constexpr const char* kTokenRequestHeaderPrefix = "Authorization: Basic ";
// A token is fresh while at most this many seconds old.
constexpr int64_t kFreshSeconds = 1799;

int64_t DeviceSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::string RequestBody() {
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    std::string userId;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        userId = users->GetUserIdWithPrefix();
    return "appId=" + utils->GetFacebookAppID() + "&userID=" + userId + "&platform=" + utils->GetPlatform();
}

std::string TextOf(engine::Object* reply) {
    auto* text = dynamic_cast<engine::String*>(reply);
    return text ? text->getString() : std::string();
}

std::string MemberText(engine::Dictionary* object, const char* key) {
    auto* value = dynamic_cast<engine::String*>(object->objectForKey(key));
    return value ? value->getString() : std::string();
}

}  // namespace

void FennicManager::Init(std::string tokenAddress, std::string validateAddress) {
    FennicManager* manager = sharedManager();
    manager->setTokenURL(std::move(tokenAddress));
    manager->setTokenValidateURL(std::move(validateAddress));
}

void FennicManager::GetSessionToken() {
    sharedManager()->requestToken();
}

void FennicManager::ForceRefreshToken() {
    sharedManager()->forceRequestToken();
}

void FennicManager::CheckAndUpdateSessionToken() {
    sharedManager()->checkValid();
}

std::string FennicManager::GetToken() {
    return sharedManager()->getplayerToken();
}

void FennicManager::ResetToken() {
    FennicManager* manager = sharedManager();
    manager->setplayerToken("");
    manager->setLastUpdatedTime(0);
}

void FennicManager::requestToken() {
    if (tokenURL.empty() || tokenRequestCalled) {
        engine::log("Please configure the token URL");
        return;
    }
    const int64_t elapsed = DeviceSeconds() - lastUpdatedTime;
    if (elapsed <= kFreshSeconds) {
        engine::log("Player Session Recently Updated... %ld", static_cast<long>(elapsed));
        return;
    }
    if (!playerToken.empty()) {
        checkValid();
        return;
    }
    forceRequestToken();
}

void FennicManager::forceRequestToken() {
    if (tokenURL.empty() || tokenRequestCalled) {
        engine::log("Please configure the token URL");
        return;
    }
    tokenRequestCalled = true;
    const std::string header =
        kTokenRequestHeaderPrefix + zobrin::ZBRDeploymentSettings::GetString(kTokenCredentialSetting);
    zobrin::ZBRHTTPClient* client = zobrin::ZBRHTTPClient::SendDataToServer(
        tokenURL, "", RequestBody(), kTokenRequestSucessEvent, header.c_str(), "");
    setRequestClient(client);
    if (client) client->release();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&FennicManager::tokenRequestSucess), kTokenRequestSucessEvent,
        nullptr);
}

void FennicManager::checkValid() {
    if (tokenValidateURL.empty() || validationCalled) {
        engine::log("Please configure the token validation URL");
        return;
    }
    const int64_t elapsed = DeviceSeconds() - lastUpdatedTime;
    if (elapsed <= kFreshSeconds) {
        engine::log("Player Session Recently Updated... %ld", static_cast<long>(elapsed));
        return;
    }
    if (playerToken.empty()) {
        requestToken();
        return;
    }
    validationCalled = true;
    const std::string header = kTokenValidateHeader + playerToken;
    zobrin::ZBRHTTPClient* client = zobrin::ZBRHTTPClient::SendDataToServer(
        tokenValidateURL, "", RequestBody(), kTokenValidityCheckSucessEvent, header.c_str(), "");
    setValidateClient(client);
    if (client) client->release();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&FennicManager::tokenValidityCheckSucess),
        kTokenValidityCheckSucessEvent, nullptr);
}

void FennicManager::tokenRequestSucess(engine::Object* reply) {
    tokenRequestCalled = false;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kTokenRequestSucessEvent);
    const std::string text = TextOf(reply);
    engine::log("[FennicManager] TokenRequestSucess : %s", MaskTokensForLog(text).c_str());
    auto* object = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    if (!object) return;
    playerToken = MemberText(object, "token");
    lastUpdatedTime = DeviceSeconds();
}

void FennicManager::tokenValidityCheckSucess(engine::Object* reply) {
    validationCalled = false;
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                              kTokenValidityCheckSucessEvent);
    const std::string text = TextOf(reply);
    engine::log("[FennicManager] TokenValidityCheckSucess : %s", text.c_str());
    auto* object = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    if (!object) return;
    if (MemberText(object, "status") == RES_OK) {
        lastUpdatedTime = DeviceSeconds();
        return;
    }
    engine::log("Tokern Status : %s", MemberText(object, "errorMessage").c_str());
    playerToken.clear();
    lastUpdatedTime = 0;
    requestToken();
}

}  // namespace fennics
