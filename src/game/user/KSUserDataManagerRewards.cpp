// The user-data manager's rewards from outside the games: promotion links
// opened from a URL or a push, loyalty-mall claims and rewards-club points.
#include "account/KSFacebookAdapter.h"
#include "analytics/KSGameTrackerEvents.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/club/KestoRewardsClubManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSPurchaseCartLoader.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "store/KSInAppManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kestova {

namespace {

// Carries rewards that start outside the games. A promotion link is read from the launch
// parameters, acted on at once if the lobby is idle, and then sent to the rewarding system; the
// answer sets m_linkRewardStatus and posts a notification for the statuses it knows. Loyalty-mall
// claims use the same request and so the same status. NewLaunchEvent resets that status and the
// last tracking id, which together hold back repeated links. Rewards-club points go straight to
// the club when it is ready; otherwise they are stored as pending and sent through the outbox
// until an answer confirms them.
constexpr const char* kSubscriptionSaleTrackingId = "SHOW_SUB_SALE";
// The popup whose name carries the energy amount it shows: only the
// reimbursement the server granted opens it, never a link.
constexpr const char* kReimbursementPopupPrefix = "Reimbursement:";

std::string LaunchParam(const char* key) {
    return KSGenericUtils::GetInstance()->GetAppLaunchParam(key);
}

// A text shorter than the prefix never matches: "APP" does not start with "APP_".
bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A missing member reads as 0; a text that is no finite number is none.
std::optional<double> DoubleMember(engine::Dictionary* from, const char* key) {
    // A member that is not a String also counts as missing and reads as 0, so only a String can
    // lead to the empty optional.
    auto* text = from ? dynamic_cast<engine::String*>(from->objectForKey(key)) : nullptr;
    return text ? zobrin::DecimalNumberOf(text->getString()) : 0.0;
}

// Test sales from links are for test deployments only.
bool TestSaleLinksEnabled() {
    std::string value = zobrin::ZBRDeploymentSettings::GetString(KSUserDataManager::kTestSaleLinksSetting);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "true" || value == "1";
}

void Post(const char* name, engine::Object* object) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, object, false);
}

// The notification of a reward status; null for a status nobody is told of.
const char* RewardStatusNotification(const std::string& status) {
    if (status == "expired") return KSGameTrackerEvents::PromotionRewardExpired;
    if (status == "claimed") return KSGameTrackerEvents::PromotionRewardClaimed;
    if (status == "friends_family") return KSGameTrackerEvents::HaveFriendsNFamilyPromotionReward;
    if (status == "millionaire_maker") return KSGameTrackerEvents::HaveMillionaireMakerPromotionReward;
    if (status == "unavailable") return KSGameTrackerEvents::PromotionRewardUnavailable;
    // An unknown status gives null and callers then post nothing. "valid" is not listed, as
    // GetRewardFromPromotionLinkSuccess handles it itself.
    return nullptr;
}

}  // namespace

// ---- Promotion links --------------------------------------------------------------------------

void KSUserDataManager::NewLaunchEvent() {
    // Both must be reset: the id would stop the same link as a repeat, and a status of asked or
    // received would stop every new link.
    m_lastPromotionTrackingId.clear();
    m_linkRewardStatus = kLinkRewardNone;
}

bool KSUserDataManager::IsLinkEventAllowed(const std::string& name) {
    // These change the hub's or the record's state (survey counts and gifts,
    // the parked loading steps, the level-up, the loading's end, the app
    // lifecycle, the time events' challenge data); a link only tracks.
    static const char* const refused[] = {
        "RESET_SURVEY_COUNT", "SURVEY_REWARD_COLLECTED", "NOMORE_POPUP_TO_TRIGGER",
        "LEVEL_UP",           "LOADING COMPLETED",       "TIMEEVENT_DATA_FETCH_COMPLETED",
    };
    // Listed names must match in full and in case; the two families below are refused by their
    // prefix alone.
    for (const char* event : refused)
        if (name == event) return false;
    return !StartsWith(name, "APP_") && !StartsWith(name, "KSGameEvents::");
}

void KSUserDataManager::GetRewardFromPromotionLink() {
    const std::string type = LaunchParam("type");
    if (type.empty()) return;
    const std::string trackingId = LaunchParam("trackingId");
    // A repeat of the last link asks for no second reward; only a test sale still acts. An empty
    // tracking id equals the one NewLaunchEvent has just cleared, so such a link comes here the
    // first time too.
    if (trackingId == m_lastPromotionTrackingId) {
        if (type == "testSale") {
            if (!TestSaleLinksEnabled()) {
                engine::log("[KSUserDataManager] test-sale link refused: test sales from links are off");
                return;
            }
            auto* sale =
                dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(LaunchParam("saleData")));
            KSSalesManager::GetInstance()->InitTestSale(sale);
        }
        return;
    }
    // Lets one reward request run at a time. After an answer was received, links wait for the next
    // NewLaunchEvent; after a failure, a link with another id may pass. The id is noted only below
    // this check, so a link turned away here is not taken for a repeat later.
    if (m_linkRewardStatus != kLinkRewardNone && m_linkRewardStatus != kLinkRewardFailed) return;
    m_lastPromotionTrackingId = trackingId;
    // Outside an idle lobby the link's action is dropped, not put off; the reward is still asked
    // for.
    if (KSGame::GetInstance()->getLobbyIdleAfterLoading()) ActOnPromotionLink(type, trackingId);
    // Set before the request, because RequestURLReward can mark it failed at once when there is no
    // rewarding system, and setting it afterwards would hide that.
    m_linkRewardStatus = kLinkRewardAsked;
    RequestURLReward(trackingId);
}

// The type picks the action and the tracking id serves as its argument: a popup, screen or event
// name. An unknown type does nothing here, though the caller still asks for the reward.
void KSUserDataManager::ActOnPromotionLink(const std::string& type, const std::string& trackingId) {
    KSGame* hub = KSGame::GetInstance();
    if (type == "popup") {
        if (trackingId == kSubscriptionSaleTrackingId) {
            ShowSubscriptionSaleFromLink();
        } else if (StartsWith(trackingId, kReimbursementPopupPrefix)) {
            engine::log("[KSUserDataManager] popup link refused: the reimbursement popup is the server's");
        } else {
            // The product's popup factory builds only the popups it knows.
            hub->LoadPopup(trackingId, false, false, nullptr);
        }
    } else if (type == "navigate") {
        KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
        hub->LoadScreen(trackingId, true);
    } else if (type == "event") {
        if (trackingId == "fb_connect") {
            KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
            // "fb_connect" is handled before the event check and never reaches the hub as an
            // event; a player already logged in sees nothing.
            if (!facebook->IsLoggedIn()) facebook->LogIntoFBWithPresetPermissions();
        } else if (IsLinkEventAllowed(trackingId)) {
            hub->HandleEvent(trackingId);
        } else {
            engine::log("[KSUserDataManager] event link refused: \"%s\" is the game's own",
                        trackingId.c_str());
        }
    } else if (type == "salePurchase") {
        KSInAppManager::GetInstance()->BuyProductWithSale(LaunchParam("packId"), LaunchParam("saleId"),
                                                          LaunchParam("trackingId"), "", "", "", false);
    }
}

void KSUserDataManager::ShowSubscriptionSaleFromLink() {
    // A subscriber gets the calendar in place of the offer, so the checks below concern only
    // players without an active subscription.
    if (GetSubscriptionActive()) {
        engine::log("Subscription is Active, show SubscriptionSaleCalendarPopup");
        SetCalendarDataForDate(GetSubscriptionSaleCurrentDate(), false, nullptr);
        return;
    }
    std::string paymentStatus;
    bool showMessage = false;
    engine::Dictionary* parameters = m_userObject ? m_userObject->getParameters() : nullptr;
    auto* stored = parameters
                       ? dynamic_cast<engine::String*>(parameters->objectForKey("isSubscriptionActive"))
                       : nullptr;
    // The parameter is JSON kept as text, with one entry for each operating system under a
    // lower-case name, so an OS given as "iOS" looks up "ios". If the text or the entry is
    // missing, the defaults above stand and the sale is shown.
    if (stored) {
        auto* status =
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(stored->getString()));
        std::string os = KSGenericUtils::GetInstance()->GetOS();
        std::transform(os.begin(), os.end(), os.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (engine::Dictionary* entry = zobrin::DictionaryMember(status, os.c_str())) {
            paymentStatus = zobrin::TextMember(entry, "payment_status");
            showMessage = zobrin::FlagMember(entry, "showMsg");
            engine::log("DATA :%s", zobrin::ZBRJSONParser::GetJsonString(entry).c_str());
        }
    }
    // A "failed" payment with showMsg false opens the failure popup; with showMsg true, or with
    // any other payment status, the code goes on to the sale.
    if (!showMessage && paymentStatus == "failed") {
        engine::log("Payment status i failed, show SubscriptionSaleFailurePopup");
        KSGame::GetInstance()->LoadPopup("SubscriptionSaleFailurePopup", false, false, nullptr);
        return;
    }
    engine::log("Eligible for subscription sale,  show SubscriptionSalePopup");
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    const std::string screen = delegate ? delegate->getActiveScreenName() : std::string();
    KSSalesManager* sales = KSSalesManager::GetInstance();
    // With purchases off, the cart loader's disabled popup takes the sale's place; without a cart
    // loader nothing is shown.
    if (KSGameDataManager::GetInstance()->isPurchaseEnabled())
        sales->ShowSaleWithTag(KSSalesVO::Tag::SUBSCRIPTION, screen, 2, false, "");
    else if (KSPurchaseCartLoader* carts = sales->GetCartLoader())
        carts->LoadCartDisabledPopup(screen, "");
}

// Skips the checks made for links and does not mark the status as asked, yet its outcome lands in
// the same m_linkRewardStatus and so can open or close the way for the next link.
void KSUserDataManager::GetRewardForLoyaltyMall(const std::string& trackId) {
    engine::log("[KSUserDataManager] GetRewardForLoyaltyMall %s", trackId.c_str());
    RequestURLReward(trackId);
}

void KSUserDataManager::RequestURLReward(const std::string& trackId) {
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    // Marks the failure so that a later link may ask again, but posts no notification.
    if (!rewards) {
        engine::log("[KSUserDataManager] no rewarding system for the URL reward");
        m_linkRewardStatus = kLinkRewardFailed;
        return;
    }
    auto* request = new engine::Dictionary();
    request->setObject(zobrin::ZBRString::createWithString(trackId), "trackId");
    request->setObject(zobrin::ZBRString::createWithString("URLReward"), "type");
    // The callbacks go to a member of this manager, so the manager has to live until the answer
    // arrives.
    rewards->UpdateReward(request, &m_urlRewardCaller, delegate_selector(&URLRewardCaller::Succeeded),
                          delegate_selector(&URLRewardCaller::Failed),
                          KSGame::GetInstance()->getLobbyIdleAfterLoading());
    // Gives up the reference this method got from new; the request must not be touched here
    // afterwards.
    request->release();
}

void KSUserDataManager::PromotionLinkUpdateRewardSuccess(engine::Object* rewardData) {
    auto* data = dynamic_cast<engine::Dictionary*>(rewardData);
    if (!data) {
        // Nothing to tell the player of: the request failed.
        PromotionLinkUpdateRewardFail(rewardData);
        return;
    }
    // The status becomes received even when the reward status is unknown and no notification
    // follows.
    m_linkRewardStatus = kLinkRewardReceived;
    if (const char* name = RewardStatusNotification(zobrin::TextMember(data, "rewardStatus")))
        Post(name, data);
}

// Also reached with a success answer that was no Dictionary, so listeners must be ready for an
// object of another type or null.
void KSUserDataManager::PromotionLinkUpdateRewardFail(engine::Object* answer) {
    m_linkRewardStatus = kLinkRewardFailed;
    Post(KSGameTrackerEvents::RewardFromPromotionCallFailed, answer);
}

void KSUserDataManager::GetRewardFromPromotionLinkSuccess(engine::Object* answer) {
    auto* data = dynamic_cast<engine::Dictionary*>(answer);
    if (!data) {
        GetRewardFromPromotionLinkFailed(answer);
        return;
    }
    m_linkRewardStatus = kLinkRewardReceived;
    // This answer names its member "status", where the other handler reads "rewardStatus", and it
    // alone knows "valid".
    const std::string status = zobrin::TextMember(data, "status");
    const char* name =
        status == "valid" ? KSGameTrackerEvents::HavePromotionReward : RewardStatusNotification(status);
    if (name) Post(name, data);
}

void KSUserDataManager::GetRewardFromPromotionLinkFailed(engine::Object* answer) {
    PromotionLinkUpdateRewardFail(answer);
}

// ---- Rewards-club points ----------------------------------------------------------------------

void KSUserDataManager::AddKestoRewardPoints(double points) {
    KestoRewardsClubManager* club = KestoRewardsClubManager::GetInstance();
    // Points given to a ready club are neither stored as pending nor sent from here.
    if (club->IsKRCInitialized()) {
        club->AddPoints(points);
        m_totalRewardPoints = 0;
        return;
    }
    // The sum is saved before the call is queued, while the call carries only the new points: with
    // 5 pending, adding 10 stores 15 and sends 10.
    m_krcOffsetPoints += points;
    StoreRewardPoints();
    zobrin::ServerOutbox::GetInstance()->Send(kRewardPointsKind, "User.setRewardPoints",
                                              GetUserIdWithPrefix(), zobrin::NumberToString<double>(points),
                                              zobrin::JSONRPCClient::kParamsEnd);
}

// Only the total is zeroed; points still pending stay until an answer confirms them.
void KSUserDataManager::ResetKestoRewardPoints() {
    m_totalRewardPoints = 0;
    zobrin::ServerOutbox::GetInstance()->Send(kRewardPointsKind, "User.unsetRewardPoints",
                                              zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::AddKestoRewardPointsSuccess(engine::Object* answer) {
    engine::Dictionary* data = zobrin::DictionaryMember(dynamic_cast<engine::Dictionary*>(answer), "data");
    if (!data) {
        // Nothing confirmed: the points stay pending.
        engine::log("[KSUserDataManager] reward points answered without \"data\"");
        return;
    }
    const std::optional<double> confirmed = DoubleMember(data, "rewardPoint");
    const std::optional<double> total = DoubleMember(data, "totalPoints");
    // Both numbers must read before either is used, so a bad answer changes nothing.
    if (!confirmed || !total) {
        // A misread amount would stay in the stored points for good.
        engine::log("[KSUserDataManager] reward points answered with a number that does not read");
        return;
    }
    // Subtracts rather than clears, since points may have been added while the call was out: 15
    // pending less 10 confirmed leaves 5. The total is the server's figure and replaces the old
    // one.
    m_krcOffsetPoints -= *confirmed;
    m_totalRewardPoints = *total;
    StoreRewardPoints();
}

// Stores the pending points only; the total is not written here. Whoever changes m_krcOffsetPoints
// must call this, or the stored amount falls behind.
void KSUserDataManager::StoreRewardPoints() {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    settings->setDouble(m_krcOffsetPoints, kKRCOffsetPointsKey);
    settings->synchronize();
}

}  // namespace kestova
