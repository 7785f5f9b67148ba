// The daily- and hourly-bonus status calls and the hourly-bonus collection
// (through the server outbox).
// The answers fill the manager's bonus fields and report the two loading steps.
#include "analytics/KSPlatformMediator.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/PlatformDataVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/KSVIPManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSGenericUtils.h"
#include "rewards/welcome/WelcomeBonus.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace kestova {

namespace {

constexpr const char* kHourlyBonusTag = "HourlyBonus";
constexpr const char* kDefaultHourlySource = "bihourly_bonus";

std::string PlatformName() {
    return KSGenericUtils::GetInstance()->GetApplicationPlatformName();
}

engine::Dictionary* DictionaryIn(engine::Object* holder, const char* key) {
    auto* dict = dynamic_cast<engine::Dictionary*>(holder);
    return dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey(key)) : nullptr;
}

// A missing value reads as 0; a text that is no whole number of T is none,
// and the answer holding it is refused.
template <class T>
std::optional<T> NumberIn(engine::Dictionary* dict, const char* key) {
    auto* text = dict ? dynamic_cast<engine::String*>(dict->objectForKey(key)) : nullptr;
    return text ? zobrin::WholeNumberIn<T>(text->getString()) : T{0};
}

std::string AnswerText(engine::Object* answer) {
    return zobrin::ZBRJSONParser::GetEscapedJsonString(answer);
}

void PostHourlyOutcome(bool success) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        KSUserDataManager::kHourlyBonusCollectNotification, zobrin::ZBRString::createWithBool(success));
}

// The analytics name of the hourly coins: the platform data may rename them.
std::string HourlySourceName() {
    engine::Array* rows = KSGameDataManager::GetVOArray<PlatformDataVO>("platformDataConfig");
    auto* first = rows ? dynamic_cast<PlatformDataVO*>(rows->objectAtIndex(0)) : nullptr;
    auto* name =
        first && first->getParameters()
            ? dynamic_cast<engine::String*>(first->getParameters()->objectForKey("hourlyBonusAnalytics"))
            : nullptr;
    return name && !name->getString().empty() ? name->getString() : kDefaultHourlySource;
}

}  // namespace

// ---- Daily bonus --------------------------------------------------------------------------------

void KSUserDataManager::GetDailyBonusStatus() {
    // The amount of a status call is 0: the digest signs that.
    const std::string digest = zobrin::ZBRUtils::digestString("0|" + m_fbSecretKey);
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        this, engine::callfuncO_selector(&KSUserDataManager::GetDailyBonusStatusCallSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::GetDailyBonusStatusCallFailed), m_fbSecretKey,
        GetCurrentServerTime(), "User.getDailyBonusStatus", GetUserIdWithPrefix(), PlatformName(),
        KSGenericUtils::GetInstance()->GetGameVersion(), "false", "0", digest,
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::GetDailyBonusStatusCallSuccess(engine::Object* answer) {
    m_dailyBonusDue = false;
    auto* dict = dynamic_cast<engine::Dictionary*>(answer);
    if (!dict) {
        KSSequenceController::ProcessFailed(KSGameLoader::LoadingDailyChallenge);
        return;
    }
    engine::log("[KSUserDataManager] ServerNotificationSuccess : %s", AnswerText(dict).c_str());
    engine::Dictionary* data = DictionaryIn(dict, "data");
    if (!data) {
        // Nothing to read the status from: a failed step, retried by the sequencer.
        engine::log("[KSUserDataManager] the daily-bonus answer has no data");
        KSSequenceController::ProcessFailed(KSGameLoader::LoadingDailyChallenge);
        return;
    }
    const std::optional<int64_t> remaining = NumberIn<int64_t>(data, "remainingTime");
    const std::optional<int32_t> picked = NumberIn<int32_t>(data, "dailyBonusPickedCount");
    const std::optional<int32_t> multiplier = NumberIn<int32_t>(data, "dailyBonusMultiplier");
    if (!remaining || !picked || !multiplier) {
        // A misread time of 0 would show the bonus as due.
        engine::log("[KSUserDataManager] the daily-bonus answer holds a number that does not read");
        KSSequenceController::ProcessFailed(KSGameLoader::LoadingDailyChallenge);
        return;
    }
    m_dailyBonusRemainingTime = *remaining;
    if (m_dailyBonusRemainingTime == 0) m_dailyBonusDue = true;
    m_dailyBonusPickedCount = *picked;
    m_dailyBonusMultiplier = *multiplier;
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingDailyChallenge);
}

void KSUserDataManager::GetDailyBonusStatusCallFailed(engine::Object* answer) {
    m_dailyBonusDue = false;
    if (auto* dict = dynamic_cast<engine::Dictionary*>(answer))
        engine::log("[KSUserDataManager] ServerNotificationFailed : %s", AnswerText(dict).c_str());
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingDailyChallenge);
}

// ---- Hourly bonus -------------------------------------------------------------------------------

void KSUserDataManager::RegisterBonusOutboxKinds() {
    whitelabel::WelcomeBonus::RegisterWithOutbox();
    KSPlatformMediator::RegisterWithOutbox();
    KSVIPManager::RegisterWithOutbox();
    // The manager the game has when a collect settles (the one that made the
    // entry may be gone after a reload or a restart).
    zobrin::ServerOutbox::Handlers handlers = zobrin::ServerOutbox::HandlersOf(
        &KSGame::GetUserDataManager, &KSUserDataManager::HourlyBonusCollectConfirmed,
        &KSUserDataManager::HourlyBonusCollectRefused);
    handlers.notSettled = [](engine::Object*) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            kHourlyBonusCollectWaitingNotification, nullptr);
    };
    zobrin::ServerOutbox::GetInstance()->RegisterKind(kHourlyCollectKind, std::move(handlers));
}

bool KSUserDataManager::IsHourlyCollectWaiting() {
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
        if (entry.kind == kHourlyCollectKind) return true;
    return false;
}

void KSUserDataManager::SetHourlyBonus(bool collect, int64_t amount, int32_t currency,
                                       KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kHourlyBonusTag, delegate);
    const std::string amountText = std::to_string(amount);
    const std::string digest = zobrin::ZBRUtils::digestString(amountText + "|" + m_fbSecretKey);
    if (collect) {
        // A collect changes what the player owns: it waits in the outbox until
        // the server settles it, sent again as the same request.
        if (IsHourlyCollectWaiting()) {
            engine::log("[KSUserDataManager] an hourly bonus collect already waits to be settled");
            return;
        }
        zobrin::ServerOutbox::GetInstance()->Send(
            kHourlyCollectKind, "User.getHourlyBonusStatus", GetUserIdWithPrefix(), PlatformName(),
            KSGenericUtils::GetInstance()->GetGameVersion(), "true", amountText, digest,
            std::to_string(currency), zobrin::JSONRPCClient::kParamsEnd);
        return;
    }
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::HourlyBonusCollectSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::HourlyBonusCollectFail), "User.getHourlyBonusStatus",
        GetUserIdWithPrefix(), PlatformName(), KSGenericUtils::GetInstance()->GetGameVersion(), "false",
        amountText, digest, std::to_string(currency), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::HourlyBonusCollectSuccess(engine::Object* answer) {
    if (!TakeHourlyAnswer(answer)) {
        HourlyBonusCollectFail(answer);
        return;
    }
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadingHourlyBonus);
}

void KSUserDataManager::HourlyBonusCollectConfirmed(engine::Object* answer) {
    // The loading step is the status call's: a collect settled meanwhile
    // (one read back after a restart) leaves it alone.
    if (!TakeHourlyAnswer(answer)) HourlyBonusCollectRefused();
}

void KSUserDataManager::HourlyBonusCollectRefused(engine::Object*) {
    PostHourlyOutcome(false);
    TriggerUIRefreshDelegate(kHourlyBonusTag, false, nullptr);
    // Nothing was paid there: the record is read again so that the screen shows the server's.
    UserDataRefreshServer(std::string());
}

bool KSUserDataManager::TakeHourlyAnswer(engine::Object* answer) {
    auto* dict = dynamic_cast<engine::Dictionary*>(answer);
    // A reply whose status refuses the call carries no bonus: it is a failure,
    // not a collect to show.
    auto* status = dict ? dynamic_cast<engine::String*>(dict->objectForKey("status")) : nullptr;
    if (status && status->getString() != "200") {
        engine::log("[KSUserDataManager] the hourly bonus call was refused: %s", status->getCString());
        return false;
    }
    engine::Dictionary* data = DictionaryIn(dict, "data");
    const std::optional<int64_t> collected = NumberIn<int64_t>(data, "collectedTime");
    const std::optional<int64_t> every = NumberIn<int64_t>(data, "interval");
    const std::optional<int64_t> added = NumberIn<int64_t>(data, "coinsAdded");
    if (!collected || !every || !added) {
        engine::log("[KSUserDataManager] the hourly bonus answer holds a number that does not read");
        return false;
    }
    const int64_t collectedTime = *collected;
    const int64_t interval = *every;
    const int64_t coinsAdded = *added;
    if (collectedTime != 0 && interval != 0) m_hbEndTime = zobrin::SaturatingAdd(collectedTime, interval);

    // While loading runs, the loading flow loads the user data itself.
    if (dict && KSGame::GetInstance()->getGameLoadingCompleted()) {
        engine::Dictionary* userData = DictionaryIn(dict, "userData");
        // A record the answer does not hold is read on its own.
        if (userData && GetUserDataFromServerSuccess(userData)) {
            PostHourlyOutcome(true);
            TriggerUIRefreshDelegate(kHourlyBonusTag, true, nullptr);
        } else {
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
                this, engine::callfuncO_selector(&KSUserDataManager::HourlyBonusUserDataRefresh),
                kRefreshUserDataSuccessNotification, nullptr);
            UserDataRefreshServer(kHourlyBonusTag);
        }
    }

    if (coinsAdded > 0)
        KSCasinoManager::GetInstance()->TriggerMachineEventCoinSource(kSourceFree, HourlySourceName(),
                                                                      coinsAdded, "metagame", "");
    return true;
}

void KSUserDataManager::HourlyBonusCollectFail(engine::Object*) {
    PostHourlyOutcome(false);
    KSSequenceController::ProcessFailed(KSGameLoader::LoadingHourlyBonus);
    TriggerUIRefreshDelegate(kHourlyBonusTag, false, nullptr);
}

void KSUserDataManager::HourlyBonusUserDataRefresh(engine::Object*) {
    // Whatever the refresh's outcome: the collection itself has succeeded.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, kRefreshUserDataSuccessNotification);
    PostHourlyOutcome(true);
    TriggerUIRefreshDelegate(kHourlyBonusTag, true, nullptr);
}

}  // namespace kestova
