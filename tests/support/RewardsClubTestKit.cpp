/*
 * Loads the committed deployment settings with the rewards club's two addresses replaced by those
 * of a local server, and optionally with another request key. Both public entry points change a
 * parsed copy and pass it to Load, which installs the settings and then the package name. The file
 * on disk is only read.
 */
#include "support/RewardsClubTestKit.h"

#include "framework/core/ZBRDeploymentSettings.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "rewards/club/KestoRewardsClubManager.h"
#include "support/JsonRpcTestKit.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

Json::Value CommittedSettings() {
    std::ifstream file(DeploymentSettingsPath());
    std::stringstream text;
    text << file.rdbuf();
    return ParseJsonText(text.str());
}

}  // namespace

std::string ClubProductionURL(const LocalGameServer& server) {
    return server.BaseURL() + "/jsonrpc/v1/";
}

std::string ClubStagingURL(const LocalGameServer& server) {
    return "https://localhost:" + std::to_string(server.Port()) + "/jsonrpc/v1/";
}

std::string ClubRequestKey() {
    // Settings without the key give an empty string.
    return CommittedSettings()[kestova::KestoRewardsClubManager::kRequestKeySetting].asString();
}

namespace {

void Load(Json::Value settings, const LocalGameServer& server) {
    settings[kestova::KestoRewardsClubManager::kProductionURLSetting] = ClubProductionURL(server);
    settings[kestova::KestoRewardsClubManager::kStagingURLSetting] = ClubStagingURL(server);
    zobrin::ZBRDeploymentSettings::LoadFromText(Json::FastWriter().write(settings));
    zobrin::JSONRPCClient::SetPackageName(settings["packageName"].asString());
}

}  // namespace

void UseLocalRewardsClub(const LocalGameServer& server) {
    Load(CommittedSettings(), server);
}

void UseLocalRewardsClubWithKey(const LocalGameServer& server, const std::string& key) {
    Json::Value settings = CommittedSettings();
    // An empty key removes the member, since a stored empty string would still be a present key.
    if (key.empty())
        settings.removeMember(kestova::KestoRewardsClubManager::kRequestKeySetting);
    else
        settings[kestova::KestoRewardsClubManager::kRequestKeySetting] = key;
    Load(settings, server);
}

Json::Value KeptClub(LocalGameServer& server) {
    Json::Value kept = server.Kept("rewards_club");
    // Null, the value before the server has kept anything, becomes an empty object, so callers can
    // look up members without checking first.
    return kept.isObject() ? kept : Json::Value(Json::objectValue);
}

}  // namespace zbrtest
