// The machine icon view over machine rows: what each state shows after
// building and after a change, the lock texts and badges, the room price and
// its missing package, the countdown text and its ticking, the late picture,
// taps (play animation, lock glow and pulse, play button, popup start point,
// store link) and a room purchase.
#include "lobby/KSGenericIconView.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "framework/core/ZipArchive.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/data/MachineIconModels.h"
#include "game/hub/KSGameNetServices.h"
#include "net/NetGameServices.h"
#include "net/Thread.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/LobbyTestKit.h"
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using kestova::KSGenericIconView;
using kestova::KSMachineState;

constexpr const char* kLayout = "lobby/IconTest_layout_widget";
constexpr const char* kFonts = "lobby/IconTestFontConfig.json";

// Shared base of the icon tests. A test usually calls Machine to put a row in the catalogue, then
// Icon to build a view over it, and reads the result by child name through Shown, Text and
// ShownSet.
class IconViewTest : public zbrtest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        PackageUIFixtures();
        // The HD flag lives in a singleton that outlasts the test, so its old value is kept for
        // TearDown. With HD on, the picture test can rely on the "-hd" file name.
        hd = zobrin::EngineUtils::GetInstance()->getIsHDDisplay();
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(true);
        // The tweener and the error queue are shared by the whole process. Leftovers from an
        // earlier test would move this test's frames or add to the counts from Reports.
        zobrin::Tweener::RemoveAllTweens();
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Views go first, while the managers and the scene they use are still set up. The base
        // TearDown comes last for the same reason.
        for (KSGenericIconView* view : views) view->Destroy();
        views.clear();
        zobrin::Tweener::RemoveAllTweens();
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(hd);
        LobbyTest::TearDown();
    }

    // One slot machine "<prefix>slot" needing "<prefix>slot_pack", with the extra row members.
    void Machine(const std::string& extra, int assetStatus = 4) {
        // The extra members follow the defaults in the same JSON object, so a repeated name is
        // meant to override. With "machine_levelRequired":50 as extra, the object holds 5 and then
        // 50, and the locked cases expect 50.
        const std::string id = Id("slot");
        Catalogue("[{\"machine_identifier\":\"" + id +
                      "\",\"machine_levelRequired\":5,\"machine_machineAssets\":[\"" + id + "_pack\"]" +
                      (extra.empty() ? "" : "," + extra) + "}]",
                  "", "", "", "",
                  "[{\"id\":\"" + id + "_pack\",\"fileDestination\":\"Assets/" + id + "\",\"assetURL\":\"p/" +
                      id + ".zip\",\"md5\":\"x\",\"version\":1}]");
        zobrin::AssetsVO* asset = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(id + "_pack");
        // A fatal assertion in a helper leaves just the helper. The test itself would go on, but
        // the null record is not touched.
        ASSERT_NE(asset, nullptr);
        // Written straight to the record, since the asset row carries no status. In the table
        // below 0 gives not downloaded, 2 downloading and 4 downloaded.
        asset->assetStatus = assetStatus;
    }
    kestova::SlotMachineVO* Row() {
        // The row belongs to the machine manager. The cast gives null if the id is unknown or the
        // machine is not a slot machine.
        return dynamic_cast<kestova::SlotMachineVO*>(kestova::KSMachineManager::GetInstance()->GetMachineData(
            Id("slot"), kestova::KSMachineCategorySlots));
    }
    KSGenericIconView* Icon(int type = 0, bool greyOnLock = false) {
        auto* view = new KSGenericIconView(Id("slot"), type, nullptr, "lobby_test");
        // Registered at once, so TearDown destroys the view even if a later assertion ends the
        // test.
        views.push_back(view);
        zobrin::layoutData holder;
        holder.w = 200;
        holder.h = 180;
        view->setIconHolderData(holder);
        view->setMinBetString("MIN 5,000");
        view->LoadFontConfig(kFonts, "");
        // The model gets its layout before the view gets the model. initWithModel comes last,
        // after the holder size, bet text and fonts are set, because the tests expect a finished
        // icon with its state when this helper returns.
        auto* model = new kestova::SlotIconModel(Row(), type, greyOnLock);
        model->AddLayout(kLayout, 1);
        view->initWithModel(model);
        return view;
    }
    static zobrin::ZBRDrawable* Child(KSGenericIconView* view, const std::string& name) {
        // Looks through direct children and returns the first match. A nested object is not found.
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (child->getName() == name) return child;
        return nullptr;
    }
    static bool Shown(KSGenericIconView* view, const std::string& name) {
        // False covers three cases: no such child, a child of another type, and a hidden one.
        // EXPECT_FALSE(Shown(...)) therefore does not prove that the object exists.
        auto* object = dynamic_cast<zobrin::ZBRBasicObject*>(Child(view, name));
        return object && object->IsVisible();
    }
    static std::string Text(KSGenericIconView* view, const std::string& name) {
        auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(Child(view, name));
        return label ? label->GetText() : "<none>";
    }
    // The shown objects among the state-dependent ones, in a fixed order.
    static std::string ShownSet(KSGenericIconView* view) {
        // Expected strings must list names in this order, separated by one space, as in
        // "LoadingIcon MinBet MinBetText". PlayBtn, TimerText and the animations are not in the
        // list, so a change in them goes unnoticed here.
        static const char* names[] = {"MachineLock",      "DownloadingBo", "LoadingText", "UpdateToPlay",
                                      "UnderMaintenance", "UnlockAt",      "UnlockInfo",  "UnlockText",
                                      "LoadingIcon",      "NewBadge",      "TimerBG",     "PriceText",
                                      "BuyBtn",           "MinBet",        "MinBetText"};
        std::string out;
        for (const char* name : names)
            if (Shown(view, name)) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }
    // Makes a product list with one package, stored under the machine's own id and not under the
    // "room" value of machine_purchasePackId. The price must parse as a number, because std::stof
    // throws otherwise.
    void Package(const std::string& price) {
        auto* products = engine::Dictionary::create();
        auto* package = new kestova::KSCoinPackageVO();
        package->id = Id("slot");
        package->price = std::stof(price);
        products->setObject(package, Id("slot"));
        kestova::KSInAppManager::GetInstance()->setProducts(products);
    }
    // Counts queued reports whose tag matches exactly. Reading does not empty the queue, so a
    // second call in the same test includes the earlier reports.
    static size_t Reports(const std::string& tag) {
        size_t count = 0;
        for (const auto& report : zbrtest::QueuedErrorReports())
            if (report.tag == tag) ++count;
        return count;
    }

    // Views built by Icon, to be destroyed in TearDown.
    std::vector<KSGenericIconView*> views;
    // The HD setting found in SetUp, put back in TearDown.
    bool hd = false;
};

// One row of the state table: what goes into the catalogue and the player, then the state and the
// texts expected from it.
struct BuiltCase {
    const char* name;
    // Extra members for Machine, without a leading comma. Empty means the default row.
    const char* row;
    int assetStatus;
    const char* country;
    KSMachineState state;
    // Compared as a whole with ShownSet, so an object too many fails as well as one missing.
    const char* shown;
    // The two texts are compared even where the label is hidden. The "not downloaded" case expects
    // "5" in UnlockInfo although UnlockInfo is not among the shown objects.
    const char* unlockInfo;
    const char* unlockText;
};

// The default requirement of 5 leaves the machine open and 50 locks it, so the test player's level
// must lie between them. Some cases pair flags to show which one wins: a new machine that is
// coming soon shows no NewBadge, and coming soon with update to play shows UpdateToPlay in place
// of the "COMING SOON!" text.
const BuiltCase kBuiltCases[] = {
    {"not downloaded", "", 0, "", kestova::KSMachineStateNotDownloaded, "LoadingIcon MinBet MinBetText", "5",
     "5"},
    {"downloading", "", 2, "", kestova::KSMachineStateDownloading, "DownloadingBo LoadingText", "5", "5"},
    {"downloaded and new", R"("machine_isNew":true)", 4, "", kestova::KSMachineStateDownloaded,
     "NewBadge MinBet MinBetText", "5", "5"},
    {"locked by level", R"("machine_levelRequired":50)", 4, "", kestova::KSMachineStateLocked,
     "MachineLock UnlockAt UnlockText BuyBtn", "50", "50"},
    {"locked VIP machine shows no lock and no level", R"("machine_levelRequired":50,"machine_VIPTier":2)", 4,
     "", kestova::KSMachineStateLocked, "UnlockText BuyBtn", "", ""},
    {"room to buy at level 1: price and buy button, no lock",
     R"("machine_levelRequired":1,"machine_purchasePackId":"room")", 4, "", kestova::KSMachineStateLocked,
     "UnlockAt PriceText BuyBtn", "1", "1"},
    {"coming soon", R"("machine_androidVersion":9.0,"machine_isNew":true)", 4, "",
     kestova::KSMachineStateComingSoon, "UnlockInfo", "COMING SOON!", ""},
    {"update to play", R"("machine_androidVersion":9.0,"machine_updateToPlay":true)", 4, "",
     kestova::KSMachineStateComingSoon, "UpdateToPlay UnlockInfo", "", ""},
    {"not in the player's country", R"("machine_restrictedCountries":["DE"])", 4, "DE",
     kestova::KSMachineStateNotAvailableInCountry, "UnlockInfo", "Not available in DE",
     "Not available in DE"},
    {"under maintenance", R"("machine_disableMachine":true)", 4, "", kestova::KSMachineStateUnderMaintenance,
     "UnderMaintenance", "5", "5"},
};

TEST_F(IconViewTest, EachStateShowsItsObjectsAfterBuildingAndAfterTheFirstFrame) {
    for (const BuiltCase& c : kBuiltCases) {
        SCOPED_TRACE(c.name);
        Machine(c.row, c.assetStatus);
        // Set before the icon is built, because the state is already checked before the first
        // frame.
        player->country = c.country;
        // Given to all cases, so PriceText appearing in just the room case shows that it depends
        // on the row and not on a product being there.
        Package("1.99");
        KSGenericIconView* view = Icon();
        // Stops here on a wrong state, as the object and text checks below would then fail for a
        // reason that is harder to read.
        ASSERT_EQ(view->GetIconModel()->getState(), c.state);
        view->OnViewUpdate();
        EXPECT_EQ(ShownSet(view), c.shown);
        EXPECT_EQ(Text(view, "UnlockInfo"), c.unlockInfo);
        EXPECT_EQ(Text(view, "UnlockText"), c.unlockText);
        EXPECT_EQ(Text(view, "LoadingText"), "DOWNLOADING...");
        EXPECT_EQ(Text(view, "MinBetText"), "MIN 5,000");
        prefix += "x";  // fresh ids: the catalogue keeps its records
    }
}

// No product is packaged for the first icon, so the lookup by machine id finds nothing. Building
// the icon makes the first report and BuyRoom the second, which is why the count goes from 1 to 2.
TEST_F(IconViewTest, ARoomTheStoreDoesNotKnowShowsNoPriceAndBuysNothingWithAReport) {
    Machine(R"("machine_levelRequired":1,"machine_purchasePackId":"room")");
    KSGenericIconView* view = Icon();
    // The label is not created at all without a package. Code that updates the price has to cope
    // with a null child here.
    EXPECT_EQ(Child(view, "PriceText"), nullptr);
    EXPECT_EQ(Reports("Room Package Missing"), 1u);
    view->BuyRoom();
    EXPECT_TRUE(kestova::KSInAppManager::GetInstance()->GetPurchasesAsked().empty());
    EXPECT_EQ(Reports("Room Package Missing"), 2u);

    // A new prefix gives a new machine id, so the second icon shares neither the row nor the
    // product key of the first.
    prefix += "x";
    Machine(R"("machine_levelRequired":1,"machine_purchasePackId":"room")");
    Package("2.50");
    KSGenericIconView* known = Icon();
    EXPECT_EQ(Text(known, "PriceText"), "$2.50");
    known->BuyRoom();
    // A purchase is recorded as the machine id, a bar and a second part that reads "not_set" here.
    // The list holds one entry, so the failed attempt above added nothing.
    EXPECT_EQ(kestova::KSInAppManager::GetInstance()->GetPurchasesAsked(),
              std::vector<std::string>{Id("slot") + "|not_set"});
}

TEST_F(IconViewTest, APurchaseOpensTheRoomOnTheNextFrame) {
    // Both rows have asset status 0. The first room therefore opens into a state that still needs
    // its pack, while machine_jsGameType 4 leads to one that needs no download.
    struct Case {
        const char* row;
        KSMachineState after;
    } cases[] = {{R"("machine_purchasePackId":"room")", kestova::KSMachineStateNotDownloaded},
                 {R"("machine_purchasePackId":"room","machine_jsGameType":4)",
                  kestova::KSMachineStateNoDownloadNeeded}};
    for (const Case& c : cases) {
        Machine(c.row, 0);
        Package("1.00");
        // The previous pass left this true, and the room would then be open from the start.
        machines.bought = false;
        KSGenericIconView* view = Icon();
        view->OnViewUpdate();
        ASSERT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateLocked);
        // A success call alone must not open the room. The view asks whether the machine is
        // bought, and the answer is still no. The call also has to accept a null argument.
        view->OnPurchaseSuccess(nullptr);
        EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateLocked) << "not bought yet";
        machines.bought = true;
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            KSGenericIconView::PurchaseSuccess);
        // Posting by itself is not relied on for delivery; this call hands queued notifications to
        // their observers. The model's state changes here, before a frame runs.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        EXPECT_EQ(view->GetIconModel()->getState(), c.after);
        // The model is already in its new state, and this frame brings the shown objects into line
        // with it.
        view->OnViewUpdate();
        EXPECT_EQ(view->GetLastShownState(), c.after);
        EXPECT_FALSE(Shown(view, "BuyBtn"));
        prefix += "x";
    }
}

TEST_F(IconViewTest, CountdownTextFormats) {
    // Up to and including 86400 seconds the text is hours, minutes and seconds: 3661 is 3600 + 60
    // + 1, so "01:01:01". Beyond that, days are rounded up: 86401 gives "2 Days" and 172800 is
    // exactly 2. The last value with a text is 180 × 86400 = 15552000; one second more, zero and
    // negative values give an empty string.
    const std::pair<int64_t, const char*> cases[] = {
        {0, ""},
        {-5, ""},
        {1, "00:00:01"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {86400, "24:00:00"},
        {86401, "2 Days"},
        {172800, "2 Days"},
        {172801, "3 Days"},
        {15552000, "180 Days"},
        {15552001, ""},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(KSGenericIconView::FormatTimeToHMS(seconds), text) << seconds;
}

TEST_F(IconViewTest, ALimitedTimeUnlockTicksEverySixtyOneFramesAndClearsAtZero) {
    Machine("");
    KSGenericIconView* view = Icon();
    kestova::SlotMachineVO* row = Row();
    // Set on the row after the icon is built, so the view has to read the row again in its frames
    // and cannot rely on what it saw while building.
    row->isTimeUnlocked = true;
    row->timeUnlockRemaining = 3662;
    // Frames 1 to 60 leave the time alone and frame 61 takes one second off: 3662 becomes 3661.
    // Another 61 frames give 3660, so the frame count starts again after each tick. An extra
    // OnViewUpdate before this loop would shift the result.
    for (int frame = 0; frame < 60; ++frame) view->OnViewUpdate();
    EXPECT_EQ(row->timeUnlockRemaining, 3662);
    view->OnViewUpdate();
    EXPECT_EQ(row->timeUnlockRemaining, 3661);
    EXPECT_EQ(Text(view, "TimerText"), "01:01:01");
    for (int frame = 0; frame < 61; ++frame) view->OnViewUpdate();
    EXPECT_EQ(row->timeUnlockRemaining, 3660);

    // Zero is noticed on the very next frame, without waiting for another 61. The test allows one
    // more frame before it expects the text to be empty.
    row->timeUnlockRemaining = 0;
    view->OnViewUpdate();
    EXPECT_FALSE(row->isTimeUnlocked) << "the catalogue cleared the unlock";
    view->OnViewUpdate();
    EXPECT_EQ(Text(view, "TimerText"), "");
}

TEST_F(IconViewTest, TapsOnALockedIconGlowAndPulseOnceWhileTheFirstPulseRuns) {
    Machine(R"("machine_levelRequired":50)");
    KSGenericIconView* view = Icon();
    view->OnViewUpdate();
    view->IconTouched();
    EXPECT_TRUE(Shown(view, "unlockGlowBase"));
    // A locked icon does not show UnlockInfo by itself, as the state table has it; the tap brings
    // it up together with the glow.
    EXPECT_TRUE(Shown(view, "UnlockInfo"));
    EXPECT_TRUE(view->GetPulsing());
    // Moves the first pulse along, so the second tap lands while it is still running and the beat
    // count would reveal a restart.
    for (int frame = 0; frame < 15; ++frame) zobrin::Tweener::UpdateTweens();
    const int beats = view->GetBeatCount();
    view->IconTouched();  // the running tweens go, a new glow starts, no new pulse
    EXPECT_EQ(view->GetBeatCount(), beats);
    EXPECT_TRUE(view->GetPulsing());
    // Counted from the second tap, not the first. After 149 frames the glow is still there, and
    // after 149 + 2 = 151 it is gone, which places the end at 150. Without a restart the glow
    // would have ended 15 frames earlier.
    for (int frame = 0; frame < 149; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_TRUE(Shown(view, "unlockGlowBase")) << "the glow lasts 150 frames";
    for (int frame = 0; frame < 2; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_FALSE(Shown(view, "unlockGlowBase"));
    EXPECT_FALSE(Shown(view, "UnlockInfo"));
    // The tap is just a visual answer; it must not change the model's state.
    EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateLocked);
}

TEST_F(IconViewTest, APulseOnItsOwnEndsAfterTwoBeats) {
    Machine(R"("machine_levelRequired":50)");
    KSGenericIconView* view = Icon();
    view->IconTouched();
    // With no second tap to remove its tweens, the pulse runs out by itself within 45 frames. The
    // beat count is checked as a lower bound, not an exact number.
    for (int frame = 0; frame < 45; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_FALSE(view->GetPulsing());
    EXPECT_GE(view->GetBeatCount(), 3);
}

TEST_F(IconViewTest, ATapOnAPlayableIconPlaysDropsThePlayButtonAndSetsThePopupStart) {
    Machine("", 4);
    KSGenericIconView* view = Icon();
    engine::Dictionary* shown = kestova::KSMachineManager::GetInstance()->getShowPlayBtnForMachine();
    // An entry under the machine's id asks for a play button, which the next frame shows. The tap
    // removes the entry again, as the null lookup further down confirms.
    shown->setObject(zobrin::BoxedNumber<int>::numberWithValue(1), Id("slot"));
    view->OnViewUpdate();
    EXPECT_TRUE(Shown(view, "PlayBtn"));
    view->SetWorldOrigin(300, 400);
    view->IconTouched();
    EXPECT_TRUE(Shown(view, "IconPlayAnim"));
    EXPECT_EQ(shown->objectForKey(Id("slot")), nullptr);
    // The holder is 200 × 180, so the offsets are 200 / 4 = 50 and 180 / 4 = 45. The x offset is
    // added and the y offset subtracted, giving (350, 355).
    const engine::Point start = zobrin::KSPopupManager::GetInstance()->getPopupCoordinates();
    // Half the tile (100 × 90), halved again, from the icon's world origin.
    EXPECT_EQ(start.x, 300 + 50);
    EXPECT_EQ(start.y, 400 - 45);
    // Autoreleased objects live until the pool is drained, so those left by the tap are let go
    // here and not carried into a later test.
    engine::AutoreleasePool::shared().drain();
}

TEST_F(IconViewTest, APictureThatArrivesLaterIsShownOnTheNextFrameAndServerNamesMustBePlain) {
    // The name comes from the machine row, so a name with a folder part is refused, whether it
    // climbs out of the pack's folder or goes down into a subfolder.
    struct Case {
        const char* icon;
        bool shown;
    } cases[] = {{"big.png", true}, {"../big.png", false}, {"sub/big.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        Machine(std::string(R"("machine_iconAssets":[")") + Id("slot") + R"(_pack"],"machine_largeIcon":")" +
                c.icon + "\"");
        // The picture file does not exist yet, so building and the first frame must get by without
        // it and show the loading animation.
        KSGenericIconView* view = Icon(0, true);
        view->OnViewUpdate();
        EXPECT_FALSE(view->GetPictureLoaded());
        EXPECT_TRUE(Shown(view, "LoadingAnimation"));

        const std::string folder =
            zobrin::KSAssetDownloadManager::GetInstance()->GetAssetDestinationForId(Id("slot") + "_pack");
        const std::string base = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(folder);
        ASSERT_TRUE(zobrin::KSAssetDownloadManager::GetInstance()->CheckAndCreateFolder(base));
        // The row says "big.png" while the file is "big-hd.png": in HD mode the suffix goes before
        // the extension.
        std::ofstream(base + "/big-hd.png", std::ios::binary) << zbrtest::MakePNG(64, 32);
        // Where an unchecked "../big.png" would have led.
        std::ofstream(base + "/../big-hd.png", std::ios::binary) << zbrtest::MakePNG(64, 32);
        // The view tries the picture again in its frames, so no notification or rebuild is needed
        // once the file is there.
        view->OnViewUpdate();
        EXPECT_EQ(view->GetPictureLoaded(), c.shown);
        // The loading animation is the exact opposite of a loaded picture, so a refused name
        // leaves it running.
        EXPECT_EQ(Shown(view, "LoadingAnimation"), !c.shown);
        prefix += "x";
    }
}

// A pack whose archive arrived but was never unpacked (status 3, from a row or
// an older record) has no download to wait for: the icon offers the tap that
// unpacks it instead of a download meter that never moves.
TEST_F(IconViewTest, APackDownloadedButNotUnpackedIsUnpackedByATapInsteadOfShowingADownloadForever) {
    const std::string id = Id("slot");
    zobrin::KSAssetDownloadManager* downloads = zobrin::KSAssetDownloadManager::GetInstance();
    // The archive has to lie exactly where the download manager looks for it. The comparison with
    // GetDownloadFilePath below guards that, since a wrong path would turn this into a test of a
    // missing file.
    const std::string archive = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(
        std::string(zobrin::KSAssetDownloadManager::_downloadFolder) + id + ".zip");
    ASSERT_TRUE(downloads->CheckAndCreateFolder(std::filesystem::path(archive).parent_path().string()));
    ASSERT_TRUE(engine::hosttest::writeZip(archive, {{"config.json", "{}"}}));
    // The record carries the real digest of the archive, so a checksum test before unpacking can
    // succeed.
    const std::string md5 = zobrin::ZBRUtils::digestFile(archive);
    Catalogue("[{\"machine_identifier\":\"" + id +
                  "\",\"machine_levelRequired\":1,\"machine_machineAssets\":[\"" + id + "_pack\"]}]",
              "", "", "", "",
              "[{\"id\":\"" + id + "_pack\",\"fileDestination\":\"Assets/" + id + "\",\"assetURL\":\"p/" +
                  id + ".zip\",\"checksum\":\"" + md5 + "\",\"assetStatus\":3}]");
    ASSERT_EQ(downloads->GetDownloadFilePath(downloads->GetAssetRecord(id + "_pack")), archive);

    KSGenericIconView* view = Icon();
    // Several frames, to show that the state stays put and does not slide into downloading on its
    // own.
    for (int frame = 0; frame < 3; ++frame) view->OnViewUpdate();
    EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateNotDownloaded);
    EXPECT_TRUE(Shown(view, "LoadingIcon"));
    EXPECT_FALSE(Shown(view, "LoadingText"));

    // This fixture runs no game server. One tap and one frame are enough because the archive is
    // already on disk.
    view->IconTouched();
    view->OnViewUpdate();
    EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateDownloaded);
    // Both the record and the unpacked file are checked: a ready status without the content would
    // offer a machine that cannot start.
    EXPECT_EQ(downloads->GetAssetRecord(id + "_pack")->assetStatus, zobrin::AssetsVO::kReady);
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("Assets/" + id + "/config.json"), "{}");
    EXPECT_FALSE(Shown(view, "LoadingText"));
}

}  // namespace

namespace {

// A tap that downloads: the pack comes from the local game server.
class IconViewThreads : public IconViewTest {
protected:
    void SetUp() override {
        IconViewTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing runs against a
        // server that did not start.
        ASSERT_TRUE(server.IsRunning());
        zbrtest::InstallCertificateBundle(folders);
        // The base SetUp already packaged the UI fixtures without a certificate bundle. They are
        // packaged again with the text of the server's own bundle.
        std::ifstream in(zbrtest::LocalGameServer::CABundlePath(), std::ios::binary);
        std::ostringstream bundle;
        bundle << in.rdbuf();
        PackageUIFixtures(bundle.str());
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        // The asset's URL is appended to this, so the trailing slash matters: ".../files/" and
        // "p/<id>.zip" give the path "/files/p/<id>.zip" that the tests expect in the server's
        // log.
        kestova::KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        // The tests write their archives into this folder, and opening a file does not create its
        // parent.
        std::filesystem::create_directories(server.FilesDir() + "/p");
    }
    void TearDown() override {
        // Worker threads must end before the views are destroyed. Notifications are processed
        // while waiting, so results are delivered to views that still exist, and the 30 second
        // limit keeps a stuck thread from hanging the run.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (system_util::Thread::RunningCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A thread may post its last notification after the loop's final pass and then end, so the
        // queue is processed once more.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        // The data manager is a singleton, and a later test would otherwise inherit the address of
        // a server that is gone.
        kestova::KSGameDataManager::GetInstance()->setCdnURL("");
        IconViewTest::TearDown();
    }

    // Lets the icon's download run until it ends, or for half a minute.
    void PlayUntilSettled(KSGenericIconView* view) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Plays the part of the game loop: wait a little, deliver notifications, run a frame.
        // Running out of time is not reported here, so callers check the state afterwards.
        while (view->GetIconModel()->getState() == kestova::KSMachineStateDownloading &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            view->OnViewUpdate();
        }
        // The state may have changed during the last pass; one more frame lets the shown objects
        // follow it.
        view->OnViewUpdate();
    }

    // GoogleTest builds a new fixture for each test, so each test gets its own server object.
    zbrtest::LocalGameServer server;
};

TEST_F(IconViewThreads, ATapOnAMachineToDownloadBringsItsPackAndShowsTheProgress) {
    const std::string id = Id("slot");
    const std::string zip = server.FilesDir() + "/p/" + id + ".zip";
    std::string picture(200000, 'x');  // large enough to be seen in flight
    ASSERT_TRUE(engine::hosttest::writeZip(zip, {{"art/machine.png", picture}, {"config.json", "{}"}}));
    // Taken from the finished archive, so it has to come after writeZip and before the catalogue
    // that carries it as the checksum.
    const std::string md5 = zobrin::ZBRUtils::digestFile(zip);
    Catalogue("[{\"machine_identifier\":\"" + id +
                  "\",\"machine_levelRequired\":1,\"machine_machineAssets\":[\"" + id + "_pack\"]}]",
              "", "", "", "",
              "[{\"id\":\"" + id + "_pack\",\"fileDestination\":\"Assets/" + id + "\",\"assetURL\":\"p/" +
                  id + ".zip\",\"checksum\":\"" + md5 + "\",\"assetStatus\":0}]");
    KSGenericIconView* view = Icon();
    view->OnViewUpdate();
    ASSERT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateNotDownloaded);
    EXPECT_TRUE(Shown(view, "LoadingIcon"));

    view->IconTouched();
    // The model switches to downloading inside the tap, while the objects on screen follow with
    // the next frame. The state is therefore checked before OnViewUpdate and the objects after it.
    EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateDownloading);
    view->OnViewUpdate();
    EXPECT_TRUE(Shown(view, "LoadingText"));
    EXPECT_TRUE(Shown(view, "DownloadingAnimation"));
    EXPECT_FALSE(Shown(view, "LoadingIcon"));

    std::vector<float> progress;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (view->GetIconModel()->getState() == kestova::KSMachineStateDownloading &&
           std::chrono::steady_clock::now() < giveUp) {
        // The loop is written out here instead of calling PlayUntilSettled, because the progress
        // is sampled after each frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        view->OnViewUpdate();
        progress.push_back(view->GetIconModel()->getProgress());
    }
    view->OnViewUpdate();
    EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateDownloaded);
    // Calling back() on an empty vector is undefined, so an empty list has to end the test first.
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), -1.0f) << "a finished download ends the progress";
    EXPECT_TRUE(Shown(view, "PlayBtn"));
    EXPECT_FALSE(Shown(view, "LoadingText"));
    EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("Assets/" + id + "/art/machine.png"), picture);
    // One tap must cause one request; a repeated download would show up here. The assertion also
    // guards the index below.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0]["path"].asString(), "/files/p/" + id + ".zip");
}

// A pack download the server fails, each of its tries, ends the meter: the
// icon offers its tap again and shows no play button, and that tap, once the
// server serves the pack, brings it.
TEST_F(IconViewThreads, AFailedPackDownloadGivesTheTapBackAndTheNextTapBringsThePack) {
    // The actions are JSON for the server's script: an error status, a body cut after 100 bytes, a
    // body that does not match the checksum, and a request that gets dropped. All four must end in
    // the same icon state.
    struct Case {
        const char* name;
        const char* action;
    } cases[] = {
        {"5xx", R"({"status":503})"},
        {"cut short", R"({"cut_after":100})"},
        {"a file that fails its checksum", R"({"body":"not the archive"})"},
        {"request dropped", R"({"drop_request":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefix += "f";
        const std::string id = Id("slot");
        const std::string zip = server.FilesDir() + "/p/" + id + ".zip";
        ASSERT_TRUE(engine::hosttest::writeZip(zip, {{"config.json", "{}"}}));
        Catalogue("[{\"machine_identifier\":\"" + id +
                      "\",\"machine_levelRequired\":1,\"machine_machineAssets\":[\"" + id + "_pack\"]}]",
                  "", "", "", "",
                  "[{\"id\":\"" + id + "_pack\",\"fileDestination\":\"Assets/" + id + "\",\"assetURL\":\"p/" +
                      id + ".zip\",\"checksum\":\"" + zobrin::ZBRUtils::digestFile(zip) +
                      "\",\"assetStatus\":0}]");
        // The rule matches the path of this case's archive, and the -1 for times keeps it in force
        // for retries, so a second try by the downloader cannot succeed unnoticed.
        ASSERT_TRUE(server.Script(std::string(R"({"match":{"path":"/files/p/)") + id + R"(.zip"},"action":)" +
                                  c.action + R"(,"times":-1})"));
        KSGenericIconView* view = Icon();
        view->OnViewUpdate();
        ASSERT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateNotDownloaded);

        view->IconTouched();
        EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateDownloading);
        // Returns once the download has given up, retries included, or after its time limit. The
        // next check tells the two apart, because a timeout leaves the state at downloading.
        PlayUntilSettled(view);
        EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateNotDownloaded);
        EXPECT_TRUE(Shown(view, "LoadingIcon"));
        EXPECT_FALSE(Shown(view, "LoadingText"));
        EXPECT_FALSE(Shown(view, "PlayBtn"));
        // An empty string here means that config.json was not installed; the good archive would
        // have given "{}".
        EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("Assets/" + id + "/config.json"), "");

        // Drops the failure rule. The correct archive has been on the server's disk all along, so
        // the next request gets it.
        ASSERT_TRUE(server.Reset());
        // The same view is tapped again, not a new one, so a failed download must leave nothing
        // behind in the view or its model that blocks another try.
        view->IconTouched();
        PlayUntilSettled(view);
        EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateDownloaded);
        EXPECT_TRUE(Shown(view, "PlayBtn"));
        EXPECT_EQ(zbrtest::TempAppFolders::ReadDocument("Assets/" + id + "/config.json"), "{}");
    }
}

// A pack that arrives whole and matches its checksum but unpacks beyond what
// its size allows, or holds an entry larger than it declares, is refused:
// nothing of it is installed and the icon offers its tap again.
TEST_F(IconViewThreads, APackBeyondWhatItMayUnpackToIsRefusedWithNothingOfItInstalled) {
    engine::hosttest::ZipEntrySpec lying = {"art/machine.png", std::string(200000, 'x')};
    // Makes the entry declare a smaller size than the 200000 bytes it really holds, so a check
    // that trusts the declared size would let it through.
    lying.declaredShort = 1000;
    // Zero bytes compress to very little, and twice kUnpackedFreeOfRatio puts the unpacked size
    // beyond the amount that is exempt from the ratio.
    const std::string filler(2 * zobrin::ZipArchive::kUnpackedFreeOfRatio, '\0');
    struct Case {
        const char* name;
        std::vector<engine::hosttest::ZipEntrySpec> entries;
    } cases[] = {
        {"a filler far past the ratio", {{"config.json", "{}"}, {"art/filler.bin", filler}}},
        {"an entry that holds more than it declares", {{"config.json", "{}"}, lying}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefix += "r";
        const std::string id = Id("slot");
        const std::string zip = server.FilesDir() + "/p/" + id + ".zip";
        ASSERT_TRUE(engine::hosttest::writeZip(zip, c.entries));
        // The checksum is the digest of the bad archive itself, so the download counts as intact
        // and the refusal has to come from unpacking.
        Catalogue("[{\"machine_identifier\":\"" + id +
                      "\",\"machine_levelRequired\":1,\"machine_machineAssets\":[\"" + id + "_pack\"]}]",
                  "", "", "", "",
                  "[{\"id\":\"" + id + "_pack\",\"fileDestination\":\"Assets/" + id + "\",\"assetURL\":\"p/" +
                      id + ".zip\",\"checksum\":\"" + zobrin::ZBRUtils::digestFile(zip) +
                      "\",\"assetStatus\":0}]");
        KSGenericIconView* view = Icon();
        view->OnViewUpdate();
        ASSERT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateNotDownloaded);

        view->IconTouched();
        PlayUntilSettled(view);
        EXPECT_EQ(view->GetIconModel()->getState(), kestova::KSMachineStateNotDownloaded);
        EXPECT_TRUE(Shown(view, "LoadingIcon"));
        EXPECT_FALSE(Shown(view, "PlayBtn"));
        // The record must not say ready, or the machine would count as downloaded although none of
        // its files are there.
        EXPECT_NE(zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(id + "_pack")->assetStatus,
                  zobrin::AssetsVO::kReady);
        const std::string installed = zbrtest::TempAppFolders::DocumentsPath() + "/Assets/" + id;
        // An empty folder is accepted, since it may be created before the pack is refused. The
        // existence test comes first because is_empty throws for a missing path.
        EXPECT_TRUE(!std::filesystem::exists(installed) || std::filesystem::is_empty(installed));
        // The pack's tries were all for it, none installed it.
        ASSERT_FALSE(server.Requests().empty());
        // The number of requests is left open, as a refused pack may be fetched again. Each
        // request must still be for this case's archive.
        for (const auto& request : server.Requests())
            EXPECT_EQ(request["path"].asString(), "/files/p/" + id + ".zip");
        // The server serves both cases, so it is reset before the next one checks its requests.
        ASSERT_TRUE(server.Reset());
    }
}

}  // namespace
