// The run's lines the README shows are the current run's: the desktop host
// runs as `./run.sh --fresh --tutorial` runs it (the browser's page, a new
// player, the server's room packs), and every output line of the README's
// examples is found in what it printed, the frame numbers aside; the frames
// the README names for the run's events are where that run printed them. The
// summary lists the error reports the service took during the run, as many
// as reached the server.
#include "support/LocalGameServer.h"
#include "support/SanitizedBuild.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kHostRunLimitSeconds = 240;

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "[frame 1477] gifting: ..." -> "gifting: ...": the frames vary with the machine.
std::string WithoutFrame(const std::string& line) {
    static const std::regex frame(R"(^\[frame \d+\] )");
    return std::regex_replace(line, frame, "");
}

// The README's example lines of a run's output: the lines of its indented
// blocks that the host prints as they are.
std::vector<std::string> ReadmeRunLines() {
    static const std::regex output(R"(^    ((\[frame \d+\] |main lobby: |error reports ).*)$)");
    std::vector<std::string> shown;
    std::smatch match;
    for (const std::string& line : Lines(std::string(ZBR_SOURCE_DIR) + "/README.md"))
        if (std::regex_match(line, match, output)) shown.push_back(WithoutFrame(match[1].str()));
    return shown;
}

// The README's prose as one line: its sentences wrap anywhere.
std::string ReadmeText() {
    std::string text;
    for (const std::string& line : Lines(std::string(ZBR_SOURCE_DIR) + "/README.md")) text += line + " ";
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// The frame the README names through the pattern's one group; -1 when the
// README says no such thing.
long ReadmeFrame(const std::string& readme, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(readme, match, std::regex(pattern))) return -1;
    return std::stol(match[1].str());
}

// The frame of the run's first "[frame N] ..." line holding the event; -1 when none does.
long PrintedFrame(const std::vector<std::string>& printed, const std::string& event) {
    static const std::regex frame(R"(^\[frame (\d+)\] )");
    std::smatch match;
    for (const std::string& line : printed)
        if (std::regex_search(line, match, frame) && line.find(event) != std::string::npos)
            return std::stol(match[1].str());
    return -1;
}

// The README's frames are those of ./run.sh's build. Under a sanitizer each
// frame takes longer, so what waits on the network or the clock comes some
// frames earlier: there the test only checks that the README still names
// them and that the run printed their events.
constexpr bool kFramesAsARunsAre = !zbrtest::kSanitizedBuild;

// Half a second: how far the README's "near frame N" may lie from the run's
// frame, once the run's start-up is taken into account.
constexpr long kNearFrames = 30;
// A second and a half: how much longer or shorter the start-up to the lobby
// may take than the README's; everything after it moves by as much (a
// brand-new machine's first run took some 35 frames longer).
constexpr long kStartUpFrames = 90;
const char kLobbyClaim[] = R"(the lobby is up from near frame (\d+))";
const char kLobbyEvent[] = "first screen \"main_lobby\" is up";

// "near frame N" in the README, and the line the run prints for that event.
struct NearClaim {
    const char* readme;
    const char* event;
};
const NearClaim kNearClaims[] = {
    {R"(the card select's save goes out near frame (\d+))", "server call: User.saveStatsInfo"},
    {R"(the round's reward save near frame (\d+))", "server call: User.saveBingoRewardsV1"},
    {R"(welcome bonus over it until near frame (\d+))", "the welcome bonus closed itself"},
    {R"(until the slot opens near frame (\d+))", "slot: opening "},
};

// A frame of an example command that must fall between two of the run's events.
struct BetweenClaim {
    const char* readme;
    const char* after;
    const char* before;
};
const BetweenClaim kBetweenClaims[] = {
    // Killed after the card select's save, before the round's rewards went out.
    {R"(\./run\.sh --fresh --kill-at (\d+))", "server call: User.saveStatsInfo",
     "server call: User.saveBingoRewardsV1"},
    // The lobby's picture alone: the welcome bonus gone, the slot not yet open.
    {R"(--snapshot (\d+) \S+ # frame \1: the main lobby once a new player's welcome bonus has gone)",
     "the welcome bonus closed itself", "slot: opening "},
};

class ReadmeRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.IsRunning());
        ASSERT_TRUE(server.ServeRoomPacks());
        std::string pattern = (fs::temp_directory_path() / "zbr-readme-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        data = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!data.empty()) fs::remove_all(data, ignored);
    }

    // Runs the host to its end; its output lines, empty when it did not end by itself.
    std::vector<std::string> RunHost(const std::vector<std::string>& extra, int* status) {
        const std::string outputPath = data + "-output.txt";
        std::vector<std::string> arguments = {
            ZBR_HOST_BINARY, "--server", server.BaseURL(), "--ca", zbrtest::LocalGameServer::CABundlePath(),
            "--data",        data};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, ZBR_HOST_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return {};
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kHostRunLimitSeconds);
        while (waitpid(pid, status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > giveUp) {
                kill(pid, SIGKILL);
                waitpid(pid, status, 0);
                ADD_FAILURE() << "the host did not end within " << kHostRunLimitSeconds << " s";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::vector<std::string> lines = Lines(outputPath);
        std::error_code ignored;
        fs::remove(outputPath, ignored);
        return lines;
    }

    zbrtest::LocalGameServer server;
    std::string data;
};

TEST_F(ReadmeRun, EveryRunLineTheReadmeShowsIsTheCurrentRunsAndTheSummaryListsTheErrorReports) {
    const std::vector<std::string> shown = ReadmeRunLines();
    ASSERT_FALSE(shown.empty()) << "no run output found in the README";
    int status = 0;
    const std::vector<std::string> printed = RunHost({"--tutorial"}, &status);
    ASSERT_FALSE(printed.empty());
    std::ostringstream whole;
    for (const std::string& line : printed) whole << line << "\n";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << whole.str();

    std::vector<std::string> run;
    for (const std::string& line : printed) run.push_back(WithoutFrame(line));
    for (const std::string& line : shown) {
        bool found = false;
        for (const std::string& candidate : run) found = found || candidate == line;
        EXPECT_TRUE(found) << "the README shows a line the run does not print:\n  " << line;
    }

    // The README's frames of the run's events are this run's, counted from
    // where its start-up brought the lobby up.
    const std::string readme = ReadmeText();
    const long lobbySaid = ReadmeFrame(readme, kLobbyClaim);
    const long lobbyRan = PrintedFrame(printed, kLobbyEvent);
    ASSERT_GE(lobbySaid, 0) << "the README no longer says " << kLobbyClaim;
    ASSERT_GE(lobbyRan, 0) << "the run printed no \"" << kLobbyEvent << "\"";
    const long shift = lobbyRan - lobbySaid;
    if (kFramesAsARunsAre) {
        EXPECT_LE(std::labs(shift), kStartUpFrames)
            << "the README puts the lobby up near frame " << lobbySaid << ", the run at " << lobbyRan;
    }
    for (const NearClaim& claim : kNearClaims) {
        const long said = ReadmeFrame(readme, claim.readme);
        const long ran = PrintedFrame(printed, claim.event);
        ASSERT_GE(said, 0) << "the README no longer says " << claim.readme;
        ASSERT_GE(ran, 0) << "the run printed no \"" << claim.event << "\"";
        if (kFramesAsARunsAre) {
            EXPECT_LE(std::labs(said + shift - ran), kNearFrames)
                << "the README puts \"" << claim.event << "\" near frame " << said << ", the run at " << ran
                << " with its lobby up " << shift << " frame(s) from the README's";
        }
    }
    for (const BetweenClaim& claim : kBetweenClaims) {
        const long said = ReadmeFrame(readme, claim.readme);
        const long after = PrintedFrame(printed, claim.after);
        const long before = PrintedFrame(printed, claim.before);
        ASSERT_GE(said, 0) << "the README no longer says " << claim.readme;
        ASSERT_GE(after, 0) << "the run printed no \"" << claim.after << "\"";
        ASSERT_GE(before, 0) << "the run printed no \"" << claim.before << "\"";
        if (kFramesAsARunsAre) {
            EXPECT_TRUE(after < said + shift && said + shift < before)
                << "the README's frame " << said << ", moved by the run's start-up to " << said + shift
                << ", does not lie between \"" << claim.after << "\" (frame " << after << ") and \""
                << claim.before << "\" (frame " << before << ")";
        }
    }

    // The reports listed are as many as the service received during the run.
    int reached = 0;
    for (const Json::Value& request : server.Requests())
        reached += request["path"].asString() == "/error_tracker.php";
    const std::string heading = "error reports the service took during the run: ";
    size_t at = 0;
    while (at < run.size() && run[at].compare(0, heading.size(), heading) != 0) ++at;
    ASSERT_LT(at, run.size()) << "no line of the error reports the service took";
    EXPECT_EQ(run[at], heading + std::to_string(reached));
    int listed = 0;
    for (size_t i = at + 1; i < run.size() && run[i].compare(0, 2, "  ") == 0; ++i) ++listed;
    EXPECT_EQ(listed, reached);
}

}  // namespace
