// The bonus game end to end: a room opened in the web view, its page's signed
// "show_collectible" (a stale or mis-signed one opens nothing) building the
// hidden-object or puzzle popup, the picture awaited until its pack is ready
// from the local server, zoom, drag, collisions, placement, the collect
// button, the reward save's exact body, the HUD from the reply, the fly and
// the speech bubble; a tutorial's pages; closing mid-save, after which
// neither the reply nor the record's refresh reaches the freed popup; a
// puzzle's save confirmed after its popup went (closed, or the game killed)
// still resetting the set's shadow card, so that the pieces stay spent on the
// next record load, and a reset whose reply was lost leaving the reward paid
// once; a later popup's save, asked while that reply is still out, waiting
// behind it and getting its own reply; and the save on the server outbox
// under every fault of its exchange, a refusal, and a second ask for a set
// whose reward is already on its way.
#include "bingo/bonusgame/BonusGamePopup.h"

#include "audio/AudioRecorder.h"
#include "bingo/bonusgame/AnimationWidget.h"
#include "bingo/bonusgame/BonusGameSaves.h"
#include "bingo/bonusgame/CollectibleDescriptionView.h"
#include "bingo/loader/BingoMachineLoader.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "framework/ui/widgets/SpeechBubbleView.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/BingoRoomTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"
#include "support/TutorialTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lvb::BonusGamePopup;
using whitelabel::MachineLoader;
using zbrtest::Page;

constexpr const char* kSave = "User.saveCollectibleSet";
constexpr const char* kReset = "Game.setShadowCardDetails";

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

class BonusGamePopupThreads : public zbrtest::BingoRoomTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        // The server outlives the tests: nothing of an earlier one is left.
        ASSERT_TRUE(server.Reset());
        RemoveFly();
        delegate->productPopups = true;
        PackageFixtures();
        const std::string haSum = ServePack("ha_pictures.zip", "ha_set_HOWidget_layout_widget.json");
        const std::string pzSum = ServePack("pz_pictures.zip", "pz_set_PuzzleWidget_layout_widget.json");
        kestova::KSGameDataManager::GetInstance()->setCdnURL(server.BaseURL() + "/files/");
        Manager()->setMachineData(Parsed(R"({"BingoMachineConfig":{"machines":[
            {"machine_identifier":"LVB_HA","machine_name":"Harbour Arcade","machine_type":"1",
             "machine_jsGameType":"6","machine_configPath":"config/LVB_HA.json","analyticsName":"harbour",
             "collectibleID":"ha_set","bonusGameType":"collectible","collectibleReward":"r_ha"},
            {"machine_identifier":"LVB_PU","machine_name":"Puzzle Parlour","machine_type":"1",
             "machine_jsGameType":"6","machine_configPath":"config/LVB_PU.json","analyticsName":"parlour",
             "collectibleID":"pz_set","bonusGameType":"puzzle","collectibleReward":"r_pz"},
            {"machine_identifier":"LVB_NR","machine_name":"No Reward","machine_type":"1",
             "collectibleID":"nr_set","bonusGameType":"collectible","collectibleReward":"r_unknown"}]},
            "casinoAssets":[
             {"id":"HA_PICTURES","assetURL":"packs/ha_pictures.zip","checksum":")" +
                                         haSum + R"(","assetStatus":1,"fileDestination":"Assets/Sets/ha"},
             {"id":"PZ_PICTURES","assetURL":"packs/pz_pictures.zip","checksum":")" +
                                         pzSum +
                                         R"(","assetStatus":1,"fileDestination":"Assets/Sets/pz"}]})"));
        Manager()->setGameConfig(
            Parsed(R"({"BingoHtmlBaseUrl":"https://bingo.test/index.html?machineName="})"));
        Manager()->setGameData(Parsed(R"({"LevelData":[{"id":1,"xp":100000},{"id":2,"xp":100000}],
            "bingoMachinesDetails":[{"id":"SC_PU","machine_identifier":"LVB_PU"}],
            "powerups":[{"id":"powerItem1","analyticsID":"instant_daub"},{"id":"powerItem2","analyticsID":"extra"}],
            "collectibleSet":[
             {"title":"ha_set","collectibles":["ha_lamp","ha_key"],"setAssetId":"HA_PICTURES",
              "analyticsName":"harbour_set","setName":"Harbour"},
             {"title":"pz_set","collectibles":["pz_corner","pz_middle"],"setAssetId":"PZ_PICTURES",
              "analyticsName":"parlour_set","setName":"Parlour"},
             {"title":"nr_set","collectibles":["ha_lamp"],"setAssetId":"HA_PICTURES"}],
            "collectibles":[
             {"id":"ha_lamp","name":"Lamp","feedImageUrl":"lamp.png","description":"An old lamp","analyticsID":"lamp"},
             {"id":"ha_key","name":"Key","feedImageUrl":"key.png","description":"A brass key","analyticsID":"key"},
             {"id":"pz_corner","name":"Corner","feedImageUrl":"c.png","description":"","analyticsID":"corner"},
             {"id":"pz_middle","name":"Middle","feedImageUrl":"m.png","description":"","analyticsID":"middle"}],
            "rewards":[
             {"id":"r_ha","name":"harbour","coins":"1500","energy":"20","powerup":{"powerItem1":"3","powerItem2":"2"}},
             {"id":"r_pz","name":"parlour","coins":"700","energy":"5"}],
            "TextAndDescriptions":[
             {"id":"1","title":"BonusGameRewardPopup_draganddrop","message":"Well found!"},
             {"id":"2","title":"BonusGameRewardPopup_hiddenobject","message":"Puzzle done!"}]})"));
        zobrin::KSAssetDownloadManager::Purge();
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
        StoreOnServer(R"({"coins":{"Value":{"N":"1000"}},"energy":{"Value":{"N":"50"}}})");
        Users()->UserDataRefreshServer("");
        Deliver();
        record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
        ASSERT_NE(record, nullptr);
        // Both sets collected, nothing placed yet: a souvenir of each to place, as
        // the rounds that paid them leave the record.
        engine::Dictionary* blob = record->getParameters();
        auto* souvenirs = engine::Dictionary::create();
        for (const char* id : {"ha_lamp", "ha_key", "pz_corner", "pz_middle"})
            souvenirs->setObject(engine::String::create("1"), id);
        blob->setObject(souvenirs, "souvenirs");
        record->SetUserDataVariables(blob);
        ASSERT_NE(record->GetCollectibleDictionary(), nullptr);
        for (const char* id : {"ha_lamp", "ha_key", "pz_corner", "pz_middle"})
            record->GetCollectibleStates()->setObject(zobrin::ZBRString::createWithInt(1), id);
        engine::hosttest::resetAudio();
    }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Pump(20);
        RemoveFly();
        MachineLoader* machines = MachineLoader::getInstance();
        if (screen) {
            if (!screen->getContentUnloaded()) screen->UnloadContent();
            screen->release();
        }
        machines->ResetMachine();
        zobrin::KSAssetDownloadManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setCdnURL("");
        Manager()->setMachineData(nullptr);
        Manager()->setGameConfig(nullptr);
        Manager()->setGameData(nullptr);
        BingoRoomTest::TearDown();
    }

    void PackageFixtures() {
        std::vector<std::pair<std::string, std::string>> assets;
        std::ifstream ca(server.CABundlePath(), std::ios::binary);
        std::ostringstream caText;
        caText << ca.rdbuf();
        assets.emplace_back("cacert.pem", caText.str());
        for (const fs::directory_entry& entry :
             fs::directory_iterator(std::string(ZBR_FIXTURES_DIR) + "/bonus"))
            if (entry.is_regular_file())
                assets.emplace_back(entry.path().filename().string(),
                                    FixtureText("bonus/" + entry.path().filename().string()));
        for (const char* font : {"TestFont-hd.fnt", "TestFont-hd.png"})
            assets.emplace_back(std::string("fonts/") + font, FixtureText(std::string("ui/fonts/") + font));
        assets.emplace_back("fonts/TestFont.fnt", FixtureText("ui/fonts/TestFont-hd.fnt"));
        folders.SetPackagedAssets(assets);
    }
    // Writes the set's picture layout into a served archive; returns its MD5.
    std::string ServePack(const std::string& archive, const std::string& layout) {
        fs::create_directories(server.FilesDir() + "/packs");
        const std::string path = server.FilesDir() + "/packs/" + archive;
        // The collectibles' pictures, which their scroller tiles show once the pack is in.
        EXPECT_TRUE(engine::hosttest::writeZip(path, {{layout, FixtureText("bonus/packs/" + layout)},
                                                      {"lamp.png", zbrtest::MakePNG(20, 20)},
                                                      {"key.png", zbrtest::MakePNG(20, 20)},
                                                      {"c.png", zbrtest::MakePNG(20, 20)},
                                                      {"m.png", zbrtest::MakePNG(20, 20)}}));
        return zobrin::ZBRUtils::digestFile(path);
    }

    // The room opened as an icon tap does, loaded in its page.
    void OpenRoom(const std::string& roomId, const std::string& machineName) {
        MachineLoader* machines = MachineLoader::getInstance();
        machines->LoadMachine(kestova::KSMachineCategoryBingo, roomId, true, false, "lobby_icon");
        auto* room = dynamic_cast<lvb::BingoMachineLoader*>(machines->GetCurrentLoader());
        ASSERT_NE(room, nullptr);
        screen = room->GetScreen();
        roomName = machineName;
        Page().reportLoaded();
        PageSends(R"({"event":"machine_loaded"})");
    }
    // The room opened and its page's show_collectible answered: the set's
    // popup once its picture is in, a hidden object's settled at its
    // zoomed-out scale. Null, with the failure recorded, when either is missing.
    BonusGamePopup* OpenSetInRoom(const std::string& roomId, const std::string& machineName) {
        OpenRoom(roomId, machineName);
        PageSends(ShowCollectible(roomId));
        Pump(2);
        BonusGamePopup* popup = Shown();
        if (!popup) {
            ADD_FAILURE() << "no popup for " << roomId;
            return nullptr;
        }
        if (!PumpUntil([&] { return popup->GetPictureLoaded(); })) {
            ADD_FAILURE() << "the picture of " << roomId << " never came";
            return nullptr;
        }
        if (popup->GetPictureView() && popup->GetPictureView()->getZoomEnabled()) Pump(8);
        return popup;
    }
    void PageSends(const std::string& json) {
        RoomPageSends(roomName, json);
        Frame();
    }
    // The page's message under the room's name, delivered.
    void Sign(const std::function<void()>& send) {
        AsRoomPage(roomName, send);
        Frame();
    }
    static std::string ShowCollectible(const std::string& roomId) {
        return R"({"event":"machine_result","param":[{"category":"show_collectible","machine_identifier":")" +
               roomId + R"("}]})";
    }
    // Frames with the tweens run, as the game layer runs them.
    void Pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            zobrin::Tweener::UpdateTweens();
            Frame();
        }
    }
    // Frames until the condition holds (at most 30 s of them).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Pump(1);
        }
        return true;
    }
    static BonusGamePopup* Shown() {
        return dynamic_cast<BonusGamePopup*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
    }
    // Popup points of the middle of a collectible's picture in the scroller and
    // of the place a hidden object's copy reaches it.
    static engine::Point CellPoint(BonusGamePopup* popup, const std::string& id) {
        lvb::CollectibleView* tile = popup->GetScroller()->GetCollectibleView(id);
        EXPECT_NE(tile, nullptr) << id;
        if (!tile) return {};
        return {static_cast<float>(tile->GetWorldCoordinateX(20)),
                static_cast<float>(tile->GetWorldCoordinateY(20))};
    }
    // A finger held on the collectible's picture until the scroller reports it.
    void Hold(BonusGamePopup* popup, const std::string& id) {
        // A picture shows in an update after its pack is reported ready.
        lvb::CollectibleView* tile = popup->GetScroller()->GetCollectibleView(id);
        ASSERT_NE(tile, nullptr) << id;
        ASSERT_TRUE(PumpUntil([tile] {
            return tile->GetPicture() &&
                   tile->GetPicture()->GetImageStatus() == zobrin::RemoteImageWidget::kImageShown;
        })) << id;
        const engine::Point at = CellPoint(popup, id);
        popup->HandleTouchAtX(static_cast<int>(at.x), static_cast<int>(at.y));
        Pump(3);
    }
    static engine::Point PlacePoint(BonusGamePopup* popup, const std::string& id) {
        kestova::HiddenObject* place = popup->GetPictureView()->GetObject(id);
        const engine::Point panel = popup->GetPicturePanel()->GetOrigin();
        const engine::Point view = popup->GetPictureView()->GetOrigin();
        // A move is tested 30 left of and 15 below the finger.
        return {panel.x + view.x + place->GetX() + 30, panel.y + view.y + place->GetY() + 15};
    }
    // Drags the collectible from its cell to its place and lifts the finger there.
    void Drag(BonusGamePopup* popup, const std::string& id) {
        ASSERT_NE(popup->GetPictureView()->GetObject(id), nullptr) << id;
        const engine::Point to = PlacePoint(popup, id);
        Hold(popup, id);
        popup->HandleTouchMoveAtX(static_cast<int>(to.x), static_cast<int>(to.y));
        popup->HandleTouchEndAtX(static_cast<int>(to.x), static_cast<int>(to.y));
        Pump(1);
    }
    static std::string LabelText(BonusGamePopup* popup, const std::string& name) {
        for (zobrin::ZBRDrawable* child : popup->getChildren())
            if (auto* label = dynamic_cast<zobrin::ZBRBMFontLabel*>(child))
                if (label->getName() == name) return label->GetText();
        return "<none>";
    }
    static bool Played(const std::string& effect) {
        for (const auto& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect" && call.path.find(effect) != std::string::npos) return true;
        return false;
    }
    // The recording delegate's frame hook does not take the ended fly off the overlay.
    static void RemoveFly() {
        zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable("coinFly", true);
    }
    static lvb::HUDCoinFlyAnim* Fly() {
        zobrin::ZBROverlayScreen* overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
        return dynamic_cast<lvb::HUDCoinFlyAnim*>(overlay->GetZBRUpdatable("coinFly"));
    }

    // A fresh server holding 1000 coins and 50 energy, whose record the
    // device has loaded and installed (as a running game has).
    void StartAgreed() {
        ASSERT_TRUE(server.Reset());
        StoreOnServer(R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}},)"
                      R"("coins":{"Value":{"N":"1000"}},"energy":{"Value":{"N":"50"}}})");
        Users()->UserDataRefreshServer("");
        Deliver();
        if (!record->IsInitialised()) record->InitUserData();
        ASSERT_EQ(Coins(), 1000);
    }
    // How many reward saves changed the server's record of the player.
    size_t SavesOnLedger() {
        size_t saves = 0;
        for (const Json::Value& entry : server.Ledger(kBlob)) saves += entry["method"].asString() == kSave;
        return saves;
    }
    // One of the server record's collections ("souvenirs", "shadowCardDetails"), kept as a JSON text.
    Json::Value StoredCollection(const char* name) {
        const Json::Value item = server.Kept("player")["records"][kBlob][std::string(name) + "_"];
        return item.isMember("S") ? zbrtest::ParseJsonText(item["S"].asString()) : Json::Value();
    }
    // The record's souvenir count of a collectible (-1 when it has none).
    int64_t Souvenir(const std::string& id) {
        engine::Dictionary* souvenirs = record->GetCollectibleDictionary();
        engine::Object* count = souvenirs ? souvenirs->objectForKey(id) : nullptr;
        return count ? zobrin::IntegerOf(count) : -1;
    }
    int64_t Stored(const char* name) {
        return std::stoll(server.Kept("player")["records"][kBlob][name].get("N", "0").asString());
    }
    // The harbour set's popup, opened on its own (collecting needs no placements).
    BonusGamePopup* OpenHarbourSet() {
        kestova::KSGame::GetInstance()->LoadPopup("FG_HiddenObject:ha_set", true, false, nullptr);
        Pump(2);
        return Shown();
    }
    void CloseAll() {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Pump(20);
        RemoveFly();
        engine::AutoreleasePool::shared().drain();
    }
    // A kill while the save waits, and a new start: the calls in flight, the
    // outbox's memory and the popups waiting for saves are gone.
    void KillAndRestart() {
        CloseAll();
        zbrtest::OutboxFaultKit::KillAndRestart();
        lvb::BonusGameSaves::GetInstance()->ResetForTesting();
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
    }
    static int64_t Coins() { return kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency(); }
    static int64_t Energy() { return kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency(); }

    lvb::LVBUserData* record = nullptr;
    fennics::FennicBaseScreen* screen = nullptr;
    std::string roomName;
};

TEST_F(BonusGamePopupThreads, AHiddenObjectGameIsPlayedFromThePagesEventToTheSpeechBubble) {
    OpenRoom("LVB_HA", "Harbour Arcade");
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();

    // A stale or mis-signed event opens nothing.
    Sign([&] { Page().sendOutOfOrder(ShowCollectible("LVB_HA")); });
    Sign([&] { Page().sendMisSigned(ShowCollectible("LVB_HA")); });
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);

    // The pack comes slowly enough to be waited for.
    Json::Value slow;
    slow["match"]["path"] = "/files/packs/ha_pictures.zip";
    slow["action"]["delay_ms"] = 400;
    ASSERT_TRUE(server.Script(slow));
    PageSends(ShowCollectible("LVB_HA"));
    Pump(2);
    BonusGamePopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSetId(), "ha_set");
    EXPECT_EQ(popup->GetKind(), "collectible");
    EXPECT_TRUE(delegate->getIsBonusGameOpen());
    EXPECT_EQ(LabelText(popup, "CoinLabel"), "1,500");
    EXPECT_EQ(LabelText(popup, "EnergyLabel"), "20");
    EXPECT_EQ(LabelText(popup, "PowerUpLabel"), "5");
    EXPECT_EQ(LabelText(popup, "RoomText"),
              "Drop your Harbour collectibles into place in the scene above to win a special prize!");

    // The picture waits for its pack; the loaders stand in for it.
    EXPECT_EQ(popup->GetPictureView(), nullptr);
    ASSERT_NE(popup->GetPictureLoader(), nullptr);
    EXPECT_TRUE(popup->GetPictureLoader()->IsVisible());
    ASSERT_TRUE(PumpUntil([&] { return popup->GetPictureLoaded(); }));
    EXPECT_EQ(zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord("HA_PICTURES")->assetStatus, 4);
    lvb::HiddenImageHolderView* picture = popup->GetPictureView();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(popup->GetPictureLoader()->IsVisible());
    EXPECT_TRUE(picture->getZoomEnabled());
    Pump(8);
    EXPECT_FALSE(picture->IsZoomed()) << "rests zoomed out";

    // A tap zooms in, another zooms out.
    const engine::Point panel = popup->GetPicturePanel()->GetOrigin();
    popup->HandleTouchAtX(static_cast<int>(panel.x) + 20, static_cast<int>(panel.y) + 20);
    popup->HandleTouchEndAtX(static_cast<int>(panel.x) + 20, static_cast<int>(panel.y) + 20);
    Pump(8);
    EXPECT_TRUE(picture->IsZoomed());
    popup->HandleTouchAtX(static_cast<int>(panel.x) + 20, static_cast<int>(panel.y) + 20);
    popup->HandleTouchEndAtX(static_cast<int>(panel.x) + 20, static_cast<int>(panel.y) + 20);
    Pump(8);
    EXPECT_FALSE(picture->IsZoomed());

    // Touching a collectible starts its drag: the copy at the zoomed-out scale and its description.
    Hold(popup, "ha_lamp");
    EXPECT_EQ(popup->GetCollectibleDragState(), lvb::kDragging);
    ASSERT_NE(popup->GetDragView()->GetCurrentDODObject(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetDragView()->GetCurrentDODObject()->GetXScale(), 0.66f);
    ASSERT_NE(popup->GetDescriptionView(), nullptr);
    EXPECT_EQ(popup->GetDescriptionView()->GetWidgetId(), "CollectibleDescription:ha_lamp");
    // A collision with the other place counts for nothing.
    const engine::Point keyPlace = PlacePoint(popup, "ha_key");
    popup->HandleTouchMoveAtX(static_cast<int>(keyPlace.x), static_cast<int>(keyPlace.y));
    EXPECT_FALSE(picture->IsPlaced("ha_key"));
    const engine::Point lampPlace = PlacePoint(popup, "ha_lamp");
    popup->HandleTouchMoveAtX(static_cast<int>(lampPlace.x), static_cast<int>(lampPlace.y));
    EXPECT_TRUE(picture->IsPlaced("ha_lamp"));
    popup->HandleTouchEndAtX(static_cast<int>(lampPlace.x), static_cast<int>(lampPlace.y));
    Pump(1);
    EXPECT_EQ(popup->GetDescriptionView(), nullptr);
    EXPECT_EQ(popup->GetDragView()->GetCurrentDODObject(), nullptr);
    EXPECT_EQ(popup->GetScroller()->GetCollectibleState("ha_lamp"), 2);
    EXPECT_TRUE(Played("BonusGame.mp3"));
    EXPECT_FALSE(popup->GetCollectButton()->getCurrentState() == 0) << "not all placed yet";
    EXPECT_FALSE(Played("applause_congrats.mp3"));

    Drag(popup, "ha_key");
    EXPECT_TRUE(picture->IsPlaced("ha_key"));
    EXPECT_TRUE(popup->GetScroller()->CheckAllPlaced());
    EXPECT_EQ(popup->GetCollectButton()->getCurrentState(), 0) << "enabled";
    EXPECT_TRUE(popup->GetCollectAnimation()->IsVisible());
    EXPECT_TRUE(Played("applause_congrats.mp3"));
    bool resultShown = false;
    for (zobrin::ZBRDrawable* child : popup->getChildren())
        if (auto* result = dynamic_cast<lvb::AnimationWidget*>(child))
            resultShown = result->GetWidgetId() == "BonusGameAnim" && result->GetSequence() != nullptr;
    EXPECT_TRUE(resultShown);
    ASSERT_NE(popup->GetPlacedCollectibles(), nullptr);
    EXPECT_EQ(popup->GetPlacedCollectibles()->count(), 2u);

    // Collect: the exact body, the fly at once; the popup stays while collecting.
    popup->CollectReward(nullptr);
    EXPECT_TRUE(popup->GetCollecting());
    ASSERT_NE(Fly(), nullptr);
    popup->ClosePopUp();
    popup->OnSpeechBubbleButtonClick("OkBtn");
    EXPECT_EQ(Shown(), popup) << "no closing while the reward is collected";
    Deliver();
    EXPECT_EQ(SentBodies(kSave),
              std::vector<std::string>{R"({"coinsOffset":"1500","energyOffset":"20",)"
                                       R"("PowerupsOffset":{"powerItem1":"3","powerItem2":"2"},)"
                                       R"("CollectiblesOffset":["ha_lamp","ha_key"]})"});
    // The HUD shows the balances the server answered.
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 2500);
    EXPECT_EQ(hud->GetSecondaryCurrencyInHUD(), 70);
    EXPECT_EQ(hud->GetPowerupsCountInHUD(), 5);
    EXPECT_NE(popup->GetCollectButton()->getCurrentState(), 0) << "disabled after the save";
    zobrin::SpeechBubbleView* bubble = popup->GetSpeechBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->GetVisibility());

    ASSERT_TRUE(PumpUntil([&] { return !popup->GetCollecting(); })) << "the fly ends";
    popup->OnSpeechBubbleButtonClick("OkBtn");
    Pump(10);
    EXPECT_EQ(popups->GetPopupQueueSize(), 0);
    EXPECT_FALSE(delegate->getIsBonusGameOpen());
    EXPECT_TRUE(ParamsOf("User.updateCollectibles").empty()) << "the placements went with the reward";
}

TEST_F(BonusGamePopupThreads, APuzzleWaitsForTheShadowCardBeforeItsBubbleAndPlacementsAreSavedOnClose) {
    OpenRoom("LVB_PU", "Puzzle Parlour");
    PageSends(ShowCollectible("LVB_PU"));
    Pump(2);
    BonusGamePopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetKind(), "puzzle");
    EXPECT_EQ(LabelText(popup, "PowerUpLabel"), "0");
    EXPECT_EQ(LabelText(popup, "RoomText"),
              "Drop your Parlour puzzle pieces into place in the scene above to win a special prize!");
    ASSERT_TRUE(PumpUntil([&] { return popup->GetPictureLoaded(); }));
    ASSERT_NE(popup->GetPictureView(), nullptr);
    EXPECT_FALSE(popup->GetPictureView()->getZoomEnabled());

    // A piece is shown at half size; one placed and the popup closed saves it.
    const engine::Point cell = CellPoint(popup, "pz_corner");
    Hold(popup, "pz_corner");
    ASSERT_NE(popup->GetDragView()->GetCurrentDODObject(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetDragView()->GetCurrentDODObject()->GetXScale(), 0.5f);
    popup->HandleTouchEndAtX(static_cast<int>(cell.x), static_cast<int>(cell.y));
    Drag(popup, "pz_corner");
    ASSERT_TRUE(popup->GetPictureView()->IsPlaced("pz_corner"));
    popup->ClosePopUp();
    Pump(10);
    Deliver();
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    std::vector<Json::Value> updates = ParamsOf("User.updateCollectibles");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0][1].asString().rfind(R"({"CollectiblesOffset":{"pz_corner":2}}|)", 0), 0u)
        << updates[0][1].asString();

    // Reopened: the placed piece shows at once; the last one completes the set.
    PageSends(ShowCollectible("LVB_PU"));
    Pump(2);
    popup = Shown();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetPictureView(), nullptr) << "the pack is on disk now";
    EXPECT_TRUE(popup->GetPictureView()->IsPlaced("pz_corner"));
    Drag(popup, "pz_middle");
    ASSERT_TRUE(popup->GetScroller()->CheckAllPlaced());
    popup->CollectReward(nullptr);
    Deliver();
    ASSERT_NE(popup->GetSpeechBubble(), nullptr);
    EXPECT_FALSE(popup->GetSpeechBubble()->GetVisibility()) << "waits for the shadow card";
    const std::vector<Json::Value> resets = ParamsOf("Game.setShadowCardDetails");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0][1].asString(), "SC_PU");
    // The bubble comes with the end of the reset's spinner, 3.5 s on.
    Advance(2);
    EXPECT_FALSE(popup->GetSpeechBubble()->GetVisibility());
    Advance(1);
    EXPECT_TRUE(popup->GetSpeechBubble()->GetVisibility());
    EXPECT_EQ(delegate->GetKeptBonusGamePopup(), nullptr) << "forgotten once shown";
}

TEST_F(BonusGamePopupThreads, ClosingMidSaveLeavesTheReplyAndTheRefreshToNobody) {
    BonusGamePopup* popup = OpenSetInRoom("LVB_PU", "Puzzle Parlour");
    ASSERT_NE(popup, nullptr);
    Drag(popup, "pz_corner");
    Drag(popup, "pz_middle");
    ASSERT_TRUE(popup->GetScroller()->CheckAllPlaced());
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext(kSave, slow);
    delegate->spinnerTags.clear();
    popup->CollectReward(nullptr);
    EXPECT_TRUE(lvb::BonusGameSaves::GetInstance()->IsWaitingFor(popup));
    // Leaving the room takes every popup down while the save is in flight.
    PageSends(R"({"event":"exit_machine"})");
    Pump(10);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    EXPECT_FALSE(lvb::BonusGameSaves::GetInstance()->IsWaitingFor(popup));
    EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+BonusGame", "-BonusGame"}))
        << "the spinner goes with the popup";
    EXPECT_EQ(delegate->GetKeptBonusGamePopup(), nullptr);
    engine::AutoreleasePool::shared().drain();
    // The reply, the refresh it asks for and the fly's end reach nothing freed.
    Deliver();
    Pump(200);
    EXPECT_EQ(SentBodies(kSave).size(), 1u);
    // The reward was paid: the set's card is reset with it, popup or not.
    const std::vector<Json::Value> resets = ParamsOf(kReset);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0][1].asString(), "SC_PU");
    EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+BonusGame", "-BonusGame"}))
        << "no spinner hidden for a popup that went";
}

TEST_F(BonusGamePopupThreads, APuzzleSaveConfirmedAfterItsPopupWentStillResetsTheShadowCardOnce) {
    // The save's first try times out and the spinner goes; the player leaves,
    // or the game is killed, and the resend is confirmed with no popup to
    // hear of it. A card left set would mark the pieces found again at the
    // next record load, and the set would pay a second time.
    const zbrtest::OutboxFaultKit::Fault late{"reply delayed past the time-out", R"({"delay_ms":1500})"};
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "killed" : "closed");
        StartAgreed();
        StoreOnServer(R"({"shadowCardDetails_":{"Value":{"S":"{\"SC_PU\":\"3\"}"}},)"
                      R"("souvenirs_":{"Value":{"S":"{\"pz_corner\":\"1\",\"pz_middle\":\"1\"}"}}})");
        Users()->UserDataRefreshServer("");
        Deliver();
        ASSERT_EQ(Souvenir("pz_corner"), 1);
        kestova::KSGame::GetInstance()->LoadPopup("FG_Puzzle:pz_set", true, false, nullptr);
        Pump(2);
        BonusGamePopup* popup = Shown();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetKind(), "puzzle");
        delegate->spinnerTags.clear();
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kSave, late));
        popup->CollectReward(nullptr);
        Deliver();
        ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << "waits for its resend";
        EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+BonusGame", "-BonusGame"}));
        if (restart)
            KillAndRestart();
        else
            CloseAll();
        Drain();
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(late);

        EXPECT_EQ(SavesOnLedger(), 1u);
        const std::vector<Json::Value> resets = ParamsOf(kReset);
        EXPECT_EQ(resets.size(), 1u);
        for (const Json::Value& reset : resets) {
            EXPECT_EQ(reset[0].asString(), kBlob);
            EXPECT_EQ(reset[1].asString(), "SC_PU");
            EXPECT_EQ(reset[2], Json::Value(0));
        }
        EXPECT_EQ(StoredCollection("shadowCardDetails")["SC_PU"].asString(), "0");
        // The record read again: the pieces stay spent.
        Users()->UserDataRefreshServer("");
        Deliver();
        EXPECT_EQ(Souvenir("pz_corner"), 0);
        EXPECT_EQ(Souvenir("pz_middle"), 0);
        EXPECT_EQ(StoredCollection("souvenirs")["pz_corner"].asString(), "0");
        EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+BonusGame", "-BonusGame"}))
            << "no spinner of a reset nobody waits for";
        EXPECT_EQ(Stored("coins"), 1700);
        Advance(4);
        CloseAll();
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(BonusGamePopupThreads, AResetAppliedWhoseReplyWasLostIsSentAgainAndTheRewardStaysOnce) {
    // The server clears the card but its reply is lost, and the next three
    // tries fail too: the reward the save paid is not taken back.
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    StartAgreed();
    StoreOnServer(R"({"shadowCardDetails_":{"Value":{"S":"{\"SC_PU\":\"3\"}"}}})");
    kestova::KSGame::GetInstance()->LoadPopup("FG_Puzzle:pz_set", true, false, nullptr);
    Pump(2);
    BonusGamePopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    const zbrtest::OutboxFaultKit::Fault lost{"reply lost", R"({"drop":true})"};
    ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kReset, lost));
    FailNext(kReset, 3);
    popup->CollectReward(nullptr);
    Drain();
    Users()->SaveOffsetUserData();
    Deliver();

    EXPECT_GE(ParamsOf(kReset).size(), 4u);
    EXPECT_EQ(StoredCollection("shadowCardDetails")["SC_PU"].asString(), "0");
    size_t resets = 0;
    for (const Json::Value& entry : server.Ledger(kBlob)) resets += entry["method"].asString() == kReset;
    EXPECT_EQ(resets, 1u) << "applied once";
    EXPECT_EQ(SavesOnLedger(), 1u);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 1700);
    EXPECT_EQ(server.LedgerTotal(kBlob, "energy"), 55);
    EXPECT_EQ(Stored("coins"), 1700);
    EXPECT_EQ(Coins(), 1700);
    EXPECT_EQ(Energy(), 55);
    Advance(4);
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(BonusGamePopupThreads, ARefreshThatArrivesAfterThePopupClosedReachesNothing) {
    BonusGamePopup* popup = OpenSetInRoom("LVB_HA", "Harbour Arcade");
    ASSERT_NE(popup, nullptr);
    Drag(popup, "ha_lamp");
    Drag(popup, "ha_key");
    ASSERT_TRUE(popup->GetScroller()->CheckAllPlaced());
    Json::Value slow;
    slow["delay_ms"] = 300;
    ScriptNext("User.getData", slow);
    popup->CollectReward(nullptr);
    // The save is answered and the popup waits for the record's refresh.
    ASSERT_TRUE(PumpUntil([&] { return !lvb::BonusGameSaves::GetInstance()->IsWaitingFor(popup); }));
    ASSERT_NE(popup->GetSpeechBubble(), nullptr);
    PageSends(R"({"event":"exit_machine"})");
    Pump(10);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    engine::AutoreleasePool::shared().drain();
    Deliver();
    Pump(200);
    EXPECT_FALSE(delegate->getIsBonusGameOpen());
}

TEST_F(BonusGamePopupThreads, ASaveAskedWhileAClosedPopupsSaveIsOutWaitsBehindItAndGetsItsOwnReply) {
    BonusGamePopup* first = OpenSetInRoom("LVB_HA", "Harbour Arcade");
    ASSERT_NE(first, nullptr);
    Drag(first, "ha_lamp");
    Drag(first, "ha_key");
    ASSERT_TRUE(first->GetScroller()->CheckAllPlaced());
    Json::Value slow;
    slow["delay_ms"] = 1500;
    ScriptNext(kSave, slow);
    first->CollectReward(nullptr);
    PageSends(R"({"event":"exit_machine"})");
    Pump(10);
    ASSERT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    engine::AutoreleasePool::shared().drain();

    // The puzzle, opened and completed while the first save is still out.
    kestova::KSGame::GetInstance()->LoadPopup("FG_Puzzle:pz_set", true, false, nullptr);
    Pump(2);
    BonusGamePopup* second = Shown();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return second->GetPictureLoaded(); }));
    Drag(second, "pz_corner");
    Drag(second, "pz_middle");
    ASSERT_TRUE(second->GetScroller()->CheckAllPlaced());
    ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->IsSending())
        << "the first save must still be out for this case";
    second->CollectReward(nullptr);
    EXPECT_TRUE(lvb::BonusGameSaves::GetInstance()->IsWaitingFor(second)) << "kept behind the first";

    // The first save's reply reaches nobody; the puzzle's own reply reaches it.
    ASSERT_TRUE(PumpUntil([&] { return zobrin::ServerOutbox::GetInstance()->GetEntries().empty(); }));
    Deliver();
    EXPECT_FALSE(lvb::BonusGameSaves::GetInstance()->IsWaitingFor(second));
    ASSERT_NE(second->GetSpeechBubble(), nullptr) << "the puzzle's reward was saved";
    EXPECT_NE(second->GetCollectButton()->getCurrentState(), 0);
    EXPECT_EQ(ParamsOf("Game.setShadowCardDetails").size(), 1u) << "the puzzle's reset, once";
    EXPECT_EQ(SentBodies(kSave),
              (std::vector<std::string>{R"({"coinsOffset":"1500","energyOffset":"20",)"
                                        R"("PowerupsOffset":{"powerItem1":"3","powerItem2":"2"},)"
                                        R"("CollectiblesOffset":["ha_lamp","ha_key"]})",
                                        R"({"coinsOffset":"700","energyOffset":"5","PowerupsOffset":{},)"
                                        R"("CollectiblesOffset":["pz_corner","pz_middle"]})"}));
    EXPECT_EQ(SavesOnLedger(), 2u);
    Advance(4);
}

TEST_F(BonusGamePopupThreads, ASetWithoutARoomOrAKnownRewardPaysAndSavesNothing) {
    // No room has the first set; the second's room names a reward no row has.
    for (const char* set : {"lost_set", "nr_set"}) {
        SCOPED_TRACE(set);
        kestova::KSGame::GetInstance()->LoadPopup(std::string("FG_HiddenObject:") + set, true, false,
                                                  nullptr);
        Pump(2);
        BonusGamePopup* popup = Shown();
        ASSERT_NE(popup, nullptr);
        popup->CollectReward(nullptr);
        EXPECT_FALSE(popup->GetCollecting());
        EXPECT_EQ(Fly(), nullptr);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Pump(10);
    }
    Deliver();
    EXPECT_TRUE(ParamsOf(kSave).empty());
}

TEST_F(BonusGamePopupThreads, TheRewardIsPaidOnceWhateverTheFaultAndThePlayerWaitsForTheFirstTryAtMost) {
    const std::string body = R"({"coinsOffset":"1500","energyOffset":"20",)"
                             R"("PowerupsOffset":{"powerItem1":"3","powerItem2":"2"},)"
                             R"("CollectiblesOffset":["ha_lamp","ha_key"]})";
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        StartAgreed();
        BonusGamePopup* popup = OpenHarbourSet();
        ASSERT_NE(popup, nullptr);
        delegate->spinnerTags.clear();
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kSave, fault));
        zbrtest::OutboxFaultKit::Send(fault, [&] { popup->CollectReward(nullptr); });
        Deliver();
        EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+BonusGame", "-BonusGame"}))
            << "the spinner goes after the first try, settled or not";
        if (fault.restart) KillAndRestart();
        Drain();

        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        for (const std::string& sent : SentBodies(kSave)) EXPECT_EQ(sent, body) << "resent unchanged";
        EXPECT_EQ(SavesOnLedger(), 1u);
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 2500);
        EXPECT_EQ(server.LedgerTotal(kBlob, "powerUps.powerItem1"), 3);
        EXPECT_EQ(Stored("coins"), 2500);
        EXPECT_EQ(Coins(), Stored("coins")) << "the coins shown";
        EXPECT_EQ(Energy(), Stored("energy")) << "the energy shown";
        EXPECT_EQ(delegate->spinnerTags.size(), 2u) << "shown and hidden once";
        if (!fault.restart) {
            ASSERT_EQ(Shown(), popup);
            EXPECT_NE(popup->GetSpeechBubble(), nullptr) << "the reward shows when confirmed";
            EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), 2500);
        }
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        CloseAll();
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(BonusGamePopupThreads, ARefusedSaveChangesNothingAndPutsThePopupBack) {
    StartAgreed();
    BonusGamePopup* popup = OpenSetInRoom("LVB_HA", "Harbour Arcade");
    ASSERT_NE(popup, nullptr);
    Drag(popup, "ha_lamp");
    Drag(popup, "ha_key");
    ASSERT_EQ(popup->GetCollectButton()->getCurrentState(), 0);
    const size_t refreshes = RefreshCount();
    delegate->spinnerTags.clear();
    ASSERT_TRUE(server.Script(
        R"({"match":{"kvcall":"User.saveCollectibleSet"},"action":{"result":{"status":"failed","message":"No."}}})"));
    popup->CollectReward(nullptr);
    Drain();
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "settled for good";
    EXPECT_EQ(ParamsOf(kSave).size(), 1u) << "never sent again";
    EXPECT_EQ(SavesOnLedger(), 0u);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Coins(), Stored("coins"));
    EXPECT_EQ(RefreshCount(), refreshes + 1) << "the server's record shown again";
    EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+BonusGame", "-BonusGame"}));
    EXPECT_EQ(popup->GetSpeechBubble(), nullptr);
    EXPECT_EQ(popup->GetCollectButton()->getCurrentState(), 0) << "still enabled for another try";
    ASSERT_NE(popup->GetPlacedCollectibles(), nullptr) << "the placements are given back";
    EXPECT_EQ(popup->GetPlacedCollectibles()->count(), 2u);
    ASSERT_TRUE(PumpUntil([&] { return !popup->GetCollecting(); }));
    popup->ClosePopUp();
    Drain();
    EXPECT_EQ(SentBodies("User.updateCollectibles"),
              std::vector<std::string>{R"({"CollectiblesOffset":{"ha_lamp":2,"ha_key":2}})"})
        << "kept on close, as without the tap";
}

TEST_F(BonusGamePopupThreads, ASetWhoseRewardIsOnItsWayIsNotPaidAgain) {
    // A second tap while the save waits for its resend, and a tap after a
    // restart that read the save back: each would have paid the set again.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "second tap");
        StartAgreed();
        BonusGamePopup* popup = OpenHarbourSet();
        ASSERT_NE(popup, nullptr);
        // After a restart the read-back save goes out at once: it fails too,
        // so that it still waits when the player taps.
        FailNext(kSave, restart ? 2 : 1);
        popup->CollectReward(nullptr);
        Deliver();
        ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << "waits for its resend";
        if (restart) {
            KillAndRestart();
            popup = OpenHarbourSet();
            ASSERT_NE(popup, nullptr);
        }
        RemoveFly();
        popup->CollectReward(nullptr);
        EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u);
        EXPECT_EQ(Fly(), nullptr) << "nothing flies for a reward not asked for";
        Drain();
        EXPECT_EQ(SavesOnLedger(), 1u);
        EXPECT_EQ(Stored("coins"), 2500);
        EXPECT_EQ(Coins(), 2500);
        CloseAll();
    }
}

TEST_F(BonusGamePopupThreads, ASavesCollectiblesAreReadFromItsRequestText) {
    const std::string key = "k";
    const struct {
        const char* what;
        std::string request;
        std::vector<std::string> collectibles;
    } cases[] = {
        {"a signed reward",
         zobrin::JSONRPCClient::BuildRequestText(
             kSave, {kBlob, R"({"coinsOffset":"1","CollectiblesOffset":["a","b"]})"}, &key, 17),
         {"a", "b"}},
        {"a bar inside the reward",
         zobrin::JSONRPCClient::BuildRequestText(kSave, {kBlob, R"({"x":"p|q","CollectiblesOffset":["a"]})"},
                                                 &key, 17),
         {"a"}},
        {"not signed",
         zobrin::JSONRPCClient::BuildRequestText(kSave, {kBlob, R"({"CollectiblesOffset":["a"]})"}, nullptr,
                                                 0),
         {}},
        {"no collectibles",
         zobrin::JSONRPCClient::BuildRequestText(kSave, {kBlob, R"({"coinsOffset":"1"})"}, &key, 17),
         {}},
        {"no parameters", R"({"method":"User.saveCollectibleSet"})", {}},
        {"not JSON", "garbage", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lvb::BonusGameSaves::CollectiblesIn(c.request), c.collectibles) << c.what;
}

TEST_F(BonusGamePopupThreads, ATutorialsPlacementsTurnItsPagesTwoAtATime) {
    OpenRoom("LVB_HA", "Harbour Arcade");
    delegate->popups.clear();
    zbrtest::InstallPlainTutorials(6);
    kestova::KSGame::GetInstance()->LoadPopup("BG_Tutorial:ha_set", true, false, nullptr);
    Pump(2);
    BonusGamePopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    EXPECT_TRUE(tutorials->getTutorialInProgress());
    EXPECT_TRUE(tutorials->getPulsateAnimation());
    EXPECT_EQ(delegate->GetKeptBonusGamePopup(), popup);
    ASSERT_TRUE(PumpUntil([&] { return popup->GetPictureLoaded(); }));
    Pump(8);
    const int before = tutorials->getCurrentPage();
    Drag(popup, "ha_lamp");
    EXPECT_EQ(tutorials->getCurrentPage(), before + 2);
    tutorials->setTutorialInProgress(false);
}

}  // namespace
