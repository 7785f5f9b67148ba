// The outbox's journal damaged between a killed run and its restart, end to
// end: the desktop host against a local game server, a bingo round's reward
// waiting for its resend (its first try dropped before the server applied
// it) when the host is killed, the journal then cut, damaged or replaced,
// and the host started again. The game starts, what still reads of the journal is sent once, a
// key the server already applied is replaced rather than holding the queue,
// and at the end the server's record is what its ledger adds up to (each
// request key once, no credit taken back) and what the host shows.
#include "support/CreditingRun.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using zbrtest::CreditingCase;
using zbrtest::CreditingOutcome;

constexpr char kReward[] = "User.saveBingoRewardsV1";
constexpr char kJournal[] = "ServerOutbox.journal";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The journal's record line, with the checksum its reader checks.
std::string RecordLine(const std::string& id, const std::string& text) {
    const std::string fields = "P\t" + id + "\t" + text;
    uint32_t hash = 2166136261u;
    for (unsigned char c : fields) hash = (hash ^ c) * 16777619u;
    char digits[9];
    snprintf(digits, sizeof digits, "%08x", hash);
    return fields + "\t" + digits + "\n";
}

// The install id the journal's key reserve names.
std::string InstallId(const std::string& journal) {
    const size_t at = journal.rfind("P\t#install\t");
    if (at == std::string::npos) return std::string();
    const size_t start = at + 11;
    return journal.substr(start, journal.find(' ', start) - start);
}

struct JournalDamage {
    const char* name;
    std::function<void(const fs::path& documents)> damage;
    // The restart plays a round of its own (new calls, new keys).
    bool playAfterRestart;
    // The rounds' rewards the ledger shows at the end.
    int rewards;
};

const JournalDamage kDamages[] = {
    // What a power cut did before the journal was flushed: the reserve line
    // of the run and every line after it lost, though its calls went out;
    // the restart hands out those numbers again.
    {"TailCutBeforeItsLastReserve",
     [](const fs::path& documents) {
         const std::string journal = Read(documents / kJournal);
         const size_t reserve = journal.rfind("P\t#install\t");
         ASSERT_NE(reserve, std::string::npos);
         // The reserve of the run before stays: numbering starts again below the lost one.
         const size_t earlier = journal.rfind("P\t#install\t", reserve - 1);
         ASSERT_NE(earlier, std::string::npos) << journal;
         Write(documents / kJournal, journal.substr(0, reserve));
     },
     // The first start's and the restart's: the waiting reward's line went with the tail.
     true, 2},
    {"ALineDamagedInTheMiddle",
     [](const fs::path& documents) {
         std::string journal = Read(documents / kJournal);
         // The first record line that is not the waiting reward's.
         size_t line = journal.find('\n') + 1;
         while (journal.substr(line, journal.find('\n', line) - line).find(kReward) != std::string::npos)
             line = journal.find('\n', line) + 1;
         ASSERT_LT(journal.find('\n', line) + 1, journal.size()) << "a line after it";
         journal[line + 3] ^= 0x01;
         Write(documents / kJournal, journal);
     },
     // The first start's and the waiting one, sent after the restart.
     false, 2},
    {"JunkAppended",
     [](const fs::path& documents) {
         Write(documents / kJournal, Read(documents / kJournal) + "\x01\x02 junk\n{\"not\":\"a line\"}\n");
     },
     false, 2},
    // Left as it is: the outbox goes on in memory, the entries in the file
    // (kept inside the folder) wait for a start that can read it.
    {"TheFileAFolder",
     [](const fs::path& documents) {
         const std::string journal = Read(documents / kJournal);
         fs::remove(documents / kJournal);
         fs::create_directory(documents / kJournal);
         Write(documents / kJournal / "kept", journal);
     },
     // The first start's and the restart's, sent from memory.
     true, 2},
    {"ACraftedLongReserve",
     [](const fs::path& documents) {
         const std::string journal = Read(documents / kJournal);
         Write(documents / kJournal,
               journal + RecordLine("#install", InstallId(journal) + " 1234567890123456789012345"));
     },
     false, 2},
};

void PrintTo(const JournalDamage& damage, std::ostream* out) {
    *out << damage.name;
}

std::string Tail(const std::string& output) {
    const size_t keep = 6000;
    return output.size() > keep ? output.substr(output.size() - keep) : output;
}

class JournalDamageRun : public ::testing::TestWithParam<JournalDamage> {};

TEST_P(JournalDamageRun, TheGameStartsAndWhatStillReadsIsAppliedOnceAndShown) {
    const JournalDamage& damage = GetParam();
    CreditingCase crediting;
    crediting.method = kReward;
    // A first start plays a round of its own, so that the run killed draws
    // on a second key reserve.
    crediting.rulesAfterFirstStart = Json::Value(Json::arrayValue);
    // Dropped before the server applies it: the reward waits in the journal only.
    Json::Value fault;
    fault["drop_request"] = true;
    crediting.fault = fault;
    crediting.kill = CreditingCase::Kill::WhileWaiting;
    crediting.beforeRestart = damage.damage;
    crediting.playAfterRestart = damage.playAfterRestart;
    crediting.settleSeconds = 20;
    crediting.networkSecondMilliseconds = 250;

    zbrtest::CreditingRun run(ZBR_HOST_BINARY);
    const CreditingOutcome outcome = run.Play(crediting);
    ASSERT_TRUE(outcome.played) << outcome.failure << "\n" << Tail(outcome.output);
    SCOPED_TRACE(Tail(outcome.output));

    EXPECT_EQ(outcome.LedgerEntries(kReward, "coins"), damage.rewards) << outcome.ledger;
    EXPECT_EQ(outcome.output.find("Request key already used"), std::string::npos)
        << "no call held back by a reused key";

    // The server's record, field by field, is what the ledger adds up to from
    // the new player's start, and the screen shows it.
    const struct {
        const char* name;
        long long stored;
    } fields[] = {{"coins", outcome.serverCoins}, {"energy", outcome.serverEnergy}, {"xp", outcome.serverXp}};
    for (const auto& field : fields) {
        double total = 0;
        for (const Json::Value& entry : outcome.ledger)
            if (entry["changes"][field.name].isNumeric()) total += entry["changes"][field.name].asDouble();
        EXPECT_EQ(static_cast<long long>(total), field.stored) << field.name << "\n" << outcome.ledger;
    }
    EXPECT_EQ(outcome.shownCoins, outcome.serverCoins);
    EXPECT_EQ(outcome.shownEnergy, outcome.serverEnergy);
    EXPECT_EQ(outcome.shownXp, outcome.serverXp);
    std::set<std::string> keys;
    for (const Json::Value& entry : outcome.ledger) {
        if (entry["key"].isString()) {
            EXPECT_TRUE(keys.insert(entry["key"].asString()).second) << "key applied twice: " << entry["key"];
        }
        for (const char* credit : {"coins", "xp"}) {
            if (entry["changes"][credit].isNumeric() && entry["method"].asString() != "User.setData") {
                EXPECT_GE(entry["changes"][credit].asDouble(), 0) << "taken back: " << entry;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, JournalDamageRun, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<JournalDamage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
