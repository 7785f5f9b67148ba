/*
 * Passes set-up, identity, session and event calls on to the trackers behind the facade, each
 * skipped while its pointer is null. General events run from TrackAnalyticsEvent, which filters by
 * target, through TrackInHouseEvent, which adds level and VIP texts, to SendRecord, which hands
 * thirteen texts to the in-house tracker; system records enter SendRecord with the last seven left
 * empty. Session calls keep a flag of their own, so a tracker that learns its user late can still
 * open its session. The level and user ids go to the settings store, from which a later run reads
 * the level and the advanced analytics' user.
 */
#include "analytics/KestovaAnalyticsManager.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KSAdvanceAnalyticsManager.h"
#include "analytics/KSInHouseAnalytics.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "store/KSInAppManager.h"

namespace kestova {

namespace {

// Holds the one reference made by new in GetInstance; Purge gives it back. Pointers handed out by
// GetInstance are borrowed and become invalid at that moment.
KestovaAnalyticsManager* g_manager = nullptr;

// Current time as a signed 64-bit integer, so that two stamps can be subtracted directly and 0 can
// stand for "no stamp" in the fields.
int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

}  // namespace

// No lock guards the creation, which is why this belongs to the main thread. After Purge the next
// call builds a new manager, which starts from the stored level but with no services attached.
KestovaAnalyticsManager* KestovaAnalyticsManager::GetInstance() {
    if (!g_manager) g_manager = new KestovaAnalyticsManager();
    return g_manager;
}

void KestovaAnalyticsManager::Purge() {
    if (g_manager) g_manager->release();
    g_manager = nullptr;
}

// Tests the pointer instead of calling GetInstance, so a reload does not bring a manager into
// being.
void KestovaAnalyticsManager::ResumeAfterReload() {
    if (!g_manager) return;
    if (g_manager->m_inHouse) g_manager->m_inHouse->ResumeAfterReload();
    if (g_manager->m_advanced) g_manager->m_advanced->ResumeAfterReload();
}

// Starts from the level the last run stored, or "1" if there is none, and writes it straight back
// so the key exists from the first run on.
KestovaAnalyticsManager::KestovaAnalyticsManager() {
    m_level = Settings()->getString(kLevelKey, "1");
    Settings()->setString(m_level, kLevelKey);
}

// Releases what this object created or retained. m_facebook is absent on purpose: it is borrowed
// from the adapter's own singleton, and no reference was taken for it.
KestovaAnalyticsManager::~KestovaAnalyticsManager() {
    engine::safeRelease(m_inHouse);
    engine::safeRelease(m_appsFlyer);
    engine::safeRelease(m_advanced);
    engine::safeRelease(m_tokens);
}

// The switch has no default, so a number outside the enum, or a new enumerator without a case,
// ends at the empty string below.
std::string KestovaAnalyticsManager::GetPlatform(PlatForm platform) {
    switch (platform) {
        case kPlatFormIOS:
            return "iOS";
        case kPlatFormAndroid:
            return "Android";
        case kPlatFormAmazon:
            return "Amazon";
        case kPlatFormWindows:
            return "Windows";
    }
    return std::string();
}

std::string KestovaAnalyticsManager::GetGenreType(GenreType genre) {
    switch (genre) {
        case kGenreSlots:
            return "slots";
        case kGenrePoker:
            return "poker";
        case kGenreBingo:
            return "bingo";
        case kGenreBlackjack:
            return "blackjack";
        case kGenreTrivia:
            return "trivia";
        case kGenreKeno:
            return "keno";
    }
    return std::string();
}

// ---- Set-up and identity ------------------------------------------------------------

void KestovaAnalyticsManager::InitializeInHouseAnalytics(const std::string& appId, PlatForm platform,
                                                         const std::string& url) {
    // The first call wins: a later one with another app id or address changes nothing. m_version
    // is read here, so SetVersion has to come first or the tracker is given an empty version.
    if (m_inHouse) return;
    m_inHouse = new KSInHouseAnalytics();
    m_inHouse->Initialize(appId, "", "", GetPlatform(platform), url, m_version);
}

void KestovaAnalyticsManager::InitializeInHouseAnalyticsWithFBID(const std::string& facebookId) {
    if (m_inHouse) m_inHouse->setFBID(facebookId);
}

void KestovaAnalyticsManager::InitializeInHouseAnalyticsWithBlobId(const std::string& blobId) {
    if (m_inHouse) m_inHouse->setBlobID(blobId);
}

// Returns false only for an empty user id while a tracker exists; with no tracker there is nothing
// to do and the answer is true.
bool KestovaAnalyticsManager::ReinitializeInHouseAnalyticsWithUser(const std::string& userId,
                                                                   const std::string& facebookId,
                                                                   int64_t serverTime) {
    if (!m_inHouse) return true;
    // Set before the user id is checked, so the Facebook id reaches the tracker even when the call
    // then ends with false.
    m_inHouse->setFBID(facebookId);
    if (userId.empty()) return false;
    if (userId != m_inHouse->GetUserId()) {
        if (m_inHouse->GetSessionStarted()) {
            // The old session is closed before the id changes and a new one opened after it, so
            // that no session spans two users.
            m_inHouse->StopSession();
            m_inHouse->SetUserID(userId);
            m_inHouse->SetServerTimeStamp(serverTime);
            m_inHouse->StartSession();
        } else if (m_sessionOpen) {
            // The facade's session is open but the tracker's is not, so it is started now, once
            // user and server time are in place.
            m_inHouse->SetUserID(userId);
            m_inHouse->SetServerTimeStamp(serverTime);
            m_inHouse->StartSession();
        }
        Settings()->setString(userId, kInHouseUserKey);
    }
    // Replayed on every call with a user, also when it did not change.
    TrackStartGameLoadingPrivate();
    TrackInitConfigLoadingPrivate();
    // Unlike the two events above, this one is sent once: the flag is cleared, and a second call
    // with the same user skips it.
    if (m_loginScreenEventPending) {
        TrackLoginScreenLoadingPrivate();
        m_loginScreenEventPending = false;
    }
    return true;
}

bool KestovaAnalyticsManager::UpdateServerTimeStamp(int64_t serverTime) {
    return m_inHouse ? m_inHouse->UpdateServerTimeStamp(serverTime) : true;
}

void KestovaAnalyticsManager::InitializeFBAnalytics(const std::string&) {
    if (!m_facebook) m_facebook = KSFacebookAdapter::GetInstance();
}

void KestovaAnalyticsManager::InitializeAAM(const std::string& appId, PlatForm platform,
                                            const std::string& version, int syncInterval) {
    // Starts with the user that ReinitializeAAMWithUser stored, possibly in an earlier run, or
    // with an empty id if there is none.
    if (m_advanced) return;
    m_advanced = new KSAdvanceAnalyticsManager();
    m_advanced->Initialize(appId, GetPlatform(platform), Settings()->getString(kAdvancedUserKey, ""), version,
                           syncInterval);
}

void KestovaAnalyticsManager::ReinitializeAAMWithUser(const std::string& userId) {
    // An unchanged user returns early, which spares the settings write and leaves the session
    // alone.
    if (!m_advanced || m_advanced->GetUserId() == userId) return;
    m_advanced->SetUserID(userId);
    // The user is set first so that the session opens under the new id. It opens only if the
    // facade's session is open and the tracker has none running.
    if (!m_advanced->GetSessionStarted() && m_sessionOpen) m_advanced->StartSession();
    Settings()->setString(userId, kAdvancedUserKey);
}

std::string KestovaAnalyticsManager::GetAdjustAtributionParameter(
    zobrin::AdjustAttributeParameters parameter) {
    return m_appsFlyer ? m_appsFlyer->GetAtributionParameter(parameter) : std::string();
}

void KestovaAnalyticsManager::SetInGameCurrencyNames(const std::string& primary, const std::string& secondary,
                                                     const std::string& tertiary) {
    m_primaryCurrencyName = primary;
    m_secondaryCurrencyName = secondary;
    m_tertiaryCurrencyName = tertiary;
}

void KestovaAnalyticsManager::InitializeCurrentLevel(long level) {
    m_level = std::to_string(level);
    Settings()->setString(m_level, kLevelKey);
}

void KestovaAnalyticsManager::SetMonetizationFactor(float factor) {
    if (m_inHouse) m_inHouse->setMonetizationFactor(zobrin::NumberToString<float>(factor));
}

// ---- Sessions and timing -------------------------------------------------------------

void KestovaAnalyticsManager::StartSession() {
    m_sessionOpen = true;
    if (m_inHouse) m_inHouse->StartSession();
    if (m_advanced) m_advanced->StartSession();
    if (m_facebook) m_facebook->FbLogActivateApp();
    // Time spent in the background while loading is added up apart. With loading begun at 100,
    // StopSession at 130 and StartSession at 150, 20 is added; zeroing the moment keeps a second
    // StartSession from adding it again.
    if (m_loadingStart > 0 && m_backgroundMoment > 0) {
        m_minimizedDuration += Now() - m_backgroundMoment;
        m_backgroundMoment = 0;
    }
    m_sessionStart = Now();
}

void KestovaAnalyticsManager::StopSession() {
    m_sessionOpen = false;
    if (m_inHouse) m_inHouse->StopSession();
    // Noted only once loading has begun, since StartSession uses it for nothing but the time lost
    // during loading.
    if (m_loadingStart > 0) m_backgroundMoment = Now();
    if (m_appsFlyer) m_appsFlyer->StopSession();
}

void KestovaAnalyticsManager::SetSessionDuration() {
    // One clock reading serves as the end of this interval and the start of the next, so nothing
    // falls between them. Started at 1000 and called at 1060 and 1090, it hands over 60 and then
    // 30.
    const int64_t now = Now();
    const int64_t elapsed = now - m_sessionStart;
    m_sessionStart = now;
    // Hands over the interval, not a running total. The start has already moved on, so an interval
    // that ends while there is no user data is not made up later.
    if (KSUserData* user = KSGame::GetUserData()) user->SetTotalTimeSpent(static_cast<long>(elapsed));
    KSInAppManager::GetInstance()->CheckAdjustEvent("timeSpent");
}

void KestovaAnalyticsManager::SaveQueData() {
    if (m_inHouse) m_inHouse->SaveQueuedData();
}

std::string KestovaAnalyticsManager::GetInhouseSessionId() const {
    return m_inHouse ? m_inHouse->GetSessionId() : std::string();
}

void KestovaAnalyticsManager::TrackCustomActivityStart(const std::string& name) {
    if (m_advanced) m_advanced->TrackActivityStart(name, "", "");
}

void KestovaAnalyticsManager::TrackCustomActivityEnd(const std::string& name, long value) {
    if (m_advanced) m_advanced->TrackActivityEnd(name, value, "");
}

// ---- Generic dispatch ------------------------------------------------------------------

void KestovaAnalyticsManager::SendRecord(const std::string& category, const std::string& action,
                                         const std::string& label, const std::string& value1,
                                         const std::string& value2, const std::string& value3,
                                         const std::string& coins, const std::string& xp,
                                         const std::string& other, const std::string& level,
                                         const std::string& vipTier, const std::string& vipStatus,
                                         const std::string& vipReward) {
    if (!m_inHouse) return;
    m_inHouse->TrackInhouseAnalytics(category, action, label, value1, value2, value3, coins, xp, other, level,
                                     vipTier, vipStatus, vipReward);
}

void KestovaAnalyticsManager::SendSysRecord(const std::string& category, const std::string& action,
                                            const std::string& label, const std::string& value1,
                                            const std::string& value2, const std::string& value3) {
    SendRecord(category, action, label, value1, value2, value3, "", "", "", "", "", "", "");
}

void KestovaAnalyticsManager::TrackInHouseEvent(const std::string& category, const std::string& action,
                                                const std::string& label, const std::string& value1,
                                                const std::string& value2, const std::string& value3,
                                                const std::string& coins, const std::string& xp,
                                                const std::string& other) {
    // Level and VIP texts are read at the moment of the call, so a change of level shows from the
    // next record on.
    SendRecord(category, action, label, value1, value2, value3, coins, xp, other, m_level, m_vipTier,
               m_vipStatusPoints, m_vipRewardPoints);
}

void KestovaAnalyticsManager::TrackAnalyticsEvent(const std::string& category, const std::string& action,
                                                  const std::string& label, const std::string& value1,
                                                  const std::string& value2, const std::string& value3,
                                                  const std::string& coins, const std::string& xp,
                                                  const std::string& other, TrackingTarget target) {
    if (target != 1 && target != 3) return;
    TrackInHouseEvent(category, action, label, value1, value2, value3, coins, xp, other);
}

// Takes the label first but sends the action first: ("install", "open") becomes action "open" with
// label "install".
void KestovaAnalyticsManager::TrackGameAction(const std::string& label, const std::string& action) {
    SendSysRecord("game_action", action, label);
}

// ---- Attribution --------------------------------------------------------------------------

void KestovaAnalyticsManager::InitialiseAppsFlyerSDK(AnalyticsSDKMode mode, const std::string& customerId,
                                                     bool installTrigger) {
    // Mode, customer id and trigger setting count only on the first call; the adapter is
    // initialized before the trigger is set on it.
    if (m_appsFlyer) return;
    m_appsFlyer = new KSAppsFlyerAdapter();
    m_appsFlyer->Initialize(mode, customerId);
    m_appsFlyer->SetAfInstallTriggerEnabled(installTrigger);
}

void KestovaAnalyticsManager::StartAppsFlyerSession() {
    if (m_appsFlyer) m_appsFlyer->StartSession();
}

void KestovaAnalyticsManager::TrackAppsFlyerEvent(const std::string& name) {
    if (m_appsFlyer) m_appsFlyer->TrackEvent(name);
}

std::string KestovaAnalyticsManager::GetAppsFlyerUID() {
    return m_appsFlyer ? m_appsFlyer->GetAppsFlyerUID() : std::string();
}

namespace {

// The analytics keep their queue and write it back into the documents.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KestovaAnalyticsManager",
                                   &KestovaAnalyticsManager::Purge);

}  // namespace

}  // namespace kestova
