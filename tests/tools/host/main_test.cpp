// The desktop host's options and its hold on its data folder, run as a child
// process without a server: a mistake is one line naming it and the usage of
// what a person passes (exit 64), a --data folder another host holds is
// refused before anything in it is touched (exit 75), and a data folder the
// file system refuses ends the run with one line rather than an abort.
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

constexpr int kLimitSeconds = 120;

class HostMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folderTemplate[] = "/tmp/zbr-hostmain-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate), nullptr);
        folder = folderTemplate;
    }
    void TearDown() override { fs::remove_all(folder); }

    static ChildRun Host(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {ZBR_HOST_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        return zbrtest::RunChild(argv, kLimitSeconds);
    }

    fs::path folder;
};

struct Mistake {
    std::vector<std::string> args;
    const char* named;
};

TEST_F(HostMainTest, AMistakeIsNamedWithTheUsageOfWhatAPersonPasses) {
    const Mistake kMistakes[] = {
        {{"abc"}, "the frames must be a number, not \"abc\""},
        {{"12x"}, "the frames must be a number, not \"12x\""},
        {{"99999999999999999999"}, "the frames must be a number"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--kill-at"}, "--kill-at needs a frame number"},
        {{"--kill-at", "x"}, "--kill-at needs a frame number, not \"x\""},
        {{"--snapshot", "10"}, "--snapshot needs a frame number and a file"},
        {{"--snapshot", "x", "a.png"}, "--snapshot needs a frame number, not \"x\""},
        {{"--snapshot", "10", "a.txt"}, "must end in \".png\""},
        {{"--settle"}, "--settle needs a number of seconds"},
        {{"--data"}, "--data needs a value"},
    };
    for (const Mistake& mistake : kMistakes) {
        SCOPED_TRACE(mistake.args[0] + (mistake.args.size() > 1 ? " " + mistake.args[1] : ""));
        const ChildRun run = Host(mistake.args);
        EXPECT_EQ(run.status, 64);
        const std::string first = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(first.find(mistake.named), std::string::npos) << run.err;
        const size_t usage = run.err.find("\nusage: zbr_host [frames]");
        ASSERT_NE(usage, std::string::npos) << run.err;
        // What run.sh and the tests set themselves is not shown to a person.
        for (const char* plumbing : {"--server", "--ca ", "--data", "--keep", "--network-second"})
            EXPECT_EQ(run.err.find(plumbing, usage), std::string::npos) << plumbing;
        EXPECT_NE(run.err.find("./run.sh --help", usage), std::string::npos);
    }
}

TEST_F(HostMainTest, ADataFolderAnotherHostHoldsIsRefusedUntouched) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    {
        HeldFileLock held((data / "host.lock").string(), "4242\n");
        ASSERT_TRUE(held.Held());
        const ChildRun run = Host({"2", "--data", data.string()});
        EXPECT_EQ(run.status, 75);
        EXPECT_NE(
            run.err.find("the data folder " + data.string() + ": another host (process 4242) is using it"),
            std::string::npos)
            << run.err;
        // Neither the package nor the documents of the holder were touched.
        EXPECT_FALSE(fs::exists(data / "package"));
        EXPECT_FALSE(fs::exists(data / "documents"));
    }
    // The holder has ended: the file it left, pid and all, blocks nothing.
    // Without a server the short run's calls are still out when its frames
    // end: it waits for them before it tears down what they use.
    const ChildRun run = Host({"2", "--data", data.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("another host"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(data / "documents"));
}

TEST_F(HostMainTest, ADataFolderTheFileSystemRefusesEndsWithOneLine) {
    const fs::path inTheWay = folder / "a-file";
    std::ofstream(inTheWay) << "not a folder";
    for (const fs::path& data : {inTheWay, inTheWay / "data"}) {
        SCOPED_TRACE(data.string());
        const ChildRun run = Host({"2", "--data", data.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("zbr_host: could not set up the data folder"), std::string::npos) << run.err;
    }
}

}  // namespace
