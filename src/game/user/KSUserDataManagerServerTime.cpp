// The server clock the game runs on: asking the server for its time, and the
// recall after a failure or a time the trackers refuse, which waits longer
// after each attempt and stops after a few until the next launch or
// foreground asks afresh.
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace kestova {

// Any recall still pending is cancelled before the new ask, so an old timer can't fire into the
// fresh round, and the count returns to zero so the delays start from the shortest again.
void KSUserDataManager::GetServerTime() {
    // A fresh ask (launch or foreground) starts the recalls over.
    m_serverTimeRecall.handle.invalidate();
    m_serverTimeRecall.handle.reset();
    m_serverTimeRecalls = 0;
    engine::log("[KSUserDataManager] GetServerTime");
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::GetServerTimeSucess), this,
        engine::callfuncO_selector(&KSUserDataManager::GetServerTimeFail), "User.getServerTime",
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::GetServerTimeSucess(engine::Object* answer) {
    TakeServerTime(answer, false);
}

// The first recall goes out at once, without a delay and without being counted; the growing waits
// begin only if that one fails too.
void KSUserDataManager::GetServerTimeFail(engine::Object*) {
    UpdateServerTime();
}

void KSUserDataManager::UpdateServerTime() {
    // Reached from the fired timer or straight from a failed first ask, so the handle is only
    // dropped here, with no cancelling.
    m_serverTimeRecall.handle.reset();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::UpdateServerTimeSucess), this,
        engine::callfuncO_selector(&KSUserDataManager::UpdateServerTimeFail), "User.getServerTime|recall",
        zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::UpdateServerTimeSucess(engine::Object* answer) {
    if (TakeServerTime(answer, true)) {
        m_serverTimeRecalls = 0;
        return;
    }
    ScheduleServerTimeRecall();
}

void KSUserDataManager::UpdateServerTimeFail(engine::Object*) {
    ScheduleServerTimeRecall();
}

// Sets the clock from the answer's "time" text and returns whether the analytics tracker accepted
// it. An answer without that text still goes through, as 0 seconds.
bool KSUserDataManager::TakeServerTime(engine::Object* answer, bool withFraction) {
    engine::log("[KSUserDataManager] data: %s", zobrin::ZBRJSONParser::GetJsonString(answer).c_str());
    auto* dict = dynamic_cast<engine::Dictionary*>(answer);
    auto* data = dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey("data")) : nullptr;
    auto* time = data ? dynamic_cast<engine::String*>(data->objectForKey("time")) : nullptr;
    int64_t seconds = 0;
    if (time && withFraction) {
        const double value = time->doubleValue();
        // Drops the fraction, so "1200.75" gives 1200. NaN and infinity become 0, because
        // converting them to an integer is undefined.
        seconds = std::isfinite(value) ? static_cast<int64_t>(std::trunc(value)) : 0;
    } else if (time) {
        seconds = zobrin::StringToNumber<long long>(time->getString());
    }
    // The clock must be set before the tracker is asked, since the tracker gets the value read
    // back through GetCurrentServerTime.
    SetServerTime(seconds);
    return KestovaAnalyticsManager::GetInstance()->UpdateServerTimeStamp(GetCurrentServerTime());
}

void KSUserDataManager::ScheduleServerTimeRecall() {
    if (!ScheduleBackedOffRetry(m_serverTimeRecall, m_serverTimeRecalls,
                                engine::callfunc_selector(&KSUserDataManager::UpdateServerTime)))
        engine::log("[KSUserDataManager] the server time is asked again at the next launch or foreground");
}

bool KSUserDataManager::ScheduleBackedOffRetry(RecallTimer& timer, int& tries, engine::SEL_CallFunc retry) {
    if (tries >= kMaxServerTimeRecalls) return false;
    // The wait doubles with each try up to the cap: tries 0, 1 and 2 give 1, 2 and 4 times the
    // first delay. It is computed before the count goes up.
    const double delay = std::min(kMaxRecallDelaySeconds, kFirstRecallDelaySeconds * std::pow(2.0, tries));
    ++tries;
    // Cancelling the earlier timer keeps at most one retry pending per handle.
    timer.handle.invalidate();
    timer.handle =
        zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(delay, this, retry, false));
    return true;
}

// Server time plus the device time elapsed since it was received. With server time 1000 s received
// at device second 400, a device reading of 402500 ms gives 1002500.
int64_t KSUserDataManager::GetCurrentServerTimeInMilliSeconds() const {
    return m_serverTime * 1000 + DeviceMilliseconds() - m_serverTimeReceivedAt * 1000;
}

}  // namespace kestova
