// The daily bonus screen so far: what it keeps from its construction, its
// layouts' atlas counts and names, the amounts and offers it works out from
// the daily bonus sheets and the player's state at load (friends, retention
// day, price label, ad mode), the wheel multiplier of the player's level, and
// its load and unload around the screen stack.
#include "rewards/dailybonus/DailyBonusScreen.h"

#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "java/JavaSideControl.h"
#include "rewards/dailybonus/DailyBonusConfigVO.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "support/FactoryTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::DailyBonusScreen;
using Config = kestova::DailyBonusScreen::DailyBonusLayoutConfig;

// JNI class name, written with slashes. Tests register the friend count under it, so name, method
// and signature must match what the lookup asks for.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

// Counts the end-of-bonus calls for the load and unload test. The other callbacks are empty, so a
// screen that calls them changes nothing a test can see.
class CountingBonusDelegate : public kestova::DailyBonusDelegate {
public:
    void DailyBonusCollected(int64_t, float, float) override {}
    void TrackDailyBonusPayoutAsPaid(int64_t) override {}
    void DailyBonusGameOver() override { ++gameOvers; }
    void ShowAd() override {}
    int gameOvers = 0;
};

// Answers with whatever level the test last wrote to the field, so a table case can move the
// player to another level without a real casino.
class LevelCasino : public whitelabel::WLCasinoInterface {
public:
    long GetCurrentLevel() override { return level; }
    long level = 1;
};

// Sheets of a table case, as JSON texts of row arrays; empty for a missing sheet.
struct Sheets {
    // Empty text and "[]" are different inputs: Serve leaves an empty one out of the game data,
    // while "[]" is served as a sheet without rows.
    std::string config;
    std::string friends;
    std::string retention;
};

// The player's state of a table case.
struct Player {
    bool facebook = false;
    int friends = 0;
    int retentionDay = 0;
    // Compared with the configuration's minDaysToAd: with a threshold of 3, a count of 3 keeps the
    // price and 4 can bring the ad.
    int64_t picked = 0;
    std::string monetization;  // the record's "monetization_factor"; empty: missing
    bool purchasesEnabled = true;
};

// Gives the tests a player, a store catalogue and game data sheets to build screens on. A test
// calls Serve first and Fetch second, because the fetch reads the sheets that are in place at that
// moment.
class DailyBonusScreenTest : public zbrtest::ProductFactoryTest {
protected:
    void SetUp() override {
        ProductFactoryTest::SetUp();
        // The manager gets the address of a fixture member, so TearDown has to take it out again
        // before the fixture is destroyed.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        Catalogue(R"([{"id": "daily_pack", "title": "Daily", "price": 1.99, "value": 500}])");
    }
    // The managers are singletons that outlive the test, so what a test put in them is cleared
    // here. Purchases go back to enabled because the last Fetch may have left them disabled. The
    // base class comes last, mirroring SetUp.
    void TearDown() override {
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(true);
        kestova::KSInAppManager::GetInstance()->setProducts(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        ProductFactoryTest::TearDown();
    }

    // The store's loaded products: the rows, keyed by id, as coin packages.
    static void Catalogue(const std::string& rows) {
        // The rows must be a JSON array at the top level; for anything else the cast gives null.
        auto* array = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(rows));
        engine::Dictionary* products = engine::Dictionary::create();
        // GetVOArray is asked for KSCoinPackageVO objects, which is what makes the static_cast in
        // the loop body valid. The package's own id becomes the key, and a configuration's
        // purchasePackID has to match it for a price to be found.
        for (engine::Object* package : *kestova::KSBasicVO::GetVOArray<kestova::KSCoinPackageVO>(array))
            products->setObject(package, static_cast<kestova::KSCoinPackageVO*>(package)->id);
        kestova::KSInAppManager::GetInstance()->setProducts(products);
    }

    // Joins the sheets into one JSON object, skipping the empty ones. With the friend sheet alone
    // the result is {"FriendsRewardData": [...]}. The level multipliers are a separate argument
    // because one test needs them.
    void Serve(const Sheets& sheets, const std::string& levels = "") {
        std::string json = "{";
        auto add = [&json](const char* name, const std::string& rows) {
            if (rows.empty()) return;
            // A size above 1 means that something already follows the opening brace. If the first
            // sheet is skipped, the text is still "{" and the next one gets no leading comma.
            if (json.size() > 1) json += ",";
            json += std::string("\"") + name + "\": " + rows;
        };
        add("dailyBonusConfig", sheets.config);
        add("FriendsRewardData", sheets.friends);
        add("RetentionBonusData", sheets.retention);
        add("dailyBonusLevelMultiplier", levels);
        ServeSheets(json + "}");
    }

    // A screen for the player, its values fetched as its load fetches them.
    DailyBonusScreen* Fetch(const Player& player) {
        // The record's own defaults would fill the factor in: the test sets it itself.
        LoadRecord("{}");
        engine::Dictionary* parameters = record->getParameters();
        // An empty factor removes the key instead of storing an empty text, so the case of a
        // record without a factor is really exercised.
        if (player.monetization.empty())
            parameters->removeObjectForKey("monetization_factor");
        else
            parameters->setObject(zobrin::ZBRString::createWithString(player.monetization),
                                  "monetization_factor");
        SetFacebookLoggedIn(player.facebook);
        jni::hosttest::registerAnswer(kFacebookClass, "GetFriendsCount", "()I", jni::Value(player.friends));
        // Set on every call, so a case with purchases disabled does not carry over into the next
        // case.
        kestova::KSGameDataManager::GetInstance()->setPurchaseEnabled(player.purchasesEnabled);
        auto* screen = new DailyBonusScreen(&delegate, "DailyBonusFontConfig.json", player.retentionDay,
                                            player.picked, false, 1, false, "", -1.0f, false);
        Keep(screen);
        // Called directly, without the screen stack, so the record, login state, friend count and
        // purchase flag above must all be set before this line.
        screen->FetchWidgetValues();
        return screen;
    }

    // Screens hold its address, and Fetch returns a screen that is used further, so it lives in
    // the fixture and not in a local variable.
    CountingBonusDelegate delegate;
    LevelCasino casino;
};

// The numbers are texts, as in the sheets, and are read into integers. The pack id is the one
// SetUp puts in the catalogue at 1.99, which gives the label "$1.99".
constexpr const char* kConfig = R"([{"dailyBonusInterval": "86400", "purchasePackID": "daily_pack",
                                     "shareText": "t", "shareImage": "i", "minDaysToAd": "3"}])";
constexpr const char* kFriends = R"([{"friendsCap": "50", "perFriendRwrd": "1000"}])";
// The seven amounts all differ, so the bonus alone tells which row was taken.
constexpr const char* kSevenDays = R"([{"day": "1", "coins": "100"}, {"day": "2", "coins": "200"},
                                       {"day": "3", "coins": "300"}, {"day": "4", "coins": "400"},
                                       {"day": "5", "coins": "500"}, {"day": "6", "coins": "600"},
                                       {"day": "7", "coins": "7000"}])";

TEST_F(DailyBonusScreenTest, ItKeepsWhatItIsBuiltWithAndStartsWithNothingWorkedOut) {
    // The three integers 4, 7 and 3 differ, so a mix-up between retention day, picked count and
    // VIP multiplier would show.
    auto* screen = new DailyBonusScreen(&delegate, "DailyBonusFontConfig.json", 4, 7, true, 3, true,
                                        "bonus_bg", 12.5f, true);
    Keep(screen);
    EXPECT_EQ(screen->GetDelegate(), &delegate);
    EXPECT_EQ(screen->GetFontConfigFile(), "DailyBonusFontConfig.json");
    EXPECT_EQ(screen->GetRetentionDay(), 4);
    EXPECT_EQ(screen->GetDailyBonusPickedCount(), 7);
    EXPECT_TRUE(screen->GetReRun());
    EXPECT_EQ(screen->GetVipMultiplier(), 3);
    EXPECT_TRUE(screen->GetSkipLobbyOnClose());
    EXPECT_EQ(screen->GetBackgroundImage(), "bonus_bg");
    EXPECT_FLOAT_EQ(screen->GetVipBonusPercent(), 12.5f);
    EXPECT_TRUE(screen->GetUseVipPercent());
    // Nothing has been fetched yet: the configuration, label, ad mode and amounts below are worked
    // out by FetchWidgetValues, not by the constructor.
    EXPECT_EQ(screen->getConfigVO(), nullptr);
    EXPECT_EQ(screen->getServerResponse(), nullptr);
    EXPECT_EQ(screen->GetBtnLabelText(), "");
    EXPECT_FALSE(screen->GetAdMode());
    EXPECT_EQ(screen->GetFriendCount(), 0);
    EXPECT_EQ(screen->GetFriendsBonus(), 0);
    EXPECT_EQ(screen->GetRetentionBonus(), 0);
    EXPECT_NE(screen->GetSoundManager(), nullptr);
}

TEST_F(DailyBonusScreenTest, EveryLayoutLoadsOneSheetUnlessConfiguredOtherwise) {
    auto* screen = new DailyBonusScreen(&delegate, "f", 0, 0, false, 1, false, "", -1.0f, false);
    Keep(screen);
    // The last name belongs to no known layout and still gets the default of 1.
    for (const std::string& layout :
         {Config::kScreenLayout, Config::kWheelWidgetLayout, Config::kBaseWidgetLayout,
          Config::kRetentionWidgetLayout, Config::kVipWidgetLayout, Config::kFriendWidgetLayout,
          std::string("SomethingElse")})
        EXPECT_EQ(screen->GetLayoutConfig().GetAtlasCountForLayout(layout), 1) << layout;
    EXPECT_EQ(Config::kScreenLayout, "DailyBonusScreen");
    EXPECT_EQ(Config::kBaseWidgetLayout, "DailyBonusBaseWidget_layout_widget");
    EXPECT_EQ(DailyBonusScreen::kWheelSheetName, "dailyBonusSpinWheel");
    EXPECT_EQ(DailyBonusScreen::DailyBonusSoundConfig::kCoinAnimationSound, "Coin_Animation.mp3");

    // A given count replaces the default, a new name is added, and layouts left out stay at 1.
    screen->SetLayoutConfigurations({{Config::kScreenLayout, 3}, {"Extra", 2}});
    EXPECT_EQ(screen->GetLayoutConfig().GetAtlasCountForLayout(Config::kScreenLayout), 3);
    EXPECT_EQ(screen->GetLayoutConfig().GetAtlasCountForLayout("Extra"), 2);
    EXPECT_EQ(screen->GetLayoutConfig().GetAtlasCountForLayout(Config::kVipWidgetLayout), 1);
    // A new configuration starts from the defaults again.
    screen->SetLayoutConfigurations({{"Extra", 4}});
    EXPECT_EQ(screen->GetLayoutConfig().GetAtlasCountForLayout(Config::kScreenLayout), 1);
}

// The count is raised to at least 1 first and limited by the cap second: 250 friends with a cap of
// 50 give 50 x 1000 = 50000. A cap of 0 gives 0, which would be 1 if the order were reversed.
// Without a friend row, both count and bonus are 0.
TEST_F(DailyBonusScreenTest, FriendsAreCountedFromOneUpToTheCap) {
    struct Case {
        const char* name;
        const char* sheet;  // empty: no friend sheet
        bool facebook;
        int friends;
        int counted;
        int64_t bonus;
        int64_t perFriend;
    };
    // The logged-out case also registers 250 friends, so a count of 1 proves that the login is
    // checked. In the overflow case 4000 x 5000000000 = 20000000000000; the reward alone already
    // exceeds 32 bits.
    const Case cases[] = {
        {"not logged in gets one friend", kFriends, false, 250, 1, 1000, 1000},
        {"logged in with no friends gets one", kFriends, true, 0, 1, 1000, 1000},
        {"a negative count also gets one", kFriends, true, -5, 1, 1000, 1000},
        {"below the cap", kFriends, true, 12, 12, 12000, 1000},
        {"at the cap", kFriends, true, 50, 50, 50000, 1000},
        {"above the cap", kFriends, true, 250, 50, 50000, 1000},
        {"a cap of 0 counts nobody", R"([{"friendsCap": "0", "perFriendRwrd": "1000"}])", true, 10, 0, 0,
         1000},
        {"only the first row counts",
         R"([{"friendsCap": "2", "perFriendRwrd": "10"}, {"friendsCap": "90", "perFriendRwrd": "99"}])", true,
         5, 2, 20, 10},
        {"a large reward does not overflow", R"([{"friendsCap": "5000", "perFriendRwrd": "5000000000"}])",
         true, 4000, 4000, 20000000000000LL, 5000000000LL},
        {"no friend sheet gives nothing", "", true, 30, 0, 0, 0},
        {"an empty friend sheet gives nothing", "[]", true, 30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve({kConfig, c.sheet, ""});
        Player player;
        player.facebook = c.facebook;
        player.friends = c.friends;
        DailyBonusScreen* screen = Fetch(player);
        EXPECT_EQ(screen->GetFriendCount(), c.counted);
        EXPECT_EQ(screen->GetFriendsBonus(), c.bonus);
        EXPECT_EQ(screen->GetPerFriendReward(), c.perFriend);
    }
}

TEST_F(DailyBonusScreenTest, TheRetentionDayPicksItsRowByPositionAndIsLoweredToTheLastRow) {
    struct Case {
        const char* name;
        const char* sheet;  // empty: no retention sheet
        int day;
        // The fetch writes the day back to the screen: day 9 of seven rows is kept as 7, and any
        // day becomes 0 when there are no rows.
        int keptDay;
        int64_t bonus;
    };
    // The "day" column is deliberately out of step: the position decides.
    constexpr const char* kShuffledDays = R"([{"day": "5", "coins": "10"}, {"day": "1", "coins": "20"}])";
    // Day n takes row n - 1, so day 4 reads the fourth row, 400. Day 0 pays nothing, while -1 goes
    // to the last row. In the shuffled sheet, day 1 pays 10 from the first row, not 20 from the
    // row labelled "1".
    const Case cases[] = {
        {"day 0 has no retention bonus", kSevenDays, 0, 0, 0},
        {"day 1", kSevenDays, 1, 1, 100},
        {"day 4", kSevenDays, 4, 4, 400},
        {"the last day", kSevenDays, 7, 7, 7000},
        {"beyond the table takes the last row", kSevenDays, 9, 7, 7000},
        {"a day not yet known takes the last row", kSevenDays, -1, 7, 7000},
        {"rows by position, not by their day", kShuffledDays, 1, 1, 10},
        {"one row", R"([{"day": "1", "coins": "250"}])", 3, 1, 250},
        {"no rows pays nothing", "[]", 3, 0, 0},
        {"no sheet pays nothing", "", 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve({kConfig, kFriends, c.sheet});
        Player player;
        player.retentionDay = c.day;
        DailyBonusScreen* screen = Fetch(player);
        EXPECT_EQ(screen->GetRetentionDay(), c.keptDay);
        EXPECT_EQ(screen->GetRetentionBonus(), c.bonus);
    }
}

// The ad replaces the price when purchases are disabled, or when the picked count is above
// minDaysToAd and the monetization factor is 0. A factor of 0.5 keeps the price even after 40
// picks, as long as purchases are enabled.
TEST_F(DailyBonusScreenTest, TheOfferIsThePackagePriceOrARewardedAd) {
    struct Case {
        const char* name;
        const char* config;  // empty: no configuration sheet
        int64_t picked;
        const char* monetization;
        bool purchasesEnabled;
        bool adMode;
        const char* label;
    };
    // Without a configuration the threshold acts as 0, so one pick is enough for the ad and no
    // pick leaves an empty label. In the two-row case 5 picks stay below the first row's 9; the
    // second row's 0 would have shown the ad.
    const Case cases[] = {
        {"a new payer sees the price", kConfig, 1, "0", true, false, "$1.99"},
        {"picked as often as the threshold keeps the offer", kConfig, 3, "0", true, false, "$1.99"},
        {"one more with no monetization shows the ad", kConfig, 4, "0", true, true, "WATCH AD"},
        {"a missing factor reads as 0", kConfig, 4, "", true, true, "WATCH AD"},
        {"a paying player keeps the offer", kConfig, 40, "0.5", true, false, "$1.99"},
        {"a paying player without purchases gets the ad", kConfig, 40, "0.5", false, true, "WATCH AD"},
        {"no purchases shows the ad on the first day", kConfig, 0, "0.5", false, true, "WATCH AD"},
        {"a package not in the catalogue leaves the label empty",
         R"([{"purchasePackID": "gone_pack", "minDaysToAd": "3"}])", 1, "0", true, false, ""},
        {"only the first configuration row counts",
         R"([{"purchasePackID": "daily_pack", "minDaysToAd": "9"}, {"purchasePackID": "x", "minDaysToAd": "0"}])",
         5, "0", true, false, "$1.99"},
        {"no configuration: no price, and any picked bonus shows the ad", "", 1, "0", true, true, "WATCH AD"},
        {"no configuration and nothing picked keeps the offer", "", 0, "0", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve({c.config, kFriends, ""});
        Player player;
        player.picked = c.picked;
        player.monetization = c.monetization;
        player.purchasesEnabled = c.purchasesEnabled;
        DailyBonusScreen* screen = Fetch(player);
        EXPECT_EQ(screen->GetAdMode(), c.adMode);
        EXPECT_EQ(screen->GetBtnLabelText(), c.label);
        // Tests the first character, which is the terminating zero for an empty text, meaning that
        // no configuration sheet was served.
        if (*c.config)
            ASSERT_NE(screen->getConfigVO(), nullptr);
        else
            EXPECT_EQ(screen->getConfigVO(), nullptr);
    }
}

TEST_F(DailyBonusScreenTest, TheConfigurationRowIsReadWithItsColumns) {
    Serve({kConfig, "", ""});
    DailyBonusScreen* screen = Fetch(Player());
    zobrin::DailyBonusConfigVO* config = screen->getConfigVO();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->dailyBonusInterval, 86400);
    EXPECT_EQ(config->purchasePackID, "daily_pack");
    EXPECT_EQ(config->shareText, "t");
    EXPECT_EQ(config->shareImage, "i");
    EXPECT_EQ(config->minDaysToAd, 3);
}

// Level n takes row n - 1, and levels past the end take the last row. Levels below 1 and a missing
// or empty sheet give 1, but a row that lacks its multiplier gives 0.
TEST_F(DailyBonusScreenTest, TheLevelMultiplierIsTheRowOfTheLevelByPosition) {
    std::string hundred = "[";
    // Neighbouring rows get different multipliers, so reading one row too far shows: level 50
    // gives 50 % 7 + 1 = 2, level 51 gives 3. The level column is 999 throughout, so a search by
    // level would find no match.
    for (int level = 1; level <= 100; ++level)
        hundred += (level > 1 ? "," : "") + std::string(R"({"level": "999", "multiplier": ")") +
                   std::to_string(level % 7 + 1) + "\"}";
    hundred += "]";
    struct Case {
        const char* name;
        std::string sheet;  // empty: no multiplier sheet
        long level;
        int multiplier;
    };
    // Levels 0 and -3 expect 1, whereas the first row holds 2, so falling back to that row would
    // fail. Level 120 expects the last row's 3, not the 2 that the formula would give for 120.
    const Case cases[] = {
        {"no sheet", "", 5, 1},
        {"an empty sheet", "[]", 5, 1},
        {"level 0", hundred, 0, 1},
        {"a negative level", hundred, -3, 1},
        {"level 1 takes the first row", hundred, 1, 2},
        {"level 50", hundred, 50, 50 % 7 + 1},
        {"the last level", hundred, 100, 100 % 7 + 1},
        {"beyond the table takes the last row", hundred, 120, 100 % 7 + 1},
        {"one row", R"([{"level": "1", "multiplier": "3"}])", 8, 3},
        {"a row without a multiplier gives 0", R"([{"level": "1"}])", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve({kConfig, "", ""}, c.sheet);
        // The multiplier is asked for without a fetch; the sheet and the level have to be in place
        // before the call.
        casino.level = c.level;
        auto* screen = new DailyBonusScreen(&delegate, "f", 0, 0, false, 1, false, "", -1.0f, false);
        Keep(screen);
        EXPECT_EQ(screen->GetLevelMultiplier(), c.multiplier);
    }
}

// Takes the real way through the screen stack instead of calling FetchWidgetValues. Three friends
// at 1000 give 3000, day 2 gives 200, and one pick is within the threshold of 3, so the price is
// shown.
TEST_F(DailyBonusScreenTest, ItFetchesItsValuesAsItLoadsAndTellsItsDelegateWhenItGoes) {
    Serve({kConfig, kFriends, kSevenDays});
    SetFacebookLoggedIn(true);
    jni::hosttest::registerAnswer(kFacebookClass, "GetFriendsCount", "()I", jni::Value(3));
    auto* screen =
        new DailyBonusScreen(&delegate, "DailyBonusFontConfig.json", 2, 1, false, 1, false, "", -1.0f, false);
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    stack->AddScreen(screen);
    // No frames are run after AddScreen, so the load and the fetch must be finished when that call
    // returns.
    EXPECT_TRUE(screen->getRevealed());
    EXPECT_EQ(screen->GetFriendsBonus(), 3000);
    EXPECT_EQ(screen->GetRetentionBonus(), 200);
    EXPECT_EQ(screen->GetBtnLabelText(), "$1.99");
    EXPECT_NE(screen->getConfigVO(), nullptr);
    EXPECT_EQ(delegate.gameOvers, 0);
    stack->RemoveAllScreens();
    // Read from the delegate and not from the screen, which may no longer exist once the stack has
    // removed it. The count of 1 also rules out a second report during unload.
    EXPECT_EQ(delegate.gameOvers, 1);
}

}  // namespace
