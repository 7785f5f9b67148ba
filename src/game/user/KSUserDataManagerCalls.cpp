// The subscription-sale calendar and its message flag, the reimbursement the
// server granted, and the power-up sink of a bingo game.
#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/dailybonus/DailyBonusPayout.h"

#include <json/json.h>

#include <optional>
#include <string>

namespace kestova {

namespace {

constexpr const char* kCollectedDates = "Subscription.getCollectedDates";
constexpr const char* kSetCalendarTag = "SetCalendarData";
constexpr const char* kUnsetMessageFlagTag = "UnsetMessageFlag";
constexpr const char* kReimbursementTag = "AddReimbursement";
constexpr int32_t kMostCalendarRetries = 3;

engine::Dictionary* AsDictionary(engine::Object* object) {
    return dynamic_cast<engine::Dictionary*>(object);
}

std::string AnswerText(engine::Object* answer) {
    return zobrin::ZBRJSONParser::GetJsonString(answer);
}

void ShowSpinner(const char* tag) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowLoadSpinner(tag);
}

void HideSpinner(const char* tag) {
    if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->HideLoadSpinner(tag);
}

// A parameter that must travel as a JSON string even when it looks like JSON.
std::string Quoted(const std::string& text) {
    return Json::valueToQuotedString(text.c_str());
}

}  // namespace

// ---- Subscription-sale calendar ------------------------------------------------------------

void KSUserDataManager::GetCalendarData(KSUserDataUIRefreshDelegate* delegate) {
    const std::string key = std::string(kCollectedDates) + (delegate ? "|withDelegate" : "|withoutDelegate");
    AddUIRefreshDelegate(key, delegate);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::GetCalendarDataSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::GetCalendarDataFailed), key, m_blobID, utils->GetOS(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::ApplyCalendarAnswer(engine::Object* answer) {
    engine::Dictionary* dict = AsDictionary(answer);
    m_subscriptionActive = zobrin::FlagMember(dict, "status");
    if (!m_subscriptionActive) return;
    setSubscriptionSaleCalendarArray(dict ? dynamic_cast<engine::Array*>(dict->objectForKey("data"))
                                          : nullptr);
    m_subscriptionEndTime = zobrin::SecondsMember(dict, "subscriptionEndTime");
    m_subscriptionAmount = zobrin::SecondsMember(dict, "itemValue");
    m_subscriptionCurrentDate = zobrin::TextMember(dict, "CurrentDate");
    m_subscriptionCurrentDay = zobrin::IntMember(dict, "CurrentDayNo");
    m_subscriptionClaimedToday = zobrin::FlagMember(dict, "currentDayClaimedStatus");
    m_subscriptionEligible = zobrin::FlagMember(dict, "eligibility");
    m_subscriptionPackName = zobrin::TextMember(dict, "analyticsName");
    m_subscriptionTrial = zobrin::FlagMember(dict, "isTrial");
    m_subscriptionTrialDays = zobrin::IntMember(dict, "trialDays");
}

void KSUserDataManager::GetCalendarDataSuccess(engine::Object* answer) {
    engine::log("[KSUserDataManager] Inside Response dict = %s", AnswerText(answer).c_str());
    ApplyCalendarAnswer(answer);
    TriggerUIRefreshDelegate(GetRefreshKey(), true, nullptr);
}

void KSUserDataManager::GetCalendarDataFailed(engine::Object* answer) {
    engine::log("[KSUserDataManager] Inside Response dict = %s", AnswerText(answer).c_str());
    TriggerUIRefreshDelegate(GetRefreshKey(), false, nullptr);
    // Never reset: a process retries three times in all.
    if (m_calendarRetries < kMostCalendarRetries) {
        ++m_calendarRetries;
        CheckAndGetCalendarData();
    }
}

void KSUserDataManager::SetCalendarDataForDate(const std::string& date, bool suppressPopup,
                                               KSUserDataUIRefreshDelegate* delegate) {
    m_calendarPopupSuppressed = suppressPopup;
    AddUIRefreshDelegate(kSetCalendarTag, delegate);
    ShowSpinner(kSetCalendarTag);
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    // The date comes from a launch link: quoted, it stays one JSON string.
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SetCalendarDataForDateSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SetCalendarDataForDateFailed), kCollectedDates,
        m_blobID, utils->GetOS(), utils->GetGameVersion(), Quoted(date), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SetCalendarDataForDateSuccess(engine::Object* answer) {
    engine::log("[KSUserDataManager] Inside Response dict set = %s", AnswerText(answer).c_str());
    ApplyCalendarAnswer(answer);
    HideSpinner(kSetCalendarTag);
    TriggerUIRefreshDelegate(kSetCalendarTag, true, nullptr);
    if ((m_subscriptionActive || m_subscriptionSaleCalendarArray) && !m_calendarPopupSuppressed)
        KSGame::GetInstance()->LoadPopup("SubscriptionSaleCalendarPopup", false, false, nullptr);
    m_calendarPopupSuppressed = false;
}

void KSUserDataManager::SetCalendarDataForDateFailed(engine::Object* answer) {
    engine::log("[KSUserDataManager] Inside Response dict set = %s", AnswerText(answer).c_str());
    HideSpinner(kSetCalendarTag);
    TriggerUIRefreshDelegate(kSetCalendarTag, false, nullptr);
}

void KSUserDataManager::SubscriptionSaleUnsetMessageFlag() {
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SubscriptionSaleUnsetMessageFlagSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SubscriptionSaleUnsetMessageFlagFailed),
        "Subscription.unsetMessageFlag", m_blobID, utils->GetOS(), utils->GetGameVersion(), Quoted("true"),
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SubscriptionSaleUnsetMessageFlagSuccess(engine::Object* answer) {
    engine::log("[KSUserDataManager] Inside Response dict SubscriptionSaleUnsetMessageFlagSuccess = %s",
                AnswerText(answer).c_str());
    UserDataRefreshServer("");
    TriggerUIRefreshDelegate(kUnsetMessageFlagTag, true, nullptr);
}

void KSUserDataManager::SubscriptionSaleUnsetMessageFlagFailed(engine::Object* answer) {
    engine::log("[KSUserDataManager] Inside Response dict SubscriptionSaleUnsetMessageFlagFailed = %s",
                AnswerText(answer).c_str());
    TriggerUIRefreshDelegate(kUnsetMessageFlagTag, false, nullptr);
}

// ---- Reimbursement ---------------------------------------------------------------------------

namespace {

// The manager the game has when an entry settles (the one that made the
// entry may be gone after a reload or a restart).
template <class Step>
void WithManager(Step step) {
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) step(users);
}

// The same, for a handler that acts on the player's record: nothing when the
// settling entry is another player's (made before a switch of account). The
// server has settled it, and that player's next load shows it.
template <class Step>
void WithManagerOfEntry(Step step) {
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
    if (entry && !entry->player.empty() && entry->player != users->GetBlobID()) {
        engine::log("[KSUserDataManager] %s of another player settled: the record is not changed",
                    entry->method.c_str());
        return;
    }
    step(users);
}

// Whether an entry of the kind waits that goes out for the signed-in player
// (made for them, or before any player was named): another player's waits
// unsent while this one is signed in, so it answers nothing here.
bool OutboxHolds(const char* kind) {
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    return outbox->HoldsKindFor(kind, outbox->GetPlayer());
}

}  // namespace

void KSUserDataManager::RegisterOutboxKinds() {
    // The daily bonus payout's owner lives for the process: a payout read
    // back after a restart is settled without the screen.
    DailyBonusPayout::RegisterOutboxKind();
    RegisterBonusOutboxKinds();
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    outbox->RegisterKind(
        kReimbursementKind,
        {[](engine::Object* r) {
             WithManagerOfEntry([r](KSUserDataManager* u) { u->AddReimbursementSucess(r); });
         },
         [](engine::Object* r) { WithManager([r](KSUserDataManager* u) { u->AddReimbursementFail(r); }); },
         [](engine::Object* f) { WithManager([f](KSUserDataManager* u) { u->AddReimbursementFail(f); }); }});
    outbox->RegisterKind(
        kPowerupSinkKind,
        {[](engine::Object* r) {
             WithManagerOfEntry([r](KSUserDataManager* u) { u->UpdatePowerupSuccess(r); });
         },
         [](engine::Object* r) { WithManager([r](KSUserDataManager* u) { u->UpdatePowerupFail(r); }); },
         nullptr});
    outbox->RegisterKind(
        kOffsetSaveKind,
        {[](engine::Object* r) {
             WithManagerOfEntry([r](KSUserDataManager* u) { u->SaveOffsetUserDataToServerSuccess(r); });
         },
         [](engine::Object* r) {
             WithManagerOfEntry([r](KSUserDataManager* u) { u->SaveOffsetUserDataToServerFailed(r); });
         },
         [](engine::Object* f) {
             WithManagerOfEntry([f](KSUserDataManager* u) { u->SaveOffsetUserDataNotSettled(f); });
         }});
    outbox->RegisterKind(
        kRewardPointsKind,
        {[](engine::Object* r) {
             WithManager([r](KSUserDataManager* u) { u->AddKestoRewardPointsSuccess(r); });
         },
         [](engine::Object*) { engine::log("[KSUserDataManager] reward points refused by the server"); },
         nullptr});
}

void KSUserDataManager::AddReimbursement() {
    ShowSpinner(kReimbursementTag);
    // One claim at a time: the one waiting already asks for the whole pending credit.
    // Its next try takes the spinner down, so a long wait for it is cut short.
    if (OutboxHolds(kReimbursementKind)) {
        zobrin::ServerOutbox::GetInstance()->BringRetryForward();
        return;
    }
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::ServerOutbox::GetInstance()->Send(kReimbursementKind, "User.addReimbursement", m_blobID,
                                              utils->GetPlatform(), utils->GetGameVersion(),
                                              zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::AddReimbursementSucess(engine::Object* answer) {
    const std::string offset = zobrin::TextMember(AsDictionary(answer), "offset");
    const std::optional<int32_t> amount = zobrin::WholeNumberIn<int32_t>(offset);
    if (!m_userObject || !amount) {
        // Nothing to credit or name the popup by: the record keeps its
        // pending reimbursement and the next check asks again.
        KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
            "Reimbursement Failed", "the answer has no whole \"offset\"",
            KSInhouseErrorTracker::GetFrameworkOwner());
        AddReimbursementFail(answer);
        return;
    }
    HideSpinner(kReimbursementTag);
    m_userObject->UpdateReimbursement(*amount);
    engine::Dictionary* cleared = engine::Dictionary::create();
    cleared->setObject(zobrin::ZBRString::createWithInt(0), "reimbursement");
    KSUserData::UpdateDictionary(cleared, m_userObject->getParameters());

    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "reimbursement", "trigger", offset, std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3, "", "");
    // The product's popup factory reads the amount from the name.
    KSGame::GetInstance()->LoadPopup("Reimbursement:" + offset, true, true, nullptr);
}

void KSUserDataManager::AddReimbursementFail(engine::Object*) {
    HideSpinner(kReimbursementTag);
}

// ---- Power-up sink -----------------------------------------------------------------------------

void KSUserDataManager::UpdatePowerup(engine::Dictionary* powerUps) {
    zobrin::ServerOutbox::GetInstance()->SendSigned(
        kPowerupSinkKind, "User.sinkPowerups", m_fbSecretKey, GetCurrentServerTime(), m_blobID,
        zobrin::ZBRJSONParser::GetJsonString(powerUps), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::UpdatePowerupSuccess(engine::Object* answer) {
    // {"status": "failed"} is the server refusing the sink: nothing was spent
    // there, so nothing is taken into the record or reported as spent.
    if (zobrin::TextMember(AsDictionary(answer), "status") == "failed") {
        UpdatePowerupFail(answer);
        return;
    }
    if (m_userObject) m_userObject->UpdatePowerupData(AsDictionary(answer));
}

void KSUserDataManager::UpdatePowerupFail(engine::Object*) {
    // The counts shown were lowered on the device for a sink the server never made.
    UserDataRefreshServer("");
}

}  // namespace kestova
