// The product delegate's gift tiles (the random collectible's texts and
// picture below its set's asset folder, a server file name joined only as a
// plain name; the gift box; nothing for other types), the gifting-data
// answers, and the follow-up of a gift collection against the local server.
#include "product/LVBGameDelegate.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tile = std::vector<std::string>;
using zobrin::KSAssetDownloadManager;
using zobrin::ZBRFileSaverAdapter;

constexpr const char* kCollectibleText =
    "Swap collectibles with friends to complete a set and earn BIG rewards!";

// The cast gives null when the JSON root is not an object, so a broken literal reaches the setters
// as null and shows up only later, as missing texts or a failed pointer check.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

// Each test starts from one small configuration. A collectible's picture is found by going from
// the set title to its setAssetId, from there to the asset row's fileDestination, and then adding
// feedImageUrl.
class LVBGameDelegateGiftsThreads : public zbrtest::GameConfigTest {
protected:
    // The old asset manager is purged before the machine data changes, and the new one is
    // initialised only once the asset rows are in place. The record is fetched last and asserted,
    // since the helper below dereferences it.
    void SetUp() override {
        GameConfigTest::SetUp();
        ASSERT_TRUE(server.Reset());
        Users()->SetBlobID("Lorvane_4000001");
        KSAssetDownloadManager::Purge();
        // The two rows differ in what matters here: HA_SetAssets has a destination folder, while
        // NF_SetAssets has an empty one and so gives a known set without a place for pictures.
        Manager()->setMachineData(Parse(R"({"casinoAssets":[
            {"id":"HA_SetAssets","assetURL":"packs/ha.zip","checksum":"c","fileDestination":"Assets/Sets/ha","assetStatus":"4"},
            {"id":"NF_SetAssets","assetURL":"packs/nf.zip","checksum":"c","fileDestination":"","assetStatus":"0"}]})"));
        KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
        // The collectibles cover the forms a server file name can take: plain, climbing with "..",
        // with a sub-folder, absolute, and empty. Only the first may end up as a path.
        Manager()->setGameData(Parse(R"({
            "collectibleSet":[{"title":"HA_Set","setAssetId":"HA_SetAssets"},
                              {"title":"NF_Set","setAssetId":"NF_SetAssets"}],
            "collectibles":[
             {"id":"ha_lamp","name":"Lamp","feedImageUrl":"lamp.png"},
             {"id":"ha_up","name":"Climber","feedImageUrl":"../../standardUserDefaults.json"},
             {"id":"ha_deep","name":"Deep","feedImageUrl":"sub/lamp.png"},
             {"id":"ha_root","name":"Root","feedImageUrl":"/etc/passwd"},
             {"id":"ha_bare","name":"Bare","feedImageUrl":""}]})"));
        record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
        ASSERT_NE(record, nullptr);
    }
    // The popup queue is emptied and one frame is run before the configuration is taken away, so
    // whatever still runs in that frame finds its data.
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Frame();
        KSAssetDownloadManager::Purge();
        Manager()->setGameData(nullptr);
        Manager()->setMachineData(nullptr);
        GameConfigTest::TearDown();
    }
    // Writes the daily gift into the record, for example
    // {"collectible":"ha_lamp","world":"HA_Set"}. The arguments are pasted in without escaping, so
    // they must not hold quotes or backslashes.
    void LastRandomCollectible(const std::string& collectible, const std::string& world) {
        record->SetUserDataVariables(Parse(R"({"dailyCollectibleGift":{"collectible":")" + collectible +
                                           R"(","world":")" + world + R"("}})"));
    }

    // Borrowed from the game and fetched again in each SetUp; the fixture never deletes it.
    lvb::LVBUserData* record = nullptr;
};

TEST_F(LVBGameDelegateGiftsThreads, ARandomCollectibleTileNamesItsPictureBelowItsSetsFolder) {
    // HA_Set leads to HA_SetAssets and its folder Assets/Sets/ha, so lamp.png is expected at
    // Assets/Sets/ha/lamp.png in the documents folder.
    const std::string lamp = ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/Sets/ha/lamp.png");
    const struct {
        const char* name;
        const char* collectible;
        const char* world;
        // The order of the strings is part of the contract: name, text, picture path, gift type,
        // collectible id.
        Tile tile;
    } cases[] = {
        {"in its set",
         "ha_lamp",
         "HA_Set",
         {"Lamp", kCollectibleText, lamp, "randomCollectibles", "ha_lamp"}},
        {"no world", "ha_lamp", "", {"Lamp", kCollectibleText, "", "randomCollectibles", "ha_lamp"}},
        // A file name from the server never leaves the set's folder.
        {"climbs out", "ha_up", "HA_Set", {"Climber", kCollectibleText, "", "randomCollectibles", "ha_up"}},
        {"a sub-folder",
         "ha_deep",
         "HA_Set",
         {"Deep", kCollectibleText, "", "randomCollectibles", "ha_deep"}},
        {"absolute", "ha_root", "HA_Set", {"Root", kCollectibleText, "", "randomCollectibles", "ha_root"}},
        {"no file name",
         "ha_bare",
         "HA_Set",
         {"Bare", kCollectibleText, "", "randomCollectibles", "ha_bare"}},
        // What the configuration does not know leaves the picture (and the name) empty.
        {"unknown set", "ha_lamp", "XX_Set", {"Lamp", kCollectibleText, "", "randomCollectibles", "ha_lamp"}},
        {"set without a folder",
         "ha_lamp",
         "NF_Set",
         {"Lamp", kCollectibleText, "", "randomCollectibles", "ha_lamp"}},
        {"unknown collectible",
         "xx_gone",
         "HA_Set",
         {"", kCollectibleText, "", "randomCollectibles", "xx_gone"}},
    };
    // The cases share one record, but each pass writes both the collectible and the world, so
    // nothing carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LastRandomCollectible(c.collectible, c.world);
        EXPECT_EQ(delegate->GetGiftVectorForType("randomCollectibles"), c.tile);
    }
}

TEST_F(LVBGameDelegateGiftsThreads, OtherTilesAreTheGiftBoxOrNothing) {
    EXPECT_EQ(delegate->GetGiftVectorForType("giftBox"),
              (Tile{"Gift Box",
                    "These surprise treats will help you on your Bingo journey. Look out for Coins, Energy, "
                    "Power-ups and more!",
                    ZBRFileSaverAdapter::GetFilePathInBundle("GiftBox", "png"), "giftBox", ""}));
    // Types are matched by exact spelling and case, and an unknown one gives an empty vector
    // rather than a tile of empty strings.
    for (const char* type : {"coins", "", "GiftBox", "randomcollectibles"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(delegate->GetGiftVectorForType(type).empty());
    }
    // Before any random collectible the tile has neither a name nor an id.
    EXPECT_EQ(delegate->GetGiftVectorForType("randomCollectibles"),
              (Tile{"", kCollectibleText, "", "randomCollectibles", ""}));
}

TEST_F(LVBGameDelegateGiftsThreads, TheRecordHoldsNoGiftableStock) {
    // Even a pair that makes a full tile, randomCollectibles with ha_lamp, counts 0 here and has
    // no gift object.
    for (const auto& ask : std::vector<std::pair<std::string, std::string>>{
             {"coins", ""}, {"randomCollectibles", "ha_lamp"}, {"giftBox", "x"}, {"", ""}}) {
        SCOPED_TRACE(ask.first + "/" + ask.second);
        EXPECT_EQ(delegate->AvailableCountInUserBlob(ask.first, ask.second), 0);
        EXPECT_EQ(delegate->GetGiftObject(ask.first, ask.second, "name"), nullptr);
    }
}

TEST_F(LVBGameDelegateGiftsThreads, CollectedGiftsRefreshTheRecordAndQueueTheCollectPopup) {
    delegate->popups.insert("GiftCollect");
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    delegate->UpdateUserBlobGiftData(500, nullptr, 3, nullptr);
    // The popup is asked for within the call itself, but it joins the queue only when Deliver has
    // run, hence the two separate checks.
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"GiftCollect"});
    EXPECT_EQ(popups->GetPopupQueueSize(), 0) << "handed over at the next frame";
    Deliver();
    // Asserted, because the next line dereferences the first queued popup.
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    EXPECT_TRUE(popups->GetQueuedPopup(0)->getOverlayPopUp());
    EXPECT_EQ(ParamsOf("User.getData").size(), 1u);
}

}  // namespace
