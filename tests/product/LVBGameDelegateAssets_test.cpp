// The product delegate's casino asset queue: which packs of "autoAssets" and
// of the last random collectible's set go to the named download queue, and
// which are skipped (on the device or under way, retired, unknown).
#include "product/LVBGameDelegate.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/assets/KSDownloadQueue.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zobrin::KSAssetDownloadManager;

// The queue's name as the product has to spell it. Looking it up gives null as long as nobody has
// made the queue, and the tests use that to tell "no queue" from "an empty one".
constexpr const char* kQueue = "NON_AUTODOWNLOAD_ASSETS";

// Gives null without a failure of its own when the text is not a dictionary, so malformed test
// data shows up only later, as missing game data.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

class LVBGameDelegateAssetsTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        // The download manager is purged before and after each test, so queues and pack statuses
        // from another test cannot pass for this one's.
        KSAssetDownloadManager::Purge();
        record = new lvb::LVBUserData();
        kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
        // Gives up the creator's reference once the user data manager has the record. The pointer
        // kept in the fixture relies on the manager's hold from here on, and must not be used
        // after TearDown takes the record out.
        record->release();
    }
    void TearDown() override {
        KSAssetDownloadManager::Purge();
        kestova::KSGame::GetUserDataManager()->setKSUserObject(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        HubTest::TearDown();
    }
    // The casino packs with their statuses; the downloads are held paused,
    // so a queued pack shows as started without a transfer.
    static void ServePacks(const std::map<std::string, int>& statuses) {
        // Builds one row for each pack, with the status written as text: "AutoA" with 1 becomes a
        // row with "packs/AutoA.zip" as its address and "1" as its status. The comma goes in front
        // of every row but the first.
        std::string rows;
        for (const auto& pack : statuses)
            rows += std::string(rows.empty() ? "" : ",") + R"({"id":")" + pack.first +
                    R"(","assetURL":"packs/)" + pack.first + R"(.zip","checksum":"c","fileDestination":")" +
                    pack.first + R"(","assetStatus":")" + std::to_string(pack.second) + R"("})";
        kestova::KSGameDataManager::GetInstance()->setMachineData(
            Parse(R"({"casinoAssets":[)" + rows + "]}"));
        KSAssetDownloadManager* assets = KSAssetDownloadManager::GetInstance();
        // The order counts: the rows are in the machine data before the manager is initialised,
        // and the pause is set before a test asks for any download.
        assets->InitAssetDownloadManager();
        assets->setPauseDownload(true);
    }
    // "collectibleSet" with two sets, and "autoAssets" when given.
    static void ServeSheets(const std::string& autoAssets) {
        std::string json = R"({"collectibleSet":[{"title":"HA_Set","setAssetId":"HA_SetAssets"},)"
                           R"({"title":"TL_Set","setAssetId":"TL_SetAssets"}])";
        // The sheet's text is pasted in as it is. An empty argument leaves the key out altogether,
        // while "[]" gives a sheet that is present but has no rows; the table covers both. The
        // closing brace is added when the text is parsed.
        if (!autoAssets.empty()) json += R"(,"autoAssets":)" + autoAssets;
        kestova::KSGameDataManager::GetInstance()->setGameData(Parse(json + "}"));
    }
    // Sets the world that is matched against the set titles: "HA_Set" leads to the pack
    // "HA_SetAssets", while "XX_Set" matches no title and adds no pack.
    void LastRandomCollectibleFrom(const std::string& world) {
        record->SetUserDataVariables(
            Parse(R"({"dailyCollectibleGift":{"collectible":"c1","world":")" + world + R"("}})"));
    }
    // The packs the queue started, or nothing when no queue was made.
    static std::vector<std::string> Queued(const std::vector<std::string>& candidates) {
        // The result follows the order of the candidates, not the order of queuing. Candidates
        // taken from a map come sorted, which is why the tables list "AutoA" before
        // "HA_SetAssets".
        std::vector<std::string> queued;
        KSAssetDownloadManager* assets = KSAssetDownloadManager::GetInstance();
        zobrin::KSDownloadQueue* queue = assets->GetQueue(kQueue);
        if (!queue) return queued;
        for (const std::string& id : candidates)
            if (assets->GetAssetRecord(id)->assetStatus == zobrin::AssetsVO::kDownloadStarted)
                queued.push_back(id);
        // Guards against what the candidate list cannot show: a pack queued outside it would make
        // the queue longer than the result.
        EXPECT_EQ(queue->GetDownloadCount(), queued.size());
        return queued;
    }

    lvb::LVBUserData* record = nullptr;
    lvb::LVBGameDelegate delegate;
};

TEST_F(LVBGameDelegateAssetsTest, PacksNotOnTheDeviceAreQueuedAndTheRestSkipped) {
    using Packs = std::vector<std::string>;
    const struct {
        const char* name;
        const char* world;
        const char* autoAssets;  // "" for no sheet
        // Packs served with 0 or 1 are expected in the queue, and those with 2, 3 or 4 are passed
        // over. The retired id is passed over even with 0.
        std::map<std::string, int> statuses;
        Packs queued;
    } cases[] = {
        {"set and sheet, retired pack never",
         "HA_Set",
         R"([{"id":"AutoA"},{"id":"LVB_C_OLD"},{"id":"AutoB"}])",
         {{"HA_SetAssets", 0}, {"AutoA", 1}, {"LVB_C_OLD", 0}, {"AutoB", 0}},
         {"AutoA", "AutoB", "HA_SetAssets"}},
        {"everything on the device or under way",
         "HA_Set",
         R"([{"id":"AutoA"},{"id":"AutoB"}])",
         {{"HA_SetAssets", 4}, {"AutoA", 2}, {"AutoB", 3}},
         {}},
        {"no world: the sheet alone",
         "",
         R"([{"id":"AutoA"}])",
         {{"HA_SetAssets", 0}, {"AutoA", 0}},
         {"AutoA"}},
        {"unknown world", "XX_Set", R"([{"id":"AutoA"}])", {{"HA_SetAssets", 0}, {"AutoA", 0}}, {"AutoA"}},
        {"no sheet: the set alone", "TL_Set", "", {{"TL_SetAssets", 1}, {"AutoA", 0}}, {"TL_SetAssets"}},
        {"empty sheet", "TL_Set", "[]", {{"TL_SetAssets", 0}}, {"TL_SetAssets"}},
        {"packs without a record are left out",
         "HA_Set",
         R"([{"id":"Unlisted"},{"id":"AutoA"}])",
         {{"AutoA", 0}},
         {"AutoA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KSAssetDownloadManager::Purge();
        ServePacks(c.statuses);
        ServeSheets(c.autoAssets);
        LastRandomCollectibleFrom(c.world);

        // A new delegate for each row, so nothing that one remembers from an earlier call can
        // affect the outcome.
        lvb::LVBGameDelegate fresh;
        fresh.DownloadCasinoAssets();

        Packs candidates;
        // Only packs that started below 2 are candidates, so a status that was served is not
        // mistaken for one the delegate caused. The retired pack stays among them on purpose: its
        // absence from the result shows it was skipped.
        for (const auto& pack : c.statuses)
            if (pack.second < 2) candidates.push_back(pack.first);
        EXPECT_EQ(Queued(candidates), c.queued);
        if (c.queued.empty()) {
            // Queued gives an empty list for a missing queue and for an empty one alike, so this
            // check is needed to show that the queue was not even created.
            EXPECT_EQ(KSAssetDownloadManager::GetInstance()->GetQueue(kQueue), nullptr);
        }
        // The retired pack keeps its status whatever it is.
        if (c.statuses.count("LVB_C_OLD")) {
            EXPECT_EQ(KSAssetDownloadManager::GetInstance()->GetAssetRecord("LVB_C_OLD")->assetStatus, 0);
        }
    }
}

// Here the user record has no gift entry at all, unlike the row with an empty world. The set's
// pack is served with 0 and would qualify by status, so only the missing world keeps it out.
TEST_F(LVBGameDelegateAssetsTest, WithoutARandomCollectibleRecordOnlyTheSheetCounts) {
    ServePacks({{"HA_SetAssets", 0}, {"AutoA", 0}});
    ServeSheets(R"([{"id":"AutoA"}])");
    delegate.DownloadCasinoAssets();
    EXPECT_EQ(Queued({"HA_SetAssets", "AutoA"}), std::vector<std::string>{"AutoA"});
}

}  // namespace
