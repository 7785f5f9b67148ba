// The gift collect popup after a collect through the local game server: the
// one reward kind it announces with its stock picture, text and reports,
// a reward of nothing, the random collectible shown from the product's
// pictures (at once, after its pack is ready, or without a picture when the
// pack fails, downloaded from the local game server's files or failing
// there), and the manager's collect data let go on closing.
#include "gifting/GiftCollectPopup.h"

#include "engine/AppPackageBuilder.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameNetServices.h"
#include "net/NetGameServices.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/PopupTestKit.h"
#include "support/ProductGiftCenterKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using lvb::GiftCollectPopup;
using zbrtest::ProductGiftCenterWorld;

constexpr const char* kBlob = "Lorvane_3000001";

// The entry names tie several fixtures together: SetUp packages a frame for each of them, and the
// animation and font configs refer to GiftAnim and Amount by these names, so a rename here has to
// be made there too.
const std::vector<zbrtest::LayoutEntry> kLayout = {
    {"GiftAnim", "bo", 240, 160, 120, 120}, {"Point", "Point", 240, 160, 10, 10},
    {"Amount", "Label", 240, 80, 200, 30},  {"CollectButton", "Button", 240, 40},
    {"CloseBtn", "Button", 440, 300},
};

// Runs the popup against the local game server and steps its frames by hand. The tests share one
// popup pointer, on which they hold a reference, and read the outcome from the popup, the
// delegate's spinner tags and the analytics records.
class GiftCollectPopupThreads : public zbrtest::PopupTest<zbrtest::GameConfigTest> {
protected:
    // The order matters: the layout and pictures are packaged before the world is installed, the
    // pack's record is in the machine data before the download manager is initialised from it, and
    // analytics restart last so that nothing recorded during the setup counts as a popup's report.
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        zbrtest::Assets assets = zbrtest::ScreenLayout("GiftCollectPopup", kLayout);
        // The tests take fifteen steps to get past this animation, so a longer one here needs more
        // steps there.
        assets.emplace_back("GiftCollectAnimConfig.json",
                            R"({"action": {"show": {"v": true}}, "giftBox": [{"GiftAnim": {"show": 10}}]})");
        assets.emplace_back("GiftingFontConfig.json", R"({"labels": {"Amount": "f"},
            "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true}]})");
        // Each stock picture is packaged under its plain name at 40 pixels and under its -hd name
        // at 80.
        for (const char* stock : {"CoinGift", "EnergyGift", "PowerupGift"}) {
            assets.emplace_back(std::string(stock) + ".png", zbrtest::MakePNG(40, 40));
            assets.emplace_back(std::string(stock) + "-hd.png", zbrtest::MakePNG(80, 80));
        }
        std::vector<std::string> frames;
        for (const auto& entry : kLayout) frames.push_back(entry.name);
        zbrtest::PackageSysPopupFixtures(folders, frames, assets);
        // f1 is the friend whom CollectAndOpen names as the sender of each gift.
        world.Install({{"f1", "Anna"}});
        engine::Dictionary* sheets = Manager()->getGameData();
        // gift_coins carries energy beside its coins, so a popup that announced more than one kind
        // would show up in the text or in the number of reports. The counts of the power items are
        // strings, as the popup has to read them.
        sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([
            {"id": "gift_coins", "coins": 500, "energy": 20},
            {"id": "gift_powerups", "coins": 0, "energy": 0, "powerup": {"powerItem1": "2", "powerItem2": "3"}},
            {"id": "gift_nothing", "coins": 0, "energy": 0}])"),
                          "rewards");
        Manager()->setMachineData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"casinoAssets": [{"id": "ToysPack", "fileDestination": "Assets/Toys", "assetURL": "p/Toys.zip",
                                  "md5": "x", "version": 1}]})")));
        // Pack() finds its record through this manager, so the tests can set the pack's status
        // only after this call.
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
        zbrtest::RestartAnalytics();
    }
    void TearDown() override {
        // The screens go first and a few frames run, so that the popup has left the screen manager
        // before the test gives up its own reference.
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(popup);
        // ServePack points this at the test's own server, an address that must not reach the next
        // test.
        Manager()->setCdnURL("");
        GameConfigTest::TearDown();
    }
    // A collect of one sent gift of the type through the server, whose reply
    // awards the reward (none: no reward), then the popup opened.
    GiftCollectPopup* CollectAndOpen(const std::string& type, const std::string& value, const char* reward) {
        // A new request each time: a request once credited is never collected again.
        world.AddRequest("r" + std::to_string(++requests), "f1", "send", type, value);
        world.Load();
        // The reply has to be scripted before the collect is sent. With a null reward no script is
        // added, and what the popup shows then comes from the request's own type and value.
        if (reward)
            server.Script(
                std::string(
                    R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"rewardsAwarded": [")") +
                reward + R"("]}})");
        world.Manager()->CollectAllGifts();
        // The server's reply is delivered before the popup is constructed, because the popup takes
        // its reward from what the manager holds by then.
        Deliver();
        popup = QueueKept(new GiftCollectPopup(true), 1);
        return popup;
    }
    // The set's pack as the local game server serves it under /files/, not on
    // the device yet; `failing`: the server answers its download with an error.
    void ServePack(bool failing) {
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        // The record's assetURL is appended to this: "/files/" and "packs/Toys.zip" give
        // "/files/packs/Toys.zip", the path that the failing script matches and PackRequests
        // counts.
        Manager()->setCdnURL(server.BaseURL() + "/files/");
        engine::hosttest::ZipEntrySpec picture;
        // The picture lies at the archive's root, so unpacking into the record's fileDestination
        // puts it at Assets/Toys/c7.png, where the tests look for it.
        picture.name = "c7.png";
        picture.data = zbrtest::MakePNG(40, 40);
        const std::string archive = server.FilesDir() + "/packs/Toys.zip";
        std::filesystem::create_directories(server.FilesDir() + "/packs");
        // A failed ASSERT returns from the function it stands in, so this helper has to return
        // void, and a failure here ends the helper but not the test that called it.
        ASSERT_TRUE(engine::hosttest::writeZip(archive, {picture}));
        // SetUp has already initialised the manager with another ToysPack record. Purging it lets
        // the initialisation below start from the new one, and a record pointer taken before this
        // must not be used after it.
        zobrin::KSAssetDownloadManager::Purge();
        // The checksum is taken from the archive just written, so the zip must be complete before
        // this data is built; changing the archive later would make the two disagree.
        Manager()->setMachineData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"casinoAssets": [{"id": "ToysPack", "fileDestination": "Assets/Toys",
                                  "assetURL": "packs/Toys.zip", "assetStatus": "0", "checksum": ")" +
            zobrin::ZBRUtils::digestFile(archive) + R"("}]})")));
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
        ASSERT_NE(Pack(), nullptr);
        ASSERT_EQ(Pack()->assetStatus, zobrin::AssetsVO::kNotOnDevice);
        if (failing) {
            ASSERT_TRUE(server.Script(
                R"({"match": {"path": "/files/packs/Toys.zip"}, "action": {"status": 503}, "times": -1})"));
        }
    }
    // Counts what reached the server, including requests it answered with an error.
    int PackRequests() {
        int count = 0;
        for (const Json::Value& request : server.Requests())
            if (request["path"].asString() == "/files/packs/Toys.zip") ++count;
        return count;
    }
    // Frames until the popup has its picture or has given up on it; false after 30 seconds.
    bool WaitForTheDownload() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The closing spinner tag comes on success and on failure alike, so true says only that
        // the wait is over and the caller still checks for the picture. Without a download under
        // way the tag never comes and the loop runs its full 30 seconds.
        while (Spinners("-GiftDownload") == 0) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            // The download needs real time, which stepping frames alone would not give it.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return true;
    }
    // Looked up afresh on each call, since ServePack replaces the manager's records.
    static zobrin::AssetsVO* Pack() {
        return zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord("ToysPack");
    }
    // Writes the file alone and leaves the pack's status as it is; a test that wants the pack
    // ready sets both.
    static void PutPicture() {
        zbrtest::TempAppFolders::WriteDocument("Assets/Toys/c7.png", zbrtest::MakePNG(40, 40));
    }
    // Tags starting with "+" mark a spinner shown and those with "-" one taken away. The count
    // runs over the whole test and is not reset between popups.
    size_t Spinners(const std::string& tag) const {
        return std::count(delegate->spinnerTags.begin(), delegate->spinnerTags.end(), tag);
    }
    // Keeps only the player actions labelled "inbox", so other events recorded by the collect do
    // not disturb the counts.
    std::vector<Json::Value> Reports() const {
        std::vector<Json::Value> reports;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["category"].asString() == "player_action" && record["opt_label"].asString() == "inbox")
                reports.push_back(record);
        return reports;
    }

    ProductGiftCenterWorld world;
    // Holds a reference that TearDown releases; a test opening several popups has to release each
    // before the next overwrites the pointer.
    GiftCollectPopup* popup = nullptr;
    int requests = 0;
};

TEST_F(GiftCollectPopupThreads, ARewardAnnouncesOneKindWithItsPicture) {
    // gift_powerups holds 2 of one item and 3 of another, and the popup announces their sum, 5.
    // For gift_coins only the 500 coins are announced and its 20 energy is left out.
    const struct {
        const char* reward;
        const char* text;
        const char* amount;  // reported
        const char* kind;
    } cases[] = {
        {"gift_coins", "500 coins !!", "500", "coins"},
        {"gift_powerups", "5 powerUps !!", "5", "powerup"},
    };
    for (const auto& c : cases) {
        // Restarted in each round, so that exactly one report can be expected for each reward.
        zbrtest::RestartAnalytics();
        CollectAndOpen("coins", "1", c.reward);
        EXPECT_EQ(popup->GetRewardText(), c.text);
        ASSERT_NE(popup->GetGiftImage(), nullptr) << c.reward;
        EXPECT_FALSE(popup->GetGiftImage()->IsVisible()) << "hidden until the box has opened";
        std::vector<Json::Value> reports = Reports();
        ASSERT_EQ(reports.size(), 1u) << c.reward;
        EXPECT_EQ(reports[0]["opt_value2"].asString(), c.amount);
        EXPECT_EQ(reports[0]["opt_value3"].asString(), c.kind);

        Steps(15);  // the box animation ends
        EXPECT_TRUE(popup->GetGiftImage()->IsVisible());
        EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
        EXPECT_FALSE(popup->GetAmountLabel()->IsVisible()) << "the text waits for the grow tween";
        // With the 15 steps above this makes 70 frames, enough for the grow tween to end and the
        // text to appear.
        Steps(55);
        EXPECT_TRUE(popup->GetAmountLabel()->IsVisible());
        EXPECT_EQ(popup->GetAmountLabel()->GetText(), c.text);

        popup->GetCollectButton()->ProcessButton();
        Steps(10);
        EXPECT_EQ(world.Manager()->GetCollectResponse(), nullptr) << "closing completes the collect";
        EXPECT_TRUE(world.Manager()->GetGiftCollectData().empty());
        engine::safeRelease(popup);
    }
}

// With no coins, energy or power items there is no kind to announce, hence no picture, no report
// and an empty text, but the button must still come or the player could not collect.
TEST_F(GiftCollectPopupThreads, ARewardOfNothingStillOffersItsButton) {
    CollectAndOpen("coins", "1", "gift_nothing");
    EXPECT_EQ(popup->GetGiftImage(), nullptr);
    EXPECT_TRUE(Reports().empty());
    Steps(15);
    EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
    EXPECT_EQ(popup->GetAmountLabel()->GetText(), "");
}

TEST_F(GiftCollectPopupThreads, ACollectibleOnTheDeviceShowsWithoutADownload) {
    // Status and file are both in place before the popup opens, so it finds the picture at once
    // and starts no download.
    Pack()->assetStatus = zobrin::AssetsVO::kReady;
    PutPicture();
    CollectAndOpen("randomCollectibles", "c7", nullptr);
    EXPECT_EQ(popup->GetCollectibleId(), "c7");
    EXPECT_TRUE(popup->IsGiftArtReady());
    ASSERT_NE(popup->GetGiftImage(), nullptr);
    EXPECT_TRUE(Reports().empty()) << "nothing to download, nothing reported";
    EXPECT_EQ(Spinners("+GiftDownload"), 0u);
    Steps(70);
    EXPECT_TRUE(popup->GetGiftImage()->IsVisible());
    EXPECT_EQ(popup->GetAmountLabel()->GetText(), "Lantern");
}

TEST_F(GiftCollectPopupThreads, ACollectibleIsRevealedOnceItsPackIsReady) {
    // With this status set by hand no transfer really runs; the test plays the download's part by
    // changing the status itself.
    Pack()->assetStatus = zobrin::AssetsVO::kDownloadStarted;  // already on its way
    CollectAndOpen("randomCollectibles", "c7", nullptr);
    EXPECT_FALSE(popup->IsGiftArtReady());
    EXPECT_EQ(Spinners("+GiftDownload"), 1u);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0]["opt_value3"].asString(), "collectible");
    Steps(15);
    EXPECT_FALSE(popup->GetCollectButton()->IsVisible()) << "still waiting for the picture";

    // The file is written before the status turns ready, because the popup loads the picture on
    // the very next frame.
    PutPicture();
    Pack()->assetStatus = zobrin::AssetsVO::kReady;
    Step();
    EXPECT_TRUE(popup->IsGiftArtReady());
    EXPECT_EQ(Spinners("-GiftDownload"), 1u);
    ASSERT_NE(popup->GetGiftImage(), nullptr);
    // The box animation ended during the fifteen steps above, so the picture shows at once instead
    // of waiting for it.
    EXPECT_TRUE(popup->GetGiftImage()->IsVisible());
    EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
}

TEST_F(GiftCollectPopupThreads, AFailedPackShowsTheButtonWithoutAPicture) {
    Pack()->assetStatus = zobrin::AssetsVO::kDownloadStarted;
    CollectAndOpen("randomCollectibles", "c7", nullptr);
    Steps(15);
    // Falling back from started to not on the device is how the popup learns that the download
    // failed; it then stops waiting on the next frame.
    Pack()->assetStatus = zobrin::AssetsVO::kNotOnDevice;  // the download gave up
    Step();
    EXPECT_EQ(Spinners("-GiftDownload"), 1u);
    EXPECT_EQ(popup->GetGiftImage(), nullptr);
    EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
}

TEST_F(GiftCollectPopupThreads, TheSetsPackComesFromTheServerAndItsPictureIsRevealed) {
    // The server and the pack's record must be ready before the popup opens, since opening is what
    // asks for the pack.
    ServePack(false);
    CollectAndOpen("randomCollectibles", "c7", nullptr);
    EXPECT_EQ(Spinners("+GiftDownload"), 1u) << "the pack was asked for";
    ASSERT_TRUE(WaitForTheDownload());
    EXPECT_TRUE(popup->IsGiftArtReady());
    EXPECT_EQ(Pack()->assetStatus, zobrin::AssetsVO::kReady);
    EXPECT_TRUE(zbrtest::TempAppFolders::DocumentExists("Assets/Toys/c7.png"));
    EXPECT_EQ(PackRequests(), 1) << "one download, from the server's files";
    // The download may finish in fewer frames than the box animation takes, so the animation is
    // stepped to its end before visibility is checked.
    Steps(15);
    ASSERT_NE(popup->GetGiftImage(), nullptr);
    EXPECT_TRUE(popup->GetGiftImage()->IsVisible());
    EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
}

TEST_F(GiftCollectPopupThreads, APackTheServerRefusesShowsTheButtonWithoutAPicture) {
    ServePack(true);
    CollectAndOpen("randomCollectibles", "c7", nullptr);
    EXPECT_EQ(Spinners("+GiftDownload"), 1u);
    ASSERT_TRUE(WaitForTheDownload());
    EXPECT_FALSE(zbrtest::TempAppFolders::DocumentExists("Assets/Toys/c7.png"));
    // Only a lower bound, so that the test does not depend on how often a refused download is
    // tried.
    EXPECT_GE(PackRequests(), 1);
    Steps(15);
    EXPECT_EQ(popup->GetGiftImage(), nullptr);
    EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
}

// Differs from the failed pack in that the popup counts its art as ready from the start: there is
// nothing to wait for, so no spinner or report appears.
TEST_F(GiftCollectPopupThreads, AnUnknownCollectibleDownloadsNothing) {
    CollectAndOpen("randomCollectibles", "c8", nullptr);
    // "c8" is a collectible of the product's that no set lists: no picture, no pack asked for.
    EXPECT_TRUE(popup->IsGiftArtReady());
    EXPECT_EQ(Spinners("+GiftDownload"), 0u);
    EXPECT_TRUE(Reports().empty());
    Steps(15);
    EXPECT_TRUE(popup->GetCollectButton()->IsVisible());
}

}  // namespace
