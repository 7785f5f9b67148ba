// run.sh's checks before anything is installed or built: a mistake in the
// options is one line naming it, then the usage, exit 64; --help lists every
// option; a second run on a data folder another run holds stops at once,
// naming the folder and the holder. Each case runs the source tree's run.sh
// in a checkout of its own whose installation step is a stand-in that only
// marks that it was reached, so nothing here installs or builds anything.
#include "support/ChildRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zbrtest::ChildRun;
using zbrtest::HeldFileLock;

// The stand-in's exit status: the run went past its checks.
constexpr int kInstallReached = 97;
constexpr int kLimitSeconds = 30;

class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folderTemplate[] = "/tmp/zbr-runsh-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate), nullptr);
        checkout = folderTemplate;
        fs::copy_file(fs::path(ZBR_SOURCE_DIR) / "run.sh", checkout / "run.sh");
        fs::create_directories(checkout / "scripts");
        const fs::path install = checkout / "scripts" / "install-deps.sh";
        std::ofstream(install) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/../installed\"\nexit "
                               << kInstallReached << "\n";
        fs::permissions(install, fs::perms::owner_all);
        std::ofstream(checkout / "rules.json") << R"([{"match": {"kvcall": "User.getData"}, "times": 1}])";
        std::ofstream(checkout / "not-rules.json") << "{ not json";
        std::ofstream(checkout / "a-file") << "in the way";
        fs::create_directories(checkout / "pictures");
    }
    void TearDown() override { fs::remove_all(checkout); }

    ChildRun Run(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {(checkout / "run.sh").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return zbrtest::RunChild(argv, kLimitSeconds);
    }
    bool InstallReached() const { return fs::exists(checkout / "installed"); }

    fs::path checkout;
};

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

struct Mistake {
    std::vector<std::string> args;
    // What the first line names.
    const char* named;
};

TEST_F(RunScriptTest, AMistakeIsNamedWithTheUsageBeforeAnythingIsInstalledOrBuilt) {
    const Mistake kMistakes[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--fresh", "--tutorial", "--help-me"}, "unknown option \"--help-me\""},
        {{"abc"}, "the frames must be a number, not \"abc\""},
        {{"12x"}, "not \"12x\""},
        {{"10", "20"}, "the frames given twice"},
        {{"-5"}, "unknown option \"-5\""},
        {{"--snapshot"}, "--snapshot needs a frame number"},
        {{"--snapshot", "10"}, "--snapshot needs a file"},
        {{"--snapshot", "x", "a.png"}, "--snapshot needs a frame number, not \"x\""},
        {{"--snapshot", "10", "a.txt"}, "must end in \".png\": a.txt"},
        {{"--snapshot", "10", ".png"}, "must end in \".png\""},
        {{"--snapshot", "10", "no-such-folder/a.png"}, "no folder no-such-folder"},
        {{"--kill-at"}, "--kill-at needs a frame number"},
        {{"--kill-at", "x"}, "--kill-at needs a frame number, not \"x\""},
        {{"--kill-at", "-1"}, "--kill-at needs a frame number, not \"-1\""},
        {{"--settle"}, "--settle needs a number of seconds"},
        {{"--settle", "soon"}, "--settle needs a number of seconds, not \"soon\""},
        {{"--page=nope"}, "--page: no page \"nope\""},
        {{"--page", "stand-in"}, "--page needs its value"},
        {{"--faults"}, "--faults needs a file"},
        {{"--faults", "/no/such/file"}, "--faults: no file \"/no/such/file\""},
        {{"--faults", "not-rules.json"}, "--faults: not-rules.json is not a JSON list"},
        {{"--gallery"}, "--gallery needs a folder"},
        {{"--gallery", "--fresh"}, "--gallery needs a folder"},
        {{"--gallery", "a-file/inside"}, "--gallery: the gallery's folder a-file/inside cannot be made"},
    };
    for (const Mistake& mistake : kMistakes) {
        SCOPED_TRACE(Joined(mistake.args));
        const ChildRun run = Run(mistake.args);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(FirstLine(run.err).rfind("./run.sh: ", 0), 0u) << run.err;
        EXPECT_NE(FirstLine(run.err).find(mistake.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\nusage: ./run.sh [frames]"), std::string::npos) << run.err;
        EXPECT_FALSE(InstallReached());
        EXPECT_FALSE(fs::exists(checkout / "build"));
    }
}

TEST_F(RunScriptTest, WhatIsRightGoesOnToTheInstallation) {
    const std::vector<std::string> kRight[] = {
        {},
        {"10", "--fresh", "--log"},
        {"0", "--snapshot", "640", "a.png", "--snapshot", "700", "pictures/b.png", "--kill-at", "1350"},
        {"--faults", "rules.json", "--settle", "2.5"},
        {"--gallery", "pictures/new/deeper"},
        {"--daily-bonus", "--tutorial", "--kill-at-tutorial-reward", "--no-play", "--show-demo"},
        {"--page=stand-in", "--page=browser", "--settle", ".5"},
    };
    for (const std::vector<std::string>& args : kRight) {
        SCOPED_TRACE(Joined(args));
        fs::remove(checkout / "installed");
        const ChildRun run = Run(args);
        EXPECT_EQ(run.status, kInstallReached) << run.err;
        EXPECT_TRUE(InstallReached());
        // The gallery's folder is the host's to make.
        EXPECT_FALSE(fs::exists(checkout / "pictures" / "new"));
    }
}

TEST_F(RunScriptTest, HelpListsEveryOptionAndEndsThere) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ChildRun run = Run({"--fresh", help});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("usage: ./run.sh [frames]", 0), 0u) << run.out;
        for (const char* option :
             {"frames", "--fresh", "--daily-bonus", "--tutorial", "--kill-at-tutorial-reward", "--no-play",
              "--log", "--show-demo", "--page=browser|stand-in", "--snapshot FRAME FILE", "--gallery DIR",
              "--faults FILE", "--settle SECONDS", "--kill-at FRAME", "-h, --help"})
            EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
        EXPECT_NE(run.out.find("default 1800"), std::string::npos);
        // The plumbing run.sh sets is no option of a person's.
        for (const char* plumbing : {"--server", "--ca", "--data", "--keep", "--network-second"})
            EXPECT_EQ(run.out.find(plumbing), std::string::npos) << plumbing;
        EXPECT_FALSE(InstallReached());
    }
}

TEST_F(RunScriptTest, ASecondRunOnTheDataFolderStopsAtOnceNamingTheHolder) {
    fs::create_directories(checkout / "build" / "host-data");
    // The lock of another run.sh, and the one a host started by hand on the folder holds.
    for (const char* lock : {"build/host-data.lock", "build/host-data/host.lock"}) {
        SCOPED_TRACE(lock);
        fs::remove(checkout / "installed");
        {
            HeldFileLock held((checkout / lock).string(), "31337\n");
            ASSERT_TRUE(held.Held());
            for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--fresh"}}) {
                const ChildRun run = Run(args);
                EXPECT_EQ(run.status, 75);
                EXPECT_NE(
                    run.err.find("another run (process 31337) is using the data folder build/host-data"),
                    std::string::npos)
                    << run.err;
                EXPECT_FALSE(InstallReached());
                // --fresh removed nothing of the holder's.
                EXPECT_TRUE(fs::exists(checkout / lock));
                EXPECT_TRUE(fs::is_directory(checkout / "build" / "host-data"));
            }
        }
        // The holder has ended: its file, pid and all, blocks nothing.
        EXPECT_EQ(Run({}).status, kInstallReached);
    }
}

}  // namespace
