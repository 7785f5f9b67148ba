/*
 * Plays a crediting case with a real host process against a fresh local server and gathers two
 * views of the player: what the host printed at its end, and what the server's record and ledger
 * hold. Play scripts the server, then RunHost starts the host, may have it killed at a chosen
 * moment, and starts it again on the same data folder. The player's name comes from the host's
 * output, so the server's side can be looked up only after a run that printed its balances.
 */
#include "support/CreditingRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

namespace zbrtest {

namespace fs = std::filesystem;

namespace {

// A host run that takes longer than this has hung.
const int kHostRunLimitSeconds = 300;
// After the faulty answer to the first try, time for it to reach the host.
const int kAnswerArrivesMilliseconds = 500;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the raw query holds the parameter (name=value, or name= when `value` is null).
bool QueryHas(const std::string& query, const std::string& name, const std::string* value) {
    const std::string parameter = name + "=" + (value ? *value : std::string());
    // The search goes on after a rejected hit, because the name can be the tail of a longer one.
    // For kvcall with the value "User.set", "xkvcall=User.set" fails on the character before it
    // and "kvcall=User.setData" on the one after. The raw query is compared, so a percent-encoded
    // value does not match.
    for (size_t at = query.find(parameter); at != std::string::npos; at = query.find(parameter, at + 1)) {
        const size_t end = at + parameter.size();
        if ((at == 0 || query[at - 1] == '&') && (!value || end == query.size() || query[end] == '&'))
            return true;
    }
    return false;
}

// How many requests of the JSON-RPC method the server has received (with
// `keyedOnly`, those carrying a request key).
int CallsOf(LocalGameServer& server, const std::string& method, bool keyedOnly) {
    int calls = 0;
    // The server's list also holds requests of earlier host runs, so a caller interested in one
    // run has to subtract a starting count.
    for (const Json::Value& request : server.Requests()) {
        const std::string query = request["query"].asString();
        if (QueryHas(query, "kvcall", &method) && (!keyedOnly || QueryHas(query, "requestKey", nullptr)))
            ++calls;
    }
    return calls;
}

long long NumberIn(const Json::Value& record, const char* name) {
    const Json::Value& item = record[name];
    // Numbers are kept as typed text: {"N":"250"} gives 250. A missing or differently typed field
    // gives 0, the same as a true zero.
    if (!item.isObject() || !item["N"].isString()) return 0;
    return std::strtoll(item["N"].asCString(), nullptr, 10);
}

// The last "balances at the end of <player>: shown C coins, E energy, X XP" line.
bool ReadShown(const std::string& output, CreditingOutcome* outcome) {
    const std::string opening = "balances at the end of ";
    // Searched from the end, so the last such line counts when the output has several.
    const size_t at = output.rfind(opening);
    if (at == std::string::npos) return false;
    const size_t colon = output.find(": shown ", at);
    if (colon == std::string::npos) return false;
    outcome->player = output.substr(at + opening.size(), colon - at - opening.size());
    // Succeeds only when all three numbers were read; the player's name is already stored by then.
    return std::sscanf(output.c_str() + colon, ": shown %lld coins, %lld energy, %lld XP",
                       &outcome->shownCoins, &outcome->shownEnergy, &outcome->shownXp) == 3;
}

// Flattens nested objects into dotted names: {"a":{"b":"3"}} under "powerUps" gives "powerUps.a.b"
// = 3. Arrays, booleans and texts that are not whole numbers add nothing.
void AddCounts(const Json::Value& value, const std::string& name, std::map<std::string, long long>* counts) {
    if (value.isObject()) {
        for (const std::string& member : value.getMemberNames())
            AddCounts(value[member], name + "." + member, counts);
        return;
    }
    // A real number without a fraction counts as integral: 3.0 is kept as 3, while 3.5 is left
    // out.
    if (value.isIntegral()) {
        (*counts)[name] = value.asInt64();
        return;
    }
    // An empty text has to be refused here: strtoll would stop at its terminator and the test
    // below would take it for 0.
    if (!value.isString() || value.asString().empty()) return;
    char* end = nullptr;
    const long long number = std::strtoll(value.asCString(), &end, 10);
    if (end && *end == '\0') (*counts)[name] = number;
}

// The last "owned at the end of <player> (shown/the server's): name S/R, ..." line's shown counts.
void ReadShownOwned(const std::string& output, CreditingOutcome* outcome) {
    // Cleared first, so a restarted host's counts replace those of the run before, and output
    // without the line leaves the map empty.
    outcome->shownOwned.clear();
    const size_t at = output.rfind("owned at the end of ");
    if (at == std::string::npos) return;
    const size_t colon = output.find("): ", at);
    const size_t end = output.find('\n', at);
    // The marker must lie on the same line. With no closing newline `end` is npos, which passes
    // this test and lets substr take the rest.
    if (colon == std::string::npos || colon > end) return;
    std::istringstream counts(output.substr(colon + 3, end - colon - 3));
    std::string entry;
    while (std::getline(counts, entry, ',')) {
        const size_t semicolon = entry.find(';');
        if (semicolon != std::string::npos) entry.resize(semicolon);
        std::istringstream fields(entry);
        std::string name, pair;
        if (!(fields >> name >> pair)) continue;
        // For "coins 12/15" the pair is "12/15"; strtoll stops at the slash and keeps the shown
        // 12.
        outcome->shownOwned[name] = std::strtoll(pair.c_str(), nullptr, 10);
    }
}

}  // namespace

std::map<std::string, long long> CreditingOutcome::OwnedCounts(const Json::Value& record) {
    std::map<std::string, long long> counts;
    // These two names are entered even when the record lacks them, as 0; the nested names below
    // appear only when the record has them.
    for (const char* name : {"paidCoins", "paidEnergy"}) counts[name] = NumberIn(record, name);
    for (const char* name : {"powerUps", "collectibles"}) {
        // The record's field has a trailing underscore and holds JSON as text under "S"; the
        // resulting names drop the underscore. Text that does not parse is skipped.
        const Json::Value& item = record[std::string(name) + "_"];
        if (!item.isObject() || !item["S"].isString()) continue;
        Json::Value parsed;
        Json::CharReaderBuilder builder;
        std::string errors;
        std::istringstream in(item["S"].asString());
        if (Json::parseFromStream(builder, in, &parsed, &errors)) AddCounts(parsed, name, &counts);
    }
    return counts;
}

double CreditingOutcome::LedgerTotal(const std::string& method, const std::string& name) const {
    double total = 0;
    for (const Json::Value& entry : ledger)
        if (entry["method"].asString() == method && entry["changes"][name].isNumeric())
            total += entry["changes"][name].asDouble();
    return total;
}

int CreditingOutcome::LedgerEntries(const std::string& method, const std::string& name) const {
    int entries = 0;
    // Counts an entry that merely names the field, whatever its value, whereas LedgerTotal adds
    // numeric changes only.
    for (const Json::Value& entry : ledger)
        if (entry["method"].asString() == method && entry["changes"].isMember(name)) ++entries;
    return entries;
}

CreditingRun::CreditingRun(std::string hostBinary) : m_hostBinary(std::move(hostBinary)) {}

// Returns true when the run went as the case wants, which includes a host that was killed as
// planned. The shown balances are read only from a host that ended by itself, so after a kill they
// come from the restart. `mayKill` is off for runs that must reach their end, whatever the case
// says.
bool CreditingRun::RunHost(LocalGameServer& server, const std::string& data, const CreditingCase& crediting,
                           bool mayKill, bool restart, double settleSeconds, CreditingOutcome* outcome) {
    const std::string outputPath = data + "/host-run.txt";
    std::vector<std::string> arguments = {
        m_hostBinary, "--server", server.BaseURL(), "--ca", LocalGameServer::CABundlePath(), "--data", data,
        "--settle", std::to_string(settleSeconds),
        // The C++ page: the table is about the saves, not the page's engine.
        "--page=stand-in"};
    // A restart after a kill only starts up and settles: what it finds was left by the first run's play.
    if (restart && !crediting.playAfterRestart) arguments.push_back("--no-play");
    const bool killing = mayKill && crediting.kill != CreditingCase::Kill::None;
    // The host kills itself there: no call marks the moment.
    const bool selfKill = killing && crediting.kill == CreditingCase::Kill::AfterTutorialReward;
    if (crediting.tutorial && !restart) arguments.push_back("--tutorial");
    if (selfKill) arguments.push_back("--kill-at-tutorial-reward");
    if (crediting.networkSecondMilliseconds > 0) {
        arguments.push_back("--network-second");
        arguments.push_back(std::to_string(crediting.networkSecondMilliseconds));
    }
    // The pointers refer into `arguments`, so the list must be complete by now; a later push_back
    // could move the strings.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in order: standard error can copy standard output only after that has been
    // opened on the file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, m_hostBinary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome->failure = "the host " + m_hostBinary + " did not start";
        return false;
    }

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kHostRunLimitSeconds);
    const int callsBefore = killing ? CallsOf(server, crediting.method, crediting.keyedCallsOnly) : 0;
    bool killed = false;
    int status = 0;
    while (true) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            outcome->output += ReadFile(outputPath);
            outcome->failure = "the host did not end within " + std::to_string(kHostRunLimitSeconds) + " s";
            return false;
        }
        // Waits for the call that meets the fault. With 2 calls before this run and
        // callsBeforeFault 1, the count must exceed 3, so the kill comes at this run's second
        // call.
        if (killing && !selfKill && !killed &&
            CallsOf(server, crediting.method, crediting.keyedCallsOnly) >
                callsBefore + crediting.callsBeforeFault) {
            // This kind of kill lets the faulty answer arrive first; otherwise the signal follows
            // as soon as the call is seen at the server.
            if (crediting.kill == CreditingCase::Kill::WhileWaiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerArrivesMilliseconds));
            kill(pid, SIGKILL);
            killed = true;
            // Back to waitpid, which reaps the host and fills in the status checked after the
            // loop.
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string run = ReadFile(outputPath);
    // Appended, so the outcome keeps the text of each host run, while the readers below see this
    // run's text alone.
    outcome->output += run;
    if (selfKill) {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        outcome->failure = "the host ended without killing itself after the tutorial's reward";
        return false;
    }
    // The awaited call never came, so the case's fault was not put to the test and the run must
    // not pass for a played one.
    if (killing && !killed) {
        outcome->failure = "the host ended before " + crediting.method + " reached the server";
        return false;
    }
    // The signal may come too late: a host that exited by itself in between does not count as
    // killed.
    if (killed) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome->shownRead = ReadShown(run, outcome);
    ReadShownOwned(run, outcome);
    return true;
}

CreditingOutcome CreditingRun::Play(const CreditingCase& crediting) {
    CreditingOutcome outcome;
    LocalGameServer server;
    if (!server.IsRunning() || !server.ServeRoomPacks()) {
        outcome.failure = "the local game server did not start with the room packs";
        return outcome;
    }
    std::string pattern = (fs::temp_directory_path() / "zbr-crediting-XXXXXX").string();
    if (!mkdtemp(&pattern[0])) {
        outcome.failure = "no data folder";
        return outcome;
    }
    const std::string data = pattern;
    // Removes the data folder on each return from here on; the error code keeps a failed removal
    // from throwing in the destructor.
    struct Remove {
        std::string path;
        ~Remove() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } remove{data};

    if (!crediting.rulesAfterFirstStart.isNull()) {
        // The first start makes the player; nothing is scripted in it.
        CreditingCase plain;
        // The plain case carries over the network timing alone, so this start has neither fault
        // nor kill and ends with the player's name printed.
        plain.networkSecondMilliseconds = crediting.networkSecondMilliseconds;
        if (!RunHost(server, data, plain, false, false, 0, &outcome)) return outcome;
        outcome.recordAfterFirstStart = server.Kept("player")["records"][outcome.player];
        // The ledger's length is noted, so that entries of the first start can be told from later
        // ones by their index.
        outcome.ledgerAfterFirstStart = server.Ledger(outcome.player).size();
        if (!server.Script(crediting.rulesAfterFirstStart)) {
            outcome.failure = "the server refused the rules after the first start";
            return outcome;
        }
        for (const std::string& name : crediting.forgetBeforeSecondStart) {
            std::error_code ignored;
            // A name that does not exist is no error, since the result is ignored.
            fs::remove(fs::path(data) / "documents" / name, ignored);
        }
        if (crediting.reinstallBeforeSecondStart) {
            std::error_code ignored;
            // Only the documents folder goes; whatever else the host keeps in its data folder
            // survives.
            fs::remove_all(fs::path(data) / "documents", ignored);
        }
    }
    if (!crediting.fault.isNull()) {
        if (crediting.callsBeforeFault > 0) {
            // The first rule that matches is used: these calls take the empty action.
            Json::Value passing;
            passing["match"]["kvcall"] = crediting.method;
            passing["action"] = Json::Value(Json::objectValue);
            // With callsBeforeFault 2 the first two calls use up this rule and the third falls
            // through to the fault scripted next. The rules have to be sent in this order.
            passing["times"] = crediting.callsBeforeFault;
            if (!server.Script(passing)) {
                outcome.failure = "the server refused the rule for the calls before the fault";
                return outcome;
            }
        }
        Json::Value rule;
        rule["match"]["kvcall"] = crediting.method;
        if (crediting.keyedCallsOnly) rule["match"]["query_has"] = "requestKey";
        rule["action"] = crediting.fault;
        // The fault strikes once, so a resend of the same call gets past this rule.
        rule["times"] = 1;
        if (!server.Script(rule)) {
            outcome.failure = "the server refused the fault";
            return outcome;
        }
    }
    if (crediting.extraRules.isArray())
        for (const Json::Value& rule : crediting.extraRules)
            if (!server.Script(rule)) {
                outcome.failure = "the server refused a rule after the fault";
                return outcome;
            }
    if (!RunHost(server, data, crediting, true, false, crediting.settleSeconds, &outcome)) return outcome;
    // Runs between the two hosts, when neither has the documents folder open, so the callback can
    // change what the restart will find.
    if (crediting.kill != CreditingCase::Kill::None && crediting.beforeRestart)
        crediting.beforeRestart(data + "/documents");
    // After a kill the host starts again on the same documents folder.
    if (crediting.kill != CreditingCase::Kill::None &&
        !RunHost(server, data, crediting, false, true, crediting.settleSeconds, &outcome))
        return outcome;
    // Without the printed line there is neither a shown balance to compare nor a sure player name
    // for the lookups below.
    if (!outcome.shownRead) {
        outcome.failure = "the host printed no balances at its end";
        return outcome;
    }
    outcome.ledger = server.Ledger(outcome.player);
    outcome.record = server.Kept("player")["records"][outcome.player];
    outcome.serverCoins = NumberIn(outcome.record, "coins");
    outcome.serverEnergy = NumberIn(outcome.record, "energy");
    outcome.serverXp = NumberIn(outcome.record, "xp");
    outcome.serverOwned = CreditingOutcome::OwnedCounts(outcome.record);
    // Covers the whole life of the server, so calls from the first start and from a restart are
    // included.
    outcome.callsReceived = CallsOf(server, crediting.method, crediting.keyedCallsOnly);
    // Set last: it stays unset on each of the early returns above, where `failure` or the output
    // has to be consulted.
    outcome.played = true;
    return outcome;
}

}  // namespace zbrtest
