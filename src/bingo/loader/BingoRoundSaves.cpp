#include "bingo/loader/BingoRoundSaves.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/JSONRPCClient.h"

#include <algorithm>

namespace lvb {

namespace {

constexpr double kFirstWait = kestova::KSInhouseErrorTracker::kFirstRetryWait;
constexpr double kLongestWait = kestova::KSInhouseErrorTracker::kLongestRetryWait;

// The signed save: the prefixed user id and the record's text.
void SendSignedSave(BingoRoundSaves* target, engine::SEL_CallFuncO success, engine::SEL_CallFuncO failure,
                    const char* method, const std::string& json) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    if (!users) return;
    zobrin::JSONRPCClient::CallServerMethodWithHashing(
        target, success, target, failure, users->getFBSecretKey(), users->GetCurrentServerTime(), method,
        users->GetUserIdWithPrefix(), json, zobrin::JSONRPCClient::kParamsEnd);
}

// A confirmed call whose result says it was not applied.
bool IsFailedResult(engine::Object* response) {
    auto* answer = dynamic_cast<engine::Dictionary*>(response);
    auto* status = answer ? dynamic_cast<engine::String*>(answer->objectForKey("status")) : nullptr;
    return status && status->getString() == "failed";
}

// The server's error for a card purchase that costs more energy than its
// record holds; any other failure leaves open whether it was charged.
bool IsNotEnoughEnergyError(engine::Object* response) {
    auto* http = dynamic_cast<zobrin::KSHTTPResponse*>(response);
    if (!http) return false;
    engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(http->getResponseText());
    auto* reply = dynamic_cast<engine::Dictionary*>(parsed);
    auto* error = reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("error")) : nullptr;
    auto* code = error ? dynamic_cast<engine::String*>(error->objectForKey("code")) : nullptr;
    auto* message = error ? dynamic_cast<engine::String*>(error->objectForKey("message")) : nullptr;
    const bool refused =
        code && message && code->intValue() == -32602 && message->getString() == "Not enough energy.";
    if (parsed) parsed->release();
    return refused;
}

}  // namespace

namespace {

BingoRoundSaves* g_saves = nullptr;

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "BingoRoundSaves", [] {
    if (g_saves) g_saves->ResetForTesting();
});

}  // namespace

BingoRoundSaves* BingoRoundSaves::GetInstance() {
    if (!g_saves) {
        g_saves = new BingoRoundSaves();  // lives for the process
        g_saves->m_retryWait = kFirstWait;
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            g_saves, engine::callfuncO_selector(&BingoRoundSaves::GameReloaded),
            kestova::KSGameEvents::ReloadGame, nullptr);
    }
    return g_saves;
}

void BingoRoundSaves::DetachRoom(BingoMachineLoader* room) {
    if (m_room == room) m_room = nullptr;
}

void BingoRoundSaves::AddRewardSave(const std::string& rewardJson) {
    m_pending.push_back(rewardJson);
    if (!m_inFlight && !m_retryWaiting) SendOldestRewardSave();
}

void BingoRoundSaves::SendOldestRewardSave() {
    if (m_pending.empty()) return;
    m_inFlight = true;
    SendSignedSave(this, engine::callfuncO_selector(&BingoRoundSaves::SaveBingoRewardsSuccess),
                   engine::callfuncO_selector(&BingoRoundSaves::SaveBingoRewardsFail), kRewardsMethod,
                   m_pending.front());
}

void BingoRoundSaves::SaveBingoRewardsSuccess(engine::Object* response) {
    m_inFlight = false;
    m_retryWait = kFirstWait;
    // A confirmation is always for the oldest text: only it is ever in flight.
    if (!m_pending.empty()) m_pending.pop_front();
    if (m_room) {
        m_room->SaveBingoRewardsSuccess(response);
    } else if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
        users->UserDataRefreshServer("");
    }
    auto* answer = dynamic_cast<engine::Dictionary*>(response);
    auto* levelUpPowerups =
        answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("levelupPowerupOffset")) : nullptr;
    if (levelUpPowerups && levelUpPowerups->count() > 0)
        zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(levelUpPowerups,
                                                                         "LEVELUPPOWERUPLIST");
    SendOldestRewardSave();
}

void BingoRoundSaves::SaveBingoRewardsFail(engine::Object* response) {
    m_inFlight = false;
    if (m_room) m_room->SaveBingoRewardsFail(response);
    ScheduleRetry();
}

void BingoRoundSaves::GameReloaded(engine::Object*) {
    if (!m_inFlight) return;
    m_inFlight = false;
    ScheduleRetry();
}

void BingoRoundSaves::ScheduleRetry() {
    if (m_pending.empty() || m_retryWaiting) return;
    engine::log("[BingoRoundSaves] reward save not confirmed, sent again in %.0f s", m_retryWait);
    m_retryWaiting = true;
    m_retry = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        m_retryWait, this, engine::callfunc_selector(&BingoRoundSaves::RetryRewardSave), false));
    m_retryWait = std::min(m_retryWait * 2, kLongestWait);
}

void BingoRoundSaves::RetryRewardSave() {
    m_retryWaiting = false;
    if (!m_inFlight) SendOldestRewardSave();
}

void BingoRoundSaves::SendStatsSave(const std::string& statsJson) {
    SendSignedSave(this, engine::callfuncO_selector(&BingoRoundSaves::SaveStatsInfoSuccess),
                   engine::callfuncO_selector(&BingoRoundSaves::SaveStatsInfoFail), kStatsMethod, statsJson);
}

void BingoRoundSaves::SaveStatsInfoSuccess(engine::Object* response) {
    if (IsFailedResult(response)) {
        StatsSaveRefused();
        return;
    }
    if (m_room) m_room->SaveStatsInfoSuccess(response);
}

void BingoRoundSaves::SaveStatsInfoFail(engine::Object* response) {
    if (IsNotEnoughEnergyError(response)) StatsSaveRefused();
}

void BingoRoundSaves::StatsSaveRefused() {
    engine::log("[BingoRoundSaves] card purchase refused by the server");
    if (m_room) {
        m_room->CardPurchaseRefused();
    } else if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
        // The energy taken on the device was never charged: the server's record shows it again.
        users->UserDataRefreshServer("SaveStatsInfo");
    }
}

void BingoRoundSaves::SendSpinWheelSave(const std::string& spinJson) {
    SendSignedSave(this, engine::callfuncO_selector(&BingoRoundSaves::SaveSpinWheelRewardsSuccess),
                   engine::callfuncO_selector(&BingoRoundSaves::SaveSpinWheelRewardsFail), kSpinWheelMethod,
                   spinJson);
}

void BingoRoundSaves::SaveSpinWheelRewardsSuccess(engine::Object* response) {
    if (m_room) m_room->SaveSpinWheelRewardsSuccess(response);
}

void BingoRoundSaves::SaveSpinWheelRewardsFail(engine::Object*) {}

void BingoRoundSaves::ResetForTesting() {
    m_retry.invalidate();
    m_pending.clear();
    m_inFlight = false;
    m_retryWaiting = false;
    m_retryWait = kFirstWait;
    m_room = nullptr;
}

}  // namespace lvb
