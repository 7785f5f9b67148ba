// The game configuration checks: forced update, maintenance and a banned
// player stop the loading behind a native alert; the other switches start or
// configure services. Also reports how the app was launched.
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

using zobrin::FlagMember;
using zobrin::IntMember;
using zobrin::TextMember;

// Does nothing for a launch without a "type" parameter. Otherwise the presence of "fbTrackingId"
// chooses the overload: type "push" with trackingId "a" alone reports ("a", "push"), and with
// fbTrackingId "b" it reports ("a", "b", "push").
void TrackLaunch() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string type = utils->GetAppLaunchParam("type");
    if (type.empty()) return;
    const std::string trackingId = utils->GetAppLaunchParam("trackingId");
    const std::string fbTrackingId = utils->GetAppLaunchParam("fbTrackingId");
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    if (!fbTrackingId.empty())
        analytics->TrackGameLaunch(trackingId, fbTrackingId, type);
    else
        analytics->TrackGameLaunch(trackingId, type);
}

}  // namespace

bool KSGameDataManager::CanLoadAfterSettingConfig(engine::Dictionary* gameConfig) {
    // The cast gives null for a "config" of another type, so a missing, mistyped or empty
    // configuration all take the error path below and leave the previously stored one in place.
    engine::Dictionary* config =
        gameConfig ? dynamic_cast<engine::Dictionary*>(gameConfig->objectForKey("config")) : nullptr;
    if (!config || config->count() == 0) {
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "NULL value for Game Config", "Game config request success | response is NULL",
            KSInhouseErrorTracker::GetFrameworkOwner());
        // The launch is reported on this early exit too, so one call reports it once whichever way
        // it returns.
        TrackLaunch();
        return false;
    }

    // Starts true and is only ever lowered; the stops below are independent and none can undo
    // another.
    bool canLoad = true;
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    KSGame* hub = KSGame::GetInstance();

    // Stored before anything else because ReadCCPATexts later reads its texts through
    // getGameConfig, not from the server's answer.
    setGameConfig(config);
    analytics->SetAdjustS2SEnabled(IntMember(config, "adjustS2SEnabled"));
    // The switches are assigned on every call, so a maintenance or ban from an earlier loading
    // does not outlive a configuration that lifts it.
    setIsMaintenance(FlagMember(config, "isMaintenance"));
    // The one switch that sits beside "config" rather than inside it.
    setIsForceUpdate(FlagMember(gameConfig, "forceUpdate"));
    setIsUserBanned(FlagMember(config, "userBanned"));
    setAskForIDFAPermission(FlagMember(config, "askForIDFAPermission"));
    setLeanplumEnabled(FlagMember(config, "leanplumEnabled"));
    setKRCEnabled(FlagMember(config, "krcEnabled"));
    // Unlike the switches, the guest name is replaced only when the key is present; an answer
    // without it keeps the earlier name.
    if (config->objectForKey("leanplumGuestName"))
        setLeanplumGuestName(TextMember(config, "leanplumGuestName"));

    // The ids and keys are read only while the service is enabled, and must be set before
    // InitializeLeanplum, which is given them through the getters. Its first argument is 1 for
    // deployment mode 1 and 0 for any other mode or a missing hub.
    if (isLeanplumEnabled()) {
        setLeanplumAppId(TextMember(config, "leanplumAppId"));
        setLeanplumDevKey(TextMember(config, "leanplumDevKey"));
        setLeanplumLiveKey(TextMember(config, "leanplumLiveKey"));
        KSPlatformSDKManager* marketing = KSPlatformSDKManager::GetInstance();
        marketing->InitializeLeanplum(hub && hub->GetDeploymentMode() == 1 ? 1 : 0, getLeanplumAppId(),
                                      getLeanplumDevKey(), getLeanplumLiveKey());
        KSUserDataManager* users = KSGame::GetUserDataManager();
        marketing->SetUserIdentifier(users ? users->GetKSID() : std::string());
    }

    if (getIsForceUpdate()) {
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // Written to the settings and synchronized before the alert is shown, so the mark outlives
        // this run of the app.
        settings->setBool(true, "FORCE_UPDATE_REWARD_AVAILABLE");
        settings->synchronize();
        const std::string image = TextMember(config, "forceUpdateImage");
        canLoad = false;
        // Must come before the alerts, which take the address from getAppURL.
        SetAppURL(TextMember(config, "forceUpdateUrl"));
        const std::string title = TextMember(config, "forceUpdateTitle");
        const std::string message = TextMember(config, "forceUpdateMessage");
        // A configured image selects the alert that can show it; without one the plain alert used
        // for banned players carries the same title, message and button.
        if (!image.empty())
            utils->ShowNativeForceUpdateAlert(title, message, "Update", getAppURL(), image);
        else
            utils->ShowUserBannedAlert(title, message, "Update", getAppURL());
        analytics->TrackForceUpdate();
    }

    // Not an else branch: with both "isMaintenance" and "userBanned" set, both alerts are
    // requested, both events are tracked, and the result is false.
    if (getIsMaintenance()) {
        canLoad = false;
        utils->ShowNativeMaintenanceModeAlert(TextMember(config, "maintenanceTitle"),
                                              TextMember(config, "maintenaceMessage"));
        analytics->TrackMaintenanceMode();
    }

    if (getIsUserBanned()) {
        canLoad = false;
        setUserBannedURL(TextMember(config, "userBannedUrl"));
        KSUserDataManager* users = KSGame::GetUserDataManager();
        // The button's address is the configured one followed directly by the user id, with no
        // separator added: an address ending in "id=" and user 42 end in "id=42". Without a user
        // manager the address is used bare.
        utils->ShowUserBannedAlert(TextMember(config, "userBannedTitle"),
                                   TextMember(config, "userBannedMessage"), "Request Unban",
                                   getUserBannedURL() + (users ? users->GetUserId() : ""));
        analytics->TrackBannedUser();
    }

    TrackLaunch();
    return canLoad;
}

}  // namespace kestova
