// The device asset pack manager against the local server: the pack list, fetching, unpacking, recording,
// retries and offline behaviour.
#include "net/assets/KSBundledAssetManager.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "java/JavaSideControl.h"
#include "net/Thread.h"
#include "net/assets/BundledAssetResponseObject.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/LocalGameServer.h"
#include "support/NotificationCatcher.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zbrtest::NotificationCatcher;
using zbrtest::TempAppFolders;
using zobrin::BundledAssetResponseObject;
using zobrin::KSBundledAssetManager;
using zobrin::KSBundledAssetManagerDelegate;

// Runs the asset pack manager through whole sessions: a test puts zips on the local server or
// scripts the reply to the pack list call, starts the manager with InitManager, then runs frames
// or waits for a notification until the session has ended or failed. It then checks the manager's
// state, the delegate's log, the requests the server saw and the files left in the documents
// folder. Several tests hold two sessions with a Purge between them; files on disk, the server's
// request log and the notification counts carry over from one session to the next.
KSBundledAssetManager* Manager() {
    return KSBundledAssetManager::GetInstance();
}

// Logs callbacks by name in call order, so comparing the whole vector also catches a repeated or
// extra call. The progress value is dropped, but the call still adds an entry.
class DelegateLog : public KSBundledAssetManagerDelegate {
public:
    void InitializingManager() override { calls.push_back("initializing"); }
    void GetDownloadProgression(float) override { calls.push_back("progress"); }
    void AllBundledAssetDownloadCompleted() override { calls.push_back("all ended"); }
    std::vector<std::string> calls;
};

zbrtest::LocalGameServer::Options ServerOptions() {
    zbrtest::LocalGameServer::Options options;
    options.settingsFile = zbrtest::DeploymentSettingsPath();
    return options;
}

class KSBundledAssetManagerThreads : public ::testing::Test {
protected:
    KSBundledAssetManagerThreads() : server(ServerOptions()) {}

    void SetUp() override {
        folders.Reset();
        // A fatal failure here makes gtest skip the test body, so no test waits on a server that
        // did not start.
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
        KSBundledAssetManager::Purge();
        zbrtest::ClearErrorReports();
        // These two answers come back as the first two parameters of the pack list call, which the
        // first test checks.
        const char utils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
        jni::hosttest::registerAnswer(utils, "GetPlatform", "()Ljava/lang/String;", jni::Value("android"));
        jni::hosttest::registerAnswer(utils, "GetBundleVersion", "()Ljava/lang/String;", jni::Value("250"));
        fs::create_directories(server.FilesDir() + "/bundles");
    }
    // Purge comes first, then the wait for open calls and worker threads, since the fixture's
    // server and folders are destroyed right after this. The last frame and the pool drain come
    // after the wait, so they also cover what the workers left behind.
    void TearDown() override {
        KSBundledAssetManager::Purge();
        EXPECT_TRUE(zbrtest::WaitFor([] {
            return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0 &&
                   system_util::Thread::RunningCount() == 0;
        }));
        zbrtest::RunFrame();
        engine::AutoreleasePool::shared().drain();
    }

    // The zip holds one entry named after the zip itself: "hd.zip" unpacks to
    // BundledAssets/sheets/hd.zip.txt. Two packs therefore never write the same file, and each can
    // be checked by itself.
    std::string ServeBundle(const std::string& name, const std::string& content) {
        std::string path = server.FilesDir() + "/bundles/" + name;
        EXPECT_TRUE(engine::hosttest::writeZip(path, {{"sheets/" + name + ".txt", content}}));
        return path;
    }
    // The action is pasted in as raw JSON, so it must be a complete object. The method returns
    // void because ASSERT_TRUE needs that; a failure there leaves only this helper, and the
    // calling test goes on.
    void ScriptRpc(const std::string& action, int times = 1) {
        ASSERT_TRUE(server.Script("{\"match\": {\"kvcall\": \"Game.getBundleAssets\"}, \"action\": " +
                                  action + ", \"times\": " + std::to_string(times) + "}"));
    }
    // Runs frames on the test's own thread until the condition holds. The condition is tested
    // before the first frame, so one that already holds costs no frame. After 30 seconds it
    // returns false, and the caller's ASSERT_TRUE fails instead of the test hanging.
    static bool Pump(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            zbrtest::RunFrame();
        }
        return true;
    }
    size_t RequestsTo(const std::string& prefix) {
        size_t count = 0;
        // The search is pinned to position 0, so only a path that starts with the prefix counts:
        // "/files/" also counts "/files/bundles/b.zip".
        for (const Json::Value& request : server.Requests())
            if (request["path"].asString().rfind(prefix, 0) == 0) ++count;
        return count;
    }
    static Json::Value VersionFile() {
        Json::Value value;
        Json::Reader().parse(TempAppFolders::ReadDocument("BundledAssets/bundledAssetVersion.json"), value);
        return value;
    }

    // Declared before the server, so the folders are made first and outlive it.
    TempAppFolders folders;
    zbrtest::LocalGameServer server;
};

TEST_F(KSBundledAssetManagerThreads, APackIsFetchedUnpackedAndRecordedAndTheDelegateToldOnce) {
    ServeBundle("hd.zip", "sheet");
    // Built before InitManager so that a notification sent early in the session is counted too.
    NotificationCatcher found(KSBundledAssetManager::KS_BUNDLED_ASSET_RESOURCE_FOUND);
    DelegateLog log;
    Manager()->NotifyManagerStatus(&log);  // not started: nothing for the delegate
    EXPECT_TRUE(log.calls.empty());
    Manager()->InitManager();
    Manager()->NotifyManagerStatus(&log);
    ASSERT_TRUE(Pump([] { return Manager()->getState() == KSBundledAssetManager::kAllEnded; }));
    EXPECT_EQ(found.Count(), 1u);
    EXPECT_EQ(Manager()->getDisplayMessage(), "Optimising the game for this device");
    EXPECT_TRUE(Manager()->getUseDownloadedAsset());
    EXPECT_FALSE(Manager()->getDownloadNotRequired());
    // Two calls after the end must add a single "all ended" to the log.
    Manager()->NotifyManagerStatus(&log);
    Manager()->NotifyManagerStatus(&log);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"initializing", "all ended"}));

    EXPECT_EQ(TempAppFolders::ReadDocument("BundledAssets/sheets/hd.zip.txt"), "sheet");
    EXPECT_EQ(VersionFile()["version"].asString(),
              zobrin::ZBRUtils::digestFile(server.FilesDir() + "/bundles/hd.zip"));
    // The downloaded zip is gone once it has been unpacked.
    EXPECT_FALSE(TempAppFolders::DocumentExists("Download/BundledAssets/hd.zip"));

    // The list call is the first request, because the pack's URL is known only from its reply.
    Json::Value call = server.Requests()[0];
    Json::Value body = zbrtest::ParseJsonText(call["body"].asString());
    EXPECT_EQ(body["params"][0].asString(), "android");
    EXPECT_EQ(body["params"][1].asString(), "250");
    EXPECT_EQ(body["params"][2].asString(), "1920X1080");

    // The same version again: nothing is downloaded and the pack ends at once.
    KSBundledAssetManager::Purge();
    Manager()->InitManager();
    ASSERT_TRUE(Pump([] { return Manager()->getState() == KSBundledAssetManager::kAllEnded; }));
    EXPECT_TRUE(Manager()->getDownloadNotRequired());
    // The count covers both sessions: one download in the first and none in the second.
    EXPECT_EQ(RequestsTo("/files/"), 1u);
}

TEST_F(KSBundledAssetManagerThreads, EachCompletionMovesOnlyItsOwnPack) {
    ServeBundle("a.zip", "a");
    ServeBundle("b.zip", "b");
    // Holding b.zip back for 400 ms lets a.zip finish first, which gives the moment that the next
    // checks look at.
    ASSERT_TRUE(server.Script(R"({"match": {"path": "/files/bundles/b.zip"}, "action": {"delay_ms": 400}})"));
    Manager()->InitManager();
    // A finished pack leaves the list, so the count falls from two to one while b.zip is still on
    // its way.
    ASSERT_TRUE(Pump([] { return Manager()->getBundledAssetObjects()->count() == 1; }));
    auto* slow =
        static_cast<BundledAssetResponseObject*>(Manager()->getBundledAssetObjects()->objectAtIndex(0));
    // The other pack's completion left this one waiting for its own download.
    EXPECT_EQ(slow->getState(), BundledAssetResponseObject::kWaiting);
    // Compares the last five characters, the length of "b.zip". The URL must be at least that
    // long, or the unsigned subtraction wraps and substr throws.
    EXPECT_EQ(slow->getURL().substr(slow->getURL().size() - 5), "b.zip");
    ASSERT_TRUE(Pump([] { return Manager()->getState() == KSBundledAssetManager::kAllEnded; }));
    // One request for each pack: the slow one is not asked for again while it is waited for.
    EXPECT_EQ(RequestsTo("/files/bundles/"), 2u);
    EXPECT_TRUE(TempAppFolders::DocumentExists("BundledAssets/sheets/b.zip.txt"));
}

TEST_F(KSBundledAssetManagerThreads, NoPacksForTheDeviceOrAnEmptyListEndAsTheServerSays) {
    NotificationCatcher notFound(KSBundledAssetManager::KS_BUNDLED_ASSET_RESOURCE_NOT_FOUND);
    Manager()->InitManager();  // no bundles served: status "404"
    ASSERT_TRUE(notFound.WaitFor(1));
    DelegateLog log;
    Manager()->NotifyManagerStatus(&log);
    EXPECT_EQ(log.calls, std::vector<std::string>{"initializing"});
    // A "404" status leaves the manager in kFetching, while the empty list with status "200" below
    // takes it to kAllEnded.
    EXPECT_EQ(Manager()->getState(), KSBundledAssetManager::kFetching);

    KSBundledAssetManager::Purge();
    ScriptRpc(R"({"result": {"status": "200", "data": {"message": "m", "assetObjects": []}}})");
    Manager()->InitManager();
    ASSERT_TRUE(Pump([] { return Manager()->getState() == KSBundledAssetManager::kAllEnded; }));
    Manager()->NotifyManagerStatus(&log);
    // The log still holds the first session's entry, so only the last one is compared.
    EXPECT_EQ(log.calls.back(), "all ended");
}

TEST_F(KSBundledAssetManagerThreads, TheListIsAskedForAtMostThreeTimes) {
    // With times at -1 the error answers every list call, so the number of calls is the manager's
    // own limit.
    ScriptRpc(R"({"rpc_error": {"code": -32000, "message": "busy"}})", -1);
    NotificationCatcher retry(KSBundledAssetManager::KS_BUNDLED_ASSET_RETRY_DOWNLOAD);
    NotificationCatcher failed(KSBundledAssetManager::KS_BUNDLED_ASSET_DATA_FETCH_FAILED);
    Manager()->InitManager();
    ASSERT_TRUE(failed.WaitFor(1));
    // Three calls give two retry notices: the first two failures each announce another try, and
    // the third ends in the failed notice.
    EXPECT_EQ(retry.Count(), 2u);
    EXPECT_EQ(RequestsTo("/jsonrpc/"), 3u);
    EXPECT_EQ(Manager()->getState(), KSBundledAssetManager::kFetching);
}

TEST_F(KSBundledAssetManagerThreads, OfflineNothingIsAsked) {
    jni::hosttest::setNetworkConnected(false);
    NotificationCatcher handshake(KSBundledAssetManager::KS_BUNDLED_ASSET_HANDSHAKE_FAILED);
    Manager()->InitManager();
    // Waiting for the notice first means that the zero below is read after the manager has given
    // up, not before it has begun.
    ASSERT_TRUE(handshake.WaitFor(1));
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(KSBundledAssetManagerThreads, APackThatNeverArrivesOrIsUnsafeEndsAsFailed) {
    ScriptRpc(R"({"result": {"status": "200", "data": {"message": "m", "assetObjects": [
        {"url": "https://127.0.0.1:1/files/bundles/../../x", "checksum": "c", "retainOldAssets": false}]}}})");
    NotificationCatcher packFailed(KSBundledAssetManager::KS_BUNDLED_ASSET_DOWNLOAD_FAILED_FOR_RESPONCE_OBJ);
    Manager()->InitManager();
    ASSERT_TRUE(packFailed.WaitFor(1));
    // A failed pack still counts as ended, so it does not hold up the whole session.
    EXPECT_EQ(Manager()->getState(), KSBundledAssetManager::kAllEnded);
    EXPECT_EQ(RequestsTo("/files/"), 0u);

    KSBundledAssetManager::Purge();
    ServeBundle("gone.zip", "x");
    ASSERT_TRUE(server.Script(
        R"({"match": {"path": "/files/bundles/gone.zip"}, "action": {"status": 404}, "times": -1})"));
    Manager()->InitManager();
    // The catcher has counted since the first session: one failure from there and one from this
    // pack make two.
    ASSERT_TRUE(packFailed.WaitFor(2));
    // Four requests are one first try and three repeats.
    EXPECT_EQ(RequestsTo("/files/bundles/gone.zip"), 4u);
    EXPECT_EQ(Manager()->getState(), KSBundledAssetManager::kAllEnded);
    // No version is recorded for a failed pack, so nothing marks it as installed.
    EXPECT_FALSE(TempAppFolders::DocumentExists("BundledAssets/bundledAssetVersion.json"));
}

TEST_F(KSBundledAssetManagerThreads, AnExistingFolderIsClearedUnlessOldAssetsAreKept) {
    ServeBundle("new.zip", "new");
    struct Case {
        bool retain;
        bool oldStays;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        KSBundledAssetManager::Purge();
        // Written after Purge and before InitManager, so the old file is in place when the session
        // starts.
        TempAppFolders::WriteDocument("BundledAssets/old.txt", "old");
        std::string url = server.BaseURL() + "/files/bundles/new.zip";
        // Scripted for one call only, so each pass uses up its own reply and leaves none for the
        // next.
        ScriptRpc(std::string(R"({"result": {"status": "200", "data": {"message": "m", "assetObjects": [)") +
                  "{\"url\": \"" + url + "\", \"checksum\": \"v1\", \"retainOldAssets\": " +
                  (c.retain ? "true" : "false") + "}]}}}");
        Manager()->InitManager();
        ASSERT_TRUE(Pump([] { return Manager()->getState() == KSBundledAssetManager::kAllEnded; }));
        EXPECT_EQ(TempAppFolders::DocumentExists("BundledAssets/old.txt"), c.oldStays);
        EXPECT_EQ(TempAppFolders::ReadDocument("BundledAssets/sheets/new.zip.txt"), "new");
        // "v1" is no digest of the zip, so the recorded version is the checksum given in the list.
        EXPECT_EQ(VersionFile()["version"].asString(), "v1");
        // Removes the version record as well. With "v1" still recorded, the second pass would find
        // the same version and download nothing, as in the first test.
        fs::remove_all(TempAppFolders::DocumentsPath() + "/BundledAssets");
    }
}

}  // namespace
