// The outbox of every game-server call that changes what the player owns.
// One per process, main thread. A call is kept as an entry in the documents
// folder ("ServerOutbox.journal") before it is sent; entries go out in the
// order they were made, one in flight at a time, each with a request key that
// is unique on the install and never reused. An entry leaves only when the
// server's reply settles it: a hash-verified result confirms it, a
// well-formed result whose "status" is "failed" refuses it for good. Any
// other outcome (no reply, a time-out, a 5xx, a body that does not parse or
// whose hash does not match, a JSON-RPC error, a reload discarding the reply)
// keeps it (a kind may have a JSON-RPC error refuse it instead, see
// Handlers), and it is sent again, the same body under the same key, after a
// wait of 2 s doubling to 30 s (back to 2 s after a settled reply; a new
// entry cuts a longer wait running to 2 s from then, so its owner hears of
// its first try soon), across room closes, reloads and restarts. A key the
// server answers as used by another request (a run whose key reserve a power
// cut took) was not applied: the entry takes a key past every number
// reserved and goes again at once, in its place.
//
// On the file: an entry and the key reserve it draws on are appended on the
// main thread and flushed to disk by the call's worker before the call goes
// out, so a power cut never loses what a call that went out relied on. A
// record that cannot be read is kept aside and the others kept; while the
// file cannot be read at all, the entries live in memory and the file is
// tried again at each new entry, sign-in and resend.
//
// What it needs of the server: a call repeated with a request key it has
// already applied changes nothing and is answered as the first time. With
// that, each entry is applied exactly once; without it, a reply lost after
// the server applied the call would be applied again on the resend. A
// signed call keeps the number it was signed with (the server time when it
// was made), so a resend after a restart carries an older one.
//
// Entries belong to the player they were made for and wait while another
// player is signed in. Nothing is sent before the game names the player
// (SetPlayer); an entry made before any player was named goes with the first
// one, and one made after the game left a player (LeavePlayer), before the
// next is named, is the player left's. A try while another call of the same
// method string is in flight (the JSON-RPC client sends one per method
// string) counts as unsettled. Each kind of call has its handlers,
// registered once at start-up by the code that owns the path, so an entry read back after a restart is
// settled by the same code; an entry whose kind has no handler is just removed and the player's data
// refreshed. The settling handlers run once per entry, never again on a resend, so what they show is
// shown once.
//
//   // once, at start-up:
//   ServerOutbox::GetInstance()->RegisterKind("bingo.reward", {
//       [](engine::Object* result) { /* confirmed: refresh, show */ },
//       [](engine::Object* result) { /* refused: put the screen back */ }});
//   // for each change:
//   ServerOutbox::GetInstance()->SendSigned("bingo.reward", "User.saveBingoRewardsV1",
//                                           key, serverTime, userId, rewardJson);
#pragma once

#include "engine/Object.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRTimer.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace zobrin {

class ServerOutbox : public engine::Object {
public:
    static constexpr const char* kFileName = "ServerOutbox.journal";

    struct Entry {
        std::string key;     // the request key, sent as the "requestKey" query parameter
        std::string player;  // the blob id it was made for ("" when none was known yet)
        std::string kind;    // names the handlers that settle it
        std::string method;  // the method string the call is sent under
        std::string body;    // the exact request text, built once
        std::string url;     // the endpoint's address; "" for the game server's (and in older files)
    };
    // What the kind's owner does when an entry settles; both get the reply's
    // verified result (a dictionary, or another JSON value). `notSettled`
    // (optional) hears of each try that ended without settling (with what
    // the call's failure callback got), its entry's own or that of an entry
    // it waits behind (GetSettlingEntry() names the entry told); the entry
    // stays and is sent again. It is never told from inside Send, nor of a
    // call the JSON-RPC client would not send.
    //
    // `rpcError` says what a JSON-RPC error answer (a well-formed reply whose
    // "error" object stands in for the result) does to an entry of the kind.
    // Kept by default, as any unsettled try: the server may have failed before
    // applying anything and take the resend. A kind whose server answers a
    // call it will never take with such an error (a report it cannot count)
    // has it refuse the entry for good instead, so that the entries behind it,
    // of any kind, are not held for good; its `refused` handler gets the
    // reply's "error" object. Every other outcome keeps the entry either way.
    enum class RpcError { kKeeps, kRefuses };
    struct Handlers {
        std::function<void(engine::Object* result)> confirmed;
        std::function<void(engine::Object* result)> refused;
        std::function<void(engine::Object* failure)> notSettled;
        RpcError rpcError = RpcError::kKeeps;
    };
    // Hands an entry to the network; false when it was not sent.
    using Sender = std::function<bool(const Entry& entry)>;

    // Made on first use, kept for the process; reads its file on first need.
    static ServerOutbox* GetInstance();

    // Registers (or replaces) the handlers of a kind; kept for the process.
    void RegisterKind(const std::string& kind, Handlers handlers);
    // Handlers that call the owner's member functions on the owner `find`
    // returns when the entry settles (none: nothing runs), not on one kept
    // at registration: a later instance, or the one of a process that read
    // the entry back after a restart, settles it. A null member: no handler.
    template <class Owner>
    static Handlers HandlersOf(Owner* (*find)(), void (Owner::*confirmed)(engine::Object*),
                               void (Owner::*refused)(engine::Object*),
                               void (Owner::*notSettled)(engine::Object*) = nullptr) {
        return {Step(find, confirmed), Step(find, refused), Step(find, notSettled)};
    }
    // The same, with a `notSettled` member that needs nothing of the failure
    // (one that puts a waiting screen away, say).
    template <class Owner>
    static Handlers HandlersOf(Owner* (*find)(), void (Owner::*confirmed)(engine::Object*),
                               void (Owner::*refused)(engine::Object*), void (Owner::*notSettled)()) {
        return {Step(find, confirmed), Step(find, refused), Step(find, notSettled)};
    }

    // Keeps a new entry and sends it when its turn comes; returns its request
    // key. The parameters are texts, as for JSONRPCClient's calls.
    template <class... Params>
    std::string Send(const std::string& kind, const std::string& method, const Params&... params) {
        return Add(kind, method, {ParamText(params)...}, nullptr, 0);
    }
    // The same, structured parameters signed with the key and the number.
    template <class... Params>
    std::string SendSigned(const std::string& kind, const std::string& method, const std::string& key,
                           int64_t number, const Params&... params) {
        return Add(kind, method, {ParamText(params)...}, &key, number);
    }
    // The same, to another JSON-RPC endpoint than the game server's (its
    // address, e.g. ending in "/jsonrpc/v1/"); the address is kept with the
    // entry, so a resend after a restart goes where the first try went.
    template <class... Params>
    std::string SendTo(const std::string& url, const std::string& kind, const std::string& method,
                       const Params&... params) {
        return AddTo(url, kind, method, {ParamText(params)...}, nullptr, 0);
    }
    std::string Add(const std::string& kind, const std::string& method,
                    const std::vector<std::string>& params, const std::string* signingKey, int64_t number);
    std::string AddTo(const std::string& url, const std::string& kind, const std::string& method,
                      const std::vector<std::string>& params, const std::string* signingKey, int64_t number);

    // The signed-in player (blob id); sending starts once it is known, and
    // only that player's entries go out. The game tells it of every change
    // of player (a load, a switch of account); "" while nobody is signed in
    // (signed out, the account deleted) holds every entry back, as does a
    // switch of account until the new player is named (LeavePlayer).
    void SetPlayer(const std::string& player);
    const std::string& GetPlayer() const { return m_player; }
    // The device leaves the player named for another account: nothing is
    // sent until SetPlayer names the next player, and an entry made meanwhile
    // is the player left's, whom its call names (the game's ids stay that
    // player's until then), so it waits for them and never goes, or settles,
    // as the next player's.
    void LeavePlayer();

    // The waiting entries, oldest first.
    const std::list<Entry>& GetEntries();
    // Whether the entry of the key waits for a player other than the one
    // signed in: it goes out only once that player signs in again.
    bool IsHeldForAnotherPlayer(const std::string& key);
    // Whether an entry of the kind waits that goes out for the player (made
    // for them, or before any player was named).
    bool HoldsKindFor(const std::string& kind, const std::string& player);
    bool IsSending() const { return !m_inFlightKey.empty(); }
    // While a kind's handler runs, the entry it hears of (settled, or tried
    // without settling); null at any other time. Lets a handler read what
    // its entry carried, also for an entry read back after a restart.
    const Entry* GetSettlingEntry() const { return m_settling; }
    // The wait before the next resend after an unsettled try.
    double GetRetryWait() const { return m_retryWait; }
    // How many entries have settled in this process, counted before their
    // handlers run: a read of the player's record started at one count and
    // answered at another may not show what settled in between.
    uint64_t GetSettledCount() const { return m_settled; }

    // A resend waiting longer than the first wait goes after the first wait
    // from now (a new entry does this itself); for an owner whose player
    // waits again on an entry already kept, so that they hear of it soon.
    // The waits after keep doubling from where they were.
    void BringRetryForward();

    // The network dropped the replies of the calls in flight (a reload): the
    // entry in flight is sent again after the wait, and a resend already
    // waiting waits again (the reload may have dropped its call).
    void CallsBlocked();

    // The call's callbacks.
    void ReplyArrived(engine::Object* result);
    void ReplyFailed(engine::Object* failure);

    // A fresh process: the entries in memory, the key counter, the player and
    // the timers are forgotten (the file and the registered kinds stay, as
    // after a restart); the next use reads the file again.
    void ResetForTesting();
    // Replaces how entries reach the network (null: the JSON-RPC client).
    void SetSenderForTesting(Sender sender);

private:
    // A handler calling `step` on the owner `find` returns (none: nothing runs); null for a null member.
    template <class Owner>
    static std::function<void(engine::Object*)> Step(Owner* (*find)(), void (Owner::*step)(engine::Object*)) {
        if (!step) return nullptr;
        return [find, step](engine::Object* object) {
            if (Owner* owner = find()) (owner->*step)(object);
        };
    }
    template <class Owner>
    static std::function<void(engine::Object*)> Step(Owner* (*find)(), void (Owner::*step)()) {
        if (!step) return nullptr;
        return [find, step](engine::Object*) {
            if (Owner* owner = find()) (owner->*step)();
        };
    }

    static std::string ParamText(const char* text) { return text ? text : "__null__"; }
    static std::string ParamText(const std::string& text) { return text; }

    ServerOutbox();
    void EnsureOpen();
    // The entries and the key count from the journal's records; a record
    // that cannot be used is kept aside, the others kept.
    void LoadRecords();
    // While the file cannot be read: tries it again, taking in what it holds.
    void RetryFile();
    std::string NextKey();
    // Gives the entry of the key a key past every number reserved, kept
    // before it returns; the new key.
    std::string Rekey(const std::string& key);
    static bool GoesFor(const Entry& entry, const std::string& player);
    bool GoesForPlayer(const Entry& entry) const;
    void SendNext();
    void TellNotSettled(const Entry& entry, engine::Object* failure);
    // The "error" object of a JSON-RPC error answer that refuses the entry
    // of the key under its kind's rule (autoreleased); null otherwise.
    engine::Object* RefusingRpcError(const std::string& key, engine::Object* failure) const;
    void Settle(bool confirmed, engine::Object* result);
    void ScheduleRetry();
    void StartRetryTimer(double wait);
    void RetryNow();
    bool SendEntry(const Entry& entry);

    ZBRAppendJournal m_journal;
    std::list<Entry> m_entries;
    std::map<std::string, Handlers> m_kinds;
    std::string m_installId;
    uint64_t m_nextNumber = 0;
    uint64_t m_reservedUpTo = 0;  // numbers below it may have been used: kept in the file
    std::string m_player;
    std::string m_leftPlayer;  // the player LeavePlayer left, until the next is named
    std::string m_inFlightKey;
    std::string m_lastRekeyed;  // the key the last clash gave its entry
    const Entry* m_settling = nullptr;
    uint64_t m_settled = 0;
    bool m_retryWaiting = false;
    double m_retryWait;
    double m_currentWait = 0;  // the wait of the resend timer running
    ZBRTimerHandle m_retry;
    Sender m_sender;
};

}  // namespace zobrin
