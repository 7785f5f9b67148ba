#include "net/jsonrpc/ServerOutbox.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRTimerPool.h"
#include "net/NetGameServices.h"
#include "net/http/KSHTTPResponse.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

namespace zobrin {

namespace {

constexpr double kFirstWait = kestova::KSInhouseErrorTracker::kFirstRetryWait;
constexpr double kLongestWait = kestova::KSInhouseErrorTracker::kLongestRetryWait;

// The journal record of the install id and the key numbers reserved so far;
// request keys never begin with "#".
constexpr char kInstallRecord[] = "#install";
// Key numbers are reserved this many at a time, so that a new entry seldom
// writes more than itself; after a restart numbering goes on above the
// reserve, so a number is never used twice.
constexpr uint64_t kNumbersReserved = 64;

// 128 bits from the system's random source, as hex: two installs never share it.
std::string NewInstallId() {
    std::random_device source;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    return id;
}

std::string EncodedEntry(const ServerOutbox::Entry& entry) {
    Json::Value value(Json::objectValue);
    value["player"] = entry.player;
    value["kind"] = entry.kind;
    value["method"] = entry.method;
    value["body"] = entry.body;
    // Only when the call goes elsewhere: an entry of the game server reads as before.
    if (!entry.url.empty()) value["url"] = entry.url;
    return Json::Rpc::WriteCompact(value);
}

bool DecodedEntry(const std::string& key, const std::string& text, ServerOutbox::Entry* entry) {
    Json::Value value;
    if (!Json::Rpc::ParseLenient(text, value) || !value.isObject()) return false;
    for (const char* name : {"player", "kind", "method", "body"})
        if (!value[name].isString()) return false;
    // Written before entries carried an address: the game server's.
    if (value.isMember("url") && !value["url"].isString()) return false;
    *entry = ServerOutbox::Entry{key,
                                 value["player"].asString(),
                                 value["kind"].asString(),
                                 value["method"].asString(),
                                 value["body"].asString(),
                                 value.get("url", "").asString()};
    return !entry->method.empty() && !entry->body.empty();
}

// Numbers above this are damage: numbering must be able to go on past them.
constexpr uint64_t kLargestNumber = UINT64_MAX / 2;

// A key number in decimal; false for anything else, a number out of range included.
bool ParsedNumber(const std::string& digits, uint64_t* number) {
    if (digits.empty() || digits.size() > 19 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > kLargestNumber) return false;
    *number = value;
    return true;
}

bool ParsedInstallRecord(const std::string& text, std::string* id, uint64_t* reserved) {
    const size_t space = text.find(' ');
    if (space == std::string::npos || space == 0) return false;
    if (!ParsedNumber(text.substr(space + 1), reserved)) return false;
    *id = text.substr(0, space);
    return true;
}

// The number of a key the install made under its id ("<id>-<number>"); false for another's.
bool NumberOfKey(const std::string& key, const std::string& installId, uint64_t* number) {
    if (key.size() <= installId.size() + 1 || key.compare(0, installId.size(), installId) != 0 ||
        key[installId.size()] != '-')
        return false;
    return ParsedNumber(key.substr(installId.size() + 1), number);
}

// The server's answer to a request key it applied to another request: this
// call was not applied under it.
bool IsKeyClash(engine::Object* failure) {
    auto* response = dynamic_cast<KSHTTPResponse*>(failure);
    if (!response) return false;
    Json::Value reply;
    if (!Json::Rpc::ParseLenient(response->getResponseText(), reply) || !reply.isObject()) return false;
    const Json::Value& error = reply["error"];
    if (!error.isObject() || !error["code"].isInt() || error["code"].asInt() != -32602 ||
        !error["message"].isString())
        return false;
    const std::string message = error["message"].asString();
    const std::string clash = "Request key already used by another request";
    return message.compare(0, clash.size(), clash) == 0;
}

// A verified result that says the server will not apply the call.
bool IsRefusal(engine::Object* result) {
    auto* answer = dynamic_cast<engine::Dictionary*>(result);
    auto* status = answer ? dynamic_cast<engine::String*>(answer->objectForKey("status")) : nullptr;
    return status && status->getString() == "failed";
}

}  // namespace

ServerOutbox::ServerOutbox() : m_journal(kFileName), m_retryWait(kFirstWait) {
    m_journal.SaveDurably();
}

namespace {

ServerOutbox* g_outbox = nullptr;

// Its entries stay in the documents folder, as after a restart.
const ZBRResetEntry kReset(ZBRResetLayer::kNet, "ServerOutbox", [] {
    if (g_outbox) g_outbox->ResetForTesting();
});

}  // namespace

ServerOutbox* ServerOutbox::GetInstance() {
    if (!g_outbox) g_outbox = new ServerOutbox();  // lives for the process
    return g_outbox;
}

void ServerOutbox::RegisterKind(const std::string& kind, Handlers handlers) {
    m_kinds[kind] = std::move(handlers);
}

void ServerOutbox::EnsureOpen() {
    if (m_journal.IsOpen()) return;
    m_journal.Open();
    m_installId.clear();
    LoadRecords();
}

void ServerOutbox::LoadRecords() {
    m_entries.clear();
    uint64_t reserved = 0;
    std::string installId;
    std::vector<std::string> unusable;
    for (const ZBRAppendJournal::Record& record : m_journal.Records()) {
        if (record.id == kInstallRecord) {
            if (!ParsedInstallRecord(record.text, &installId, &reserved)) unusable.push_back(record.id);
            continue;
        }
        Entry entry;
        if (DecodedEntry(record.id, record.text, &entry))
            m_entries.push_back(std::move(entry));
        else
            unusable.push_back(record.id);
    }
    if (!unusable.empty()) {
        engine::log("[ServerOutbox] %zu records cannot be read: kept aside, the others kept",
                    unusable.size());
        m_journal.KeepRecordsAside(unusable);
    }
    if (installId.empty()) {
        if (!m_installId.empty()) return;  // the one in use goes on
        // A new install id also keeps keys unique when the count was lost.
        installId = NewInstallId();
        reserved = 0;
    }
    m_installId = installId;
    // A reserve below a waiting entry's number (damage) would hand that number out again.
    uint64_t next = reserved;
    for (const Entry& entry : m_entries) {
        uint64_t number = 0;
        if (NumberOfKey(entry.key, m_installId, &number) && number >= next) next = number + 1;
    }
    m_nextNumber = std::max(m_nextNumber, next);
    m_reservedUpTo = std::max(m_reservedUpTo, reserved);
}

void ServerOutbox::RetryFile() {
    if (m_journal.IsOnFile() || !m_journal.RetryFile()) return;
    LoadRecords();
}

std::string ServerOutbox::NextKey() {
    if (m_nextNumber >= m_reservedUpTo) {
        m_reservedUpTo = m_nextNumber + kNumbersReserved;
        m_journal.Put(kInstallRecord, m_installId + " " + std::to_string(m_reservedUpTo));
    }
    return m_installId + "-" + std::to_string(m_nextNumber++);
}

std::string ServerOutbox::Rekey(const std::string& key) {
    auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    if (found == m_entries.end()) return std::string();
    // Past every number reserved, in a new block: the numbers below may have
    // gone out in a run whose reserve was lost.
    m_nextNumber = std::max(m_nextNumber, m_reservedUpTo);
    m_reservedUpTo = m_nextNumber + kNumbersReserved;
    found->key = m_installId + "-" + std::to_string(m_nextNumber++);
    // One replacing save, the entry in its place: it is never on file under
    // both keys, which would send it twice.
    std::list<ZBRAppendJournal::Record> records;
    for (const ZBRAppendJournal::Record& record : m_journal.Records()) {
        if (record.id == key)
            records.push_back({found->key, record.text});
        else if (record.id != kInstallRecord)
            records.push_back(record);
    }
    records.push_front({kInstallRecord, m_installId + " " + std::to_string(m_reservedUpTo)});
    m_journal.Replace(std::move(records));
    return found->key;
}

std::string ServerOutbox::Add(const std::string& kind, const std::string& method,
                              const std::vector<std::string>& params, const std::string* signingKey,
                              int64_t number) {
    return AddTo(std::string(), kind, method, params, signingKey, number);
}

std::string ServerOutbox::AddTo(const std::string& url, const std::string& kind, const std::string& method,
                                const std::vector<std::string>& params, const std::string* signingKey,
                                int64_t number) {
    EnsureOpen();
    RetryFile();
    Entry entry{NextKey(),
                m_player.empty() ? m_leftPlayer : m_player,
                kind,
                method,
                JSONRPCClient::BuildRequestText(method, params, signingKey, number),
                url};
    // On the file before anything is sent.
    m_journal.Put(entry.key, EncodedEntry(entry));
    m_entries.push_back(std::move(entry));
    const std::string key = m_entries.back().key;
    BringRetryForward();
    SendNext();
    return key;
}

void ServerOutbox::SetPlayer(const std::string& player) {
    EnsureOpen();
    RetryFile();
    m_player = player;
    m_leftPlayer.clear();
    SendNext();
}

void ServerOutbox::LeavePlayer() {
    EnsureOpen();
    // A second leave before anyone is named leaves the same player.
    if (!m_player.empty()) m_leftPlayer = m_player;
    m_player.clear();
}

const std::list<ServerOutbox::Entry>& ServerOutbox::GetEntries() {
    EnsureOpen();
    return m_entries;
}

bool ServerOutbox::IsHeldForAnotherPlayer(const std::string& key) {
    EnsureOpen();
    for (const Entry& entry : m_entries)
        if (entry.key == key) return !m_player.empty() && !GoesForPlayer(entry);
    return false;
}

bool ServerOutbox::HoldsKindFor(const std::string& kind, const std::string& player) {
    EnsureOpen();
    for (const Entry& entry : m_entries)
        if (entry.kind == kind && GoesFor(entry, player)) return true;
    return false;
}

bool ServerOutbox::GoesFor(const Entry& entry, const std::string& player) {
    // An entry made before any player was known goes with the first one.
    return entry.player.empty() || entry.player == player;
}

bool ServerOutbox::GoesForPlayer(const Entry& entry) const {
    return GoesFor(entry, m_player);
}

void ServerOutbox::SendNext() {
    if (IsSending() || m_retryWaiting || m_player.empty()) return;
    auto next = std::find_if(m_entries.begin(), m_entries.end(),
                             [this](const Entry& entry) { return GoesForPlayer(entry); });
    if (next == m_entries.end()) return;
    m_inFlightKey = next->key;
    if (!SendEntry(*next)) {
        m_inFlightKey.clear();
        ScheduleRetry();
    }
}

bool ServerOutbox::SendEntry(const Entry& entry) {
    if (m_sender) return m_sender(entry);
    // The entry and the key reserves were appended, not flushed: the call's
    // worker flushes them before the call goes out, off the main thread.
    // While the file cannot be read, the entries live in memory only.
    std::function<bool()> kept;
    if (m_journal.IsOnFile()) {
        const std::string path = ZBRFileSaverAdapter::GetFilePathInDocuments(kFileName);
        kept = [path] { return ZBRFileSaverAdapter::FlushFileToDisk(path); };
    }
    // Marked in flight apart from the method's direct calls: a loading step's
    // status call under the same method (the hourly or the daily bonus's,
    // beside a collect read back after a restart) would otherwise be dropped
    // as a repeat of the outbox's call, and its step would never end. The
    // mark stays inside the game.
    const std::string mark = entry.method + "|outbox";
    if (!entry.url.empty())
        return JSONRPCClient::SendPreparedRequestTo(
            entry.url, this, engine::callfuncO_selector(&ServerOutbox::ReplyArrived), this,
            engine::callfuncO_selector(&ServerOutbox::ReplyFailed), entry.method, entry.body, entry.key, mark,
            kept);
    return JSONRPCClient::SendPreparedRequest(this, engine::callfuncO_selector(&ServerOutbox::ReplyArrived),
                                              this, engine::callfuncO_selector(&ServerOutbox::ReplyFailed),
                                              entry.method, entry.body, entry.key, mark, kept);
}

void ServerOutbox::ReplyArrived(engine::Object* result) {
    if (!IsSending()) return;
    Settle(!IsRefusal(result), result);
}

void ServerOutbox::ReplyFailed(engine::Object* failure) {
    if (!IsSending()) return;
    if (IsKeyClash(failure)) {
        // Applied by the server to another request: this one was not, and
        // goes again at once under a key no run of the install has used. A
        // second clash of the same entry waits as any unsettled try.
        const std::string key = m_inFlightKey;
        m_inFlightKey.clear();
        const bool again = key == m_lastRekeyed;
        m_lastRekeyed = Rekey(key);
        engine::log(
            "[ServerOutbox] a request key was used by another request: the call goes under a new one");
        if (again)
            ScheduleRetry();
        else
            SendNext();
        return;
    }
    if (engine::Object* error = RefusingRpcError(m_inFlightKey, failure)) {
        engine::log("[ServerOutbox] a JSON-RPC error refused a call of its kind for good");
        Settle(false, error);
        return;
    }
    const std::string key = m_inFlightKey;
    m_inFlightKey.clear();
    auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    if (entry != m_entries.end()) TellNotSettled(*entry, failure);
    // The entries waiting behind it are not tried before its resend: their
    // owners hear of this try too, so a spinner shown for one of them comes
    // down at its first try's time, not only once the outage ends. Copies:
    // a handler may add entries.
    const std::list<Entry> waiting = m_entries;
    for (const Entry& behind : waiting)
        if (behind.key != key && GoesForPlayer(behind)) TellNotSettled(behind, failure);
    ScheduleRetry();
}

engine::Object* ServerOutbox::RefusingRpcError(const std::string& key, engine::Object* failure) const {
    auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    if (entry == m_entries.end()) return nullptr;
    auto handlers = m_kinds.find(entry->kind);
    if (handlers == m_kinds.end() || handlers->second.rpcError != RpcError::kRefuses) return nullptr;
    // The client hands the response itself over for a transport failure (its
    // code; a 5xx is one), a body that does not parse and a body carrying
    // "error", and a failure code for a spoilt or missing hash: only the
    // error body refuses, anything else keeps the entry.
    auto* response = dynamic_cast<KSHTTPResponse*>(failure);
    if (!response) return nullptr;
    auto* reply = dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(response->getResponseText()));
    auto* error = reply ? dynamic_cast<engine::Dictionary*>(reply->objectForKey("error")) : nullptr;
    // JSON-RPC's error object: a code, always.
    if (!error || !error->objectForKey("code")) return nullptr;
    return error;
}

void ServerOutbox::TellNotSettled(const Entry& entry, engine::Object* failure) {
    auto handlers = m_kinds.find(entry.kind);
    if (handlers == m_kinds.end() || !handlers->second.notSettled) return;
    const Entry told = entry;
    m_settling = &told;
    handlers->second.notSettled(failure);
    m_settling = nullptr;
}

void ServerOutbox::Settle(bool confirmed, engine::Object* result) {
    const std::string key = m_inFlightKey;
    m_inFlightKey.clear();
    m_retryWait = kFirstWait;
    auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.key == key; });
    if (found != m_entries.end()) {
        const Entry entry = *found;
        // Gone from the file before the path acts on it: the handlers run
        // once, however the process ends after.
        m_entries.erase(found);
        m_journal.Remove(key);
        ++m_settled;
        auto handlers = m_kinds.find(entry.kind);
        const std::function<void(engine::Object*)>* handler =
            handlers == m_kinds.end() ? nullptr
                                      : (confirmed ? &handlers->second.confirmed : &handlers->second.refused);
        if (handler && *handler) {
            m_settling = &entry;
            (*handler)(result);
            m_settling = nullptr;
        } else {
            engine::log("[ServerOutbox] %s settled with no handler of its kind", entry.method.c_str());
            NetGameServices::Get()->RefreshPlayerData();
        }
    }
    SendNext();
}

void ServerOutbox::CallsBlocked() {
    if (IsSending()) {
        m_inFlightKey.clear();
        ScheduleRetry();
    } else if (m_retryWaiting) {
        // A reload drops the queued notifications, the resend's call among
        // them when its time came in that frame: the wait starts again.
        m_retry.invalidate();
        StartRetryTimer(m_currentWait);
    }
}

void ServerOutbox::ScheduleRetry() {
    if (m_retryWaiting) return;
    engine::log("[ServerOutbox] a call was not settled, sent again in %.0f s", m_retryWait);
    m_retryWaiting = true;
    StartRetryTimer(m_retryWait);
    m_retryWait = std::min(m_retryWait * 2, kLongestWait);
}

void ServerOutbox::BringRetryForward() {
    if (!m_retryWaiting || !m_retry) return;
    // A new entry (or one its owner waits on again) waits for the resend
    // before its next try: a long wait is cut to the first one, so its owner
    // hears of it soon. The waits after keep doubling from where they were.
    const double firstFromNow = std::trunc(ZBRTimerPool::GetCurrentTime() + kFirstWait);
    if (m_retry.get()->getDurationTime() <= firstFromNow) return;
    m_retry.invalidate();
    StartRetryTimer(kFirstWait);
}

void ServerOutbox::StartRetryTimer(double wait) {
    m_currentWait = wait;
    m_retry = ZBRTimerHandle(ZBRTimer::setTimerWithDurationInMainThread(
        wait, this, engine::callfunc_selector(&ServerOutbox::RetryNow), false));
}

void ServerOutbox::RetryNow() {
    m_retryWaiting = false;
    RetryFile();
    SendNext();
}

void ServerOutbox::ResetForTesting() {
    m_retry.invalidate();
    m_retry.reset();
    m_retryWaiting = false;
    m_retryWait = kFirstWait;
    m_inFlightKey.clear();
    m_settled = 0;
    m_entries.clear();
    m_player.clear();
    m_leftPlayer.clear();
    m_installId.clear();
    m_nextNumber = 0;
    m_reservedUpTo = 0;
    m_lastRekeyed.clear();
    m_journal = ZBRAppendJournal(kFileName);
    m_journal.SaveDurably();
    m_sender = nullptr;
}

void ServerOutbox::SetSenderForTesting(Sender sender) {
    m_sender = std::move(sender);
}

}  // namespace zobrin
