// The file downloader against the local server: the file in place, time stamps, failures, TLS, resuming,
// flushing, pausing, the size limit and the transfer limit.
#include "net/http/KSRemoteDownloader.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRUtils.h"
#include "java/JavaSideControl.h"
#include "net/CurlSupport.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zbrtest::LocalGameServer;
using zbrtest::NotificationCatcher;
using zobrin::KSRemoteDownloader;
using zobrin::KSRemoteDownloaderResponse;

// What the game server's generated files hold: byte i is i % 251.
std::string Generated(size_t size) {
    // 251 is prime and below 256, so the pattern does not line up with block sizes such as 1000 or
    // 4096, and misplaced data shows. Byte 400 is 400 - 251 = 149; a file wrongly started over at
    // that offset would have 0 there.
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i % 251);
    return data;
}

using zbrtest::ReadFile;

// Replaces what was there. The stream is closed on return, so the content is on disk before a
// download starts.
void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// An owner that records its calls, which must come on the main thread.
class Owner : public KSRemoteDownloaderResponse {
public:
    void DownloadCompleted(std::string filePath) override {
        EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
        completed.push_back(filePath);
    }
    void DownloadFailed(std::string filePath) override {
        EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
        failed.push_back(filePath);
    }
    // Counts both kinds of report, for tests that expect none at all.
    size_t Calls() const { return completed.size() + failed.size(); }

    std::vector<std::string> completed;
    std::vector<std::string> failed;

private:
    std::thread::id m_mainThread = std::this_thread::get_id();
};

class KSRemoteDownloaderThreads : public ::testing::Test {
protected:
    void SetUp() override {
        folders.Reset();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        // `partial` is derived from `target` once, here. A test that gives `target` another value
        // does not move `partial` along with it.
        target = zbrtest::TempAppFolders::ScratchPath() + "/pack.zip";
        partial = target + KSRemoteDownloader::kPartialSuffix;
    }
    // The length of a second is set for the whole process, so it goes back to 1000 ms after each
    // test. Otherwise one test's shortened limits would cut off downloads in the next.
    void TearDown() override { zobrin::CurlSupport::SetSecondLengthForTesting(1000); }

    std::string FileURL(const std::string& name) const { return server.BaseURL() + "/files/" + name; }

    // Runs one download to its end: the worker's last notification has been
    // delivered and the owner heard (or, flushed, did not hear) of it.
    KSRemoteDownloader* Download(const std::string& url, bool resume = false, bool timeStamp = false) {
        // Has to listen before the start, since a download that fails at once may post its end
        // before StartDownload returns.
        NotificationCatcher ended(KSRemoteDownloader::kRemoveUnwantedObjects);
        KSRemoteDownloader* downloader = new KSRemoteDownloader(&owner);
        downloader->setResumeDownload(resume);
        downloader->StartDownload(url.c_str(), target.c_str(), timeStamp);
        EXPECT_TRUE(ended.WaitFor(1));
        NotificationCatcher::DeliverQueued();
        // Not release: the caller still reads the progress and the URL from the returned pointer,
        // so this reference has to outlast the helper.
        downloader->autorelease();
        return downloader;
    }

    // Sets up the next answer to a file request.
    void ScriptFiles(const std::string& action) {
        // The action is pasted in as it is, so it must be a complete JSON object. A failed
        // assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(server.Script("{\"match\": {\"path_prefix\": \"/files/\"}, \"action\": " + action + "}"));
    }

    zbrtest::TempAppFolders folders;
    LocalGameServer server;
    Owner owner;
    std::string target;
    std::string partial;
};

TEST_F(KSRemoteDownloaderThreads, DownloadsIntoTheFileAndTellsTheOwnerOnTheMainLoop) {
    KSRemoteDownloader* downloader = Download(FileURL("gen/5000"));
    ASSERT_EQ(owner.completed, std::vector<std::string>{target});
    EXPECT_TRUE(owner.failed.empty());
    EXPECT_EQ(ReadFile(target), Generated(5000));
    EXPECT_FALSE(fs::exists(partial));
    // Progress stays readable after the end and stands at the full 100.
    EXPECT_FLOAT_EQ(downloader->getProgress(), 100.0f);
    EXPECT_EQ(downloader->getFileURL(), FileURL("gen/5000"));

    Json::Value request = server.Requests()[0];
    EXPECT_EQ(request["headers"]["User-Agent"].asString(), jni::hosttest::kDefaultUserAgent);
    // A Range header belongs to resumed downloads only; a fresh one asks for the whole file.
    EXPECT_FALSE(request["headers"].isMember("Range"));
}

TEST_F(KSRemoteDownloaderThreads, TimeStampIsAppendedWithAQuestionMarkWhateverTheQuery) {
    struct Case {
        std::string path;
        std::string queryStart;
    } cases[] = {{"gen/10", "t="}, {"gen/10?v=2", "v=2?t="}};
    for (const Case& c : cases) {
        // The clock may tick during the download, so the stamp is checked against a range and not
        // against one value.
        long long before = static_cast<long long>(time(nullptr));
        KSRemoteDownloader* downloader = Download(FileURL(c.path), false, true);
        long long after = static_cast<long long>(time(nullptr));
        std::string url = downloader->getFileURL();
        // For "gen/10?v=2" the address becomes "gen/10?v=2?t=<stamp>". A query starts at the first
        // question mark, so the server sees "v=2?t=<stamp>" as a single query.
        std::string prefix = FileURL(c.path) + "?t=";
        ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
        long long stamp = std::stoll(url.substr(prefix.size()));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        // The server's list grows over both cases, so the last entry is the one that belongs to
        // this download.
        EXPECT_EQ(server.Requests()[server.Requests().size() - 1]["query"].asString(),
                  c.queryStart + std::to_string(stamp));
    }
    EXPECT_EQ(owner.completed.size(), 2u);
}

// Every failure reaches the owner, and nothing is left where the finished
// file belongs: an older file there stays as it was.
TEST_F(KSRemoteDownloaderThreads, FailuresLeaveNoHalfFileInPlace) {
    struct Case {
        const char* what;
        std::string path;
        std::string action;  // empty: none
    } cases[] = {
        {"404 with an error page", "missing.zip", ""},
        {"500 with a body", "gen/100", R"({"status": 500, "body": "<html>oops</html>"})"},
        {"empty answer", "gen/0", ""},
        {"cut short", "gen/5000", R"({"cut_after": 1200})"},
        {"closed without an answer", "gen/5000", R"({"drop": true})"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that a file damaged by one case cannot affect the check
        // of the next.
        WriteFile(target, "older file");
        if (!c.action.empty()) ScriptFiles(c.action);
        // The owner is shared by all cases. Comparing with the count before the download shows
        // that this case reported exactly once.
        size_t failedBefore = owner.failed.size();
        Download(FileURL(c.path));
        EXPECT_EQ(owner.failed.size(), failedBefore + 1) << c.what;
        EXPECT_EQ(ReadFile(target), "older file") << c.what;
        // These downloads do not resume, so even the 1200 bytes of the cut transfer are dropped
        // and not kept for later.
        EXPECT_FALSE(fs::exists(partial)) << c.what;
    }
    EXPECT_TRUE(owner.completed.empty());
}

// The file is closed with its last bytes still to be written and the disk
// full by then (here a file size limit below the body, which the buffered
// writes stay under until the close): that is no download either.
TEST_F(KSRemoteDownloaderThreads, LastBytesThatCannotBeWrittenFailTheDownload) {
    WriteFile(target, "older file");
    struct sigaction ignore = {};
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
    // error, which is what the downloader has to notice.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    struct rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered, to 2000 of the 3000 bytes. The hard limit stays, so the old
    // value can be set again below.
    struct rlimit lowered = limit;
    lowered.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    Download(FileURL("gen/3000"));
    // Both settings hold for the whole process and are put back before the checks. The limit goes
    // first, so no write can exceed it once the signal has its old action again.
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_TRUE(owner.completed.empty());
    EXPECT_EQ(owner.failed.size(), 1u);
    EXPECT_EQ(ReadFile(target), "older file");
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(KSRemoteDownloaderThreads, CertificateThatDoesNotVerifyFails) {
    // Replaces the bundle from SetUp with one that does not vouch for the server's certificate.
    // The handshake then fails before any request is sent, so the server has seen none.
    zbrtest::InstallCertificateBundle(folders, LocalGameServer::StrangerCABundlePath());
    Download(FileURL("gen/100"));
    EXPECT_EQ(owner.failed.size(), 1u);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(KSRemoteDownloaderThreads, UnwritablePathFailsAtOnce) {
    // The parent folders do not exist, so the file cannot be opened and the failure comes before
    // any transfer.
    target = zbrtest::TempAppFolders::ScratchPath() + "/no/such/folder/pack.zip";
    NotificationCatcher removed(KSRemoteDownloader::kRemoveUnwantedObjects);
    NotificationCatcher failed(KSRemoteDownloader::kFailed);
    Download(FileURL("gen/100"));
    EXPECT_EQ(owner.failed, std::vector<std::string>{target});
    EXPECT_TRUE(server.Requests().empty()) << "no transfer";
    // Even without a transfer the closing notification is posted, exactly once. Download waits for
    // it, and would run into its time-out if this path left it out.
    EXPECT_EQ(removed.Count(), 1u);
    EXPECT_EQ(failed.Count(), 1u);
}

TEST_F(KSRemoteDownloaderThreads, ResumeContinuesFromThePartialData) {
    // The server breaks off after 400 of 1000 bytes. Because the download may resume, those bytes
    // stay under the partial name while the target remains absent.
    ScriptFiles(R"({"cut_after": 400})");
    Download(FileURL("gen/1000"), true);
    ASSERT_EQ(owner.failed.size(), 1u);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(ReadFile(partial), Generated(400)) << "kept for the next attempt";

    KSRemoteDownloader* second = Download(FileURL("gen/1000"), true);
    ASSERT_EQ(owner.completed.size(), 1u);
    // After a resumed download this is the number of bytes found on disk at the start, not the
    // length of the finished file.
    EXPECT_EQ(second->getFileSize(), 400);
    EXPECT_EQ(ReadFile(target), Generated(1000));
    EXPECT_FALSE(fs::exists(partial));
    Json::Value requests = server.Requests();
    // Offsets count from 0, so with bytes 0 to 399 on disk, 400 is the first one missing.
    EXPECT_EQ(requests[1]["headers"]["Range"].asString(), "bytes=400-");
}

TEST_F(KSRemoteDownloaderThreads, ResumeAgainstAServerIgnoringTheRangeStartsOver) {
    // The server will answer the request for bytes from 400 on with all 1000. Appended, they would
    // make a file of 1400 bytes with its start in there twice.
    WriteFile(partial, Generated(400));
    ScriptFiles(R"({"ignore_range": true})");
    Download(FileURL("gen/1000"), true);
    ASSERT_EQ(owner.failed.size(), 1u) << "the whole file is never appended to the partial data";
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(partial)) << "the next attempt starts over";

    // With the partial data gone this attempt starts at byte 0, where an ignored range makes no
    // difference, and so it completes.
    ScriptFiles(R"({"ignore_range": true})");
    Download(FileURL("gen/1000"), true);
    ASSERT_EQ(owner.completed.size(), 1u);
    EXPECT_EQ(ReadFile(target), Generated(1000));
}

TEST_F(KSRemoteDownloaderThreads, ResumeDropsPartialDataTheServerCannotContinue) {
    // 1005 bytes are on disk for a file of 1000. Such data can never be continued, and keeping it
    // would make every later attempt fail in the same way.
    WriteFile(partial, Generated(1000) + "extra");
    Download(FileURL("gen/1000"), true);  // the range starts past the end: 416
    EXPECT_EQ(owner.failed.size(), 1u);
    EXPECT_FALSE(fs::exists(partial));

    // A busy server says nothing about the partial data, so here, unlike after the 416, the 300
    // bytes are kept unchanged for another attempt.
    ScriptFiles(R"({"status": 503, "body": "busy"})");
    WriteFile(partial, Generated(300));
    Download(FileURL("gen/1000"), true);
    EXPECT_EQ(ReadFile(partial), Generated(300)) << "an error page is never appended";
}

TEST_F(KSRemoteDownloaderThreads, FlushedDownloaderReportsToNobody) {
    NotificationCatcher completed(KSRemoteDownloader::kCompleted);
    NotificationCatcher failed(KSRemoteDownloader::kFailed);
    // 5000 bytes in pieces of 500, one each 20 ms, take about 200 ms, so Flush comes while the
    // transfer is still running.
    ScriptFiles(R"({"chunk_size": 500, "chunk_delay_ms": 20})");
    NotificationCatcher ended(KSRemoteDownloader::kRemoveUnwantedObjects);
    KSRemoteDownloader* downloader = new KSRemoteDownloader(&owner);
    downloader->StartDownload(FileURL("gen/5000").c_str(), target.c_str(), false);
    downloader->Flush();
    downloader->release();  // the owner lets go; the worker still holds it
    // Flushing silences the completed and failed reports but not this notification, which is the
    // only sign left that the worker has ended. The pointer is not used again after the release
    // above.
    ASSERT_TRUE(ended.WaitFor(1));
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(owner.Calls(), 0u);
    EXPECT_EQ(completed.Count() + failed.Count(), 0u);
    EXPECT_EQ(ReadFile(target), Generated(5000)) << "what it got is where it belongs";
}

TEST_F(KSRemoteDownloaderThreads, ADownloadBeyondTheSizeLimitFailsWithNothingOfItKept) {
    Json::Value extra;
    // The limit is given as a string of decimal digits.
    extra["downloadSizeLimit"] = "100000";
    zbrtest::UseDeploymentSettings(extra);
    // The limit is inclusive: 100000 bytes pass, 100001 do not. It covers the whole file and not
    // just the transfer: after 60000 bytes on disk, the remaining 40000 still fit and 40001 do
    // not, though either is far below the limit. With "no_length" no size is announced, so the
    // excess shows only as the bytes arrive; "gen/1" merely gives the script a path to match.
    const struct {
        const char* name;
        const char* file;
        const char* action;    // null: the file as served
        size_t partialBefore;  // bytes of an earlier attempt, resumed
        bool stopped;
    } cases[] = {
        {"exactly the limit", "gen/100000", nullptr, 0, false},
        {"declared beyond it", "gen/100001", nullptr, 0, true},
        {"of unknown length", "gen/1", R"({"body_bytes":100001,"no_length":true,"chunk_size":4096})", 0,
         true},
        {"resumed to exactly the limit", "gen/100000", nullptr, 60000, false},
        {"resumed beyond it", "gen/100001", nullptr, 60000, true},
    };
    for (const auto& c : cases) {
        // Each case starts with no reports and no files, so the counts below are its own.
        owner.completed.clear();
        owner.failed.clear();
        fs::remove(target);
        fs::remove(partial);
        if (c.partialBefore) WriteFile(partial, Generated(c.partialBefore));
        if (c.action) ScriptFiles(c.action);
        // A new capture for each case, so that the message of an earlier one is not found again.
        engine::hosttest::LogCapture log;
        Download(FileURL(c.file), c.partialBefore > 0);
        EXPECT_EQ(owner.completed.size(), c.stopped ? 0u : 1u) << c.name;
        EXPECT_EQ(owner.failed.size(), c.stopped ? 1u : 0u) << c.name;
        // Holds for the resumed case as well. A cut transfer keeps its partial data, but data
        // beyond the limit is dropped.
        EXPECT_FALSE(fs::exists(partial)) << c.name;
        if (c.stopped) {
            EXPECT_FALSE(fs::exists(target)) << c.name;
        } else {
            EXPECT_EQ(ReadFile(target), Generated(100000)) << c.name;
        }
        // Compared with `stopped` and not just expected, so the allowed downloads must also leave
        // the message out.
        EXPECT_EQ(log.contains("[KSRemoteDownloader] a download beyond 100000 bytes was stopped"), c.stopped)
            << c.name;
    }
}

TEST_F(KSRemoteDownloaderThreads, AFriendsPictureComesFromItsServedTemplateAddress) {
    // The initial configuration's template, as the local server serves it.
    zobrin::ZBRUtils::SetFBData(server.BaseURL() + "/files/fb/{userId}/picture.png", "");
    std::string token;
    const std::string url =
        zobrin::ZBRUtils::GetFacebookProfilePicURL("fb-friend-1", "square", 150, 150, token);
    Download(url);
    // The template is shared static state. It is cleared before the first ASSERT, which could
    // leave the test early and pass the address on to later tests.
    zobrin::ZBRUtils::SetFBData("", "");
    ASSERT_EQ(owner.completed, std::vector<std::string>{target});
    const std::string picture = ReadFile(target);
    // The height ends at byte 23, so the reads below stay inside the data.
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The header's width and height, big-endian.
    const auto number = [&picture](size_t at) {
        // The cast to unsigned char comes before the widening: 150 does not fit a signed char and
        // would otherwise be extended to a negative number. The bytes 0, 0, 0, 150 give 150.
        return (static_cast<uint32_t>(static_cast<unsigned char>(picture[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(picture[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(picture[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(picture[at + 3]));
    };
    // The 8 signature bytes are followed by the first chunk's 4-byte length and 4-byte type, so
    // the width starts at 16 and the height at 20.
    EXPECT_EQ(number(16), 150u);
    EXPECT_EQ(number(20), 150u);
    const Json::Value request = server.Requests()[0];
    EXPECT_EQ(request["path"].asString(), "/files/fb/fb-friend-1/picture.png");
    EXPECT_EQ(request["query"].asString(), "type=square&width=150&height=150");
}

TEST_F(KSRemoteDownloaderThreads, PausedTransferWaitsUntilResumed) {
    // 60 pieces at 20 ms each take about 1.2 seconds, long enough for the pause to fall inside the
    // transfer.
    ScriptFiles(R"({"chunk_size": 1000, "chunk_delay_ms": 20})");
    NotificationCatcher ended(KSRemoteDownloader::kRemoveUnwantedObjects);
    KSRemoteDownloader* downloader = new KSRemoteDownloader(&owner);
    downloader->StartDownload(FileURL("gen/60000").c_str(), target.c_str(), false);
    // Pausing only after some data has arrived makes this a transfer stopped midway and not one
    // that has yet to begin.
    ASSERT_TRUE(zbrtest::WaitFor([downloader] { return downloader->getProgress() > 0.0f; }));
    downloader->PauseDownload();
    // The worker takes the request at its next progress report and pauses there.
    ASSERT_TRUE(zbrtest::WaitFor([downloader] { return !downloader->IsPauseRequestPending(); }));
    // Read only once the request has been taken, since until then the progress may still move.
    float paused = downloader->getProgress();
    // The chunks the server goes on offering (one each 20 ms) are not taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(downloader->getProgress(), paused) << "nothing arrives while paused";
    // A finished download would stand still too; this rules that out.
    EXPECT_LT(paused, 100.0f);
    downloader->ResumeDownload();
    ASSERT_TRUE(ended.WaitFor(1));
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(owner.completed.size(), 1u);
    EXPECT_EQ(ReadFile(target), Generated(60000));
    downloader->PauseDownload();  // after the end: nothing to do
    downloader->ResumeDownload();
    downloader->release();
}

TEST_F(KSRemoteDownloaderThreads, SlowServerEndsInTheTransferLimit) {
    // 1200 "seconds" of 1 ms.
    zobrin::CurlSupport::SetSecondLengthForTesting(1);
    ScriptFiles(R"({"delay_ms": 10000})");
    Download(FileURL("gen/100"));
    EXPECT_EQ(owner.failed.size(), 1u);
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(KSRemoteDownloaderThreads, CompletedDownloadWithAnAssetPathMovesIntoAssets) {
    // The folder has to exist beforehand: a target in a missing folder fails at once.
    fs::create_directories(jni::hosttest::fileSaverDownloadsFolder() + "/casino");
    target = jni::hosttest::fileSaverDownloadsFolder() + "/casino/pack.zip";
    NotificationCatcher ended(KSRemoteDownloader::kRemoveUnwantedObjects);
    KSRemoteDownloader* downloader = new KSRemoteDownloader(&owner);
    // Set between construction and start, which is why the Download helper is not used here. The
    // path is the same one below the downloads folder and below the assets folder.
    downloader->setAssetPath("/casino/pack.zip");
    downloader->StartDownload(FileURL("gen/300").c_str(), target.c_str(), false);
    ASSERT_TRUE(ended.WaitFor(1));
    NotificationCatcher::DeliverQueued();
    EXPECT_EQ(owner.completed.size(), 1u);
    EXPECT_EQ(ReadFile(jni::hosttest::fileSaverAssetsFolder() + "/casino/pack.zip"), Generated(300));
    downloader->release();
}

TEST(KSRemoteDownloaderProgress, CountsTheBytesAlreadyOnDisk) {
    // Arguments are the bytes received, the bytes this transfer will bring and the bytes already
    // on disk: (300 + 400) / (600 + 400) is 70 percent. The transfer alone would give 50, and a
    // resumed download would seem to jump back.
    EXPECT_FLOAT_EQ(KSRemoteDownloader::ProgressPercent(300, 600, 400), 70.0f);
    EXPECT_FLOAT_EQ(KSRemoteDownloader::ProgressPercent(250, 1000, 0), 25.0f);
    EXPECT_FLOAT_EQ(KSRemoteDownloader::ProgressPercent(1000, 1000, 0), 100.0f);
}

}  // namespace
