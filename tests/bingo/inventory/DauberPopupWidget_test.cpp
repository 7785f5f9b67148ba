// The custom dauber tab against the local game server: the colour row (the
// selector's start, a tap storing, re-tinting, telling a running room and
// saving), the item tiles' states, a purchase through the server and the
// record's refresh (and its failures, or an older read answering after the
// confirmation or after the refresh, the item shown owned throughout), a
// second purchase confirmed while the first waits for its refresh, a
// purchase waiting in the outbox (behind another entry, or tapped again, its
// resend brought forward, or read back after a restart and told with its own
// item to its own tile), a purchase still waiting for its refresh when
// another player signs in (not told to that player's tab), a purchase short
// of coins, and using an item.
#include "bingo/inventory/DauberPopupWidget.h"

#include "bingo/loader/BingoMachineLoader.h"
#include "bingo/loader/BingoRoundSaves.h"
#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSMachineManager.h"
#include "game/user/WLUserData.h"
#include "java/JavaSideControl.h"
#include "sales/KSSalesManager.h"
#include "store/InGameCurrencyPurchaseManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lvb::DauberItemWidgetView;
using lvb::DauberPopupWidgetView;

constexpr const char* kUpdateDaub = "InGamePurchase.updateDaub";

using zbrtest::ReadFile;

// An empty indentation makes the writer put the value on one line without spaces. The exact
// comparisons and the text searches below rely on that form, such as
// ["Lorvane_4000001","custom_daub_2","android","7.1.0",null].
std::string Compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// A null pointer falls through both casts and counts as hidden, so a tile that lacks a part reads
// as not showing it and the test does not crash.
bool Shown(zobrin::ZBRDrawable* object) {
    if (auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(object)) return label->IsVisible();
    if (auto* basic = dynamic_cast<zobrin::ZBRBasicObject*>(object)) return basic->IsVisible();
    return false;
}

// "buy", "use", "active" or a mix such as "buy+active": what the tile shows.
std::string State(DauberItemWidgetView* tile) {
    std::string state;
    auto add = [&](const char* name) { state += (state.empty() ? "" : "+") + std::string(name); };
    const bool buy = Shown(tile->GetBuyButton()), price = Shown(tile->GetPriceLabel());
    const bool use = Shown(tile->GetUseButton()), useLabel = Shown(tile->GetUseLabel());
    const bool active = Shown(tile->GetActiveButton()), activeLabel = Shown(tile->GetActiveLabel());
    // A button and its label must appear and vanish together. Checking it here makes each state a
    // test asks for check the pairs too; it is EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_EQ(buy, price) << tile->GetWidgetId();
    EXPECT_EQ(use, useLabel) << tile->GetWidgetId();
    EXPECT_EQ(active, activeLabel) << tile->GetWidgetId();
    // The three marks are looked at independently, in this fixed order, so a mix has one spelling:
    // "buy+active", not "active+buy". A tile showing none of them gives an empty text, which no
    // test here expects.
    if (buy) add("buy");
    if (use) add("use");
    if (active) add("active");
    return state;
}

// A test writes the player's record to the server with PlayerHas, which also reads it into the
// game, then opens the tab and presses its buttons through ProcessButton. Deliver lets the
// server's answers reach the game. The result is checked on three sides: the tiles (State), the
// game's record (Record, Symbol, Owned) and the server (ParamsOf, LedgerTotal, Kept). The record
// has to be there before the tab opens, because tiles, preview and selector take their first state
// from it.
class DauberTabThreads : public zbrtest::BingoRoomTest {
protected:
    void SetUp() override {
        BingoRoomTest::SetUp();
        const std::filesystem::path fixtures(ZBR_FIXTURES_DIR);
        // One list holds the packaged files the tab needs: the certificate file already in the
        // documents folder, the two sizes of the icon sheet drawn here (64 by 32, and twice that
        // for "-hd"), and the layout and font fixtures added below.
        std::vector<std::pair<std::string, std::string>> assets{
            {"cacert.pem",
             ReadFile(std::filesystem::path(zbrtest::TempAppFolders::DocumentsPath()) / "cacert.pem")},
            {"CustomDaubIcons_00.png", zbrtest::MakePNG(64, 32)},
            {"CustomDaubIcons_00-hd.png", zbrtest::MakePNG(128, 64)}};
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / "inventory" / "dauber"))
            assets.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
        // Fonts keep their folder in the packaged name, while the dauber files above are listed by
        // bare file name.
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / "ui" / "fonts"))
            assets.emplace_back("fonts/" + entry.path().filename().string(), ReadFile(entry.path()));
        folders.SetPackagedAssets(assets);
        // The prices are the served sheet's, so that client and server agree.
        Manager()->setGameData(Parsed(R"({
            "customDaubs":[
              {"id":"custom_daub_1","name":"Daub01","analyticsName":"classic_daub","value":"0"},
              {"id":"custom_daub_2","name":"Daub02","analyticsName":"star_daub","value":"5000"},
              {"id":"custom_daub_3","name":"Daub03","analyticsName":"heart_daub","value":"12000"}],
            "customDaubColors":[
              {"id":"custom_daubColor_1","hexColor":"FF0000"},
              {"id":"custom_daubColor_2","hexColor":"00FF00"},
              {"id":"custom_daubColor_3","hexColor":"0000FF"}]})"));
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "energy",
                                                                                "powerups");
        // The sales manager is a singleton, so offers noted by an earlier test would otherwise
        // appear in the exact list that the out-of-coins test compares.
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
        kestova::KSSalesManager::GetInstance()->setActiveSaleTag("");
        // Tests start without a running room; RoomRunning turns this on for those that look at the
        // messages sent to the game.
        delegate->setMachineLoaded(false);
        zbrtest::ClearAnalyticsRecords();
    }
    void TearDown() override {
        // The tab goes first, while the sheets, the loader and the managers it was built on are
        // still there. The pointer is null when the test has closed its tab itself.
        if (tab) tab->Destroy();
        tab = nullptr;
        whitelabel::MachineLoader::getInstance()->ResetMachine();
        delegate->setMachineLoaded(false);
        // The purchase manager outlives the test. A tile that was still waiting when a test
        // stopped half way must not stay registered there after its tab has been destroyed.
        kestova::InGameCurrencyPurchaseManager::GetInstance()->SetInGameCurrencyPurchaseManagerDelegate(
            nullptr);
        Manager()->setGameData(nullptr);
        Manager()->setMachineData(nullptr);
        kestova::KSMachineManager::GetInstance()->ResetForTesting();
        BingoRoomTest::TearDown();
    }

    // The player's record on the server, then read into the game.
    void PlayerHas(int64_t coins, const std::string& owned, const std::string& icon,
                   const std::string& colour) {
        // The active symbol is stored as JSON text inside a JSON string, so its quotes carry
        // backslashes: custom_daub_1 becomes {\"daubIcon\":\"custom_daub_1\", and so on.
        const std::string symbol =
            R"({\"daubIcon\":\")" + icon + R"(\",\"daubColor\":\")" + colour + R"(\"})";
        std::string escapedOwned;
        // The owned list is nested the same way: ["custom_daub_1"] is written as
        // [\"custom_daub_1\"]. Quotes are the one character escaped, which is enough for lists of
        // plain ids.
        for (char c : owned) escapedOwned += c == '"' ? std::string("\\\"") : std::string(1, c);
        // The paid coins are fixed at 1000 whatever the balance. The analytics tests depend on it:
        // a price of 5000 is split into 1000 paid and 4000 free coins.
        StoreOnServer(R"({"firstName":{"Value":{"S":"Ada"}},"blobVersion":{"Value":{"N":"68"}},)"
                      R"("coins":{"Value":{"N":")" +
                      std::to_string(coins) +
                      R"("}},"paidCoins":{"Value":{"N":"1000"}},"daubSymbols_":{"Value":{"S":")" +
                      escapedOwned + R"("}},"activeDaubSymbol_":{"Value":{"S":")" + symbol + R"("}}})");
        Users()->UserDataRefreshServer("");
        Deliver();
        // Tests call this several times; the record is initialised once and later calls just read
        // the new values.
        if (!Record()->IsInitialised()) Record()->InitUserData();
        // The balance proves that the record just stored is the one the game now holds. A failure
        // here leaves this helper but not its caller, which goes on unless it checks for fatal
        // failures.
        ASSERT_EQ(Record()->GetPrimaryCurrency(), coins);
    }
    static whitelabel::WLUserData* Record() {
        return kestova::KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    }
    // Reads the game's copy of the record, not the server's. A missing key, or a value that is no
    // string, gives an empty text.
    static std::string Symbol(const char* key) {
        auto* text = dynamic_cast<engine::String*>(Record()->GetActiveDaubSymbol()->objectForKey(key));
        return text ? text->getString() : std::string();
    }
    // Keeps the order of the record, which the tests compare too: a heart bought before the star
    // gives custom_daub_1, custom_daub_3, custom_daub_2. A record without a list gives an empty
    // result.
    static std::vector<std::string> Owned() {
        std::vector<std::string> ids;
        engine::Array* owned = Record()->GetDaubSymbols();
        for (size_t i = 0; owned && i < owned->count(); ++i)
            if (auto* text = dynamic_cast<engine::String*>(owned->objectAtIndex(i)))
                ids.push_back(text->getString());
        return ids;
    }
    void OpenTab() {
        // The tab is asked for by its button's name, the way the product makes it, and not
        // constructed directly, so the factory's choice of class is covered by the cast.
        whitelabel::InventoryKSWidgetView* page = delegate->CreateTabView("btnCustomize");
        tab = dynamic_cast<DauberPopupWidgetView*>(page);
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(tab->GetPreview(), nullptr);
        ASSERT_NE(tab->GetColours(), nullptr);
        ASSERT_NE(tab->GetItemsScroller(), nullptr);
        // Three tiles match the sheet served in SetUp. Tests that serve another sheet or layout
        // cannot use this helper and build the tab themselves.
        ASSERT_EQ(tab->GetTiles().size(), 3u);
    }
    void CloseTab() {
        // Tile pointers taken before this call are invalid afterwards and must be fetched again
        // with Tile. Clearing the member keeps TearDown from destroying the tab a second time.
        tab->Destroy();
        tab = nullptr;
    }
    // The tab closed and opened again: its tiles read the record anew.
    void ReopenTab() {
        CloseTab();
        OpenTab();
    }
    // A fresh server with the player owning the first dauber only, and the tab open.
    void StartWithTabOpen(int64_t coins) {
        // The reset drops the record, the ledger and the purchases of the case before, so a loop
        // can count from one known state. Callers wrap this helper in ASSERT_NO_FATAL_FAILURE,
        // since an ASSERT in here ends just the helper.
        ASSERT_TRUE(server.Reset());
        PlayerHas(coins, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
        OpenTab();
    }
    // Uses at(), so an id without a tile throws; operator[] would add a null entry to the map, or
    // not compile on a const one.
    DauberItemWidgetView* Tile(const std::string& id) { return tab->GetTiles().at(id); }
    // A bingo room whose game has loaded, as the lobby opens it.
    void RoomRunning() {
        Manager()->setMachineData(Parsed(R"({"BingoMachineConfig":{"machines":[
            {"machine_identifier":"LVB_HA","machine_name":"Harbour Arcade","machine_type":"1",
             "machine_jsGameType":"3","machine_configPath":"config/LVB_HA.json","analyticsName":"harbour"}]}})"));
        Manager()->setGameConfig(
            Parsed(R"({"BingoHtmlBaseUrl":"https://bingo.test/index.html?machineName="})"));
        whitelabel::MachineLoader::getInstance()->LoadMachine(kestova::KSMachineCategoryBingo, "LVB_HA", true,
                                                              false, "lobby_icon");
        // Makes sure that the bingo loader took the room, since the messages to the running game
        // are what these tests read afterwards.
        ASSERT_NE(dynamic_cast<lvb::BingoMachineLoader*>(
                      whitelabel::MachineLoader::getInstance()->GetCurrentLoader()),
                  nullptr);
        delegate->setMachineLoaded(true);
        // Throws away what loading the room itself sent, so that the next TakeGameMessages returns
        // just what the player's choice caused.
        TakeGameMessages();
    }
    // The JSON-RPC methods the server received, oldest first.
    std::vector<std::string> Methods() {
        std::vector<std::string> methods;
        for (const Json::Value& request : server.Requests()) {
            Json::Value body;
            std::istringstream in(request["body"].asString());
            Json::CharReaderBuilder reader;
            std::string errors;
            // Bodies that do not parse, or that are no JSON object, are left out, so the list can
            // be shorter than the list of requests.
            if (Json::parseFromStream(reader, in, &body, &errors) && body.isObject())
                methods.push_back(body["method"].asString());
        }
        return methods;
    }
    // A purchase of the item by the process before a kill: applied by the
    // server, its reply never read, its entry left in the outbox's file for
    // the process started again, which never saw its request key.
    void AppliedBeforeTheRestart(const std::string& item) {
        const std::string secret = Users()->getFBSecretKey();
        Json::Value entry;
        entry["player"] = kBlob;
        entry["kind"] = kestova::InGameCurrencyPurchaseManager::kUpdateDaubKind;
        entry["method"] = kUpdateDaub;
        // The body is the complete request text, built with the player's secret key and the
        // server's time. The very same text is posted now and kept in the entry, so the later
        // resend repeats this call and does not make a new one.
        entry["body"] = zobrin::JSONRPCClient::BuildRequestText(
            kUpdateDaub, {Users()->GetUserIdWithPrefix(), item, "android", "7.1.0"}, &secret,
            Users()->GetCurrentServerTime());
        // One request key serves both the call below and the journal entry. It is what lets the
        // server see the resend as the purchase it has already applied and not charge the 5000
        // again.
        const std::string key = "0123456789abcdef0123456789abcdef-0";
        // Posted to the server directly, past the game's own client, so the game learns nothing of
        // the purchase or its reply.
        const Json::Value reply = server.PostCall(kUpdateDaub, entry["body"].asString(), key);
        ASSERT_TRUE(reply.isMember("result")) << reply;
        {
            // The inner scope ends the journal object before the restart, so the file is written
            // and let go when the outbox reads it again.
            zobrin::ZBRAppendJournal journal(zobrin::ServerOutbox::kFileName);
            journal.Open();
            journal.Put(key, Json::Rpc::WriteCompact(entry));
        }
        // After the restart the entry is in the outbox, but the callers still have to name the
        // player with SetPlayer before it is sent.
        zbrtest::OutboxFaultKit::KillAndRestart();
    }
    // The "opt_label" "custom_daub" records: "action paid-or-free item coins", oldest first.
    static std::vector<std::string> DaubSinks() {
        // A purchase paid from both kinds of coins makes two records. A star bought from 13,000
        // coins gives "paid_sink_coins 1000 star_daub 8000" and "free_sink_coins 4000 star_daub
        // 8000", the last number being the balance left.
        std::vector<std::string> sinks;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["opt_label"].asString() == "custom_daub")
                sinks.push_back(record["action"].asString() + " " + record["opt_value1"].asString() + " " +
                                record["opt_value2"].asString() + " " + record["coins"].asString());
        return sinks;
    }
    // Counts the saves since the server's last reset, those made while the record was set up
    // included. Tests therefore compare with a count taken just before the tap.
    size_t Saves() { return ParamsOf("User.setData").size(); }
    std::string LastSave() {
        const std::vector<Json::Value> saves = ParamsOf("User.setData");
        return saves.empty() ? std::string() : Compact(saves.back());
    }
    // Searches the whole record as one-line text, so the wanted text may be a key or a value.
    // Quotes inside the search text, as in "\"ooc\"", keep it from matching part of a longer word.
    static std::vector<std::string> AnalyticsWith(const std::string& text) {
        std::vector<std::string> found;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (Compact(record).find(text) != std::string::npos) found.push_back(Compact(record));
        return found;
    }

    // Owned by the fixture: set by OpenTab or by the test itself, and null whenever no tab is
    // open.
    DauberPopupWidgetView* tab = nullptr;
};

// Exact comparison of floats works here because the sheet's colours use just 00 and FF, which
// become 0 and 1. Colours with values in between would need a tolerance.
bool SameColour(const engine::Color4F& a, float r, float g, float b) {
    return a.r == r && a.g == g && a.b == b && a.a == 1.0f;
}

TEST_F(DauberTabThreads, TheSelectorStartsOnTheButtonOfTheCurrentColour) {
    const struct {
        const char* colour;
        const char* button;
    } cases[] = {
        {"custom_daubColor_2", "Colors03"},
        {"custom_daubColor_1", "Colors02"},
        {"custom_daubColor_", "Colors01"},
        {"custom_daubColor_9", nullptr},  // no such button: the selector stays where the layout put it
    };
    for (const auto& c : cases) {
        // The record is changed before the tab opens, because the selector's start is worked out
        // while the tab is built.
        PlayerHas(100, R"(["custom_daub_1"])", "custom_daub_1", c.colour);
        OpenTab();
        lvb::DauberColorsWidgetView* colours = tab->GetColours();
        zobrin::ZBRBasicObject* selector = colours->GetTabWidget()->GetSelector();
        ASSERT_NE(selector, nullptr) << c.colour;
        // For the colour without a button the expected place is that of Colors01, which is where
        // the layout puts the selector.
        zobrin::ZBRDrawable* target = c.button ? colours->GetLayoutObjectByName<zobrin::KSButton>(c.button)
                                               : colours->GetLayoutObjectByName<zobrin::KSButton>("Colors01");
        ASSERT_NE(target, nullptr) << c.colour;
        // Centres are compared, not origins, so the selector and the button need not have the same
        // size.
        EXPECT_EQ(selector->GetCenterX(), target->GetCenterX()) << c.colour;
        EXPECT_EQ(selector->GetCenterY(), target->GetCenterY()) << c.colour;
        // The next round opens another tab into the same member, so this one has to be destroyed
        // first.
        CloseTab();
    }
}

TEST_F(DauberTabThreads, AColourTapStoresItRetintsEveryPictureTellsTheRunningRoomAndSaves) {
    PlayerHas(100, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    // The room runs before the tab opens, so that the messages read below come from the taps
    // alone.
    RoomRunning();
    OpenTab();
    // The pictures start in the record's colour.
    EXPECT_TRUE(SameColour(tab->GetPreview()->GetIcon()->GetColor(), 0, 1, 0));
    for (const auto& [id, tile] : tab->GetTiles())
        EXPECT_TRUE(SameColour(tile->GetIcon()->GetColor(), 0, 1, 0)) << id;

    const std::vector<zobrin::KSButton*>& buttons = tab->GetColours()->GetTabWidget()->GetTabs();
    // Three colours and one extra button, the last entry of the table below.
    ASSERT_EQ(buttons.size(), 4u);
    const struct {
        size_t button;
        const char* stored;  // null: the extra button tells nobody
        float r, g, b;
        bool saveSent;  // a save of an unchanged record has nothing to send
    } taps[] = {
        {2, "custom_daubColor_3", 0, 0, 1, true},
        {0, "custom_daubColor_1", 1, 0, 0, true},
        {0, "custom_daubColor_1", 1, 0, 0, false},  // the current colour again: pushed and re-tinted again
        {3, nullptr, 1, 0, 0, false},
    };
    // The rows build on each other: the third repeats the colour the second has set, and the
    // fourth expects that colour, red, to be still in place.
    for (const auto& t : taps) {
        const size_t savesBefore = Saves();
        // Calls the button's action directly; no touch goes through the dispatcher, so the
        // spinner's block on touches does not matter here.
        buttons[t.button]->ProcessButton();
        Deliver();
        zobrin::ZBRBasicObject* selector = tab->GetColours()->GetTabWidget()->GetSelector();
        EXPECT_EQ(selector->GetCenterX(), buttons[t.button]->GetCenterX())
            << t.button << ": the selector moves";
        EXPECT_TRUE(SameColour(tab->GetPreview()->GetIcon()->GetColor(), t.r, t.g, t.b)) << t.button;
        for (const auto& [id, tile] : tab->GetTiles())
            EXPECT_TRUE(SameColour(tile->GetIcon()->GetColor(), t.r, t.g, t.b)) << t.button << " " << id;
        // The extra button still moves the selector, as checked above, but the stored colour, the
        // saves and the room stay untouched.
        if (!t.stored) {
            EXPECT_EQ(Symbol("daubColor"), "custom_daubColor_1");
            EXPECT_EQ(Saves(), savesBefore);
            EXPECT_TRUE(TakeGameMessages().empty());
            continue;
        }
        EXPECT_EQ(Symbol("daubColor"), t.stored) << t.button;
        // The message is expected for the repeated colour too: telling the room does not depend on
        // whether there is anything to save.
        EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"PURCHASE_SUCESS_DATA result updated"})
            << t.button;
        ASSERT_EQ(Saves(), savesBefore + (t.saveSent ? 1 : 0)) << t.button;
        // Without a new save LastSave would return the one from an earlier tap, so its text is
        // looked at just when this tap sent one.
        if (t.saveSent) {
            EXPECT_NE(LastSave().find(t.stored), std::string::npos) << LastSave();
        }
    }
}

TEST_F(DauberTabThreads, WithoutARunningRoomAChoiceIsStoredAndSavedButNotSent) {
    PlayerHas(100, R"(["custom_daub_1","custom_daub_2"])", "custom_daub_1", "custom_daubColor_2");
    OpenTab();
    // Both buttons are pressed before any answer is handled, so the second choice meets the first
    // one's save still on its way.
    tab->GetColours()->GetTabWidget()->GetTabs()[0]->ProcessButton();
    Tile("custom_daub_2")->GetUseButton()->ProcessButton();
    Deliver();
    EXPECT_EQ(Symbol("daubColor"), "custom_daubColor_1");
    EXPECT_EQ(Symbol("daubIcon"), "custom_daub_2");
    EXPECT_TRUE(TakeGameMessages().empty());
    // The tile's choice comes while the colour's save is in flight: it goes in
    // a save of its own once that one is answered.
    EXPECT_EQ(Saves(), 3u);
    // The search text has backslashes before its quotes because the symbol is a JSON text within
    // the saved JSON text.
    EXPECT_NE(LastSave().find(R"(\"daubIcon\":\"custom_daub_2\")"), std::string::npos) << LastSave();
}

TEST_F(DauberTabThreads, TilesShowTheirStateFromTheRecordAndHalfTheirBaseRect) {
    // custom_daub_3 is current without being owned.
    PlayerHas(100, R"(["custom_daub_1","custom_daub_2"])", "custom_daub_3", "custom_daubColor_2");
    OpenTab();
    EXPECT_EQ(State(Tile("custom_daub_1")), "use");
    EXPECT_EQ(State(Tile("custom_daub_2")), "use");
    // The price and the active mark follow separate facts, owned and current, so a tile can show
    // both.
    EXPECT_EQ(State(Tile("custom_daub_3")), "buy+active");
    // Large prices are shortened and smaller ones grouped: 12000 reads "12K" while 5000 reads
    // "5,000".
    EXPECT_EQ(Tile("custom_daub_3")->GetPriceLabel()->getLabel()->getString(), "12K");
    EXPECT_EQ(Tile("custom_daub_2")->GetPriceLabel()->getLabel()->getString(), "5,000");
    // The label has its text even though this tile is not the active one; the mark is switched by
    // visibility and not by changing the text.
    EXPECT_EQ(Tile("custom_daub_1")->GetActiveLabel()->getLabel()->getString(), "ACTIVE");
    EXPECT_EQ(Tile("custom_daub_1")->GetWidth(), 150);
    EXPECT_EQ(Tile("custom_daub_1")->GetHeight(), 100);
    // The preview shows the current item, owned or not.
    EXPECT_EQ(tab->GetPreview()->GetModel<lvb::MyDauberWidgetModel>()->GetCurrentDaubFrame(),
              "CustomDaubIcons_00/Daub03");
    // Another item made current: the item never bought goes back to its
    // price, without "USE".
    Tile("custom_daub_2")->GetUseButton()->ProcessButton();
    EXPECT_EQ(State(Tile("custom_daub_3")), "buy");
    EXPECT_EQ(State(Tile("custom_daub_2")), "active");
}

TEST_F(DauberTabThreads, ABuyWithEnoughCoinsGoesThroughTheServerAndTheRefreshAndOffersUse) {
    // 5000 is exactly the star's price, the smallest balance that must be let through; it ends at
    // 0. The second, 7500, leaves 2500.
    for (int64_t coins : {int64_t{5000}, int64_t{7500}}) {
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(coins));
        zbrtest::ClearAnalyticsRecords();
        DauberItemWidgetView* tile = Tile("custom_daub_2");
        ASSERT_EQ(State(tile), "buy");
        tile->GetBuyButton()->ProcessButton();
        // Read before Deliver, while the purchase is still under way: the tile must not anticipate
        // the server's consent.
        EXPECT_EQ(State(tile), "buy") << coins << ": nothing changes before the answer";
        Deliver();
        const std::vector<Json::Value> calls = ParamsOf(kUpdateDaub);
        ASSERT_EQ(calls.size(), 1u) << coins;
        // The item and the player with prefix are what the server charges by. No price is sent, so
        // the server uses its own.
        EXPECT_EQ(Compact(calls[0]), R"(["Lorvane_4000001","custom_daub_2","android","7.1.0",null])");
        const std::vector<std::string> methods = Methods();
        ASSERT_GE(methods.size(), 2u);
        // The last two calls are compared rather than the full list, because setting up the record
        // makes calls of its own first.
        EXPECT_EQ((std::vector<std::string>(methods.end() - 2, methods.end())),
                  (std::vector<std::string>{kUpdateDaub, "User.getData"}))
            << coins << ": the record read again after the purchase";
        EXPECT_EQ(State(tile), "use") << coins;
        EXPECT_EQ(Record()->GetPrimaryCurrency(), coins - 5000) << coins << ": the server's balance";
        EXPECT_EQ(Owned(), (std::vector<std::string>{"custom_daub_1", "custom_daub_2"})) << coins;
        // The server took the price from the paid coins (1000) first.
        const std::string balance = std::to_string(coins - 5000);
        // Both records carry the balance after the purchase, 0 or 2500, and not a running balance
        // after each part. So they can be made only once the new balance is known.
        EXPECT_EQ(DaubSinks(), (std::vector<std::string>{"paid_sink_coins 1000 star_daub " + balance,
                                                         "free_sink_coins 4000 star_daub " + balance}));
        // The answered tile has signed off from the purchase manager. A tile left registered would
        // receive the outcome of someone else's purchase.
        EXPECT_EQ(
            kestova::InGameCurrencyPurchaseManager::GetInstance()->GetInGameCurrencyPurchaseManagerDelegate(),
            nullptr);
        // A new tab reads the item as owned.
        ReopenTab();
        EXPECT_EQ(State(Tile("custom_daub_2")), "use") << coins;
        CloseTab();
    }
}

TEST_F(DauberTabThreads, ARefusedOrFailedPurchaseLeavesTheTileToBuy) {
    // The two kinds of failure part ways afterwards. A price of 999999 against 6000 coins is the
    // server's final no; an error reply leaves open whether the purchase can still succeed, so it
    // is sent again.
    const struct {
        const char* what;
        Json::Value action;
        bool charged;  // at the end, once resent
    } cases[] = {
        {"refused by the server",
         [] {
             Json::Value a;
             a["daub_price"] = 999999;
             return a;
         }(),
         false},
        {"server error",
         [] {
             Json::Value a;
             a["rpc_error"]["code"] = -32000;
             a["rpc_error"]["message"] = "Server unavailable.";
             return a;
         }(),
         true},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(6000));
        zbrtest::ClearAnalyticsRecords();
        ScriptNext(kUpdateDaub, c.action);
        // The ledger is compared as a difference, so coins booked while the record was set up do
        // not count.
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        // Cleared right before the tap, so the ShowLoader and HideLoader counts belong to this
        // purchase alone.
        jni::hosttest::clearRecordedCalls();
        Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
        Deliver();
        EXPECT_EQ(ParamsOf(kUpdateDaub).size(), 1u) << c.what;
        // After the first answer both cases look alike to the player: still for sale, 6000 coins
        // and no analytics. They differ only after the wait below.
        EXPECT_EQ(State(Tile("custom_daub_2")), "buy") << c.what;
        EXPECT_EQ(Record()->GetPrimaryCurrency(), 6000) << c.what;
        EXPECT_TRUE(AnalyticsWith("star_daub").empty()) << c.what;
        EXPECT_EQ(JavaCalls("ShowLoader").size(), 1u) << c.what;
        EXPECT_EQ(JavaCalls("HideLoader").size(), 1u) << c.what << ": the spinner goes in every case";
        // A refusal is settled; a server error leaves the purchase in the
        // outbox, sent again after the wait and charged once.
        for (int waited = 0; waited < 10; ++waited) {
            Advance(1);
            Deliver();
        }
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << c.what;
        // The refused purchase stays at one call; the failed one has two, the first try and its
        // resend.
        EXPECT_EQ(ParamsOf(kUpdateDaub).size(), c.charged ? 2u : 1u) << c.what;
        EXPECT_EQ(State(Tile("custom_daub_2")), c.charged ? "use" : "buy") << c.what;
        EXPECT_EQ(Record()->GetPrimaryCurrency(), c.charged ? 1000 : 6000)
            << c.what << ": the server's balance";
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, c.charged ? -5000 : 0)
            << c.what << ": charged once";
        // The resend runs in the background, so its answer must not hide a spinner that is no
        // longer shown.
        EXPECT_EQ(JavaCalls("HideLoader").size(), 1u) << c.what << ": the spinner went once";
        CloseTab();
    }
}

TEST_F(DauberTabThreads, EveryFaultOfAPurchaseEndsWithItChargedOnceAndTheServersBalanceShown) {
    // The faults include calls that get no timely answer, and with the normal limits each of them
    // would hold the test up. The limits are put back after the loop, since the client is shared
    // with the other tests.
    zbrtest::OutboxFaultKit::ShortenTimeOuts();
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(6000));
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, kUpdateDaub, fault));
        jni::hosttest::clearRecordedCalls();
        // The kit makes the tap itself, so that the fault is in force at the moment the purchase
        // is sent.
        zbrtest::OutboxFaultKit::Send(fault,
                                      [this] { Tile("custom_daub_2")->GetBuyButton()->ProcessButton(); });
        Deliver();
        EXPECT_EQ(JavaCalls("HideLoader").size(), 1u) << "the spinner goes after the first try";
        if (fault.restart) {
            // After a restart the outbox holds the entry from its file again, and has to be told
            // the player before it sends it.
            zbrtest::OutboxFaultKit::KillAndRestart();
            zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        }
        Drain();
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        // The heart of the test: whether the fault struck before or after the server applied the
        // purchase, 6000 coins end as 1000, not 6000 and not a second charge.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "charged once";
        EXPECT_EQ(Record()->GetPrimaryCurrency(), 1000) << "the server's balance";
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        EXPECT_EQ(Owned(), (std::vector<std::string>{"custom_daub_1", "custom_daub_2"}));
        EXPECT_EQ(JavaCalls("HideLoader").size(), 1u) << "and only once";
        CloseTab();
        // A call the fault has held back must be over before the next round resets the server, or
        // it could act on the new round's record.
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
    zbrtest::OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(DauberTabThreads, ATileShowsOnlyItsOwnPurchasesOutcome) {
    // 13,000 coins cover either item but not both: the heart's 12,000 leave 1,000, and the star
    // costs 5,000.
    ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(13000));
    const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
    // The heart's first try fails (nothing applied) and it waits for its resend.
    Json::Value busy;
    busy["rpc_error"]["code"] = -32000;
    busy["rpc_error"]["message"] = "Server busy.";
    // The error is scripted for one call, so the heart's resend and the star's own call are
    // answered normally.
    ScriptNext(kUpdateDaub, busy);
    Tile("custom_daub_3")->GetBuyButton()->ProcessButton();
    Deliver();
    ASSERT_EQ(State(Tile("custom_daub_3")), "buy");
    // The player buys the star too (the 13,000 shown cover it); the heart's
    // confirmation is told to the star's tile, tapped last, and the star is
    // refused: the server's 1,000 left do not cover it.
    Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
    Deliver();
    // Sends on until the outbox is empty. The heart was queued first and is settled first, which
    // decides which of the two is paid.
    Drain();
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    EXPECT_EQ(Owned(), (std::vector<std::string>{"custom_daub_1", "custom_daub_3"}));
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -12000) << "the heart charged once";
    // Two tiles are involved but the manager has one delegate, so the star's tile must look at the
    // item it is told about and not take the heart's success for its own.
    EXPECT_EQ(State(Tile("custom_daub_2")), "buy") << "the refused star is not shown as bought";
    EXPECT_EQ(State(Tile("custom_daub_3")), "use") << "the bought heart is not offered again";
    EXPECT_EQ(Record()->GetPrimaryCurrency(), 1000) << "the server's balance";
    EXPECT_EQ(
        kestova::InGameCurrencyPurchaseManager::GetInstance()->GetInGameCurrencyPurchaseManagerDelegate(),
        nullptr)
        << "the star's own refusal ended its wait";
    CloseTab();
}

TEST_F(DauberTabThreads, TooFewCoinsTrackOutOfCoinsAndOpenTheCoinsCart) {
    // One coin short of the heart's 12,000, the largest balance that must be turned away.
    PlayerHas(11999, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    // The screen's name goes into the offer, so it is set to a known one before the tab opens.
    delegate->setActiveScreenName("main_lobby");
    OpenTab();
    zbrtest::ClearAnalyticsRecords();
    Tile("custom_daub_3")->GetBuyButton()->ProcessButton();
    Deliver();
    // The shortage is found in the game before anything is sent; the server has no part in it.
    EXPECT_TRUE(ParamsOf(kUpdateDaub).empty());
    EXPECT_EQ(State(Tile("custom_daub_3")), "buy");
    const std::vector<std::string> ooc = AnalyticsWith("\"ooc\"");
    ASSERT_EQ(ooc.size(), 1u);
    EXPECT_NE(ooc[0].find("11999"), std::string::npos) << ooc[0];
    EXPECT_EQ(delegate->getOocMoment(), 1);
    const std::string screen = delegate->GetAnalyticsIDForScreen("");
    // The expected text is built from the delegate's own id for the screen, so the test holds
    // whatever that id is. The list having one entry also shows that the cart opened once.
    EXPECT_EQ(kestova::KSSalesManager::GetInstance()->GetOffersAsked(),
              std::vector<std::string>{"cart coin " + screen + " 0"});
}

TEST_F(DauberTabThreads, UsingAnItemMovesTheActiveMarkAndThePreview) {
    PlayerHas(100, R"(["custom_daub_1","custom_daub_2","custom_daub_3"])", "custom_daub_1",
              "custom_daubColor_2");
    RoomRunning();
    OpenTab();
    EXPECT_EQ(tab->GetPreview()->GetModel<lvb::MyDauberWidgetModel>()->GetCurrentDaubFrame(),
              "CustomDaubIcons_00/Daub01");
    // Each step starts from the state the last one left, and the last returns to the first item.
    // So every tile is seen both gaining and losing the mark.
    const struct {
        const char* use;
        const char* frame;
        std::vector<std::string> states;  // custom_daub_1, 2, 3
    } steps[] = {
        {"custom_daub_2", "CustomDaubIcons_00/Daub02", {"use", "active", "use"}},
        {"custom_daub_3", "CustomDaubIcons_00/Daub03", {"use", "use", "active"}},
        {"custom_daub_1", "CustomDaubIcons_00/Daub01", {"active", "use", "use"}},
    };
    for (const auto& s : steps) {
        const size_t savesBefore = Saves();
        Tile(s.use)->GetUseButton()->ProcessButton();
        Deliver();
        EXPECT_EQ((std::vector<std::string>{State(Tile("custom_daub_1")), State(Tile("custom_daub_2")),
                                            State(Tile("custom_daub_3"))}),
                  s.states)
            << s.use;
        EXPECT_EQ(tab->GetPreview()->GetModel<lvb::MyDauberWidgetModel>()->GetCurrentDaubFrame(), s.frame);
        // The 19 characters cut off are "CustomDaubIcons_00/", which leaves a name such as
        // "Daub02" to look up in the sheet. This checks the picture actually drawn, where the line
        // above checks the model's text.
        EXPECT_EQ(tab->GetPreview()->GetIcon()->GetFrame(),
                  zobrin::ZBRSpriteFrameCache::SpriteAnimationByName("CustomDaubIcons_00")
                      ->FrameIndexWithName(std::string(s.frame).substr(19)))
            << s.use;
        EXPECT_EQ(Symbol("daubIcon"), s.use);
        EXPECT_EQ(TakeGameMessages(), std::vector<std::string>{"PURCHASE_SUCESS_DATA result updated"})
            << s.use;
        // The icon differs from the one before in each step, so there is something new to save
        // every time.
        EXPECT_EQ(Saves(), savesBefore + 1) << s.use;
    }
}

TEST_F(DauberTabThreads, AFailedRefreshAfterAPurchaseIsAskedAgainWhileTheTileShowsTheItemOwned) {
    PlayerHas(6000, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    OpenTab();
    // Just the refresh that follows the purchase fails; the purchase itself is confirmed.
    FailNext("User.getData", 1);
    jni::hosttest::clearRecordedCalls();
    Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
    Deliver();
    // At this point the game's record does not list the star yet. The tile knows it from the
    // confirmation alone.
    EXPECT_EQ(State(Tile("custom_daub_2")), "use") << "confirmed: not offered again";
    Advance(2);  // the refresh is asked again after a wait
    Deliver();
    const std::vector<std::string> methods = Methods();
    ASSERT_GE(methods.size(), 3u);
    // The purchase is not repeated, only the record read: two reads follow one purchase call.
    EXPECT_EQ((std::vector<std::string>(methods.end() - 3, methods.end())),
              (std::vector<std::string>{kUpdateDaub, "User.getData", "User.getData"}));
    EXPECT_EQ(State(Tile("custom_daub_2")), "use");
    // The balance is right once the second read has arrived: 6000 less 5000.
    EXPECT_EQ(Record()->GetPrimaryCurrency(), 1000);
    EXPECT_EQ(JavaCalls("HideLoader").size(), 1u);
}

TEST_F(DauberTabThreads, RefreshesThatKeepFailingAfterAPurchaseGiveTheScreenBackAndAreAskedAFewTimes) {
    PlayerHas(6000, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    OpenTab();
    // Far more failures than a minute of tries can use up, so no read succeeds during the test.
    FailNext("User.getData", 1000);
    const size_t refreshesBefore = RefreshCount();
    const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
    jni::hosttest::clearRecordedCalls();
    Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
    // A minute of frames, each second's replies handled.
    for (int second = 0; second < 60; ++second) {
        // Several frames for each second, because an answer handled in one frame can lead to
        // another call. Before each frame the calls under way are waited for, so the count does
        // not depend on how fast the server is.
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(zbrtest::WaitFor(
                [] { return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
            Frame();
        }
        Advance(1);
    }
    // The purchase and its refresh are separate matters: the entry leaves the outbox although no
    // record read has succeeded.
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "the purchase settled";
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000);
    EXPECT_EQ(JavaCalls("HideLoader").size(), 1u) << "the spinner is gone";
    // Visible spinner and blocked touches are checked apart, as hiding the one does not prove that
    // the other has ended.
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    // The purchase's refresh and its four tries (0, 2, 6, 14, 30 s), and the
    // record's own rereads for the settled purchase (3, 9, 21, 45 s), which
    // go on every 30 s after that: a few, never one a frame.
    EXPECT_EQ(RefreshCount() - refreshesBefore, 9u);
}

TEST_F(DauberTabThreads, APurchaseWaitingBehindAFailingSaveGivesTheTouchesBackAtTheSavesNextTry) {
    PlayerHas(6000, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    OpenTab();
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
    // The network goes down: a round's spin-wheel save keeps failing, its
    // resends waiting 2, 4, 8 and 16 s, then 30 s.
    const std::string serverURL = zobrin::JSONRPCClient::GetInstance()->getServerURL();
    // An unreachable local address makes the calls fail without an answer, as with no network.
    zobrin::JSONRPCClient::SetURL("https://127.0.0.1:1/jsonrpc/v2/");
    // The save offsets nothing, so the ledger compared at the end shows the purchase alone.
    lvb::BingoRoundSaves::GetInstance()->SendSpinWheelSave(
        R"({"coinsOffset":0,"energyOffset":0,"xpOffset":0,"powerupsOffset":{}})");
    Deliver();
    for (int wait : {2, 4, 8, 16}) {
        Advance(wait);
        Deliver();
    }
    // Puts the test where it matters: the next resend is half a minute away, and without being
    // brought forward it would hold the player behind the spinner that long.
    ASSERT_EQ(outbox->GetRetryWait(), 30);
    jni::hosttest::clearRecordedCalls();
    Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
    // The outbox sends its entries in order, so the purchase cannot go out before the save has
    // been settled.
    ASSERT_EQ(outbox->GetEntries().size(), 2u) << "the purchase waits behind the save";
    EXPECT_FALSE(touches->isDispatchEvents()) << "behind the spinner";
    // Stops at the first second the touches are back and gives up after three, far below the 30 s
    // of the normal wait.
    for (int second = 0; second < 3 && !touches->isDispatchEvents(); ++second) {
        Advance(1);
        Deliver();
    }
    EXPECT_TRUE(touches->isDispatchEvents()) << "the save's next try was the purchase's first answer";
    EXPECT_EQ(JavaCalls("HideLoader").size(), 1u);
    // Giving the touches back says nothing about the purchase: it is still in the outbox, and the
    // tile still offers the item.
    EXPECT_EQ(State(Tile("custom_daub_2")), "buy");

    // The server can be reached again before Drain, since the outbox could not empty without it.
    zobrin::JSONRPCClient::SetURL(serverURL);
    Drain();
    EXPECT_TRUE(outbox->GetEntries().empty());
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000);
    EXPECT_EQ(State(Tile("custom_daub_2")), "use");
    EXPECT_EQ(JavaCalls("HideLoader").size(), 1u) << "and only once";
}

TEST_F(DauberTabThreads, ATapOnAnItemWhosePurchaseWaitsBuysNothingMoreAndWaitsForIt) {
    const struct {
        const char* what;
        bool restart;  // the waiting purchase was read back after a restart
    } cases[] = {
        {"made in this process, its reply lost after the server applied it", false},
        {"read back after a restart, the server having applied it", true},
    };
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 12,000 coins would pay for the star twice, so a second purchase would succeed and show
        // up as 2,000 left instead of 7,000.
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(12000));
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        jni::hosttest::clearRecordedCalls();
        Json::Value dropped;
        // The server does its work and the reply is lost, so the game cannot tell this from a
        // purchase that never arrived.
        dropped["drop"] = true;
        Json::Value failing;
        failing["rpc_error"]["code"] = -32000;
        failing["rpc_error"]["message"] = "Server unavailable.";
        if (!c.restart) {
            ScriptNext(kUpdateDaub, dropped);
            Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
            Deliver();
        } else {
            AppliedBeforeTheRestart("custom_daub_2");
            ASSERT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "applied";
            // Its first resend finds the server unavailable.
            ScriptNext(kUpdateDaub, failing);
            // Naming the player starts the sending of the entry read back, which meets the
            // scripted error and stays in the outbox.
            outbox->SetPlayer(kBlob);
            Deliver();
        }
        // Both ways lead to the same state: the server has charged, the game does not know, and
        // one entry waits.
        ASSERT_EQ(outbox->GetEntries().size(), 1u);
        EXPECT_TRUE(touches->isDispatchEvents());
        EXPECT_EQ(State(Tile("custom_daub_2")), "buy");

        // The tile still reads "buy", so the tap is possible. It has to find the waiting entry for
        // this item and join it.
        Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
        EXPECT_EQ(outbox->GetEntries().size(), 1u) << "no second purchase";
        EXPECT_FALSE(touches->isDispatchEvents()) << "the spinner waits for the purchase";
        // The resend carries the first call's key; the server answers with the purchase it already
        // has.
        Drain();
        EXPECT_TRUE(outbox->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "charged once";
        EXPECT_EQ(server.Kept("daub_purchases")[kBlob].size(), 1u) << "bought once";
        EXPECT_EQ(Record()->GetPrimaryCurrency(), 7000) << "the server's balance";
        EXPECT_EQ(Owned(), (std::vector<std::string>{"custom_daub_1", "custom_daub_2"}));
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        EXPECT_TRUE(touches->isDispatchEvents());
        CloseTab();
    }
}

TEST_F(DauberTabThreads, APurchaseReadBackAfterARestartIsToldWithItsOwnItemNotTheOneTappedSince) {
    // After the star, 13,000 coins leave 8,000, too few for the heart's 12,000; 20,000 leave
    // 15,000 and then 3,000. The star uses up the 1,000 paid coins, so the heart has a free part
    // alone.
    const struct {
        const char* what;
        int64_t coins;
        const char* heartState;  // the heart's tile in the tab open throughout
        std::vector<std::string> owned;
        std::vector<std::string> sinks;
    } cases[] = {
        {"the heart is refused: the coins left after the star do not cover it",
         13000,
         "buy",
         {"custom_daub_1", "custom_daub_2"},
         {"paid_sink_coins 1000 star_daub 8000", "free_sink_coins 4000 star_daub 8000"}},
        {"the heart is bought too",
         20000,
         "use",
         {"custom_daub_1", "custom_daub_2", "custom_daub_3"},
         {"paid_sink_coins 1000 star_daub 15000", "free_sink_coins 4000 star_daub 15000",
          "free_sink_coins 12000 heart_daub 3000"}},
    };
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        PlayerHas(c.coins, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        // Applied after the game has read the record: the game goes on showing the full balance,
        // and so lets the tap on the heart through in both cases.
        AppliedBeforeTheRestart("custom_daub_2");
        ASSERT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "the star applied";
        // The star's first resend finds the server unavailable, its second
        // goes through; the heart's first try fails too, so that the star's
        // record read answers before the heart's outcome.
        Json::Value failing;
        failing["rpc_error"]["code"] = -32000;
        failing["rpc_error"]["message"] = "Server unavailable.";
        ScriptNext(kUpdateDaub, failing);
        // An empty action changes nothing: it holds the place of the star's second send, so that
        // the failure scripted after it meets the heart's first try.
        ScriptNext(kUpdateDaub, Json::Value(Json::objectValue));
        ScriptNext(kUpdateDaub, failing);
        outbox->SetPlayer(kBlob);
        // The star's first resend fails here, before the tab exists, so its tile had no part in
        // the purchase.
        Deliver();
        ASSERT_EQ(outbox->GetEntries().size(), 1u);
        OpenTab();
        zbrtest::ClearAnalyticsRecords();
        // The player taps the heart while the star waits for its resend.
        Tile("custom_daub_3")->GetBuyButton()->ProcessButton();
        // The heart gets an entry of its own behind the star's, as the two are for different
        // items.
        ASSERT_EQ(outbox->GetEntries().size(), 2u);
        Drain();
        EXPECT_TRUE(outbox->GetEntries().empty());
        // The tile tapped last is the one waiting, and the star's answer comes first. Taking it
        // for the heart's would show "use" even where the heart is refused.
        EXPECT_EQ(State(Tile("custom_daub_3")), c.heartState) << "the star's outcome is not the heart's";
        EXPECT_EQ(State(Tile("custom_daub_2")), "use") << "the star's outcome reaches the star's tile";
        EXPECT_EQ(DaubSinks(), c.sinks) << "each purchase is reported once, with its own item and payment";
        const bool heartBought = c.owned.size() == 3;
        // 17,000 is the star's 5,000 and the heart's 12,000.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, heartBought ? -17000 : -5000)
            << "each charged once";
        // Two in both cases: the server keeps the refused heart as an answered request too, so
        // this counts requests and not items owned.
        EXPECT_EQ(server.Kept("daub_purchases")[kBlob].size(), 2u);
        EXPECT_EQ(Owned(), c.owned);
        EXPECT_EQ(Record()->GetPrimaryCurrency(), c.coins - (heartBought ? 17000 : 5000));
        // The states have to hold in a new tab as well, where they come from the record and not
        // from the answers told to the tiles.
        ReopenTab();
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        EXPECT_EQ(State(Tile("custom_daub_3")), c.heartState);
        CloseTab();
    }
}

TEST_F(DauberTabThreads, ATapOnAnItemWhosePurchaseWaitsLongForItsResendBringsTheResendForward) {
    const struct {
        const char* what;
        int failsAfterTap;  // the tries that fail after the five before the tap
        const char* stateAfterTry;
    } cases[] = {
        {"the resend brought forward is confirmed", 0, "use"},
        {"the resend brought forward fails too", 1, "buy"},
    };
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(6000));
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        // The server fails the purchase five times: its resends wait 2, 4, 8
        // and 16 s, then 30 s.
        FailNext(kUpdateDaub, 5 + c.failsAfterTap);
        Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
        Deliver();
        // The tap and these four resends make the five tries; 30 s of waiting have passed, and the
        // next wait is 30 s.
        for (int wait : {2, 4, 8, 16}) {
            Advance(wait);
            Deliver();
        }
        ASSERT_EQ(ParamsOf(kUpdateDaub).size(), 5u);
        ASSERT_EQ(outbox->GetEntries().size(), 1u);
        ASSERT_TRUE(touches->isDispatchEvents());
        ASSERT_EQ(State(Tile("custom_daub_2")), "buy");

        jni::hosttest::clearRecordedCalls();
        // This tap sends nothing new. It shortens the wait of the entry already there and puts up
        // the spinner again.
        Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
        EXPECT_EQ(outbox->GetEntries().size(), 1u) << "no second purchase";
        EXPECT_FALSE(touches->isDispatchEvents()) << "the spinner waits for the purchase";
        int waited = 0;
        // Counts the seconds until the touches return, up to the 30 s the resend would have taken
        // by itself.
        while (waited < 30 && !touches->isDispatchEvents()) {
            Advance(1);
            Deliver();
            ++waited;
        }
        EXPECT_TRUE(touches->isDispatchEvents());
        EXPECT_LE(waited, 2) << "the touches come back at the first wait's resend, not after 30 s";
        // The recorded calls were cleared before the second tap, so this one belongs to the
        // spinner of that tap.
        EXPECT_EQ(JavaCalls("HideLoader").size(), 1u);
        EXPECT_EQ(State(Tile("custom_daub_2")), c.stateAfterTry);
        // The server sees the same entry sent again, under its one key.
        std::vector<std::string> keys;
        for (const Json::Value& request : server.Requests()) {
            const std::string query = request["query"].asString();
            if (query.find(std::string("kvcall=") + kUpdateDaub) == std::string::npos) continue;
            // Takes the rest of the query from "requestKey=" on. A request without a key makes
            // substr throw, so it cannot pass unnoticed.
            keys.push_back(query.substr(query.find("requestKey=")));
        }
        // Five tries before the tap and the one brought forward. In the second case that one has
        // failed, and its successor comes with the Drain below.
        ASSERT_EQ(keys.size(), 6u);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), keys[0]), 6) << keys[0];

        Drain();
        EXPECT_TRUE(outbox->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "charged once";
        EXPECT_EQ(server.Kept("daub_purchases")[kBlob].size(), 1u) << "bought once";
        EXPECT_EQ(Record()->GetPrimaryCurrency(), 1000) << "the server's balance";
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        CloseTab();
    }
}

TEST_F(DauberTabThreads, AConfirmedPurchaseShowsTheItemOwnedUntilARecordReadSaysOtherwise) {
    // The third case counts four reads: the older one, the two refreshes that fail and the one
    // that works. In the second no read succeeds, so the balance stays at 12,000 although the
    // server has taken 5,000.
    const struct {
        const char* what;
        int failedRefreshes;
        bool readOut;        // a record read (the HUD's, say) left before the purchase and answers after it
        size_t refreshes;    // the record reads the server saw
        int64_t coinsShown;  // once the refreshes are done
    } cases[] = {
        {"the first refresh fails", 1, false, 2, 7000},
        // The purchase's five and the record's own four rereads of the minute.
        {"every refresh fails, the first and its four tries", 9, false, 9, 12000},
        {"a read sent before the purchase is answered after its confirmation, the refreshes after failing", 2,
         true, 4, 7000},
    };
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        // Coins enough for two: a second purchase would be charged.
        PlayerHas(12000, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
        OpenTab();
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        const size_t refreshesBefore = RefreshCount();
        if (c.readOut) {
            // The server reads the record at once and sends the last of its
            // reply two seconds later; the purchase is applied well after
            // that read and answered well before that reply ends.
            Json::Value slow;
            slow["pieces"][0]["after_ms"] = 0;
            slow["pieces"][0]["bytes"] = 1;
            slow["pieces"][1]["after_ms"] = 2000;
            // Scripted before the failures below, so the slow reply goes to this first read and
            // the failures to those after it.
            ScriptNext("User.getData", slow);
            Users()->UserDataRefreshServer("");
            // The purchase may be sent only once the server has received the read; otherwise the
            // read could already contain the star.
            ASSERT_TRUE(zbrtest::WaitFor([&] { return RefreshCount() == refreshesBefore + 1; }));
            Json::Value late;
            late["delay_ms"] = 300;
            // Holds the purchase back for 300 ms, so that it is applied after the read and yet
            // answered well within that read's two seconds.
            ScriptNext(kUpdateDaub, late);
        }
        // Exactly the refreshes that fail: the record read at the end works.
        FailNext("User.getData", c.failedRefreshes);
        bool tappedAgain = false;
        Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
        // A minute of frames, each second's replies handled; whenever the
        // touches are on, the player taps the tile's buy button if it shows.
        for (int second = 0; second < 60; ++second) {
            for (int frame = 0; frame < 3; ++frame) {
                ASSERT_TRUE(zbrtest::WaitFor(
                    [] { return zobrin::JSONRPCClient::GetInstance()->GetPendingCallCount() == 0; }));
                Frame();
                // Watches for even a single frame in which the item is for sale again. Pressing
                // the button then, as a player would, turns such a moment into a second charge
                // that the ledger shows.
                if (!tappedAgain && touches->isDispatchEvents() &&
                    Shown(Tile("custom_daub_2")->GetBuyButton())) {
                    tappedAgain = true;
                    Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
                }
            }
            Advance(1);
        }
        EXPECT_FALSE(tappedAgain) << "buy was offered after the confirmation";
        EXPECT_TRUE(touches->isDispatchEvents());
        EXPECT_EQ(RefreshCount() - refreshesBefore, c.refreshes);
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "charged once";
        EXPECT_EQ(server.Kept("daub_purchases")[kBlob].size(), 1u) << "bought once";
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        EXPECT_EQ(Record()->GetPrimaryCurrency(), c.coinsShown);
        // A new tab shows it owned too, read from the record or not: a buy
        // offered there would charge it again.
        ReopenTab();
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        // Presses the button if the new tab offers it, so that a wrong state would also show as
        // money lost and not just as a wrong label.
        if (Shown(Tile("custom_daub_2")->GetBuyButton())) {
            Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
            Drain();
        }
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "charged once";
        CloseTab();
        // Just the case where every refresh failed still has a record without the star, so the
        // confirmation alone makes the tile show it owned.
        if (c.coinsShown == 12000) {
            // The record still does not list it: another player signed in
            // since is offered it.
            zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
            const std::string buyer = outbox->GetPlayer();
            // The record in the game is unchanged and the outbox's player alone differs. The star
            // going back to "buy" shows that a confirmation counts for the player who bought.
            outbox->SetPlayer("another-player");
            OpenTab();
            EXPECT_EQ(State(Tile("custom_daub_2")), "buy");
            CloseTab();
            // Put back before PlayerHas below, which works on the first player's record.
            outbox->SetPlayer(buyer);
        }

        // A record read that does not list the item has the last word.
        PlayerHas(7000, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
        OpenTab();
        EXPECT_EQ(State(Tile("custom_daub_2")), "buy");
        CloseTab();
    }
}

TEST_F(DauberTabThreads, APurchaseConfirmedWhileAnEarlierOneWaitsForItsRefreshLeavesBothToldToTheirTiles) {
    // 20,000 coins pay for both and leave 3,000. The first item takes the 1,000 paid coins, so the
    // split follows the order: star 1,000 and 4,000, or heart 1,000 and 11,000. Both are reported
    // with 3,000, as the first is told only after a read that has both.
    const struct {
        const char* what;
        const char* first;
        const char* second;
        int failsAfterSecond;  // refreshes failing after the second confirmation
        std::vector<std::string> owned;
        std::vector<std::string> sinks;
    } cases[] = {
        {"the star, then the heart",
         "custom_daub_2",
         "custom_daub_3",
         0,
         {"custom_daub_1", "custom_daub_2", "custom_daub_3"},
         {"paid_sink_coins 1000 star_daub 3000", "free_sink_coins 4000 star_daub 3000",
          "free_sink_coins 12000 heart_daub 3000"}},
        {"the heart, then the star, whose refresh fails once more",
         "custom_daub_3",
         "custom_daub_2",
         1,
         {"custom_daub_1", "custom_daub_3", "custom_daub_2"},
         {"paid_sink_coins 1000 heart_daub 3000", "free_sink_coins 11000 heart_daub 3000",
          "free_sink_coins 5000 star_daub 3000"}},
    };
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(20000));
        zbrtest::ClearAnalyticsRecords();
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        // The first purchase is confirmed and its refresh fails: the screen
        // goes on while the refresh waits to be asked again.
        FailNext("User.getData", 1);
        Tile(c.first)->GetBuyButton()->ProcessButton();
        Deliver();
        ASSERT_EQ(State(Tile(c.first)), "use");
        ASSERT_TRUE(touches->isDispatchEvents());
        // The player buys the second in that wait.
        FailNext("User.getData", c.failsAfterSecond);
        Tile(c.second)->GetBuyButton()->ProcessButton();
        Deliver();
        // Ten seconds cover the first waits of the refresh, including the one after the extra
        // failure.
        for (int second = 0; second < 10; ++second) {
            Advance(1);
            Deliver();
        }
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -17000) << "each charged once";
        EXPECT_EQ(Owned(), c.owned);
        EXPECT_EQ(Record()->GetPrimaryCurrency(), 3000) << "the server's balance";
        EXPECT_EQ(State(Tile(c.first)), "use");
        EXPECT_EQ(State(Tile(c.second)), "use");
        EXPECT_EQ(DaubSinks(), c.sinks) << "each purchase reported with its own item and payment";
        // The first purchase's late outcome must not end the second's wait in its place, nor leave
        // a tile registered behind it.
        EXPECT_EQ(
            kestova::InGameCurrencyPurchaseManager::GetInstance()->GetInGameCurrencyPurchaseManagerDelegate(),
            nullptr)
            << "the second's own answer ended its wait";
        EXPECT_TRUE(touches->isDispatchEvents());
        CloseTab();
    }
}

TEST_F(DauberTabThreads, ARecordReadSentBeforeAPurchaseAndAnsweredAfterItsRefreshDoesNotTakeTheItemAway) {
    // Two ways of reading the record lead to the same installing of an answer, and each could
    // bring an old one in. They are functions so that the read starts inside the loop, after the
    // slow reply is scripted.
    const struct {
        const char* what;
        std::function<void()> read;
    } cases[] = {
        {"a refresh (the HUD's, say)", [this] { Users()->UserDataRefreshServer(""); }},
        {"a plain load", [this] { Users()->GetUserDataFromServer(); }},
    };
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(12000));
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        const size_t readsBefore = RefreshCount();
        // The server reads the record at once and sends the last of its reply
        // three seconds later, long after the purchase and its refresh.
        Json::Value slow;
        slow["pieces"][0]["after_ms"] = 0;
        slow["pieces"][0]["bytes"] = 1;
        slow["pieces"][1]["after_ms"] = 3000;
        ScriptNext("User.getData", slow);
        c.read();
        // The read is known to have reached the server before the tap, so its reply holds the
        // record without the star.
        ASSERT_TRUE(zbrtest::WaitFor([&] { return RefreshCount() == readsBefore + 1; }));
        Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
        const std::vector<std::string> bought{"custom_daub_1", "custom_daub_2"};
        // Frames are run by hand here and Deliver is not used, because the slow read must still be
        // on its way when the refresh has been installed.
        ASSERT_TRUE(zbrtest::WaitFor([&] {
            Frame();
            return Owned() == bought;
        })) << "the purchase's refresh is installed";
        ASSERT_GT(client->GetPendingCallCount(), 0u) << "the read sent before is still out";
        // Any read after the old one fails, so that what it leaves stays.
        FailNext("User.getData", 1);
        // Now the old reply comes in. The record must keep the fresher content: the order of
        // sending decides, not the order of arrival.
        Deliver();
        EXPECT_EQ(client->GetPendingCallCount(), 0u);
        EXPECT_EQ(Owned(), bought) << "the older record does not replace the fresher one";
        EXPECT_EQ(Record()->GetPrimaryCurrency(), 7000) << "the server's balance";
        EXPECT_EQ(State(Tile("custom_daub_2")), "use");
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, -5000) << "charged once";
        // The server's copy is checked too: an old record taken in by the game could be saved back
        // and take the star away there for good.
        EXPECT_EQ(server.Kept("player")["records"][kBlob]["daubSymbols_"]["S"].asString(),
                  R"(["custom_daub_1","custom_daub_2"])");
        ReopenTab();
        EXPECT_EQ(State(Tile("custom_daub_2")), "use") << "a new tab does not offer it again";
        CloseTab();
    }
}

TEST_F(DauberTabThreads, APurchaseOfAnotherPlayerStillWaitingForItsRefreshIsNotShownBoughtToTheNextOne) {
    // The first player buys the star, and every refresh after it fails: its
    // answer waits for a record read that shows it.
    ASSERT_NO_FATAL_FAILURE(StartWithTabOpen(12000));
    FailNext("User.getData", 5);
    Tile("custom_daub_2")->GetBuyButton()->ProcessButton();
    Deliver();
    for (int second = 0; second < 40; ++second) {
        Advance(1);
        Deliver();
    }
    ASSERT_EQ(State(Tile("custom_daub_2")), "use");
    CloseTab();
    ASSERT_EQ(server.Kept("daub_purchases")[kBlob].size(), 1u);

    // A switch of account: the next player owns the first dauber only, and
    // their record is read as the loading reads it.
    constexpr const char* kNext = "Lorvane_4000002";
    // Switches the game to the other player. It is undone at the end of the test, as the fixture
    // works with the first one.
    Users()->SetBlobID(kNext);
    {
        // The target receives the reply of the call below, so it has to live until Deliver has
        // handled it; the block ends after that.
        zbrtest::RecordingTarget target;
        // The record is written by a direct call under the next player's id. They have no paid
        // coins, so the heart's price later appears as one free part of 12,000. kParamsEnd closes
        // the argument list.
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            &target, engine::callfuncO_selector(&zbrtest::RecordingTarget::OnSuccess), &target,
            engine::callfuncO_selector(&zbrtest::RecordingTarget::OnFailure), "User.setData", kNext,
            R"({"firstName":{"Value":{"S":"Bea"}},"blobVersion":{"Value":{"N":"68"}},)"
            R"("coins":{"Value":{"N":"20000"}},"paidCoins":{"Value":{"N":"0"}},)"
            R"("daubSymbols_":{"Value":{"S":"[\"custom_daub_1\"]"}},)"
            R"("activeDaubSymbol_":{"Value":{"S":"{\"daubIcon\":\"custom_daub_1\",)"
            R"(\"daubColor\":\"custom_daubColor_2\"}"}}})",
            zobrin::JSONRPCClient::kParamsEnd);
        Deliver();
        ASSERT_EQ(target.count(), 1u);
        ASSERT_TRUE(target.last().success);
    }
    Users()->GetUserDataFromServer();
    Deliver();
    ASSERT_EQ(Record()->GetPrimaryCurrency(), 20000);
    // Ledger and purchases are kept by player, so the first player's star does not enter into
    // these numbers.
    const double ledgerBefore = server.LedgerTotal(kNext, "coins");
    zbrtest::ClearAnalyticsRecords();

    // The next player buys the heart; its refresh works.
    OpenTab();
    // The first player's confirmation must not show here. The balance of 20,000 would cover the
    // star, so it is offered in earnest.
    EXPECT_EQ(State(Tile("custom_daub_2")), "buy");
    Tile("custom_daub_3")->GetBuyButton()->ProcessButton();
    Deliver();
    // This refresh succeeds and would be the moment for an outcome still waiting to be told, the
    // first player's star included.
    EXPECT_EQ(State(Tile("custom_daub_3")), "use");
    EXPECT_EQ(State(Tile("custom_daub_2")), "buy") << "the star is the first player's, not this one's";
    // One record: a star reported here would be charged to the wrong player in the analytics.
    EXPECT_EQ(DaubSinks(), (std::vector<std::string>{"free_sink_coins 12000 heart_daub 8000"}));
    // A "use" shown on the star would give it away.
    if (Shown(Tile("custom_daub_2")->GetUseButton())) {
        Tile("custom_daub_2")->GetUseButton()->ProcessButton();
        Deliver();
    }
    // Looks at the record the server keeps for the next player, since a star used by mistake would
    // have been saved there.
    const Json::Value next = server.Kept("player")["records"][kNext];
    EXPECT_EQ(next["daubSymbols_"]["S"].asString(), R"(["custom_daub_1","custom_daub_3"])");
    EXPECT_EQ(next["activeDaubSymbol_"]["S"].asString().find("custom_daub_2"), std::string::npos)
        << next["activeDaubSymbol_"];
    EXPECT_EQ(server.LedgerTotal(kNext, "coins") - ledgerBefore, -12000) << "the heart charged once";
    EXPECT_EQ(server.Kept("daub_purchases")[kNext].size(), 1u);
    EXPECT_EQ(Record()->GetPrimaryCurrency(), 8000) << "the server's balance";
    CloseTab();
    Users()->SetBlobID(kBlob);
}

TEST_F(DauberTabThreads, WithoutDauberItemsTheColoursAndThePreviewStillWork) {
    Manager()->setGameData(Parsed(R"({"customDaubColors":[
        {"id":"custom_daubColor_1","hexColor":"FF0000"},{"id":"custom_daubColor_2","hexColor":"00FF00"}]})"));
    PlayerHas(100, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    // Opened by hand, because OpenTab insists on three tiles and this sheet has no items.
    whitelabel::InventoryKSWidgetView* page = delegate->CreateTabView("btnCustomize");
    tab = dynamic_cast<DauberPopupWidgetView*>(page);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->GetTiles().empty());
    ASSERT_NE(tab->GetPreview(), nullptr);
    // The record names custom_daub_1, but without an item row there is no frame to find, and the
    // model gives an empty name.
    EXPECT_EQ(tab->GetPreview()->GetModel<lvb::MyDauberWidgetModel>()->GetCurrentDaubFrame(), "");
    tab->GetColours()->GetTabWidget()->GetTabs()[0]->ProcessButton();
    Deliver();
    EXPECT_EQ(Symbol("daubColor"), "custom_daubColor_1");
    EXPECT_TRUE(SameColour(tab->GetPreview()->GetIcon()->GetColor(), 1, 0, 0));
}

TEST_F(DauberTabThreads, ACurrentIconWithoutATileLosesNoMarkWhenAnotherItemIsUsed) {
    // The current icon is an id that the sheet does not have, so no tile is active and the preview
    // has no frame.
    PlayerHas(100, R"(["custom_daub_1","custom_daub_2"])", "custom_daub_9", "custom_daubColor_2");
    OpenTab();
    EXPECT_EQ(tab->GetPreview()->GetModel<lvb::MyDauberWidgetModel>()->GetCurrentDaubFrame(), "");
    EXPECT_EQ(State(Tile("custom_daub_1")), "use");
    EXPECT_EQ(State(Tile("custom_daub_2")), "use");
    EXPECT_EQ(State(Tile("custom_daub_3")), "buy");

    // Moving the mark starts by taking it from the old current item. With no tile for that id this
    // step has to be passed over, and the new tile marked all the same.
    Tile("custom_daub_2")->GetUseButton()->ProcessButton();
    Deliver();
    EXPECT_EQ(State(Tile("custom_daub_1")), "use");
    EXPECT_EQ(State(Tile("custom_daub_2")), "active");
    EXPECT_EQ(State(Tile("custom_daub_3")), "buy");
    EXPECT_EQ(tab->GetPreview()->GetModel<lvb::MyDauberWidgetModel>()->GetCurrentDaubFrame(),
              "CustomDaubIcons_00/Daub02");
    EXPECT_EQ(Symbol("daubIcon"), "custom_daub_2");
}

TEST_F(DauberTabThreads, ALayoutWithoutAnItemScrollerKeepsNoTilesAndTheColoursStillWork) {
    PlayerHas(100, R"(["custom_daub_1"])", "custom_daub_1", "custom_daubColor_2");
    // Only the first of the tab's two layouts: the scroller entry is in the second.
    auto* model = new lvb::DauberPopupWidgetModel();
    model->AddLayout("ProfileDauberPopup_layout_widget", 1);
    model->fontConfigFile = DauberPopupWidgetView::kFonts;
    // Built directly and not through the factory, as the factory would add both layouts. The model
    // needs its layout and font file before initWithModel, which builds the tab from them.
    tab = new DauberPopupWidgetView("DauberPopupWidget");
    tab->initWithModel(model);
    // Sheet and record would give tiles here; they are missing just because there is no scroller
    // to put them in.
    EXPECT_EQ(tab->GetItemsScroller(), nullptr);
    EXPECT_TRUE(tab->GetTiles().empty());
    ASSERT_NE(tab->GetColours(), nullptr);
    ASSERT_NE(tab->GetPreview(), nullptr);
    tab->GetColours()->GetTabWidget()->GetTabs()[2]->ProcessButton();
    Deliver();
    EXPECT_EQ(Symbol("daubColor"), "custom_daubColor_3");
    EXPECT_TRUE(SameColour(tab->GetPreview()->GetIcon()->GetColor(), 0, 0, 1));
}

TEST_F(DauberTabThreads, OfTwoRowsWithOneIdOnlyTheLaterTileFollowsTheTab) {
    Manager()->setGameData(Parsed(R"({
        "customDaubs":[
          {"id":"custom_daub_1","name":"Daub01","value":"0"},
          {"id":"custom_daub_2","name":"Daub02","value":"0"},
          {"id":"custom_daub_1","name":"Daub03","value":"0"}],
        "customDaubColors":[{"id":"custom_daubColor_1","hexColor":"FF0000"},{"id":"custom_daubColor_2","hexColor":"00FF00"}]})"));
    PlayerHas(100, R"(["custom_daub_1","custom_daub_2"])", "custom_daub_1", "custom_daubColor_2");
    whitelabel::InventoryKSWidgetView* page = delegate->CreateTabView("btnCustomize");
    tab = dynamic_cast<DauberPopupWidgetView*>(page);
    ASSERT_NE(tab, nullptr);
    // Three rows but two ids, so the map has two entries, and the row with "Daub03" is the one
    // found under custom_daub_1.
    ASSERT_EQ(tab->GetTiles().size(), 2u);
    // Both rows have a tile in the scroller; the map keeps the later one.
    std::vector<DauberItemWidgetView*> scrolled;
    // Searches the scroller's children at any depth. It is a std::function because a lambda held
    // in an auto variable cannot call itself by name.
    std::function<void(zobrin::DisplayContainer*)> collect = [&](zobrin::DisplayContainer* container) {
        for (zobrin::ZBRDrawable* child : container->getChildren()) {
            if (auto* tile = dynamic_cast<DauberItemWidgetView*>(child)) scrolled.push_back(tile);
            if (auto* inner = dynamic_cast<zobrin::DisplayContainer*>(child)) collect(inner);
        }
    };
    collect(tab->GetItemsScroller());
    ASSERT_EQ(scrolled.size(), 3u);
    DauberItemWidgetView* earlier = scrolled[0];
    DauberItemWidgetView* later = Tile("custom_daub_1");
    ASSERT_NE(earlier, later);
    // Both start as active, since a tile reads its first state from the record by itself, without
    // the map.
    EXPECT_EQ(State(earlier), "active");
    EXPECT_EQ(State(later), "active");

    tab->GetColours()->GetTabWidget()->GetTabs()[0]->ProcessButton();
    // From here on the tab reaches tiles through the map: the later one turns red, while the
    // earlier keeps the green it was built with.
    EXPECT_TRUE(SameColour(later->GetIcon()->GetColor(), 1, 0, 0));
    EXPECT_TRUE(SameColour(earlier->GetIcon()->GetColor(), 0, 1, 0));
    Tile("custom_daub_2")->GetUseButton()->ProcessButton();
    // The mark moves the same way: the later tile gives it up for custom_daub_2, and the earlier
    // one, which nobody tells, goes on showing it.
    EXPECT_EQ(State(later), "use");
    EXPECT_EQ(State(earlier), "active");
}

}  // namespace
