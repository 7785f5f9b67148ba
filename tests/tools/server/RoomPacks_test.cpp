// The bingo rooms' packs the local game server hands out: the archives the
// pack script writes match the served machine configuration's rows, so the
// library's automatic download brings every room's icon picture, and a tap
// on a room brings, checks and unpacks its machine pack.
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/MachineIconModels.h"
#include "game/hub/KSGameNetServices.h"
#include "net/Thread.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/LobbyTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using kestova::KSMachineManager;
using zobrin::KSAssetDownloadManager;

// Two folders are dropped from the end of the fixtures path, so a/tests/fixtures gives
// a/tools/server. A trailing slash in the macro would use up the first step, because parent_path()
// then removes only the slash.
const fs::path kServerFolder = fs::path(ZBR_FIXTURES_DIR).parent_path().parent_path() / "tools" / "server";

using zbrtest::ReadFile;

// Frames until the condition holds; false after 30 seconds.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& each = nullptr) {
    // The deadline is checked only after the condition has come out false, so a condition that
    // already holds succeeds without sleeping.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Fired notifications are processed on the calling thread, before the hook and the next
        // look at the condition, so both see their effects.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        if (each) each();
    }
    return true;
}

class RoomPacksThreads : public zbrtest::LobbyTest {
protected:
    // The order matters: the server must be running before its address goes into the CDN URL and
    // the configuration, and the packs and machine data must be in place before the download
    // manager is initialised at the end.
    void SetUp() override {
        LobbyTest::SetUp();
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        KSAssetDownloadManager::Purge();
        zbrtest::ClearErrorReports();
        kestova::KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        // The quotes keep a path with spaces as one argument. The script writes into the folder
        // behind the "/files/" URL set above.
        const std::string command =
            "python3 '" + (kServerFolder / "make_room_packs.py").string() + "' '" + server.FilesDir() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The machine configuration as the server serves it.
        std::string served = ReadFile(kServerFolder / "fixtures" / "machine_config.json");
        // Each pass replaces the six characters of one placeholder and searches again from the
        // start, so "{base}/a.zip" becomes the server's address followed by "/a.zip". The loop
        // ends because the address itself holds no placeholder.
        for (size_t at = served.find("{base}"); at != std::string::npos; at = served.find("{base}"))
            served.replace(at, 6, server.BaseURL());
        // The same text is parsed twice: here for the test's own expectations, below into engine
        // objects for the game.
        ASSERT_TRUE(Json::Reader().parse(served, configuration));
        engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(served);
        auto* machineData = dynamic_cast<engine::Dictionary*>(parsed);
        ASSERT_NE(machineData, nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(machineData);
        // machineData points to this same object, so the reference is given up only after the data
        // manager has received it.
        parsed->release();
        KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
    }
    // Running threads are waited for first, so that the manager is not purged under a download.
    // The wait's result is ignored: after 30 seconds the clean-up goes ahead anyway.
    void TearDown() override {
        PumpUntil([] { return system_util::Thread::RunningCount() == 0; });
        KSAssetDownloadManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setCdnURL("");
        LobbyTest::TearDown();
        engine::AutoreleasePool::shared().drain();
    }

    // The served rooms that name a machine pack.
    std::vector<std::string> RoomsWithPacks() const {
        std::vector<std::string> rooms;
        // empty() also holds for a missing member, so a room without the row and one with an empty
        // list are both left out.
        for (const Json::Value& room : configuration["BingoMachineConfig"]["machines"])
            if (!room["machine_machineAssets"].empty())
                rooms.push_back(room["machine_identifier"].asString());
        return rooms;
    }
    kestova::BingoMachineVO* Room(const std::string& id) {
        return dynamic_cast<kestova::BingoMachineVO*>(
            KSMachineManager::GetInstance()->GetMachineData(id, kestova::KSMachineCategoryBingo));
    }

    // As a fixture member the server outlives TearDown, so downloads still finishing there can
    // reach it.
    zbrtest::LocalGameServer server;
    Json::Value configuration;
};

TEST_F(RoomPacksThreads, EachRoomsIconComesWithTheStartAndItsMachinePackWithATap) {
    const std::vector<std::string> rooms = RoomsWithPacks();
    ASSERT_FALSE(rooms.empty());
    // The loop below would silently pass over a room that lost its pack, so these two are asked
    // for by name.
    for (const std::string& id : {std::string("LVB_HA"), std::string("LVB_TL")})
        EXPECT_NE(std::find(rooms.begin(), rooms.end(), id), rooms.end()) << id << " needs its pack";

    KSAssetDownloadManager* assets = KSAssetDownloadManager::GetInstance();
    assets->StartAutoDownload();
    ASSERT_TRUE(PumpUntil([assets] { return assets->GetPendingAutoDownloadQueueSize() == 0; }));

    for (const std::string& id : rooms) {
        SCOPED_TRACE(id);
        kestova::BingoMachineVO* room = Room(id);
        ASSERT_NE(room, nullptr);
        kestova::BingoIconModel big(room, 0, false);
        kestova::BingoIconModel small(room, 1, false);
        EXPECT_NE(big.GetIconImage(), "") << "the big picture of the icon pack";
        EXPECT_NE(small.GetIconImage(), "") << "the small picture of the icon pack";
        // The icon pictures have arrived while the machine pack has not: the automatic download
        // must not have brought it.
        ASSERT_EQ(big.getState(), kestova::KSMachineStateNotDownloaded);

        big.OnIconTapped("room_packs_test");
        EXPECT_EQ(big.getState(), kestova::KSMachineStateDownloading);
        // The hook updates the model on every turn. Any state other than downloading ends the
        // wait, so a failed download shows at once in the next expectation instead of running out
        // the 30 seconds.
        ASSERT_TRUE(PumpUntil([&big] { return big.getState() != kestova::KSMachineStateDownloading; },
                              [&big] { big.UpdateMachineStatus(); }));
        EXPECT_EQ(big.getState(), kestova::KSMachineStateDownloaded);
        EXPECT_NE(std::find(machines.bingoDownloads.begin(), machines.bingoDownloads.end(), id),
                  machines.bingoDownloads.end());
        // Reading files from the folder shows that the archive was unpacked, and the identifier
        // inside shows that it was this room's.
        const std::string folder = KSMachineManager::GetInstance()->GetMachineFolder(id, big.getCategory());
        Json::Value description;
        ASSERT_TRUE(
            Json::Reader().parse(zbrtest::TempAppFolders::ReadDocument(folder + "/room.json"), description));
        EXPECT_EQ(description["machine_identifier"].asString(), id);
        EXPECT_FALSE(
            zbrtest::TempAppFolders::ReadDocument(folder + "/" + room->machineLoadingBG + "-hd.png").empty());
        // A model built now has not seen the tap, so its state cannot be left over from the one
        // that followed the download.
        EXPECT_EQ(kestova::BingoIconModel(room, 0, false).getState(), kestova::KSMachineStateDownloaded)
            << "a new look finds the pack on the device";
    }
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty()) << zbrtest::QueuedErrorReports().front().tag;
}

}  // namespace
