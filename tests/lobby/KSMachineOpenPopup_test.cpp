// The machine-open reveal popup frame by frame, launched as a tapped bingo room
// with the web view's page reporting its game loaded: the load delay, the icon
// picture and rays from the shipped layout, the flip, the steps and their
// waits, the sounds, the grow-in from the tap point, pause and resume, touches,
// the Wi-Fi, connected and offline finishes, the unload; the back key and a
// page that never reports loaded, which close the reveal and leave the room;
// the confetti list; and the reveal without its picture, its rays or an icon
// model, and the icon model each popup replaces.
#include "lobby/KSMachineOpenPopup.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/LogCapture.h"
#include "engine/MatrixStack.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "gl/GLRecorder.h"
#include "java/JavaSideControl.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSGenericIconModelBase.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/http/KSNetworkManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/LobbyTestKit.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TutorialTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/WebViewTestKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestova::KSMachineOpenPopup;
using Assets = std::vector<std::pair<std::string, std::string>>;
namespace hosttest = gl::hosttest;

// Built from the fixtures folder, two levels up and down into the host tool's assets, so the tests
// play the same layouts, effects and confetti list as the host does and follow a change made to
// them there.
const std::string kHostAssets = std::string(ZBR_FIXTURES_DIR) + "/../../tools/host/assets";

using zbrtest::ReadFile;

// The reveal's files as the app ships them.
Assets ShippedRevealAssets() {
    Assets assets;
    // The iterator gives the files in no fixed order and does not enter subfolders. A missing
    // folder throws here, which fails the test before a popup is made.
    for (const auto& entry : std::filesystem::directory_iterator(kHostAssets)) {
        const std::string name = entry.path().filename().string();
        // Effects are taken by extension rather than by name, because the confetti list names them
        // freely: an effect added to that list needs no change here as long as its plist lies in
        // the same folder.
        const bool reveal = name.rfind("KSMachineOpenPopup", 0) == 0 || name.rfind("Reveal", 0) == 0 ||
                            entry.path().extension() == ".plist" || name == "LevelUp_confettiList.json";
        if (reveal) assets.emplace_back(name, ReadFile(entry.path()));
    }
    return assets;
}

// The shipped layout without the named entries.
std::string LayoutWithout(const std::string& device, const std::vector<std::string>& dropped) {
    // The layout is parsed, filtered and written again, so everything besides the dropped objects
    // stays as it was. With an empty `dropped` the result is the complete layout in new
    // formatting, which the case without icon models relies on.
    Json::Value layout;
    std::istringstream(ReadFile(kHostAssets + "/KSMachineOpenPopup_layout_" + device + ".json")) >> layout;
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& entry : layout["objects"]) {
        bool drop = false;
        // The names must match in full. An entry without a name reads as an empty string and is
        // kept unless an empty string is dropped.
        for (const std::string& name : dropped) drop = drop || entry["name"].asString() == name;
        if (!drop) kept.append(entry);
    }
    layout["objects"] = kept;
    return Json::FastWriter().write(layout);
}

// A particle effect that emits for `duration` seconds (-1: without end).
std::string Effect(double duration) {
    // Only the duration varies, because the length of the wait for the extras is taken from it.
    // The other keys are small values with visible colours. The confetti test passes 2.5 and 1.2,
    // which count as 2 and 1 whole seconds.
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        << "<key>duration</key><real>" << duration << "</real>"
        << "<key>maxParticles</key><real>4</real><key>particleLifespan</key><real>0.5</real>"
        << "<key>speed</key><real>10</real><key>startParticleSize</key><real>4</real>"
        << "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
        << "</dict></plist>";
    return out.str();
}

// Records what the popup asks of the casino.
class RevealCasino : public whitelabel::WLCasinoInterface {
public:
    // Each call becomes one line of text, so a test can compare a whole sequence with a list of
    // strings.
    void SetVisibleHTMLViews(bool visible) override {
        journal.push_back(visible ? "views shown" : "views hidden");
    }
    void TriggerMachineEvent(const std::string& name, int64_t value, int64_t extra) override {
        // The form is "event <name> <value> <extra>", and the expected strings in the tests are
        // spelt the same way, for example the back key's event followed by " 0 0".
        journal.push_back("event " + name + " " + std::to_string(value) + " " + std::to_string(extra));
    }
    // RevealLoader writes into this same list, so the order between the casino's calls and the
    // hand-over of the game can be checked. The tests clear it themselves before a part whose
    // entries they count or compare.
    std::vector<std::string> journal;
};

// The loaded machine: the popup's hand-over shows its view.
class RevealLoader : public whitelabel::MachineEventDelegate {
public:
    // The journal is borrowed from the fixture's casino. TearDown resets the machine loader while
    // that casino still exists, so the pointer is not used after its owner has gone.
    explicit RevealLoader(std::vector<std::string>* journal) : m_journal(journal) {}
    void HandleMachineEvent(engine::Dictionary*) override {}
    std::string LoadMachine(const std::string&, bool, bool, const std::string&) override {
        return "web_game";
    }
    void ShowWebView() override { m_journal->push_back("game shown"); }

private:
    std::vector<std::string>* m_journal;
};

// Runs one popup at a time and turns what it logs, sets and asks of the casino into frame numbers.
// Launch queues the popup, Step runs a frame and notes events, RunUntil steps up to a condition,
// and the tests compare the differences between noted frames. A test with several cases empties
// the queue, clears the noted events and lengthens `prefix` between two launches.
class RevealTest : public zbrtest::LobbyTest {
protected:
    void SetUp() override {
        zbrtest::LobbyTest::SetUp();
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        // The display metrics belong to a singleton that outlives the test, so they are kept here
        // before being overwritten and put back in TearDown.
        saved[0] = utils->screenWidth;
        saved[1] = utils->screenHeight;
        saved[2] = utils->designWidth;
        saved[3] = utils->designHeight;
        savedHD = utils->getIsHDDisplay();
        // 960 by 640 pixels over a design of 480 by 320 gives two pixels to a design unit. The
        // positions in the tests rest on this: the centre is (240, 160) in design units and (480,
        // 320) in pixels.
        utils->screenWidth = 960;
        utils->screenHeight = 640;
        utils->designWidth = 480;
        utils->designHeight = 320;
        utils->setIsHDDisplay(true);
        // The confetti list is static and shared between popups, so a list read in an earlier test
        // would otherwise still be in use here.
        KSMachineOpenPopup::ResetConfettiListForTesting();
        kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
        manager->SetCasinoInterface(&casino);
        hud = new kestova::KSGenericHud("Hud");
        manager->setHUD(hud);
        whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
        std::vector<std::string>* journal = &casino.journal;
        loader->SetLoaderFactory(kestova::KSMachineCategoryRoulette,
                                 [journal] { return new RevealLoader(journal); });
        loader->LoadMachine(kestova::KSMachineCategoryRoulette, "web1", false, false, "");
        // The web game's page, loading behind the popup.
        zbrtest::InstallWebGamePage();
        zbrtest::WebViewLoad().Run();
        // Preparing the machine and the page may itself leave reports, log lines and journal
        // entries. Clearing them last lets a test expect exact lists from its first launch on.
        zbrtest::ClearErrorReports();
        logs.clear();
        casino.journal.clear();
    }
    void TearDown() override {
        // Work still pending for the page is run first, while the popup, the casino and the loader
        // it might reach are all in place.
        zbrtest::Page().flush();
        engine::safeRelease(popup);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        // This frame lets the removed popup unload. It must come before the casino interface is
        // taken away below, because the unload triggers a casino event.
        Frame();
        // The loaded flags are static, so a game reported loaded in this test would count as
        // loaded for the next test's popup.
        fennics::WebviewBaseScreen::SetViewLoaded(false);
        fennics::WebviewBaseScreen::SetGameLoaded(false);
        whitelabel::MachineLoader* loader = whitelabel::MachineLoader::getInstance();
        loader->ResetMachine();
        loader->SetLoaderFactory(kestova::KSMachineCategoryRoulette, nullptr);
        kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
        // The casino and the HUD are handed out as plain pointers. The manager must let go of both
        // before the HUD is released here and the casino is destroyed with the fixture.
        manager->SetCasinoInterface(nullptr);
        manager->setHUD(nullptr);
        engine::safeRelease(hud);
        if (kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager())
            tutorials->setTutorialInProgress(false);
        KSMachineOpenPopup::ResetConfettiListForTesting();
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        utils->screenWidth = saved[0];
        utils->screenHeight = saved[1];
        utils->designWidth = saved[2];
        utils->designHeight = saved[3];
        utils->setIsHDDisplay(savedHD);
        zbrtest::LobbyTest::TearDown();
    }

    // The app package: the shipped reveal files but those named in `without`,
    // then `extra` in place of any of the same name.
    void Package(const Assets& extra = {}, const std::vector<std::string>& without = {}) {
        Assets assets{{"cacert.pem", "certificates"}};
        for (const auto& asset : ShippedRevealAssets()) {
            // `replaced` covers both reasons to leave a shipped file out: it is unwanted, or
            // `extra` brings its own. Naming a file in `without` as well matters when `extra` may
            // lack it, as in the confetti case that has no list at all.
            bool replaced = std::find(without.begin(), without.end(), asset.first) != without.end();
            for (const auto& other : extra) replaced = replaced || other.first == asset.first;
            if (!replaced) assets.push_back(asset);
        }
        for (const auto& asset : extra) assets.push_back(asset);
        folders.SetPackagedAssets(assets);
    }

    // One bingo room "<prefix>room" whose big icon picture is `pictureWidth`
    // pixels wide (0: no picture file), then its launch from a tap at (120, 90).
    // The picture's name is the room's own: the texture cache files textures by name.
    KSMachineOpenPopup* Launch(const std::string& name = "Room", bool portrait = false,
                               int pictureWidth = 320,
                               kestova::KSMachineCategory category = kestova::KSMachineCategoryBingo) {
        // Id builds the name from `prefix`, so a test that launches again after adding to the
        // prefix gets a new room, a new picture name and a texture of its own.
        const std::string id = Id("room");
        // The catalogue must be set up before the picture is written, since the folder for the
        // picture is looked up from the asset entry made here. Whether the game is portrait is
        // given twice, here and to the tap below, and both have to agree.
        Catalogue("",
                  "[{\"machine_identifier\":\"" + id + "\",\"machine_name\":\"" + name +
                      "\",\"machine_iconAssets\":[\"" + id + "_icons\"],\"machine_largeIcon\":\"" + id +
                      "_big.png\"," + "\"machine_isPortraitGame\":" + (portrait ? "true" : "false") + "}]",
                  "", "", "",
                  "[{\"id\":\"" + id + "_icons\",\"fileDestination\":\"Assets/" + id +
                      "\",\"assetURL\":\"p/i.zip\",\"md5\":\"x\",\"version\":1}]");
        if (pictureWidth > 0) {
            zobrin::KSAssetDownloadManager* downloads = zobrin::KSAssetDownloadManager::GetInstance();
            const std::string folder = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(
                downloads->GetAssetDestinationForId(id + "_icons"));
            EXPECT_TRUE(downloads->CheckAndCreateFolder(folder));
            // The catalogue names "_big.png" but the file on disk is "_big-hd.png", the variant
            // used on the HD display that SetUp switches on. A width of 0 skips the file and
            // leaves the rest of the launch unchanged.
            std::ofstream(folder + "/" + id + "_big-hd.png", std::ios::binary)
                << zbrtest::MakePNG(pictureWidth, pictureWidth);
        }
        // Set before each tap because the point does not survive a popup: once the last one has
        // gone it is back at (-1, -1), which means no start point.
        zobrin::KSPopupManager::GetInstance()->SetPopupStartPosition(120, 90);
        kestova::KSMachineManager::GetInstance()->OnMachineIconTapped(id, category, true, portrait, "lobby");
        engine::safeRelease(popup);
        // The new popup is taken from the front of the queue, so the queue has to be empty before
        // a launch. With an older popup still queued, this would return that one instead.
        popup = dynamic_cast<KSMachineOpenPopup*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
        EXPECT_NE(popup, nullptr);
        if (popup) popup->retain();  // kept for the checks after it has gone
        return popup;
    }

    // One frame as the game layer runs it, with a fresh GL recording; the
    // frame number of every step, finish and hand-over is noted.
    void Step() {
        // The order matters: notifications and tweens run before the frame, so what they start is
        // seen and drawn in the same Step. The frame number goes up before the events are noted,
        // so the first Step of a test notes its events at frame 1.
        hosttest::BeginFrame();
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
        ++frame;
        // The step counter and the finish are read from the popup's log lines because several
        // steps can pass within one frame, which a look at GetStep afterwards would miss. Steps 2
        // and 3 do so.
        for (const std::string& line : logs.lines()) {
            const std::string step = "KSMachineOpenPopup::PlayNextAnimation : ";
            // In this loop `at` is a position in the line and hides the map of the same name. Note
            // still writes to the map.
            const size_t at = line.find(step);
            if (at != std::string::npos) Note("step " + line.substr(at + step.size()));
            if (line.find("KSMachineOpenPopup::AutoCollectReward") != std::string::npos) {
                Note("finish");
                // Note keeps the first finish alone, so later ones, from a tap or a retry, can be
                // found in this list and nowhere else.
                finishes.push_back(frame);
            }
        }
        // The log is cleared after reading so a line is counted once. The journal below is not:
        // its entries are offered again in each frame, which is harmless because Note keeps the
        // first number. An old entry left in the journal after `at` is cleared would be noted
        // anew, though, so a test clears both.
        logs.clear();
        for (const std::string& entry : casino.journal) Note(entry);
        if (popup && popup->GetExtrasDone()) Note("extras");
        if (popup && popup->GetContentsLoaded()) Note("contents");
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Frames until the condition holds (at most `limit`); false when it never did.
    bool RunUntil(const std::function<bool()>& condition, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frame and
        // the stop is on the exact frame where it came true. It may be called twice for the same
        // frame and must not change anything.
        for (int i = 0; i < limit && !condition(); ++i) Step();
        return condition();
    }
    bool RunUntilNoted(const std::string& what, int limit = 2000) {
        // An event noted earlier ends this at once, without a step. After a new launch that gives
        // a stale result unless `at` has been cleared.
        return RunUntil([&] { return at.count(what) > 0; }, limit);
    }
    void Note(const std::string& what) {
        // The first frame wins. States such as "extras" are offered again for as long as they
        // hold, and the number must stay that of the frame in which they began.
        if (!at.count(what)) at[what] = frame;
    }
    int At(const std::string& what) const {
        auto found = at.find(what);
        // -1 stands for an event not seen. It would still give a plausible number in a difference,
        // so the tests first assert that the events they subtract were noted.
        return found == at.end() ? -1 : found->second;
    }
    // The page reports its game loaded; the library hears of it on the main loop.
    static void GameLoads() {
        // Reporting alone only queues the news; the flush delivers it. Both happen between two
        // frames, so the popup finds the game loaded in the next Step.
        zbrtest::Page().reportLoaded();
        zbrtest::Page().flush();
    }
    bool IsOnStack() const {
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        // The pointers are compared, which works after the popup has left the screens because
        // Launch holds a reference to it.
        for (int i = 0; i < screens->GetScreenCount(); ++i)
            if (screens->GetScreenAt(i) == popup) return true;
        return false;
    }
    static std::vector<std::string> EffectsPlayed() {
        // The paths are kept in the order of the calls, repeats included, so a sound played twice
        // or too early changes the list.
        std::vector<std::string> played;
        for (const auto& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect") played.push_back(call.path);
        return played;
    }
    static std::vector<std::string> ErrorTags() {
        std::vector<std::string> tags;
        for (const auto& report : zbrtest::QueuedErrorReports())
            tags.push_back(report.tag + ": " + report.message);
        return tags;
    }

    // The manager and the loader's delegate point into this object, so it has to outlive them
    // both; TearDown sees to that.
    RevealCasino casino;
    kestova::KSGenericHud* hud = nullptr;
    // Holds a reference of its own, given up by the next Launch, by TearDown or by a test that
    // wants the popup destroyed earlier.
    KSMachineOpenPopup* popup = nullptr;
    engine::hosttest::LogCapture logs;
    // The first frame in which each event was noted since the last clear, keyed by texts such as
    // "step 4", "finish" or a journal entry.
    std::map<std::string, int> at;
    // The frame of every run of the finish.
    std::vector<int> finishes;
    // Runs on through the whole test and is not set back between cases. Absolute numbers therefore
    // hold for a first launch alone; later ones compare differences.
    int frame = 0;
    // Screen width and height, then design width and height.
    int saved[4] = {0, 0, 0, 0};
    bool savedHD = false;
};

// ---- The whole reveal -----------------------------------------------------------------

TEST_F(RevealTest, PlaysItsStepsFrameByFrameAndHandsOverOnceTheGameHasLoaded) {
    // With the shipped data the frames come out as step 1 at 25, steps 2 and 3 at 56, step 4 at
    // 68, the extras and step 5 at 198, and the finish and hand-over at 328. The checks below are
    // the differences between these numbers.
    Package();
    zbrtest::InstallPlainTutorials(4);
    // A tutorial is left running so that a side effect of building the contents can be seen: it
    // moves the tutorial on by one page.
    kestova::KSGame::GetTutorialManager()->StartTutorial(false, false, 0, nullptr);
    const int page = kestova::KSGame::GetTutorialManager()->getCurrentPage();
    ASSERT_NE(Launch(), nullptr);
    EXPECT_TRUE(popup->getOverlayPopUp());
    EXPECT_FALSE(popup->getPopupTweenSoundsEnabled());
    EXPECT_EQ(popup->GetLoadDelay(), 0);
    EXPECT_FALSE(popup->GetIsSlot());
    // The web views are hidden by the launch itself, before the first frame, so the page behind
    // cannot show through while the contents are still missing.
    EXPECT_EQ(casino.journal, std::vector<std::string>{"views hidden"});
    EXPECT_FALSE(popup->GetContentsLoaded());

    // A landscape game: the contents are built in the first frame.
    Step();
    ASSERT_TRUE(popup->GetContentsLoaded());
    EXPECT_FALSE(popup->getShowBlackBG());
    EXPECT_EQ(kestova::KSGame::GetTutorialManager()->getCurrentPage(), page + 1);
    kestova::RotateObject* picture = popup->GetIconPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetTexture(), nullptr);
    // 320 pixels shown in the holder's 160: half size, centred on the holder.
    EXPECT_FLOAT_EQ(picture->GetScaleFromCenter(), 0.5f);
    EXPECT_FLOAT_EQ(picture->GetCenterX(), 240);
    EXPECT_FLOAT_EQ(picture->GetCenterY(), 160);
    EXPECT_FLOAT_EQ(popup->GetUnlockEmitter()->GetX(), 240);
    ASSERT_NE(popup->GetClockwiseRay(), nullptr);
    ASSERT_NE(popup->GetAntiClockwiseRay(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetClockwiseRay()->GetScaleFromCenter(), 2.0f);
    EXPECT_FLOAT_EQ(popup->GetAntiClockwiseRay()->GetScaleFromCenter(), 2.2f);
    EXPECT_FALSE(popup->GetLayoutObjectByName("IconBase")->IsVisible());
    ASSERT_NE(popup->GetEmitter("star"), nullptr);
    ASSERT_NE(popup->GetEmitter("ConfettiGold"), nullptr);
    EXPECT_FALSE(popup->GetEmitter("star")->getActive());
    EXPECT_FLOAT_EQ(popup->GetEmitter("star")->GetX(), 240);
    EXPECT_EQ(KSMachineOpenPopup::GetConfettiList(),
              (std::vector<std::string>{"ConfettiLeft", "ConfettiRight", "ConfettiGold"}));
    EXPECT_TRUE(ErrorTags().empty()) << ErrorTags().front();

    // The first turn: 15 degrees a frame from 360, picture, frame and light together.
    EXPECT_FLOAT_EQ(picture->getYRotation(), 345);
    EXPECT_FLOAT_EQ(popup->GetIconFrame()->getYRotation(), 345);
    EXPECT_FLOAT_EQ(popup->GetFrameLight()->getYRotation(), 345);
    // The first frame already turned by 15 degrees. 23 more make 24 turns, and 24 × 15 = 360, so
    // the picture faces front at frame 24 and step 1 follows in frame 25.
    Steps(23);
    EXPECT_FLOAT_EQ(picture->getYRotation(), 0);
    EXPECT_EQ(At("step 1"), -1);
    Step();
    EXPECT_EQ(At("step 1"), 25);

    // The game reports loaded while the reveal still plays.
    ASSERT_TRUE(RunUntilNoted("step 4"));
    // Loaded well before the extras are done, so the closing below depends on the extras alone.
    GameLoads();
    ASSERT_TRUE(RunUntilNoted("game shown"));
    EXPECT_EQ(At("step 2") - At("step 1"), 31) << "30 frames of the elastic tween";
    EXPECT_EQ(At("step 3"), At("step 2"));
    EXPECT_EQ(At("step 4") - At("step 3"), 12) << "the star's 0.6 s times 20";
    // The wait follows the last name in the list, ConfettiGold. One whole second of it gives 1 ×
    // 130 frames.
    EXPECT_EQ(At("extras") - At("step 4"), 130) << "130 times the last confetti's whole seconds";
    EXPECT_EQ(At("step 5"), At("extras")) << "the game had loaded";
    EXPECT_EQ(At("finish") - At("step 5"), 130) << "the closing tween";
    EXPECT_EQ(At("game shown"), At("finish")) << "on Wi-Fi at once";
    EXPECT_EQ(At("views shown"), At("game shown"));
    EXPECT_EQ(popup->GetExitState(), 2);
    EXPECT_TRUE(popup->GetExitRequested());
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::string>{"DoubleWhip.mp3", "BGShineFX.mp3",
                                                         "StarSparkle_01.mp3", "Whip+StarSparkle.mp3"}));

    // The growth after the extras: to 0.7, the turns back to 0.
    EXPECT_GE(popup->GetFlipPhase(), 2);
    EXPECT_NEAR(picture->GetScaleFromCenter(), 0.7f, 0.005f);
    EXPECT_EQ(std::fmod(picture->getYRotation(), 360.0f), 0) << "unturned, or a full turn";
    // 0.005 a step of the elastic tween, then 0.005 a frame of the growth.
    EXPECT_GT(popup->GetClockwiseRay()->GetAlpha(), 0.15f + 0.005f * 40);

    // Handed over, the popup stays with its rays turning until the game empties the queue.
    const float turned = popup->GetClockwiseRay()->GetRotation();
    Steps(100);
    EXPECT_TRUE(IsOnStack());
    EXPECT_NE(popup->GetClockwiseRay()->GetRotation(), turned);
    EXPECT_EQ(std::count(casino.journal.begin(), casino.journal.end(), "game shown"), 1);
    // Emptied here so that the list below holds nothing but what the unload asks of the casino.
    casino.journal.clear();
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    Step();
    EXPECT_FALSE(IsOnStack());
    EXPECT_EQ(casino.journal, std::vector<std::string>{"event CheckAndTriggerLOEMomentWithDelay 0 0"});
    // Gives up the test's own reference. The start point is read after this, once the popup is
    // really gone; leaving the old tap there would make the next popup grow from it.
    engine::safeRelease(popup);
    const engine::Point start = zobrin::KSPopupManager::GetInstance()->getPopupStartPoint();
    EXPECT_EQ(start.x, -1);
    EXPECT_EQ(start.y, -1);
}

TEST_F(RevealTest, DrawsNothingBeforeItsContentsThenDimsTheScreenAndGrowsInFromTheTap) {
    Package();
    // A portrait game waits 20 frames before its contents are built, so frames 1 to 20 draw
    // nothing and the contents come in frame 21. A landscape game has no such delay.
    ASSERT_NE(Launch("Room", true), nullptr);
    EXPECT_EQ(popup->GetLoadDelay(), 20);
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_TRUE(hosttest::DrawCalls().empty()) << "frame " << frame;
    }
    Step();
    ASSERT_TRUE(popup->GetContentsLoaded());
    EXPECT_EQ(At("contents"), 21);
    const engine::Point start = zobrin::KSPopupManager::GetInstance()->getPopupStartPoint();
    EXPECT_EQ(start.x, 120);
    EXPECT_EQ(start.y, 90);

    // The first draw after the contents: the whole window dimmed by the
    // opening tween's value, under nothing but the window.
    Step();
    const float s = popup->getTweenValue();
    // The value has to lie strictly between 0 and 1. At 1 the scale would be 1 and the shift 0,
    // and the checks below could not tell a growth from the tap point from one about the centre.
    ASSERT_GT(s, 0);
    ASSERT_LT(s, 1);
    const auto& calls = hosttest::DrawCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].mode, gl::kTriangleFan);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 2).x, 960);
    EXPECT_FLOAT_EQ(hosttest::Corner(calls[0], 2).y, 640);
    EXPECT_NEAR(hosttest::Corner(calls[0], 0).a, 0.8f * s, 1e-5);

    // The grow-in: every point p of the contents is drawn at p × s + tap × (1 − s),
    // the tap in pixels (doubled on this HD display).
    engine::resetMatrixStacks();
    popup->ApplyGLTransformations();
    const engine::Mat4 m = engine::getMatrix(engine::MatrixMode::ModelView);
    EXPECT_NEAR(m.m[0], s, 1e-5);
    EXPECT_NEAR(m.m[5], s, 1e-5);
    // The tap at (120, 90) is (240, 180) in pixels. With s = 0.5 the shift is (120, 90), and the
    // tap point lands on 240 × 0.5 + 120 = 240: it stays in place while the contents grow around
    // it.
    EXPECT_NEAR(m.m[12], 240 * (1 - s), 1e-3);
    EXPECT_NEAR(m.m[13], 180 * (1 - s), 1e-3);
    engine::resetMatrixStacks();
    // Without a start point it grows as every popup does.
    zobrin::KSPopupManager::GetInstance()->setPopupStartPoint(engine::Point{-1, -1});
    popup->ApplyGLTransformations();
    EXPECT_NEAR(engine::getMatrix(engine::MatrixMode::ModelView).m[12], 480 * (1 - s), 1e-3);
    engine::resetMatrixStacks();
}

// ---- Waits and finishes ----------------------------------------------------------------

TEST_F(RevealTest, TheClosingWaitsForTheLaterOfTheExtrasAndTheGame) {
    Package();
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(RunUntilNoted("extras"));
    EXPECT_EQ(popup->GetStep(), 4);
    // A game that never reports loaded keeps the popup up, rays turning, taps ignored.
    const float turned = popup->GetAntiClockwiseRay()->GetRotation();
    // 600 frames are far beyond the reveal's own waits but well below the 3600 after which a page
    // that has not loaded is given up, so the popup must still be waiting here.
    Steps(600);
    EXPECT_EQ(popup->GetStep(), 4);
    EXPECT_EQ(popup->GetExitState(), 0);
    EXPECT_NE(popup->GetAntiClockwiseRay()->GetRotation(), turned);
    zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
    // A full tap, down and up, in the middle of the screen. At this step it must neither close the
    // popup nor hand over the game.
    screens->HandleTouchAtX(240, 160);
    screens->HandleTouchEndAtX(240, 160);
    Step();
    EXPECT_TRUE(IsOnStack());
    EXPECT_FALSE(popup->getExitingPopUp());
    EXPECT_EQ(At("game shown"), -1);

    GameLoads();
    // The extras were done long ago, so the report by itself brings the closing, within a few
    // frames.
    ASSERT_TRUE(RunUntilNoted("step 5", 5));
    ASSERT_TRUE(RunUntilNoted("game shown"));
    // One frame more than the 130 measured when the game was loaded first and the extras brought
    // on the closing.
    EXPECT_EQ(At("game shown") - At("step 5"), 131);
}

TEST_F(RevealTest, FinishesOnWifiAtOnceConnectedAfter200FramesAndOfflineByClosing) {
    struct Case {
        const char* label;
        bool wifi;
        bool connected;
        int wait;
        bool gameShown;
    } cases[] = {
        {"on Wi-Fi", true, true, 0, true},
        {"connected without Wi-Fi", false, true, 200, true},
        {"offline", false, false, 200, false},
    };
    // The cases differ in the network alone. A finish on Wi-Fi goes through in its own frame;
    // without Wi-Fi it waits 200 frames, and the connection decides whether the game is shown or
    // the popup closes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Package();
        at.clear();
        jni::hosttest::setWifiConnected(c.wifi);
        jni::hosttest::setNetworkConnected(c.connected);
        for (int i = 0; i < 2; ++i) zobrin::KSNetworkManager::updateStatus();
        // Stops the case if the network manager has not taken up the new state, since the rest
        // would then measure the wrong finish.
        ASSERT_EQ(zobrin::KSNetworkManager::IsConnected(), c.connected);
        // The HUD starts hidden, so that its being visible at the end can only come from the popup
        // closing itself.
        hud->setIsHudVisible(false);
        ASSERT_NE(Launch(), nullptr);
        GameLoads();
        ASSERT_TRUE(RunUntilNoted("finish"));
        // 0 is the state before a finish, 1 a finish that is waiting out its frames, 2 one that
        // has gone through.
        EXPECT_EQ(popup->GetExitState(), c.wait ? 1 : 2);
        ASSERT_TRUE(RunUntil([&] { return popup->GetExitRequested(); }, 400));
        EXPECT_EQ(frame - At("finish"), c.wait);
        // The exit is requested in one frame and the popup leaves the screens in the next, so the
        // stack and the queue are checked after this extra Step.
        Step();
        EXPECT_EQ(At("game shown") >= 0, c.gameShown);
        EXPECT_EQ(At("views shown") >= 0, c.gameShown);
        // Offline the popup closes itself and shows the HUD again.
        EXPECT_EQ(IsOnStack(), c.gameShown);
        EXPECT_EQ(hud->getIsHudVisible(), !c.gameShown);
        EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), c.gameShown ? 1 : 0);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Step();
        casino.journal.clear();
        prefix += "x";
    }
    // The network state is global. It is put back to connected, and the manager reset, so that the
    // offline case does not reach later tests.
    jni::hosttest::setNetworkConnected(true);
    jni::hosttest::setWifiConnected(true);
    zobrin::KSNetworkManager::Reset();
}

TEST_F(RevealTest, ASlotMachineClosesAndRetriesSoonerAndATapFinishesOnlyOnceAllowed) {
    // A picture ten times too large still grows when the closing tween ends:
    // the finish then allows a tap and tries again after its wait.
    struct Case {
        const char* name;
        bool slot;
        int closing;
        int retry;
        bool tap;
    } cases[] = {
        {"Lucky slot! room", true, 65, 150, false},
        {"Lucky room", false, 130, 200, false},
        {"Lucky room", false, 130, 200, true},
    };
    // The cases differ in the room's name, from which the slot flag follows. A slot closes in 65
    // frames, half of the usual 130, and retries after 150 rather than 200.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.tap ? ", tapped" : ""));
        Package();
        at.clear();
        finishes.clear();
        // 1600 pixels in a holder of 160 start at scale 0.1, where 320 pixels start at 0.5. The
        // growth to 0.7 then covers 0.6 instead of 0.2 and is still going on when the closing
        // ends.
        ASSERT_NE(Launch(c.name, false, 1600), nullptr);
        EXPECT_EQ(popup->GetIsSlot(), c.slot);
        GameLoads();
        ASSERT_TRUE(RunUntilNoted("finish"));
        EXPECT_EQ(At("finish") - At("step 5"), c.closing);
        // Phase 1 is the growth still running. It is what holds the finish back; from phase 2 on
        // the hand-over can go ahead.
        EXPECT_EQ(popup->GetFlipPhase(), 1);
        EXPECT_TRUE(popup->GetTapToFinish());
        EXPECT_EQ(popup->GetStep(), 7);
        EXPECT_EQ(At("game shown"), -1);
        if (c.tap) {
            // Once the growth is over a tap finishes at once.
            ASSERT_TRUE(RunUntil([&] { return popup->GetFlipPhase() >= 2; }, 100));
            zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
            // The tap is in the corner, far from the picture: where it lands makes no difference
            // once tapping is allowed.
            screens->HandleTouchAtX(10, 10);
            screens->HandleTouchEndAtX(10, 10);
            Step();
            EXPECT_EQ(At("game shown"), finishes.back());
        }
        const int first = At("finish");
        // Stops exactly on the frame of the retry, so its finish is the last one in the list at
        // this point.
        ASSERT_TRUE(RunUntil([&] { return frame >= first + c.retry; }));
        ASSERT_FALSE(finishes.empty());
        EXPECT_EQ(finishes.back(), first + c.retry) << "the retry";
        // Shown once: by the retry, or by the tap, the retry then finding the finish begun.
        EXPECT_EQ(At("game shown"), c.tap ? finishes[1] : first + c.retry);
        // Longer than either retry wait, so a further retry that showed the game a second time
        // would fall into these frames and be counted.
        Steps(250);
        EXPECT_EQ(std::count(casino.journal.begin(), casino.journal.end(), "game shown"), 1);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Step();
        casino.journal.clear();
        prefix += "x";
    }
}

TEST_F(RevealTest, PauseFreezesTheTweensAndParticlesAndResumeGoesOnFromThere) {
    Package();
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(RunUntilNoted("step 4"));
    // Ten frames into the wait for the extras, so the pause catches the timers, the rays and the
    // emitters in the middle of their work.
    Steps(10);
    zobrin::KSPopupManager::GetInstance()->PauseAllOtherPopups();
    const float turned = popup->GetClockwiseRay()->GetRotation();
    for (const char* name : {"star", "ConfettiLeft", "ConfettiRight", "ConfettiGold"})
        EXPECT_TRUE(popup->GetEmitter(name)->getPausedState()) << name;
    EXPECT_TRUE(popup->GetUnlockEmitter()->getPausedState());
    Steps(300);
    // Compared for equality, without a tolerance: a paused ray is not updated at all, and even a
    // tiny turn would be a failure.
    EXPECT_EQ(popup->GetClockwiseRay()->GetRotation(), turned);
    EXPECT_FALSE(popup->GetExtrasDone());
    zobrin::KSPopupManager::GetInstance()->ResumeAllOtherPopups();
    EXPECT_FALSE(popup->GetEmitter("star")->getPausedState());
    EXPECT_FALSE(popup->GetUnlockEmitter()->getPausedState());
    ASSERT_TRUE(RunUntilNoted("extras"));
    // The wait is stretched by the pause and not restarted: 10 frames before it, 300 paused and
    // 120 after make 430.
    EXPECT_EQ(At("extras") - At("step 4"), 130 + 300);
    EXPECT_NE(popup->GetClockwiseRay()->GetRotation(), turned);
}

// ---- Letting go: the back key and a page that never loads ---------------------------------

TEST_F(RevealTest, TheBackKeyClosesTheRevealAndLeavesTheRoomAsTheRoomsBackKeyDoes) {
    // Pressed at any point of the reveal, the hand-over included: the reveal
    // goes, the HUD and the web views come back, and the room hears the back
    // key the reveal covers; nothing of the reveal follows.
    int launched = 0;
    struct Case {
        const char* label;
        bool portrait;
        std::function<bool()> when;
        bool handedOver;
    } cases[] = {
        {"before the contents", true, [&] { return frame >= launched + 5; }, false},
        {"during the steps", false, [&] { return popup->GetStep() >= 3; }, false},
        {"waiting for the game", false, [&] { return At("extras") >= 0 && frame >= At("extras") + 300; },
         false},
        {"after the hand-over", false, [&] { return At("game shown") >= 0; }, true},
    };
    const std::string back = std::string("event ") + fennics::FennicBaseScreen::kBackButtonEvent + " 0 0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Package();
        at.clear();
        hud->setIsHudVisible(false);
        ASSERT_NE(Launch("Room", c.portrait), nullptr);
        launched = frame;
        // Loaded before the first frame. The other cases leave the page silent, so the hand-over
        // cannot come before the back key.
        if (c.handedOver) GameLoads();
        ASSERT_TRUE(RunUntil(c.when));
        // The portrait case presses 5 frames into its delay of 20, so there the popup has to close
        // without ever having had contents.
        EXPECT_EQ(popup->GetContentsLoaded(), !c.portrait);
        // Cleared just before the key, so that the journal starts with what the key itself brings
        // about.
        casino.journal.clear();
        zobrin::EngineUtils::GetInstance()->screenManager->HandleBackButton();
        Step();
        EXPECT_TRUE(popup->GetLeftRoom());
        // After the hand-over the views are already showing and are not shown again; before it the
        // reveal has to bring them back first. The room's event comes last in both.
        const std::vector<std::string> expected =
            c.handedOver ? std::vector<std::string>{back} : std::vector<std::string>{"views shown", back};
        ASSERT_GE(casino.journal.size(), expected.size());
        // Only the front of the journal is compared, as entries such as the unload's own event may
        // follow.
        EXPECT_EQ(std::vector<std::string>(casino.journal.begin(), casino.journal.begin() + expected.size()),
                  expected);
        EXPECT_TRUE(hud->getIsHudVisible());
        Step();
        EXPECT_FALSE(IsOnStack());
        EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
        // A second press, a late load and the reveal's own waits change nothing.
        popup->HandleBackButton();
        GameLoads();
        // Long enough for the reveal's remaining steps, its closing and a 200 frame finish to have
        // run, had the back key left one of them going.
        Steps(700);
        EXPECT_EQ(std::count(casino.journal.begin(), casino.journal.end(), back), 1);
        EXPECT_EQ(std::count(casino.journal.begin(), casino.journal.end(), "game shown"), 0);
        EXPECT_TRUE(ErrorTags().empty()) << ErrorTags().front();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Step();
        casino.journal.clear();
        prefix += "x";
    }
}

TEST_F(RevealTest, APageThatHasNotReportedLoadedWithinSixtySecondsIsAFailedLoad) {
    // 60 seconds at 60 frames a second, counted from the frame in which the contents were built
    // and not from the launch.
    const int wait = KSMachineOpenPopup::kGameLoadWaitFrames;
    EXPECT_EQ(wait, 3600);
    struct Case {
        const char* label;
        int loadsAt;  // frames after the contents; -1: never
        bool failed;
    } cases[] = {
        {"never loads", -1, true},
        {"loads 59 seconds in", wait - 60, false},
        {"loads at once", 0, false},
    };
    const std::string back = std::string("event ") + fennics::FennicBaseScreen::kBackButtonEvent + " 0 0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Package();
        // The journal was emptied at the end of the previous case, so no old "game shown" is noted
        // again after this.
        at.clear();
        zbrtest::ClearErrorReports();
        hud->setIsHudVisible(false);
        ASSERT_NE(Launch(), nullptr);
        ASSERT_TRUE(RunUntilNoted("contents"));
        const int contents = At("contents");
        if (c.loadsAt >= 0) {
            // For a load at 0 the condition already holds and no frame passes: the game reports in
            // the same frame number as the contents.
            ASSERT_TRUE(RunUntil([&] { return frame >= contents + c.loadsAt; }, wait));
            GameLoads();
        }
        // Still waiting just before the time is up, gone just after.
        ASSERT_TRUE(RunUntil([&] { return frame >= contents + wait - 5; }, wait + 10));
        EXPECT_FALSE(popup->GetLeftRoom());
        EXPECT_TRUE(ErrorTags().empty()) << ErrorTags().front();
        Steps(10);
        EXPECT_EQ(popup->GetLeftRoom(), c.failed);
        // The load at 3540 still has its closing of about 130 frames to play, which ends after the
        // limit has passed. These frames let it reach the hand-over, and would also show a second
        // report or back event in the failed case.
        Steps(700);
        const std::vector<std::string> reports = ErrorTags();
        EXPECT_EQ(std::count(casino.journal.begin(), casino.journal.end(), back), c.failed ? 1 : 0);
        EXPECT_EQ(std::count(casino.journal.begin(), casino.journal.end(), "game shown"), c.failed ? 0 : 1);
        if (c.failed) {
            // The reveal is gone, the HUD shown, the room told to close; the failed load is reported once.
            EXPECT_FALSE(IsOnStack());
            EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
            EXPECT_TRUE(hud->getIsHudVisible());
            ASSERT_EQ(reports.size(), 1u);
            // The report has to begin with this text, room id included. What follows the colon is
            // left open.
            EXPECT_EQ(reports[0].rfind("Loading Failed for Machine " + Id("room") + ": ", 0), 0u)
                << reports[0];
        } else {
            // Loaded in time: the hand-over as always, the reveal kept until the game empties the queue.
            EXPECT_TRUE(IsOnStack());
            EXPECT_FALSE(hud->getIsHudVisible());
            EXPECT_TRUE(reports.empty()) << reports.front();
        }
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Step();
        casino.journal.clear();
        prefix += "x";
    }
}

// ---- Its data ----------------------------------------------------------------------------

TEST_F(RevealTest, TheConfettiListNamesTheEffectsAndSetsTheirWait) {
    struct Case {
        const char* label;
        const char* list;  // null: no file
        std::vector<std::string> read;
        std::vector<std::string> emitters;
        int wait;
    } cases[] = {
        {"strings only; a name listed twice is one emitter",
         R"(["Slow", 7, "Fast", {"x":1}, "Slow", "Fast"])",
         {"Slow", "Fast", "Slow", "Fast"},
         {"Slow", "Fast"},
         130},
        {"the last one's whole seconds", R"(["Fast", "Slow"])", {"Fast", "Slow"}, {"Fast", "Slow"}, 260},
        {"not an array", R"({"a":"Slow"})", {}, {}, 130},
        {"not JSON", "[\"Slow\"", {}, {}, 130},
        {"no file", nullptr, {}, {}, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Slow counts as 2 whole seconds and Fast as 1, so a list ending in Slow waits 2 × 130 =
        // 260 frames and one ending in Fast 130. A list that gives no names waits 130 as well.
        Assets extra{{"Slow.plist", Effect(2.5)}, {"Fast.plist", Effect(1.2)}};
        if (c.list) extra.emplace_back("LevelUp_confettiList.json", c.list);
        // The shipped list is left out in each case, or the case without a file would quietly read
        // that one.
        Package(extra, {"LevelUp_confettiList.json"});
        // The list stays in memory once read, so without this the second case would still see the
        // first one's names.
        KSMachineOpenPopup::ResetConfettiListForTesting();
        at.clear();
        ASSERT_NE(Launch(), nullptr);
        // Repeated names stay in the list, though they share one emitter; entries that are not
        // strings are skipped.
        EXPECT_EQ(KSMachineOpenPopup::GetConfettiList(), c.read);
        Step();
        for (const std::string& name : c.emitters) EXPECT_NE(popup->GetEmitter(name), nullptr) << name;
        ASSERT_TRUE(RunUntilNoted("extras"));
        EXPECT_EQ(At("extras") - At("step 4"), c.wait);
        for (const std::string& name : c.emitters) EXPECT_TRUE(popup->GetEmitter(name)->getActive()) << name;
        // Part of the way into the wait the confetti move to the end of the display list.
        if (!c.emitters.empty()) {
            // The expected emitter is the last of the distinct names, and its pointer is cast to
            // the type the children are held as, so that like is compared with like.
            const auto children = popup->getChildren();
            EXPECT_EQ(children.back(),
                      static_cast<zobrin::ZBRDrawable*>(popup->GetEmitter(c.emitters.back())));
        }
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Step();
        prefix += "x";
    }
}

// ---- Mends -------------------------------------------------------------------------------

TEST_F(RevealTest, EachPopupFreesTheIconModelItReplaces) {
    Package();
    ASSERT_NE(Launch(), nullptr);
    Step();
    // The model is static and belongs to no single popup: it stays after the popup has gone, until
    // the next one builds its contents and replaces it.
    kestova::KSGenericIconModelBase* first = KSMachineOpenPopup::GetIconModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getCategory(), kestova::KSMachineCategoryBingo);
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    Step();
    logs.clear();
    prefix += "x";
    ASSERT_NE(Launch(), nullptr);
    // A capture of its own, because Step clears `logs` after reading them. It starts after Launch
    // has released the first popup, so the line it finds comes from the second popup's frame and
    // not from the first one's end.
    engine::hosttest::LogCapture during;
    Step();
    ASSERT_TRUE(popup->GetContentsLoaded());
    EXPECT_TRUE(during.contains("Destroying KSWidgetModel!")) << "the first popup's model is freed";
    kestova::KSGenericIconModelBase* second = KSMachineOpenPopup::GetIconModel();
    ASSERT_NE(second, nullptr);
    // The two rooms have different ids, so this shows that the model was really exchanged and not
    // kept.
    EXPECT_EQ(second->getMachine()->machine_identifier, Id("room"));
}

TEST_F(RevealTest, WithoutItsPictureRaysOrIconModelItStillPlaysToTheHandOverWithOneReport) {
    struct Case {
        const char* label;
        std::vector<std::string> dropped;
        kestova::KSMachineCategory category;
        const char* missing;
    } cases[] = {
        {"no picture holder", {"ImageHolder1"}, kestova::KSMachineCategoryBingo, "ImageHolder1"},
        {"no clockwise ray", {"RayClockwise"}, kestova::KSMachineCategoryBingo, "RayClockwise"},
        {"no anticlockwise ray", {"RayAntiClockwise"}, kestova::KSMachineCategoryBingo, "RayAntiClockwise"},
        {"none of them",
         {"ImageHolder1", "RayClockwise", "RayAntiClockwise"},
         kestova::KSMachineCategoryBingo,
         "ImageHolder1, RayClockwise, RayAntiClockwise"},
        {"a category without icon models",
         {},
         kestova::KSMachineCategoryTrivia,
         "an icon model for category 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both layouts are replaced, so the entries are missing whichever of the two the popup
        // loads for this display.
        Package({{"KSMachineOpenPopup_layout_iPhone4.json", LayoutWithout("iPhone4", c.dropped)},
                 {"KSMachineOpenPopup_layout_iPhone5.json", LayoutWithout("iPhone5", c.dropped)}});
        zbrtest::ClearErrorReports();
        at.clear();
        ASSERT_NE(Launch("Room", false, 320, c.category), nullptr);
        GameLoads();
        ASSERT_TRUE(RunUntilNoted("game shown"));
        const std::vector<std::string> reports = ErrorTags();
        ASSERT_EQ(reports.size(), 1u);
        // One report names everything that is missing, joined by commas, rather than one report
        // for each part.
        EXPECT_NE(reports[0].find(std::string("without ") + c.missing), std::string::npos) << reports[0];
        // A picture object without a texture counts as no picture.
        const bool picture = popup->GetIconPicture() && popup->GetIconPicture()->GetTexture();
        // The picture depends on the holder and the icon model. A missing ray must not take it
        // away.
        EXPECT_EQ(picture,
                  c.category == kestova::KSMachineCategoryBingo &&
                      std::find(c.dropped.begin(), c.dropped.end(), "ImageHolder1") == c.dropped.end());
        // The steps and their waits are those of a complete reveal.
        EXPECT_EQ(At("step 2") - At("step 1"), 31);
        EXPECT_EQ(At("extras") - At("step 4"), 130);
        // The game was loaded before the first frame, so the closing follows the extras directly
        // and takes the same 130 frames as in a complete reveal.
        EXPECT_EQ(At("game shown") - At("step 5"), 130);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Step();
        casino.journal.clear();
        prefix += "x";
    }
}

}  // namespace
