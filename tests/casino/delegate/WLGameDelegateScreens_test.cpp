// The casino delegate's screen factory: every id of its table (aliases, the
// odd roulette spelling), the product hook first, unknown ids, the names it
// records, the return and lobby-entry events, the saves before a sub-lobby,
// the HUD's back button, refresh and cart button, and a lobby built with no
// HUD or with a HUD that has no cart-button controller.
#include "casino/delegate/WLGameDelegate.h"

#include "engine/LogCapture.h"
#include "framework/ui/controls/KSButton.h"
#include "java/JavaSideControl.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/MainLobby.h"
#include "store/KSCartButtonController.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zbrtest::FactoryTest;

// Adds the two steps these tests repeat: a screen request from a known previous screen with
// emptied records, and a filter over the analytics records.
class WLGameDelegateScreensTest : public FactoryTest {
protected:
    // Builds a screen through the casino's factory, as the hub asks for it.
    zobrin::ZBRGameScreen* Build(const std::string& id, const std::string& previous = "") {
        // The factory moves the active name to the previous one, so the starting place has to be
        // set before the call: "S_slot" then "main_lobby" ends with previous "S_slot" and active
        // "main_lobby".
        delegate->setActiveScreenName(previous);
        // Emptied just before the call, so what is read afterwards belongs to this one request;
        // otherwise events would pile up over the rows of a loop.
        zbrtest::ClearAnalyticsRecords();
        jni::hosttest::clearRecordedCalls();
        // The qualified name switches off virtual dispatch: the casino's own factory runs even if
        // the test delegate's class overrides it. The caller gives the returned screen up with
        // release().
        return delegate->whitelabel::WLGameDelegate::CreateScreenObject(id);
    }
    // The "lobby_entry" records' labels and their "open_from_" field.
    static std::vector<std::string> LobbyEntries() {
        // The search runs over each record's whole JSON text, so it depends on no field name, and
        // the entries keep the order in which they were recorded.
        std::vector<std::string> entries;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record.toStyledString().find("lobby_entry") != std::string::npos)
                entries.push_back(record.toStyledString());
        return entries;
    }
};

// One request and its expected outcome. A recorded name and a built screen are separate matters:
// the roulette and VIP rows have the first without the second.
struct ScreenCase {
    const char* id;
    // Active before the request; it also decides which return events are expected.
    const char* previous;
    // The lower-case id recorded; null when the id is outside the table.
    const char* recorded;
    // "main", "sub" or null (no screen).
    const char* built;
    const char* controller;
    // Compared as a whole list, so a missing, extra or reordered event fails the row.
    std::vector<std::string> events;
};

// The rows show that machine prefixes count anywhere in the previous name: "BJ_R_" starts with the
// blackjack prefix and holds the roulette one further on, so the table games lobby logs both
// events. The main lobby logs its event even with an empty previous name.
TEST_F(WLGameDelegateScreensTest, EveryIdOfTheTableBuildsItsLobbyAndLogsItsReturnEvents) {
    const ScreenCase cases[] = {
        {"main_lobby", "S_slot", "main_lobby", "main", "MainLobbyController", {"return_to_lobby"}},
        {"MAIN_LOBBY", "", "main_lobby", "main", "MainLobbyController", {"return_to_lobby"}},
        {"slots_lobby", "S_slot", "slots_lobby", "sub", "SlotsLobbyController", {"return_to_slotslobby"}},
        {"SLOTS_LOBBY", "main_lobby", "slots_lobby", "sub", "SlotsLobbyController", {}},
        {"bingo_lobby",
         "BingoMachine",
         "bingo_lobby",
         "sub",
         "BingoLobbyController",
         {"return_to_bingolobby"}},
        {"BINGO_LOBBY", "", "bingo_lobby", "sub", "BingoLobbyController", {}},
        {"poker_lobby", "PKR_9", "poker_lobby", "sub", "PokerLobbyController", {"return_to_pokerlobby"}},
        // "P_" and "PT_" both match: still one event.
        {"POKER_LOBBY", "PT_x", "poker_lobby", "sub", "PokerLobbyController", {"return_to_pokerlobby"}},
        {"blackjack_lobby",
         "BJ_1",
         "blackjack_lobby",
         "sub",
         "BlackjackLobbyController",
         {"return_to_blackjacklobby"}},
        {"BLACKJACK_LOBBY", "x", "blackjack_lobby", "sub", "BlackjackLobbyController", {}},
        // No casino model for roulette: the names and the event stay, no screen.
        {"roulette_lobby", "R_1", "roulette_lobby", nullptr, nullptr, {"return_to_roulettelobby"}},
        {"ROULEETTE_LOBBY", "", "roulette_lobby", nullptr, nullptr, {}},
        {"keno_lobby", "K_3", "keno_lobby", "sub", "KenoLobbyController", {"return_to_kenolobby"}},
        {"KENO_LOBBY", "", "keno_lobby", "sub", "KenoLobbyController", {}},
        {"kenobingo_lobby",
         "BingoMachineK_",
         "kenobingo_lobby",
         "sub",
         "KenoBingoLobbyController",
         {"return_to_bingolobby", "return_to_kenolobby"}},
        {"KENOBINGO_LOBBY",
         "K_1",
         "kenobingo_lobby",
         "sub",
         "KenoBingoLobbyController",
         {"return_to_kenolobby"}},
        {"tablegames_lobby",
         "BJ_R_",
         "tablegames_lobby",
         "sub",
         "TableGamesLobbyController",
         {"return_to_blackjacklobby", "return_to_roulettelobby"}},
        {"TABLEGAMES_LOBBY",
         "R_2",
         "tablegames_lobby",
         "sub",
         "TableGamesLobbyController",
         {"return_to_roulettelobby"}},
        // No casino view for the VIP lobby.
        {"vip_lobby", "main_lobby", "vip_lobby", nullptr, nullptr, {}},
        {"VIP_LOBBY", "slots_lobby", "vip_lobby", nullptr, nullptr, {"return_to_viplobby"}},
        {"ROULETTE_LOBBY", "R_1", nullptr, nullptr, nullptr, {}},
        {"Main_Lobby", "", nullptr, nullptr, nullptr, {}},
        {"", "", nullptr, nullptr, nullptr, {}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A marker value: an id outside the table has to leave the analytics lobby name as it was.
        delegate->setActiveLobbyNameForAnalytics("before");
        // Set to true so that the false expected below can only come from the factory, which
        // clears it for unknown ids too.
        delegate->setMachineLoaded(true);
        zobrin::ZBRGameScreen* screen = Build(c.id, c.previous);
        EXPECT_FALSE(delegate->getMachineLoaded());
        // The previous name is taken over even when the id matches nothing.
        EXPECT_EQ(delegate->getPreviousScreenName(), c.previous);
        // For "ROULETTE_LOBBY" asked from "R_1" nothing is recorded, so the active name stays
        // "R_1".
        EXPECT_EQ(delegate->getActiveScreenName(), c.recorded ? c.recorded : c.previous);
        EXPECT_EQ(delegate->getActiveLobbyNameForAnalytics(), c.recorded ? c.recorded : "before");
        EXPECT_EQ(MarketingEvents(), c.events);
        // Rows without a screen stop here: there is nothing to release, and their null controller
        // and recorded names are not fit for the comparisons below.
        if (!c.built) {
            EXPECT_EQ(screen, nullptr);
            continue;
        }
        if (std::string(c.built) == "main") {
            auto* lobby = dynamic_cast<kestova::MainLobby*>(screen);
            ASSERT_NE(lobby, nullptr);
            EXPECT_EQ(lobby->GetControllerName(), c.controller);
            ASSERT_NE(lobby->GetView(), nullptr);
            // The main lobby shares the model of its view; for sub-lobbies only the presence of a
            // model is checked.
            EXPECT_EQ(lobby->GetModel(), lobby->GetView()->GetModel<kestova::MainLobbyModel>());
        } else {
            auto* lobby = dynamic_cast<kestova::GenericSubLobby*>(screen);
            ASSERT_NE(lobby, nullptr);
            EXPECT_EQ(lobby->GetControllerName(), c.controller);
            ASSERT_NE(lobby->GetView(), nullptr);
            EXPECT_NE(lobby->GetModel(), nullptr);
        }
        // The cart button gets the lower-case name, not the id as asked: "MAIN_LOBBY" gives
        // "main_lobby".
        EXPECT_EQ(hud->getCartButtonController()->getInitiatingScreen(), c.recorded);
        screen->release();
    }
}

TEST_F(WLGameDelegateScreensTest, LobbyViewsComeFromTheInstalledDelegateByTheirLowerCaseId) {
    // The two lobbies ask for their views differently: the sub-lobby by its lower-case id, the
    // main lobby as "MainLobby", not "main_lobby".
    delegate->productViews = {"slots_lobby", "MainLobby"};
    for (const char* id : {"SLOTS_LOBBY", "MAIN_LOBBY"}) {
        delegate->hookCalls.clear();
        zobrin::ZBRGameScreen* screen = Build(id, "x");
        const std::string asked = std::string(id) == "SLOTS_LOBBY" ? "slots_lobby" : "MainLobby";
        // The full list fixes the order and the number of calls: the screen hook gets the id in
        // its original case, then a single view request follows.
        EXPECT_EQ(delegate->hookCalls,
                  (std::vector<std::string>{"screen:" + std::string(id), "view:" + asked}));
        // The product's view is of another kind: the lobby gets no view and no model.
        if (auto* sub = dynamic_cast<kestova::GenericSubLobby*>(screen)) {
            EXPECT_EQ(sub->GetView(), nullptr);
            EXPECT_EQ(sub->GetModel(), nullptr);
        } else {
            auto* main = dynamic_cast<kestova::MainLobby*>(screen);
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->GetView(), nullptr);
        }
        if (screen) screen->release();
    }
}

// A product screen ends the request early. The previous name and the HUD refresh are already done
// by then, while the active name, the return event and the lobby entry are not.
TEST_F(WLGameDelegateScreensTest, TheProductHookAnswersFirstAfterTheNamesAndTheHud) {
    delegate->productScreens = {"main_lobby"};
    // The count is compared with its value before the call, since the fixture's own setup may have
    // refreshed the HUD.
    const int refreshes = hud->GetRefreshCount();
    zobrin::ZBRGameScreen* screen = Build("main_lobby", "S_1");
    ASSERT_NE(screen, nullptr);
    // The screen is not null, so a failed cast means the casino did not build its own main lobby.
    EXPECT_EQ(dynamic_cast<kestova::MainLobby*>(screen), nullptr);
    EXPECT_EQ(delegate->hookCalls, std::vector<std::string>{"screen:main_lobby"});
    EXPECT_EQ(delegate->getPreviousScreenName(), "S_1");
    EXPECT_EQ(delegate->getActiveScreenName(), "S_1");
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
    EXPECT_TRUE(MarketingEvents().empty());
    EXPECT_TRUE(LobbyEntries().empty());
    screen->release();
}

TEST_F(WLGameDelegateScreensTest, TheHudBackButtonIsEnabledEvenForAnUnknownId) {
    // The layout has to be packaged before LoadContent, which is where the HUD gets the button
    // that is looked up by name below.
    zbrtest::PackageSysPopupFixtures(folders, {"BackButton"},
                                     zbrtest::ScreenLayout("Hud", {{"BackButton", "Button", 100, 100}}));
    hud->LoadContent();
    auto* back = hud->GetLayoutObjectByName<zobrin::KSButton>("BackButton");
    ASSERT_NE(back, nullptr);
    // Starts from the opposite state, so that an enabled button afterwards is the factory's work.
    back->DisableButton();
    const int refreshes = hud->GetRefreshCount();
    EXPECT_EQ(Build("no_such_lobby"), nullptr);
    EXPECT_NE(back->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
}

TEST_F(WLGameDelegateScreensTest, ASubLobbySavesOffsetsThenModifiedValuesAndTheMainLobbyDoesNot) {
    // Created before the first build, because the checks on the main lobby need the lines logged
    // while it is built.
    engine::hosttest::LogCapture log;
    zobrin::ZBRGameScreen* main = Build("main_lobby");
    EXPECT_FALSE(log.contains("SaveOffsetUserData"));
    EXPECT_FALSE(log.contains("SaveModifiedUserData"));
    main->release();
    zobrin::ZBRGameScreen* sub = Build("keno_lobby");
    std::vector<std::string> saves;
    // Keeps just the save lines, in logged order, so that the comparison below fails on swapped or
    // repeated saves.
    for (const std::string& line : log.lines())
        if (line.find("[KSUserDataManager] Save") != std::string::npos) saves.push_back(line);
    EXPECT_EQ(saves, (std::vector<std::string>{"[KSUserDataManager] SaveOffsetUserData",
                                               "[KSUserDataManager] SaveModifiedUserData"}));
    sub->release();
    // No view: no save.
    log.clear();
    // The VIP id is in the table and its name is recorded, yet the saves wait until there is a
    // view.
    EXPECT_EQ(Build("vip_lobby"), nullptr);
    EXPECT_FALSE(log.contains("SaveOffsetUserData"));
}

TEST_F(WLGameDelegateScreensTest, TheLobbyEntryEventNamesWhereThePlayerCameFrom) {
    struct EntryCase {
        const char* previous;
        // The quotes belong to the searched text: an empty previous name has to appear as an empty
        // JSON string, and "S_slot" as the complete value "open_from_S_slot".
        const char* field;
    } cases[] = {{"", "\"\""}, {"S_slot", "\"open_from_S_slot\""}};
    for (const EntryCase& c : cases) {
        zobrin::ZBRGameScreen* screen = Build("slots_lobby", c.previous);
        const std::vector<std::string> entries = LobbyEntries();
        // Exactly one entry per lobby; stopping here also keeps entries[0] from being read on an
        // empty list.
        ASSERT_EQ(entries.size(), 1u) << c.previous;
        EXPECT_NE(entries[0].find("slots_lobby"), std::string::npos) << entries[0];
        EXPECT_NE(entries[0].find(c.field), std::string::npos) << entries[0];
        screen->release();
    }
}

TEST_F(WLGameDelegateScreensTest, LobbiesAreBuiltWithoutAHudOrWithoutItsCartButton) {
    // Takes the controller over before the HUD's pointer is cleared, so it is still deleted when
    // the test ends.
    std::unique_ptr<kestova::KSCartButtonController> gone(hud->getCartButtonController());
    hud->setCartButtonController(nullptr);
    for (const char* id : {"main_lobby", "poker_lobby"}) {
        zobrin::ZBRGameScreen* screen = Build(id);
        ASSERT_NE(screen, nullptr) << id;
        EXPECT_EQ(delegate->getActiveScreenName(), id);
        screen->release();
    }
    // From here on the manager has no HUD at all, so the factory has to skip the refresh, the back
    // button and the cart button.
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    for (const char* id : {"MAIN_LOBBY", "BLACKJACK_LOBBY", "elsewhere"}) {
        zobrin::ZBRGameScreen* screen = Build(id, "main_lobby");
        // Only "elsewhere" is outside the table; the missing HUD changes neither outcome.
        EXPECT_EQ(screen != nullptr, std::string(id) != "elsewhere") << id;
        if (screen) screen->release();
    }
}

}  // namespace
