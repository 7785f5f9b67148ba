// Test support: one crediting case played end to end. The desktop host binary
// runs as a child process against a local game server of its own, with one
// fault scripted on one crediting call; it may be killed (SIGKILL, a real
// process kill) while that call's entry waits for its resend or while the call
// is in flight, and is then started again on the same documents folder, where
// it plays nothing and only lets what it finds settle. After
// the play the host goes on until its saves are settled (--settle), and the
// outcome holds the server's ledger and record of the player and the balances
// the host showed at its end.
//
// For a path moved onto the outbox: its rows in the crediting table test
// (tests/tools/host/CreditingTable_test.cpp) stop being skipped; the kit needs
// nothing more than the call's method.
#pragma once

#include "support/LocalGameServer.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zbrtest {

struct CreditingCase {
    enum class Kill {
        None,
        // Once the call's first try has been answered with the fault: the entry
        // waits for its resend when the host dies.
        WhileWaiting,
        // While the server holds the call's first try (delayed): it is in flight.
        InFlight,
        // The host ends itself right after tutorial 2 has paid its reward,
        // before any save has carried it (the run plays the tutorials).
        AfterTutorialReward,
    };
    // The crediting call the fault is scripted on ("User.saveBingoRewardsV1").
    std::string method;
    // Calls of that method in the faulty run before the crediting one, which
    // go through untouched (a method that also answers a query, such as the
    // daily bonus's status at loading): the fault and the kill are on the
    // call after them.
    int callsBeforeFault = 0;
    // The scripted action on that call's first try (tools/server/README.md
    // "Faults"); null: no fault.
    Json::Value fault;
    Kill kill = Kill::None;
    // Rules scripted after a first start without a fault, before the start the
    // case is played in (the daily bonus needs a player made days ago); null:
    // the case is played in the first start. Files the second start must not
    // find in the documents folder are named in `forgetBeforeSecondStart`.
    Json::Value rulesAfterFirstStart;
    std::vector<std::string> forgetBeforeSecondStart;
    // The whole documents folder goes before the second start (a reinstall:
    // the account comes back from the device's ids).
    bool reinstallBeforeSecondStart = false;
    // Seconds the host goes on after its play.
    double settleSeconds = 20;
    // Milliseconds each second of the host's network time limits lasts (0:
    // a real second), for every host run of the case.
    int networkSecondMilliseconds = 0;
    // Only the method's calls that carry a request key (the outbox's) take the
    // fault and count for the kill: the method has unkeyed calls too (the
    // hourly bonus's status call shares its collect's method).
    bool keyedCallsOnly = false;
    // The play ends with the tutorials (the host's --tutorial).
    bool tutorial = false;
    // Rules scripted after the fault's, in order (a second fault on a later call).
    Json::Value extraRules;
    // Run on the documents folder between a killed run and its restart (a
    // file damaged there, say); null: nothing.
    std::function<void(const std::string& documents)> beforeRestart;
    // The restart after a kill plays again (new crediting calls) instead of
    // only settling what it finds.
    bool playAfterRestart = false;
};

struct CreditingOutcome {
    // False when the case could not be played (the reason in `failure`).
    bool played = false;
    std::string failure;
    // The player's id on the server.
    std::string player;
    // The server's ledger entries of the player, oldest first.
    Json::Value ledger;
    // The server's record of the player (typed items: {"coins": {"N": "12"}}).
    Json::Value record;
    long long serverCoins = 0, serverEnergy = 0, serverXp = 0;
    // The server's record of the player after a first start (with
    // `rulesAfterFirstStart`), before the start the case is played in.
    Json::Value recordAfterFirstStart;
    // How many of `ledger`'s entries the first start made.
    size_t ledgerAfterFirstStart = 0;
    // The balances the last host run showed at its end.
    bool shownRead = false;
    long long shownCoins = 0, shownEnergy = 0, shownXp = 0;
    // The other counts the player owns as the last host run showed them
    // ("paidCoins", "powerUps.powerItem1"), and as the server's record has
    // them (`record`'s paid currencies, power-ups and collectibles); a count
    // one side lacks is 0 there.
    std::map<std::string, long long> shownOwned, serverOwned;
    // How often the method reached the server (with `keyedCallsOnly`, its keyed calls).
    int callsReceived = 0;
    // Every host run's output, in order.
    std::string output;

    // The sum of the ledger's changes of one number made by one method.
    double LedgerTotal(const std::string& method, const std::string& name) const;
    // How many ledger entries of the method changed that number.
    int LedgerEntries(const std::string& method, const std::string& name) const;
    // The counts of what the player owns besides coins, energy and XP in a
    // record of the server's (`record`, `recordAfterFirstStart`).
    static std::map<std::string, long long> OwnedCounts(const Json::Value& record);
};

class CreditingRun {
public:
    // `hostBinary`: the desktop host (zbr_host) to run.
    explicit CreditingRun(std::string hostBinary);
    CreditingOutcome Play(const CreditingCase& crediting);

private:
    // Runs the host once on the data folder (a restart plays nothing, it only
    // settles); false when it did not start or ended neither by itself nor by
    // the kill the case asked for.
    bool RunHost(LocalGameServer& server, const std::string& data, const CreditingCase& crediting,
                 bool mayKill, bool restart, double settleSeconds, CreditingOutcome* outcome);

    std::string m_hostBinary;
};

}  // namespace zbrtest
