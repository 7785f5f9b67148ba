/*
 * Takes a call through the server outbox while its exchange fails in a chosen way, on a clock the
 * test moves by hand. A test picks a fault, puts it on the local server with ScriptFault, makes
 * the call inside Send, then runs Drain so that the resends come due. The time is one file-wide
 * value that ZBRClock reads through a plain function, so two kits at once would share it. The
 * static helpers also work without a kit; ScriptFault then leaves the clock and the time-out
 * alone.
 */
#include "support/OutboxFaultKit.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRTimer.h"
#include "framework/core/ZBRTimerPool.h"
#include "net/jsonrpc/HttpClient.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/JsonRpcTestKit.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace zbrtest {

namespace {

time_t g_now = 0;
// Whether a kit owns the clock (the static helpers serve tests with clocks of their own too).
bool g_kitClock = false;
time_t Now() {
    return g_now;
}

}  // namespace

std::vector<OutboxFaultKit::Fault> OutboxFaultKit::Faults() {
    return {
        {"no fault", "{}"},
        {"request dropped", nullptr},
        {"reply lost after the server applied it", R"({"drop":true})"},
        {"HTTP 500", R"({"status":500})"},
        {"garbage body", R"({"malformed":true})"},
        {"bad hash", R"({"bad_hash":true})"},
        {"JSON-RPC error", R"({"rpc_error":{"code":-32000,"message":"Server error."}})"},
        {"reply delayed past the time-out", R"({"delay_ms":1500})"},
        {"restart with the entry waiting", R"({"rpc_error":{"code":-32000,"message":"Server error."}})",
         true},
    };
}

std::vector<OutboxFaultKit::Fault> OutboxFaultKit::UnansweredFaults() {
    std::vector<Fault> faults;
    // A null action is tested before it goes into a std::string, which must not be built from
    // null. Of the nine faults this leaves seven.
    for (const Fault& fault : Faults())
        if (!fault.restart && !(fault.action && std::string(fault.action) == "{}")) faults.push_back(fault);
    return faults;
}

// The 400 ms delay stays under the 450 ms time-out, so a host killed right after sending still has
// the call open. A delay past 450 would turn this case into a time-out.
std::vector<OutboxFaultKit::KillMoment> OutboxFaultKit::KillMoments() {
    return {
        {"waiting for its resend", R"({"rpc_error":{"code":-32000,"message":"Server error."}})", true},
        {"in flight", R"({"delay_ms":400})", false},
    };
}

OutboxFaultKit::OutboxFaultKit() {
    // From the system's time on, so taking the clock again after a reset never moves it back.
    g_now = time(nullptr);
    g_kitClock = true;
    zobrin::ZBRClock::SetSource(&Now);
    ShortenTimeOuts();
}

OutboxFaultKit::~OutboxFaultKit() {
    g_kitClock = false;
    RestoreTimeOuts();
    zobrin::ZBRClock::SetSource(nullptr);
}

void OutboxFaultKit::ShortenTimeOuts() {
    // A second counts as 10 ms for the transfer limit, so 45 s becomes 45 × 10 = 450 ms.
    Json::Rpc::HttpClient::SetSecondLengthForTesting(10);
}

void OutboxFaultKit::RestoreTimeOuts() {
    // The limit and the time-out count are static and outlive a test, so both go back to their
    // start along with the length of the second.
    Json::Rpc::HttpClient::SetSecondLengthForTesting(1000);
    Json::Rpc::HttpClient::timeoutTimer = Json::Rpc::HttpClient::kDefaultTransferLimit;
    Json::Rpc::HttpClient::timeOutCountInASession = 0;
}

void OutboxFaultKit::SetNow(int64_t seconds) {
    g_now = static_cast<time_t>(seconds);
    zobrin::ZBRClock::SetSource(&Now);
}

void OutboxFaultKit::Advance(int seconds) {
    zobrin::ZBRClock::SetSource(&Now);
    g_now += seconds;
    zobrin::ZBRTimer::UpdateTimer();
}

bool OutboxFaultKit::ScriptFault(LocalGameServer& server, const std::string& method, const Fault& fault) {
    // The fixture's reset, after the kit was made, gave the clock back to the
    // system and the time-out its full length: the kit takes both again.
    if (g_kitClock) {
        zobrin::ZBRClock::SetSource(&Now);
        ShortenTimeOuts();
    }
    // Returns after the clock is taken again, so a dropped request runs on the kit's clock and
    // time-out too.
    if (!fault.action) return true;
    Json::Value rule;
    rule["match"]["kvcall"] = method;
    rule["action"] = ParseJsonText(fault.action);
    rule["times"] = 1;
    return server.Script(rule);
}

bool OutboxFaultKit::ScriptFault(LocalGameServer& server, const std::string& method,
                                 const KillMoment& moment) {
    return ScriptFault(server, method, Fault{moment.what, moment.action});
}

void OutboxFaultKit::Send(const Fault& fault, const std::function<void()>& send) {
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    const std::string serverURL = client->getServerURL();
    // Nobody listens there: the call fails before any server saw it.
    if (!fault.action) zobrin::JSONRPCClient::SetURL("https://127.0.0.1:1/jsonrpc/v2/");
    send();
    zobrin::JSONRPCClient::SetURL(serverURL);
}

void OutboxFaultKit::Drain(const std::function<void()>& deliver) {
    Drain([this](int seconds) { Advance(seconds); }, deliver);
}

void OutboxFaultKit::Drain(const std::function<void(int seconds)>& advance,
                           const std::function<void()>& deliver) {
    deliver();
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    // The entries are looked at after each delivery, so an outbox emptied by the first one costs
    // no clock time. The bound can end the loop with entries left, so the test must check for
    // itself that the outbox is empty.
    for (int waited = 0; waited < 120 && !outbox->GetEntries().empty(); ++waited) {
        advance(1);
        deliver();
    }
    deliver();
}

void OutboxFaultKit::KillAndRestart() {
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    zobrin::ServerOutbox::GetInstance()->ResetForTesting();
}

void OutboxFaultKit::KillAndRestartAs(const std::string& player) {
    KillAndRestart();
    zobrin::ServerOutbox::GetInstance()->SetPlayer(player);
}

void OutboxFaultKit::LetDelayedCallsEnd(const Fault& fault) {
    // Faults without a delay return at once. The wait of 1600 ms is 100 ms more than the longest
    // scripted delay, 1500.
    if (fault.action && std::string(fault.action).find("delay_ms") != std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(1600));
}

}  // namespace zbrtest
