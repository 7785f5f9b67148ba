// What a test of a path on the server outbox needs around the local game
// server: a timer clock it moves by hand (the outbox's resends wait on it),
// short transfer time-outs, each exchange fault as a scripted rule, and a
// run until the outbox is empty.
#pragma once

#include "support/LocalGameServer.h"

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace zbrtest {

class OutboxFaultKit {
public:
    // One fault of a call's exchange. A null action: the request never
    // reaches the server; `restart`: the host is killed while the entry waits
    // for its resend (after a JSON-RPC error) and started again.
    struct Fault {
        const char* what;
        const char* action;
        bool restart = false;
    };
    static std::vector<Fault> Faults();
    // The faults after which the caller holds no confirmation from the
    // server: all but "no fault" and the restart (a call outside the outbox
    // is never sent again).
    static std::vector<Fault> UnansweredFaults();
    // When the host is killed with the call's entry in the outbox: waiting
    // for its resend (its first reply came before the kill) or in flight.
    struct KillMoment {
        const char* what;
        const char* action;  // the scripted action on the first call
        bool answered;       // the first reply came before the kill
    };
    static std::vector<KillMoment> KillMoments();

    // Installs the clock and a 450 ms time-out; the destructor puts both back.
    OutboxFaultKit();
    ~OutboxFaultKit();
    OutboxFaultKit(const OutboxFaultKit&) = delete;
    OutboxFaultKit& operator=(const OutboxFaultKit&) = delete;

    // Moves the timer clock on and runs the timers due.
    void Advance(int seconds);
    // Sets the clock to this second and takes it again (a reset between the
    // kit's making and the test's start gives the clock back to the system).
    void SetNow(int64_t seconds);
    // Scripts the fault on the method's next call (nothing for a dropped
    // request, which is Send's), taking the kit's clock and time-out again
    // after a fixture's reset; false when the server refused the rule.
    static bool ScriptFault(LocalGameServer& server, const std::string& method, const Fault& fault);
    static bool ScriptFault(LocalGameServer& server, const std::string& method, const KillMoment& moment);
    // Runs `send` with the fault in place: for a dropped request the server
    // address points nowhere while it runs.
    static void Send(const Fault& fault, const std::function<void()>& send);
    // Delivers, then moves the clock a second at a time (two minutes at most)
    // until the outbox is empty.
    void Drain(const std::function<void()>& deliver);
    // The same on a clock of the test's own (`advance` moves it by seconds).
    static void Drain(const std::function<void(int seconds)>& advance, const std::function<void()>& deliver);
    // A transfer time-out after 450 ms rather than 45 s, and back to the
    // policy's start (for tests with a clock of their own).
    static void ShortenTimeOuts();
    static void RestoreTimeOuts();
    // The kill and restart: the calls in flight are lost and the outbox
    // forgets all but its file.
    static void KillAndRestart();
    // The same, then the player known again, as after the new start's
    // sign-in: the outbox sends what it read back for that player.
    static void KillAndRestartAs(const std::string& player);
    // A delayed first call is still held by the server after the client gave
    // up on it: waits until the server is done with it.
    static void LetDelayedCallsEnd(const Fault& fault);
};

}  // namespace zbrtest
