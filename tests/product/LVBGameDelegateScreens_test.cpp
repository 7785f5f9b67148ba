// The product's screen hook: each id of its table with the screen, map
// arguments, transition cover and the delegate's screen fields it leaves; ids
// it leaves to the casino factory; the cover dropped by every later call; the
// lobby entry and cart button of a map; and the daily bonus refused to a
// player not yet migrated, with the settings it writes for the others.
#include "product/LVBGameDelegate.h"

#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/screens/LobbyCloudAnimationScreen.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/LVBMainLobbyView.h"
#include "lobby/MainLobby.h"
#include "lobby/MapScreen.h"
#include "rewards/dailybonus/DailyBonusScreen.h"
#include "store/KSCartButtonController.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::ZBRLoadingScreen;

// The tests call the hook and then read its side effects from the product's fields, the shared
// loading screen and the user defaults, since the returned screen shows only part of what a call
// changed.
class LVBGameDelegateScreensTest : public zbrtest::ProductFactoryTest {
protected:
    // Asks the hook directly instead of CreateScreenObject, so a null result means the hook itself
    // left the id alone, not that nothing could build it.
    zobrin::ZBRGameScreen* Hook(const std::string& id) { return Keep(product->CreateWLScreenObject(id)); }
    // The cast gives false both for no delegate at all and for a delegate of another type. The
    // loading screen is a singleton, so a cover stays visible here until a later call drops it.
    static bool CoverInstalled() {
        return dynamic_cast<zobrin::LobbyCloudAnimationScreen*>(
            ZBRLoadingScreen::GetInstance()->GetDelegate());
    }
    // A missing key reads the same as a stored false, so a test expecting true must remove the key
    // first to know who wrote it.
    static bool Setting(const char* key) {
        return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, false);
    }
};

struct MapCase {
    const char* id;
    // Cannot be derived from the id: the Wistera rows expect "Island" here while their sheet and
    // screen names keep the Wistera form.
    const char* mapName;
    const char* mapSheet;
    bool tutorial;
    // Expected in three places: the product's active screen name, the cart button's initiating
    // screen and the lobby entry record.
    const char* activeScreen;
    bool questsRefreshed;
};

// Both ids of a map must give the same result except for the current screen, which keeps the id
// that was asked for.
TEST_F(LVBGameDelegateScreensTest, EachMapIdBuildsItsMapBehindTheCloudsAndRecordsTheScreens) {
    const MapCase cases[] = {
        {"LumbraMap", "Lumbra", "lumbraMap", false, "lum_lobby", true},
        {"LUMBRA_LOBBY", "Lumbra", "lumbraMap", false, "lum_lobby", true},
        // The Wistera map does not refresh the quests.
        {"WisteraMap", "Island", "wisteraMap", true, "wis_lobby", false},
        {"WISTERA_LOBBY", "Island", "wisteraMap", true, "wis_lobby", false},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A known starting value: reading "Before" as the previous screen later proves that the
        // hook moved the old current screen along before storing the new id.
        product->setCurrentScreen("Before");
        // Compared as a difference after the call, so refreshes made by earlier rows do not count
        // towards this one.
        const int quests = product->GetQuestRefreshCount();
        // Both Lumbra rows look for "lum_lobby", so a record left by the first would satisfy the
        // second even if that call reported nothing.
        zbrtest::ClearAnalyticsRecords();
        auto* map = dynamic_cast<lvb::MapScreen*>(Hook(c.id));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetMapName(), c.mapName);
        EXPECT_EQ(map->GetMapSheetName(), c.mapSheet);
        EXPECT_EQ(map->GetTutorial(), c.tutorial);
        EXPECT_TRUE(CoverInstalled());
        // The id as asked, not its other form.
        EXPECT_EQ(product->getCurrentScreen(), c.id);
        EXPECT_EQ(product->getPreviousScreen(), "Before");
        EXPECT_EQ(product->getActiveScreenName(), c.activeScreen);
        EXPECT_EQ(product->getRoomMapScreen(), map);
        EXPECT_EQ(product->GetQuestRefreshCount() - quests, c.questsRefreshed ? 1 : 0);
        EXPECT_EQ(hud->getCartButtonController()->getInitiatingScreen(), c.activeScreen);
        bool entered = false;
        // One record must hold both texts; an entry for another screen beside an unrelated mention
        // of this one does not pass. Searching the whole printed record avoids depending on where
        // the fields sit.
        for (const Json::Value& record : zbrtest::AnalyticsRecords()) {
            const std::string text = record.toStyledString();
            if (text.find("lobby_entry") != std::string::npos &&
                text.find(c.activeScreen) != std::string::npos)
                entered = true;
        }
        EXPECT_TRUE(entered);
    }
}

// The second call moves the current id to the previous screen even though it equals the new one:
// after call one the current screen is "LumbraMap", after call two both fields are.
TEST_F(LVBGameDelegateScreensTest, TheSameMapTwiceBecomesItsOwnPreviousScreen) {
    Hook("LumbraMap");
    Hook("LumbraMap");
    EXPECT_EQ(product->getPreviousScreen(), "LumbraMap");
    EXPECT_EQ(product->getCurrentScreen(), "LumbraMap");
}

TEST_F(LVBGameDelegateScreensTest, BothLobbyIdsBuildTheProductLobbyAndForgetTheMap) {
    for (const char* id : {"LobbyScreen", "MAIN_LOBBY"}) {
        SCOPED_TRACE(id);
        // A map comes first so that there is a map pointer and a cover to lose; without it the
        // null and no-cover checks below would prove nothing.
        Hook("WisteraMap");
        product->setActiveScreenName("wis_lobby");
        auto* lobby = dynamic_cast<kestova::MainLobby*>(Hook(id));
        ASSERT_NE(lobby, nullptr);
        // The lobby class is shared, so the product's part shows only in the types of its view and
        // model.
        auto* view = dynamic_cast<lvb::LVBMainLobbyView*>(lobby->GetView());
        auto* model = dynamic_cast<lvb::LVBMainLobbyModel*>(lobby->GetModel());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(lobby->GetControllerName(), "MainLobbyController");
        // Must stop the test on failure, because the next lines index the first layout.
        ASSERT_EQ(model->GetLayouts().size(), 1u);
        EXPECT_EQ(model->GetLayouts()[0].layoutName, "MainLobby");
        EXPECT_EQ(model->GetLayouts()[0].atlasCount, 2);
        EXPECT_EQ(model->fontConfigFile, "MainLobbyIconWidgetFontConfig.json");
        EXPECT_EQ(model->getMainLobbyBgMusic(), "gamebg.mp3");
        // Unlike the map ids, "MAIN_LOBBY" is not stored as asked. The lobby writes "LobbyScreen"
        // to both fields, so the previous screen is not the "WisteraMap" visited just before.
        EXPECT_EQ(product->getCurrentScreen(), "LobbyScreen");
        EXPECT_EQ(product->getPreviousScreen(), "LobbyScreen");
        EXPECT_EQ(product->getActiveScreenName(), "main_lobby");
        EXPECT_EQ(product->getMainLobbyView(), view);
        EXPECT_EQ(product->getRoomMapScreen(), nullptr);
        // The map's cover was dropped and the lobby installs none.
        EXPECT_FALSE(CoverInstalled());
    }
}

// Ids match exactly and by case: "lumbramap" is not "LumbraMap". For an id it does not know the
// hook returns null and leaves the current and active screen names untouched.
TEST_F(LVBGameDelegateScreensTest, IdsOutsideTheTableAreLeftToTheCasinoFactory) {
    for (const char* id :
         {"main_lobby", "lumbramap", "Wisteramap", "lobbyscreen", "dailybonus", "slots_lobby", ""}) {
        SCOPED_TRACE(id);
        product->setCurrentScreen("Before");
        product->setActiveScreenName("before");
        EXPECT_EQ(Hook(id), nullptr);
        EXPECT_EQ(product->getCurrentScreen(), "Before");
        EXPECT_EQ(product->getActiveScreenName(), "before");
    }
    // The casino factory builds its lobby for "main_lobby" around the
    // product's lobby view, which the widget hook gave first.
    auto* lobby = dynamic_cast<kestova::MainLobby*>(Keep(product->CreateScreenObject("main_lobby")));
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(dynamic_cast<lvb::LVBMainLobbyView*>(lobby->GetView()), nullptr);
}

TEST_F(LVBGameDelegateScreensTest, EveryCallDropsTheCoverAnEarlierMapLeft) {
    // An unknown id, the lobby and the daily bonus. What the hook returns is not checked here,
    // because the cover must go whatever comes of the call.
    for (const char* next : {"NoSuchScreen", "LobbyScreen", "DailyBonus"}) {
        SCOPED_TRACE(next);
        Hook("LumbraMap");
        // Guards the check below, which would pass for nothing had the map put up no cover.
        ASSERT_TRUE(CoverInstalled());
        Hook(next);
        EXPECT_FALSE(CoverInstalled());
    }
    // A map after a map gets a cover of its own.
    Hook("LumbraMap");
    zobrin::ZBRLoadingScreenDelegate* first = ZBRLoadingScreen::GetInstance()->GetDelegate();
    // Keeps the first cover alive across the second map. If it were freed, the new cover could be
    // allocated at the same address and the comparison of pointers would fail by chance.
    first->retain();
    Hook("WisteraMap");
    EXPECT_TRUE(CoverInstalled());
    EXPECT_NE(ZBRLoadingScreen::GetInstance()->GetDelegate(), first);
    first->release();
}

struct DailyBonusCase {
    const char* name;
    const char* blob;
    bool facebook;
    // Also decides the expected rate-us setting, and its opposite is the expected migrated-user
    // flag.
    bool built;
    // Expected true only in the row that is both migrated and off Facebook.
    bool fbReturn;
};

TEST_F(LVBGameDelegateScreensTest, TheDailyBonusIsForMigratedPlayersAndSetsTheReturnFlags) {
    const DailyBonusCase cases[] = {
        {"not migrated", R"({"ismigrated":0})", false, false, false},
        {"no migration mark", "{}", true, false, false},
        {"migrated, on Facebook", R"({"ismigrated":1})", true, true, false},
        {"migrated, not on Facebook", R"({"ismigrated":1})", false, true, true},
    };
    for (const DailyBonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        // Both built rows expect "RateUsReturnToLobby" to be true, so without the removal the last
        // row could pass on the value written by the row before.
        settings->RemoveObjectForKey("FbPopupReturnToLobby");
        settings->RemoveObjectForKey("RateUsReturnToLobby");
        // Starts from false so that a refusal shows as a change: the refused rows must end with
        // true, the built ones with false.
        product->setIsMigratedUser(false);
        LoadRecord(c.blob);
        SetFacebookLoggedIn(c.facebook);
        const std::string current = product->getCurrentScreen();

        auto* bonus = dynamic_cast<kestova::DailyBonusScreen*>(Hook("DailyBonus"));
        EXPECT_EQ(bonus != nullptr, c.built);
        EXPECT_EQ(product->getIsMigratedUser(), !c.built);
        EXPECT_EQ(Setting("RateUsReturnToLobby"), c.built);
        EXPECT_EQ(Setting("FbPopupReturnToLobby"), c.fbReturn);
        // The daily bonus does not count as a change of screen, whether it is built or refused.
        EXPECT_EQ(product->getCurrentScreen(), current);
        // Refused rows have no screen, so the checks below would dereference null.
        if (!bonus) continue;
        EXPECT_EQ(bonus->GetDelegate(), static_cast<kestova::DailyBonusDelegate*>(product));
        EXPECT_EQ(bonus->GetFontConfigFile(), "DailyBonusFontConfig.json");
        EXPECT_EQ(bonus->GetRetentionDay(), kestova::KSGame::GetUserDataManager()->getRetentionCount());
        EXPECT_EQ(bonus->GetDailyBonusPickedCount(),
                  kestova::KSGame::GetUserDataManager()->getDailyBonusPickedCount());
        EXPECT_FALSE(bonus->GetReRun());
        EXPECT_EQ(bonus->GetVipMultiplier(), 1);
        EXPECT_FALSE(bonus->GetSkipLobbyOnClose());
        EXPECT_EQ(bonus->GetBackgroundImage(), "");
        EXPECT_FLOAT_EQ(bonus->GetVipBonusPercent(), -1.0f);
        EXPECT_FALSE(bonus->GetUseVipPercent());
        using Config = kestova::DailyBonusScreen::DailyBonusLayoutConfig;
        // These names are read from the class and not from this screen, so they are shared by
        // every daily bonus screen.
        EXPECT_EQ(Config::coinAnimationName, "EnergyAnim_00");
        EXPECT_EQ(Config::energyAnimationName, "EnergyAnim_00");
        EXPECT_EQ(Config::powerUpAnimationName, "EnergyAnim_00");
    }
}

}  // namespace
