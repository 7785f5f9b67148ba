// Lobby icon models: the state rules in their order (country, maintenance,
// app version per store platform, cross-promotion, unlock, purchase, web game,
// then the download manager's report), the download reports, the finished
// download's play button and the bingo notice, and what a tap does.
#include "game/data/MachineIconModels.h"

#include "casino/KSMachineLoaderDelegate.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "java/JavaSideControl.h"
#include "net/Thread.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestova;

// The class name in the slash form that JNI uses. The answers registered in SetUp are filed under
// it together with method name and signature, so all three must match the call.
constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";

// Stands in for the casino: tests set the level and the purchase answer, and read back the bingo
// notices. The remaining calls give fixed answers or do nothing.
class Rooms : public KSMachineLoaderDelegate {
public:
    long GetCurrentLevelFromGame() override { return level; }
    int64_t GetMachineUnlockForMachine(int) override { return 0; }
    bool IsPurchasedRoomAvailable(int, KSMachineCategory) override { return bought; }
    std::string GetStoreUrl() override { return ""; }
    void SetMachineUnlockForMachine(int, KSMachineCategory) override {}
    void NotifyBingoDownloadCompleteToCasino(const std::string& assetId) override {
        bingoDownloads.push_back(assetId);
    }
    // Above the level 5 that Configure puts in each row, so machines are unlocked unless a test
    // lowers it.
    int level = 10;
    bool bought = false;
    std::vector<std::string> bingoDownloads;
};

// Lets a test choose the player's country by setting a member. It starts empty, which the state
// rules treat as a country that is not known.
class CountryRecord : public whitelabel::WLUserData {
public:
    std::string GetCountry() override { return country; }
    std::string country;
};

class IconModelTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        // Cached until the next reset: every test sees app version 7.1 on Google Play.
        jni::hosttest::registerAnswer(kUtilsClass, "GetGameVersion", "()Ljava/lang/String;",
                                      jni::Value("7.1.0"));
        jni::hosttest::registerAnswer(kUtilsClass, "GetPlatform", "()Ljava/lang/String;",
                                      jni::Value("android"));
        InstallDelegate();
        // The manager receives the address of a fixture member, so TearDown has to take it back
        // before the fixture is destroyed.
        KSMachineManager::GetInstance()->setCasinoMachineDelegate(&rooms);
        // A new dictionary for each test, so play buttons shown by an earlier one cannot satisfy a
        // later check.
        KSMachineManager::GetInstance()->setShowPlayBtnForMachine(engine::Dictionary::create());
        record = new CountryRecord();
        KSUserDataManager::GetInstance()->setKSUserObject(record);
        // Gives up the reference from new. Tests still write to the country through this raw
        // pointer, so it relies on the user data manager keeping the object.
        record->release();
        // Counts across tests because it is static while the fixture is rebuilt each time. Ids
        // begin with icon1_, then icon2_, so records kept from one test are never found by the
        // next.
        static int testNumber = 0;
        prefix = "icon" + std::to_string(++testNumber) + "_";
    }
    // The managers are singletons that outlive the fixture, so what a test changed in them is put
    // back here, before the base class takes down its own part.
    void TearDown() override {
        KSMachineManager::GetInstance()->setCasinoMachineDelegate(nullptr);
        KSGameDataManager::GetInstance()->setPurchaseEnabled(true);
        KSGameDataManager::GetInstance()->setMachineData(nullptr);
        zobrin::KSAssetDownloadManager::Purge();
        zbrtest::HubTest::TearDown();
    }

    // One slot machine and one bingo room, both needing the asset "<id>_pack",
    // with the extra row members (JSON) given.
    void Configure(const std::string& extra) {
        slotId = prefix + "slot";
        bingoId = prefix + "bingo";
        // Makes a row whose one asset is named after its id: icon1_slot needs icon1_slot_pack. The
        // extra members come without a leading comma, which is added here when there are any;
        // adding it always would break the JSON for an empty string.
        auto row = [&](const std::string& id) {
            return "{\"machine_identifier\":\"" + id +
                   "\",\"machine_levelRequired\":5,\"machine_machineAssets\":[\"" + id + "_pack\"]" +
                   (extra.empty() ? "" : "," + extra) + "}";
        };
        auto asset = [](const std::string& id) {
            return "{\"id\":\"" + id + "_pack\",\"fileDestination\":\"" + id + "\",\"assetURL\":\"p/" + id +
                   ".zip\",\"md5\":\"x\",\"version\":1}";
        };
        std::string json = "{\"MachineConfig\":{\"machine\":[" + row(slotId) +
                           "]},\"BingoMachineConfig\":{\"machines\":[" + row(bingoId) +
                           "]},\"casinoAssets\":[" + asset(slotId) + "," + asset(bingoId) + "]}";
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        // An assertion in a helper leaves just the helper, so the calling test goes on after a
        // failure here.
        ASSERT_NE(data, nullptr);
        KSGameDataManager::GetInstance()->setMachineData(data);
        // Follows setMachineData because the asset list is part of that data; this call takes no
        // argument of its own.
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
    }
    // Writes the status straight into the asset record, with no download involved. Call it after
    // Configure, which brings the record in, and before building a model, which reads the status
    // when it is constructed.
    void SetAssetStatus(const std::string& id, int status) {
        zobrin::AssetsVO* asset = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(id + "_pack");
        ASSERT_NE(asset, nullptr);
        asset->assetStatus = status;
    }
    // Looks the record up by id and category on each call. The cast gives null if the catalogue
    // answers with a record of another class.
    SlotMachineVO* Slot() {
        return dynamic_cast<SlotMachineVO*>(
            KSMachineManager::GetInstance()->GetMachineData(slotId, KSMachineCategorySlots));
    }
    BingoMachineVO* Bingo() {
        return dynamic_cast<BingoMachineVO*>(
            KSMachineManager::GetInstance()->GetMachineData(bingoId, KSMachineCategoryBingo));
    }

    Rooms rooms;
    CountryRecord* record = nullptr;
    std::string prefix, slotId, bingoId;
};

struct StateCase {
    const char* name;
    const char* row;  // extra row members
    const char* country;
    int level;
    // Whether purchases are enabled in the game at all. When this is false the purchase rule is
    // skipped, so a room that was not bought can still be opened.
    bool purchases;
    bool bought;
    // What the download manager will report for the pack. In these cases 4 leads to downloaded, 2
    // to downloading, and 0, 1 and 3 to not downloaded.
    int assetStatus;
    KSMachineState expected;
};

// The order shows where two rules apply at once: the first row is also disabled, yet the country
// decides. Most rows use asset status 4, so a machine that passes all rules ends as downloaded and
// any other result must come from a rule. The web games use 0 for the same reason, since they
// would otherwise read as not downloaded.
const StateCase kStateCases[] = {
    {"restricted country wins over everything",
     R"("machine_restrictedCountries":["FR","DE"],"machine_disableMachine":true)", "DE", 10, true, false, 4,
     KSMachineStateNotAvailableInCountry},
    {"another country is not restricted", R"("machine_restrictedCountries":["FR"])", "DE", 10, true, false, 4,
     KSMachineStateDownloaded},
    {"no country known restricts nothing", R"("machine_restrictedCountries":["FR",""])", "", 10, true, false,
     4, KSMachineStateDownloaded},
    {"disabled before a too-high version", R"("machine_disableMachine":true,"machine_androidVersion":9.5)",
     "", 10, true, false, 4, KSMachineStateUnderMaintenance},
    {"Google Play version above the app's", R"("machine_androidVersion":7.2)", "", 10, true, false, 4,
     KSMachineStateComingSoon},
    {"equal version passes", R"("machine_androidVersion":7.1)", "", 10, true, false, 4,
     KSMachineStateDownloaded},
    {"only the Amazon version is higher", R"("machine_amazonVersion":9.0,"machine_iOSVersion":9.0)", "", 10,
     true, false, 4, KSMachineStateDownloaded},
    {"cross-promotion even when unlocked", R"("machine_crossPromoUrl":"https://x")", "", 10, true, false, 4,
     KSMachineStateComingSoon},
    {"below the required level", "", "", 4, true, false, 4, KSMachineStateLocked},
    {"purchasable room not bought", R"("machine_purchasePackId":"room_pack")", "", 10, true, false, 4,
     KSMachineStateLocked},
    {"purchasable room bought", R"("machine_purchasePackId":"room_pack")", "", 10, true, true, 4,
     KSMachineStateDownloaded},
    {"purchase rule off while purchases are disabled", R"("machine_purchasePackId":"room_pack")", "", 10,
     false, false, 4, KSMachineStateDownloaded},
    {"web game without download", R"("machine_jsGameType":3)", "", 10, true, false, 0,
     KSMachineStateNoDownloadNeeded},
    {"web game of type 9", R"("machine_jsGameType":9)", "", 10, true, false, 0,
     KSMachineStateNoDownloadNeeded},
    {"type 2 asks the download manager", R"("machine_jsGameType":2)", "", 10, true, false, 1,
     KSMachineStateNotDownloaded},
    {"downloaded but not unpacked waits for the tap that unpacks it", "", "", 10, true, false, 3,
     KSMachineStateNotDownloaded},
    {"download status 2", "", "", 10, true, false, 2, KSMachineStateDownloading},
    {"not downloaded", "", "", 10, true, false, 0, KSMachineStateNotDownloaded},
};

TEST_F(IconModelTest, StateRulesApplyInOrderAtConstruction) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        Configure(c.row);
        // All inputs are set before the models are built, because the state is worked out in the
        // constructor; a later change would not show in getState.
        record->country = c.country;
        rooms.level = c.level;
        rooms.bought = c.bought;
        KSGameDataManager::GetInstance()->setPurchaseEnabled(c.purchases);
        SetAssetStatus(slotId, c.assetStatus);
        SetAssetStatus(bingoId, c.assetStatus);

        // The two models differ in icon type and grey flag as well as in kind, and still must
        // reach the same state, so none of these takes part in the rules.
        SlotIconModel slot(Slot(), 0, true);
        BingoIconModel bingo(Bingo(), 1, false);
        EXPECT_EQ(slot.getState(), c.expected);
        EXPECT_EQ(bingo.getState(), c.expected);
        EXPECT_EQ(slot.getCategory(), KSMachineCategorySlots);
        EXPECT_EQ(bingo.getCategory(), KSMachineCategoryBingo);
        prefix += "x";  // fresh ids: the catalogue keeps its records
    }
}

TEST_F(IconModelTest, KindsFixTheirCategoryAndKeepTheRecord) {
    Configure("");
    SlotIconModel slot(Slot(), 1, true);
    EXPECT_EQ(slot.getRecord(), Slot());
    EXPECT_EQ(slot.getIconType(), 1);
    EXPECT_TRUE(slot.getGreyOnLock());
    // The category comes from the class, not from a record, so it can be read even when the record
    // is null.
    EXPECT_EQ(PokerIconModel(nullptr, 0, false).getCategory(), KSMachineCategoryPoker);
    EXPECT_EQ(BlackjackIconModel(nullptr, 0, false).getCategory(), KSMachineCategoryBlackjack);
    EXPECT_EQ(KenoIconModel(nullptr, 0, false).getCategory(), KSMachineCategoryKeno);
    // Without a record nothing is evaluated.
    EXPECT_EQ(KenoIconModel(nullptr, 0, false).getState(), KSMachineStateComingSoon);
}

TEST_F(IconModelTest, StatusReportsMapToStatesAndUnknownOnesChangeNothing) {
    Configure("");
    SlotIconModel model(Slot(), 0, false);
    // The order matters, since one model takes all the reports in turn. The -1 follows a 4 and
    // must leave downloaded in place, and 7 expects the same state as the 2 before it. Moving
    // either row changes what it should expect.
    const std::pair<int, KSMachineState> reports[] = {
        {0, KSMachineStateNotDownloaded}, {2, KSMachineStateDownloading}, {7, KSMachineStateDownloading},
        {1, KSMachineStateNotDownloaded}, {4, KSMachineStateDownloaded},  {-1, KSMachineStateDownloaded},
        {3, KSMachineStateNotDownloaded},
    };
    for (const auto& [status, state] : reports) {
        model.Status(slotId, status);
        EXPECT_EQ(model.getState(), state) << "status " << status;
    }
    // The progress is kept as given, with no scaling or rounding.
    model.UpdateProgression(slotId, 42.5f);
    EXPECT_FLOAT_EQ(model.getProgress(), 42.5f);
}

TEST_F(IconModelTest, FinishedDownloadShowsThePlayButtonAndOnlyBingoTellsTheCasino) {
    Configure("");
    SlotIconModel slot(Slot(), 0, false);
    BingoIconModel bingo(Bingo(), 0, false);

    slot.DownloadCompleted(slotId);
    // Checked between the two calls, so a notice sent by the slot model could not be mistaken for
    // the bingo one.
    EXPECT_TRUE(rooms.bingoDownloads.empty());
    bingo.DownloadCompleted(bingoId);
    // The notice carries the machine id that was reported, not the name of the pack, and is sent
    // once.
    EXPECT_EQ(rooms.bingoDownloads, std::vector<std::string>{bingoId});

    // The dictionary put in place by SetUp, now with one entry for each finished machine: its id
    // as the key and a boxed 1 as the value.
    engine::Dictionary* shown = KSMachineManager::GetInstance()->getShowPlayBtnForMachine();
    for (const std::string& id : {slotId, bingoId}) {
        auto* one = dynamic_cast<zobrin::BoxedNumber<int>*>(shown->objectForKey(id));
        ASSERT_NE(one, nullptr) << id;
        EXPECT_EQ(one->getValue(), 1);
    }
    // Finishing sets the progress to -1, a value outside any real progress, and does not leave it
    // at the last report.
    EXPECT_FLOAT_EQ(slot.getProgress(), -1.0f);
    EXPECT_FLOAT_EQ(bingo.getProgress(), -1.0f);
}

TEST_F(IconModelTest, LoadingTheWidgetChangesNothing) {
    Configure("");
    SetAssetStatus(slotId, 2);
    SlotIconModel model(Slot(), 0, false);
    model.UpdateProgression(slotId, 10);
    // Neither call may evaluate the state again or reset the progress, so the 10 reported before
    // is still there afterwards.
    model.OnModelLoad();
    model.OnModelUnload();
    EXPECT_EQ(model.getState(), KSMachineStateDownloading);
    EXPECT_FLOAT_EQ(model.getProgress(), 10);
}

TEST_F(IconModelTest, TapInAWaitingStateChangesNothing) {
    Configure("");
    SlotIconModel model(Slot(), 0, false);
    for (KSMachineState state : {KSMachineStateDownloading, KSMachineStateLocked, KSMachineStateComingSoon,
                                 KSMachineStateNotAvailableInCountry, KSMachineStateUnderMaintenance}) {
        // The state is forced, since the tap acts on the model's current state. The machine itself
        // is unlocked and not downloaded, so a tap that went back to the rules would start a
        // download and a queue would appear.
        model.setState(state);
        model.OnIconTapped("lobby");
        EXPECT_EQ(model.getState(), state);
        EXPECT_EQ(zobrin::KSAssetDownloadManager::GetInstance()->GetQueue(slotId), nullptr);
    }
}

// The tap starts a real download (to nowhere), so the test waits for its
// thread before the manager is dropped.
class IconModelThreads : public IconModelTest {
protected:
    void TearDown() override {
        // At most 1000 rounds with a pause of 5 ms, so about 5 seconds. After that the teardown
        // goes on even if a thread is still running.
        for (int i = 0; i < 1000 && system_util::Thread::RunningCount() > 0; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Frame();
        // Has to come last: it purges the download manager, which a running download may still be
        // using.
        IconModelTest::TearDown();
    }
};

TEST_F(IconModelThreads, TapOnANotDownloadedMachineStartsItsDownload) {
    Configure("");
    SlotIconModel model(Slot(), 0, false);
    // Checked first, because the tap starts a download from this state; in a waiting state it
    // would do nothing and the next check would mislead.
    ASSERT_EQ(model.getState(), KSMachineStateNotDownloaded);
    model.OnIconTapped("lobby");
    EXPECT_NE(zobrin::KSAssetDownloadManager::GetInstance()->GetQueue(slotId), nullptr);
}

// The pack name is put together from the prefix because slotId gets its value inside Configure,
// after the argument has been built. It must come out the same as slotId + "_pack", or the icon
// asset would name a pack that is not in the list.
TEST_F(IconModelTest, IconPictureNeedsIconAssetsAKnownTypeAndTheFile) {
    // The slot's own pack holds its icons.
    Configure(R"("machine_iconAssets":[")" + prefix + R"(slot_pack"],"machine_largeIcon":"big.png",)" +
              R"("machine_smallIcon":"small")");
    SlotIconModel big(Slot(), 0, false);
    SlotIconModel small(Slot(), 1, false);
    EXPECT_EQ(big.GetIconImage(), "");  // no file yet

    std::string folder =
        zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(slotId + "_pack");
    ASSERT_FALSE(folder.empty());
    // The picture is looked for under its name without the extension plus "-hd.png", so big.png is
    // found as big-hd.png.
    std::string bigFile = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder + "/big-hd.png");
    // The folder has to exist first, because opening a file for writing does not create
    // directories.
    ASSERT_TRUE(zobrin::KSAssetDownloadManager::GetInstance()->CheckAndCreateFolder(
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder)));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line looks for it.
    std::ofstream(bigFile) << "png";
    // The result is the full path with "-hd.png" cut off, so it ends in "/big" and the caller has
    // to add the ending again.
    EXPECT_EQ(big.GetIconImage(), bigFile.substr(0, bigFile.size() - std::string("-hd.png").size()));
    EXPECT_EQ(small.GetIconImage(), "");  // "small-hd.png" is missing
    // Type 0 takes the large icon and type 1 the small one; 2 is neither and gives an empty path,
    // although the file for the large icon now exists.
    EXPECT_EQ(SlotIconModel(Slot(), 2, false).GetIconImage(), "");
}

}  // namespace
