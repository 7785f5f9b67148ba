// The facade's loading and life-cycle events: the stages of the start-up
// loading under "sysops" / "loading", timed from its start with the time in
// the background taken off.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSAdvanceAnalyticsManager.h"
#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"

#include <cstdio>

namespace kestova {

namespace {

// Cuts the timer's time to a whole number, so stored moments can be subtracted exactly and
// compared with 0, which these methods use for "not happened".
int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

}  // namespace

std::string KestovaAnalyticsManager::ElapsedLoadingText() const {
    // With a start of 100, 5 in the background and a current time of 130 the text is "25". The
    // result has a meaning only while a loading runs, since TrackFinishGameLoading sets the start
    // back to 0.
    return std::to_string(Now() - m_loadingStart - m_minimizedDuration);
}

// Begins a new measurement, so it has to run before the other loading events. All moments go back
// to 0, because a screen time left over from an earlier loading would otherwise be counted in this
// one.
void KestovaAnalyticsManager::TrackStartGameLoading() {
    m_loadingStart = Now();
    m_minimizedDuration = 0;
    m_backgroundMoment = 0;
    m_userDataLoadStart = 0;
    m_loginScreenShownAt = m_loginScreenLeftAt = 0;
    m_fbReconnectShownAt = m_fbReconnectLeftAt = 0;
    m_loginScreenEventPending = false;
    if (m_inHouse) m_inHouse->ResetLocalTimer();
    // The started-loading record waits until the tracker has a user.
    m_firstUserDataLoadPending = true;
}

void KestovaAnalyticsManager::TrackStartGameLoadingPrivate() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "started_loading");
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // A missing key reads as false and marks a first start. The flag is written and synchronized
    // before the events go out, so later starts skip this block. The marketing event is sent even
    // when there is no in-house tracker.
    if (!settings->getBool(kInstallKey, false)) {
        settings->setBool(true, kInstallKey);
        settings->synchronize();
        if (m_inHouse) SendSysRecord("game_action", "install", "");
        KSPlatformSDKManager::GetInstance()->LogCustomEvent("game_install");
    }
    if (m_advanced) m_advanced->TrackLoadingStart();
}

void KestovaAnalyticsManager::TrackInitConfigLoading() {
    // Only the moment is noted here. TrackInitConfigLoadingPrivate sends the record and measures
    // up to this moment, not up to its own call.
    m_initConfigLoadedAt = Now();
}

void KestovaAnalyticsManager::TrackInitConfigLoadingPrivate() {
    if (!m_inHouse) return;
    SendSysRecord("sysops", "loading", "init_config",
                  std::to_string(m_initConfigLoadedAt - m_loadingStart - m_minimizedDuration));
}

void KestovaAnalyticsManager::TrackGameDataLoading() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "game_data_loading", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackUserDataLoadingStart() {
    // The first call wins: repeated requests keep the earliest start, so the reported time covers
    // the retries as well.
    if (m_userDataLoadStart == 0) m_userDataLoadStart = Now();
}

void KestovaAnalyticsManager::TrackUserDataLoading() {
    // Lets one record through per loading. TrackStartGameLoading sets the flag again, and it is
    // cleared here even if there is no tracker to send to.
    if (!m_firstUserDataLoadPending) return;
    m_firstUserDataLoadPending = false;
    // If no request start was noted, the text stays empty; subtracting 0 would report the whole
    // clock value as a duration.
    const std::string requestTime =
        m_userDataLoadStart != 0 ? std::to_string(Now() - m_userDataLoadStart) : "";
    if (m_inHouse) SendSysRecord("sysops", "loading", "user_data_loading", ElapsedLoadingText(), requestTime);
}

void KestovaAnalyticsManager::TrackLoginScreenLoading() {
    m_loginScreenShownAt = Now();
    // Without a started session the record is held back and the flag asks for it to be sent later.
    // The moment above is stored in both cases, so the screen time in TrackFinishGameLoading does
    // not depend on the session.
    if (m_inHouse && m_inHouse->GetSessionStarted())
        TrackLoginScreenLoadingPrivate();
    else
        m_loginScreenEventPending = true;
}

void KestovaAnalyticsManager::TrackLoginScreenLoadingPrivate() {
    // A held record reports the elapsed time of its sending.
    if (m_loginScreenShownAt != 0 && m_inHouse)
        SendSysRecord("sysops", "loading", "login_screen", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackFBReconnectScreenLoading() {
    m_fbReconnectShownAt = Now();
    if (m_inHouse && m_inHouse->GetSessionStarted())
        TrackFBReconnectScreenLoadingPrivate();
    else
        m_loginScreenEventPending = true;  // the replay sends only the login-screen record
}

void KestovaAnalyticsManager::TrackFBReconnectScreenLoadingPrivate() {
    if (m_fbReconnectShownAt != 0 && m_inHouse)
        SendSysRecord("sysops", "loading", "fb_reconnect_screen", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackLoginScreenExit() {
    // Leaving counts only if the screen was shown. After several calls the last one sets the
    // moment.
    if (m_loginScreenShownAt != 0) m_loginScreenLeftAt = Now();
}

void KestovaAnalyticsManager::TrackFBReconnectScreenExit() {
    if (m_fbReconnectShownAt != 0) m_fbReconnectLeftAt = Now();
}

void KestovaAnalyticsManager::TrackFBLoginSuccess() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "fb_login_success", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackFinishGameLoading(const std::string& coins, const std::string& xp,
                                                     const std::string& other) {
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    const bool loggedIn = facebook->IsLoggedIn();
    const char* player = loggedIn ? "sync_user" : "guest";
    const int64_t now = Now();
    // Taken before the fields are reset below. With a start of 100, 10 in the background and an
    // end at 160 the load time is 50; a login screen shown at 120 and left at 135 adds 15 to the
    // screen time, which is reported beside the load time and not taken off it.
    int64_t loadTime = now - m_loadingStart - m_minimizedDuration;
    // A screen still up when the loading ends adds nothing: it has no time of leaving.
    int64_t screenTime = 0;
    if (m_loginScreenShownAt != 0 && m_loginScreenLeftAt != 0)
        screenTime += m_loginScreenLeftAt - m_loginScreenShownAt;
    if (m_fbReconnectShownAt != 0 && m_fbReconnectLeftAt != 0)
        screenTime += m_fbReconnectLeftAt - m_fbReconnectShownAt;
    // An overlong time is reported as an error but still sent in the record below. The message
    // reads the start and the background time, so it must be built before they are zeroed.
    if (loadTime > kLongestPlausibleLoad) {
        char message[256];
        snprintf(message, sizeof message,
                 "Loading Time = %ld, Loading Start Time =  %ld, Loading End Time =  %ld, Minimized Duration "
                 "= %ld",
                 static_cast<long>(loadTime), static_cast<long>(m_loadingStart), static_cast<long>(now),
                 static_cast<long>(m_minimizedDuration));
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "LoadingTimeError", message, zobrin::ZBRDeploymentSettings::GetString(kErrorOwnerSetting));
    }
    m_loadingStart = 0;
    m_minimizedDuration = 0;
    // A clock set back during the loading can make the difference negative; 0 is sent then.
    if (loadTime < 0) loadTime = 0;

    // The factor stays 0 if the user, the parameters or the entry is missing, or if the entry is
    // not a string. It is set in every case, so an old factor does not live on.
    float factor = 0;
    if (KSUserData* user = KSGame::GetUserData()) {
        if (engine::Dictionary* parameters = user->getParameters()) {
            if (auto* value = dynamic_cast<engine::String*>(parameters->objectForKey("monetization_factor")))
                factor = zobrin::StringToNumber<float>(value->getString());
        }
    }
    SetMonetizationFactor(factor);

    if (m_inHouse) {
        SendRecord("sysops", "loading", "loading_complete", "", "", "", coins, xp, other, m_level, "", "",
                   "");
        SendRecord("sysops", "loading", "load_time", std::to_string(loadTime), std::to_string(screenTime),
                   player, coins, xp, other, m_level, "", "", "");
    }
    if (m_advanced) m_advanced->TrackLoadingComplete();

    KSPlatformSDKManager* marketing = KSPlatformSDKManager::GetInstance();
    marketing->SetUserAttributesCoinAndXP(zobrin::StringToNumber<long>(coins),
                                          zobrin::StringToNumber<long>(xp),
                                          zobrin::StringToNumber<long>(m_level));
    marketing->LogCustomEvent("loading_complete");
    if (loggedIn) {
        const std::string id = facebook->GetUserID();
        const std::string email = facebook->GetEmail();
        const std::string firstName = facebook->GetFirstName();
        // Each attribute is set only when there is a text for it, so an empty answer from the
        // adapter is not passed on. A guest gets at most a first name.
        if (!id.empty()) marketing->SetFacebookId(id);
        if (!email.empty()) marketing->SetUserEmail(email);
        if (!firstName.empty()) marketing->SetUserFirstName(firstName);
    } else if (KSGameDataManager* data = KSGame::GetGameDataManager()) {
        const std::string guest = data->GetLeanplumGuestName();
        if (!guest.empty()) marketing->SetUserFirstName(guest);
    }
}

void KestovaAnalyticsManager::TrackForceUpdate() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "force_update", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackMaintenanceMode() {
    if (m_inHouse) SendSysRecord("sysops", "loading", "maintenance_mode", ElapsedLoadingText());
}

void KestovaAnalyticsManager::TrackBannedUser() {
    // Sent without an elapsed time, unlike the update and maintenance records.
    if (m_inHouse) SendSysRecord("sysops", "loading", "banned_user");
}

}  // namespace kestova
