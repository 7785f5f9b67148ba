// The hub's end of a loading: the game systems that need the player's record
// start, a launch link or push is decoded and handled (or kept until loading
// completes), and the first screen after the loading is chosen.
#include "analytics/KSAdjustToken.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftingSystem.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSGameEvent.h"
#include "marketing/KSPlacementManager.h"
#include "platform/KSGenericUtils.h"
#include "rewards/system/KSRewardingSystem.h"
#include "store/KSInAppManager.h"
#include "support/tutorials/KSTutorialManager.h"

#include <string>

namespace kestova {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// A joining date written with this many digits or more is in milliseconds.
constexpr size_t kMillisecondDigits = 13;

// Reads the parameters last stored by setAppLaunchParams, so PerformAppLaunchTasks must store the
// new link's values before it asks for one.
std::string LaunchParam(const char* key) {
    return KSGenericUtils::GetInstance()->GetAppLaunchParam(key);
}

}  // namespace

// Runs once the player's record is there. The order matters: the days since joining are set and
// loading is marked complete before a waiting link is handled and before the gifting, delegate,
// rewarding and leaderboard systems start.
void KSGame::InitiliazeGame() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();

    // The attribution event tokens of this store platform.
    engine::Dictionary* tokens =
        KSGameDataManager::GetVODictionary<KSAdjustToken>("appsflyerEvents", "platform");
    // Without a table, or without a row for this platform, the analytics manager keeps the tokens
    // it already has.
    if (tokens && tokens->count() > 0)
        if (auto* record = dynamic_cast<KSAdjustToken*>(tokens->objectForKey(utils->GetPlatform())))
            analytics->SetAdjustTokens(record->getParameters());

    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The flag works once: it is cleared before the install events go out, so the next loading
    // takes the other branch and reports a completed loading instead.
    if (settings->getBool("trackNewUser", false)) {
        settings->setBool(false, "trackNewUser");
        analytics->TrackAdjustEvent("install", "");
        analytics->TrackAdjustEvent("event1", "");
    } else {
        auto* event = new KSGameEvent(KSPlacementManager::loadingComplete);
        KSPlacementManager::GetInstance()->NotifyGameEventsToPlacementManager(event);
        event->release();
    }

    engine::Dictionary* parameters = m_userObject ? m_userObject->getParameters() : nullptr;
    if (m_userDataManager && zobrin::HasMember(parameters, "retentionCount")) {
        const int count = zobrin::IntMember(parameters, "retentionCount");
        // Only a count that differs from the stored one is tracked. It is stored first, so a later
        // loading that brings the same count reports nothing.
        if (count != m_userDataManager->getRetentionCount()) {
            m_userDataManager->setRetentionCount(count);
            analytics->TrackRetention(count, std::to_string(m_userObject->GetPrimaryCurrency()),
                                      std::to_string(m_userObject->GetXp()),
                                      std::to_string(m_userObject->GetSecondaryCurrency()));
        }
    }

    int64_t days = 0;
    const std::string joined = zobrin::TextMember(parameters, "joiningDate");
    const int64_t joinedValue = zobrin::StringToNumber<long long>(joined);
    if (joinedValue > 0 && m_userDataManager) {
        // Both forms are brought to seconds. For example "1700000000000" has 13 digits and becomes
        // 1700000000; at server time 1700180000 the difference is 180000 seconds, and 180000 /
        // 86400 gives 2 days. The division drops the remainder, so these are full 24-hour spans
        // and not calendar days. A date that gives no positive number leaves 0, which counts as
        // the joining day.
        const int64_t joinedSeconds = joined.size() >= kMillisecondDigits ? joinedValue / 1000 : joinedValue;
        days = (m_userDataManager->GetCurrentServerTime() - joinedSeconds) / kSecondsPerDay;
    }
    if (m_userDataManager) m_userDataManager->setDaysFromJoining(days);
    analytics->SetDaysFromJoining(days);

    // Must come before PerformAppLaunchTasks below, which would otherwise see loading as
    // unfinished, queue the link again and return without handling it.
    setGameLoadingCompleted(true);
    if (m_userDataManager && m_userDataManager->HaveNewLinkEventInQueue()) {
        m_userDataManager->SetNewLinkEventInQueue(false);
        PerformAppLaunchTasks();
    }

    if (m_giftingSystem) m_giftingSystem->InitManagerFromKSGame();
    if (m_delegate) m_delegate->InitiliazeGame();
    if (m_rewardingSystem) m_rewardingSystem->Initialize();
    if (m_leaderboardManager) m_leaderboardManager->InitializeLeaderboard();
    if (utils->GetApplicationPlatform() == KSGenericUtils::kPlatformAndroid && m_userDataManager)
        m_userDataManager->SetAPNSKeyToServer();

    // The flag stays off while the store values are set, the conditions are checked and the record
    // is saved, and goes back on at the end. A return added in between would leave it off.
    setTriggerAppsflyerEventSave(false);
    KSInAppManager* store = KSInAppManager::GetInstance();
    store->setMonetizationCount(zobrin::IntMember(parameters, "monetization_count"));
    auto* factor =
        parameters ? dynamic_cast<engine::String*>(parameters->objectForKey("monetization_factor")) : nullptr;
    // Only a text value is read here; a missing factor or one of another type sets 0.
    store->setMonetizationFactor(factor ? factor->floatValue() : 0.0f);
    for (const char* condition : {"timeSpent", "purchaseCount", "level", "revenue", "betCount"})
        store->CheckAdjustEvent(condition);
    if (m_userDataManager) m_userDataManager->SaveModifiedUserData();
    setTriggerAppsflyerEventSave(true);
}

// Can run twice for one link. During loading it only stores the parameters and marks the link as
// waiting; InitiliazeGame then calls it again, and it reads and decodes the launch string afresh
// before acting on it.
void KSGame::PerformAppLaunchTasks() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    const std::string encoded = utils->GetLaunchOptionsEncodedString();
    if (encoded.empty()) return;
    std::string decoded;
    if (!zobrin::base64_decode_checked(encoded, &decoded)) {
        // Outside input: what cannot be read counts as no launch parameters.
        engine::log("[KSGame] launch options are not Base64; no launch parameters");
        // Clears the stored parameters, so that values from an earlier link are not taken for this
        // one's.
        utils->setAppLaunchParams(nullptr);
        return;
    }
    // Valid JSON that is not an object, such as a list, fails the cast and stores null, just like
    // unreadable Base64.
    utils->setAppLaunchParams(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(decoded)));
    engine::log("%s", LaunchParam("type").c_str());

    if (!getGameLoadingCompleted()) {
        // Handled by InitiliazeGame once loading completes.
        if (m_userDataManager) m_userDataManager->SetNewLinkEventInQueue(true);
        return;
    }
    if (m_userDataManager) {
        m_userDataManager->NewLaunchEvent();
        m_userDataManager->GetRewardFromPromotionLink();
    }
    const std::string type = LaunchParam("type");
    engine::log("%s", type.c_str());
    const std::string fbTrackingId = LaunchParam("fbTrackingId");
    // Needs both the type and the Facebook tracking id; an empty "trackingId" does not stop the
    // report and is passed on as it is.
    if (!type.empty() && !fbTrackingId.empty())
        KestovaAnalyticsManager::GetInstance()->TrackGameLaunch(LaunchParam("trackingId"), fbTrackingId,
                                                                type);
}

// Relies on the day count set by InitiliazeGame. With a bonus due, day 3 gives true at once, while
// day 0 gives true only if the delegate says the welcome bonus was awarded; without a delegate day
// 0 gives false.
bool KSGame::DailyBonusIsFirstScreen() {
    if (!m_userDataManager || !m_userDataManager->getDailyBonusDue()) return false;
    // On the joining day the daily bonus waits until the welcome bonus is in.
    if (m_userDataManager->getDaysFromJoining() != 0) return true;
    return m_delegate && m_delegate->IsWelcomeBonusAwarded();
}

// The tutorial manager is set up before the first screen loads, and the stored account offer comes
// after that screen has been asked for.
void KSGame::LoadingAnimationCompleted() {
    HandleEvent("LOADING COMPLETED");
    m_fbSyncingSession = false;
    if (m_tutorialManager) m_tutorialManager->InitializeTutorial();
    ShowFirstScreen();
    // A switch offer that arrived while loading ran waits for its end.
    if (m_userDataManager) m_userDataManager->ShowStoredSwitchAccountOffer();
}

void KSGame::ShowFirstScreen() {
    if (m_initialLobbyShown) return;
    // Set before any screen loads, so a call that comes back here during LoadScreen does nothing.
    m_initialLobbyShown = true;
    // If the daily bonus screen cannot be loaded, control falls through to the lobby. The lobby
    // event below is sent only on that path or when no bonus is due first.
    if (DailyBonusIsFirstScreen() && LoadScreen("DailyBonus", !m_loadLobbyDirectly)) return;
    LoadScreen("main_lobby", !m_loadLobbyDirectly);
    HandleEvent("INITIAL_LOBBY_LAUNCH");
}

}  // namespace kestova
