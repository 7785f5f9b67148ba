// The offers after the bingo rounds under a moved server clock: the
// losing-streak watch window (opening, the loss threshold, closing, the
// feature switched off), the gift it raises through the popup factory (and a
// missing configuration row), and the daub-alert sale with its message and
// its limits per process and in all.
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"
#include "rewards/popups/LosingStreakGiftPopup.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// The server time in seconds that the tests start from. Window starts and alert ends are written
// relative to it, so the tests do not depend on the real date.
constexpr int64_t kNow = 1800000000;

// The first row is the one in force. With 100 energy bought and a balance of 140 after it, the
// gift is due below 140 - 100 * 0.5 = 90 and is worth 100 * 0.25 = 25. The disabled second row has
// very different numbers, so using it by mistake would show.
constexpr const char* kStreakSheet = R"({"losingStreakBonus": [
    {"time": "3600", "lossPercent": "0.5", "rewardPercent": "0.25", "isEnabled": "true"},
    {"time": "1", "lossPercent": "0", "rewardPercent": "9", "isEnabled": "false"}]})";

// Keeps the two copies of the streak counters apart, the delegate's and the record's, so a test
// can tell a check that only sets a flag from one that also saves.
class ProductOffersTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // The product's interface: the energy balance is the record's.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&bingo);
        SetGameData(kStreakSheet);
        SetRecord(R"({"energy": "140"})");
        kestova::KSGame::GetUserDataManager()->SetServerTime(kNow);
        // This flag is static and the two settings below are stored outside the fixture, so each
        // is put back to its starting value; otherwise a sale shown in one test would use up the
        // allowance of the next.
        lvb::LVBGameDelegate::SetDaubAlertSaleAllowed(true);
        Settings()->setInt(0, "DaubAlertSaleCount");
        Settings()->setBool(false, "energyPurchased");
        delegate->productPopups = true;
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    }
    // The sales manager is purged because it holds the sale a test may have activated, and the
    // static sale flag is allowed again for whatever runs next in this process.
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        kestova::KSSalesManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        lvb::LVBGameDelegate::SetDaubAlertSaleAllowed(true);
        CasinoTest::TearDown();
    }
    static engine::Dictionary* Parse(const std::string& json) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    static void SetGameData(const std::string& json) {
        kestova::KSGameDataManager::GetInstance()->setGameData(Parse(json));
    }
    // A record past every migration step, so its values stand as given.
    static void SetRecord(const std::string& json) {
        // The result is used without a null check, so the text passed in must be a JSON object.
        engine::Dictionary* blob = Parse(json);
        blob->setObject(engine::String::create("68"), "blobVersion");
        blob->setObject(engine::String::create("Ana"), "firstName");
        kestova::KSUserData* record = kestova::KSGame::GetUserData();
        record->InitWithDictionary(blob);
        // InitUserData runs only when the record does not yet count as initialised.
        if (!record->IsInitialised()) record->InitUserData();
    }
    static lvb::LVBUserData* Record() { return kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>(); }
    static zobrin::ZBRUserDefaults* Settings() { return zobrin::ZBRUserDefaults::standardUserDefaults(); }
    // Gives the record a blob with just the energy, besides the version and name that SetRecord
    // adds. The number is written as a quoted string, like the other values here.
    static void SetEnergy(int64_t energy) {
        SetRecord(R"({"energy": ")" + std::to_string(static_cast<long long>(energy)) + R"("})");
    }
    // Writes the delegate's counters only. The record keeps its own, so a change on its side must
    // come from the code under test.
    void SetCounters(int64_t start, int64_t purchased, int64_t after) {
        delegate->setLoosingStreakStartTime(start);
        delegate->SetEnergyPurchased(purchased);
        delegate->SetEnergyAfterPurchase(after);
    }
    // "start purchased after" of the delegate, then of the record.
    std::string Counters() const {
        // The three numbers before the slash are the delegate's and the three after it the
        // record's, so "0 0 0 / 0 0 0" means a reset that was also saved.
        const auto text = [](long long v) { return std::to_string(v); };
        return text(delegate->getLoosingStreakStartTime()) + " " + text(delegate->GetEnergyPurchased()) +
               " " + text(delegate->GetEnergyAfterPurchase()) + " / " +
               text(Record()->GetLoosingStreakTimer()) + " " + text(Record()->GetEnergyPurchased()) + " " +
               text(Record()->GetEnergyAfterPuchase());
    }
    // The casino manager is given the address of this member in SetUp, so it has to live as long
    // as the test uses the manager.
    lvb::LVBCasinoInterface bingo;
    // The sale is filed under the same tag it carries and is both available and active, so a test
    // that sees no offer can put that down to the limits and not to the sale.
    static void ActivateDaubAlertSale() {
        auto* sale = new kestova::KSSalesVO();  // autoreleased; the manager holds it
        sale->setTag("daubalert");
        sale->setIsAvailable(true);
        sale->setIsActive(true);
        kestova::KSSalesManager::GetInstance()->SetTaggedSale("daubalert", sale);
    }
};

TEST_F(ProductOffersTest, TheGiftBecomesDueWhenTooMuchOfTheBoughtEnergyIsLostWithinTheWindow) {
    // Ten seconds are left of the 3600, so a clock that moves on a little during the test does not
    // close the window. The expired case lies ten seconds beyond it in the same way.
    const std::string open = std::to_string(static_cast<long long>(kNow - 3590));
    const std::string untouched = " 100 140 / 0 0 0";  // the record is not written by a check that only flags
    struct Case {
        const char* what;
        int64_t start, energy;
        bool due;
        std::string counters;
    };
    // The loss test is strict: 89 is due and 90 is not. An expired window is reset even though 10
    // energy is far below the limit, so expiry wins over loss. For the largest start the elapsed
    // time is negative and so within the window; adding 3600 to that start instead would overflow.
    const std::vector<Case> cases = {
        {"half of the 100 bought lost: 89 is below 140 - 50", kNow - 3590, 89, true, open + untouched},
        {"exactly at the threshold is not below it", kNow - 3590, 90, false, open + untouched},
        {"a window just opened", kNow, 10, true, std::to_string(static_cast<long long>(kNow)) + untouched},
        {"the window has passed: reset and saved", kNow - 3610, 10, false, "0 0 0 / 0 0 0"},
        {"no window opened yet", 0, 10, false, "0 100 140 / 0 0 0"},
        // The record's start is the server's: at the end of the range the window has not passed.
        {"a start at the end of the range", std::numeric_limits<int64_t>::max(), 89, true,
         std::to_string(std::numeric_limits<int64_t>::max()) + untouched},
    };
    for (const Case& c : cases) {
        // The settings say the casino interface opens the window itself.
        Settings()->setBool(true, "energyPurchased");
        // The record's counters are zeroed first, so the zeros after the slash show that a check
        // which only flags has saved nothing.
        SetRecord(R"({"loosingStreakTimer": "0", "energyPurchased": "0", "energyAfterPuchase": "0"})");
        SetEnergy(c.energy);
        SetCounters(c.start, 100, 140);
        // Lowered for each case, because a flag left over from the case before would make the
        // check do nothing.
        delegate->setShowLoosingStreakPopup(false);
        delegate->CheckLoosingStreakCondition();
        EXPECT_EQ(delegate->getShowLoosingStreakPopup(), c.due) << c.what;
        EXPECT_EQ(Counters(), c.counters) << c.what;
    }
}

// Here the energyPurchased setting is false, as SetUp left it, and the start is 0 with 100 energy
// bought, so the check itself starts the window. A balance of 130 is above the limit of 90, so no
// gift comes with it.
TEST_F(ProductOffersTest, ACheckOpensTheWindowOfAPurchaseTheRoundsDidNotOpen) {
    SetRecord(R"({"loosingStreakTimer": "0", "energyPurchased": "0", "energyAfterPuchase": "0"})");
    SetEnergy(130);
    SetCounters(0, 100, 140);
    delegate->CheckLoosingStreakCondition();
    // Not compared for equality, since the clock may have moved on since SetUp. The next line
    // checks that the record was given exactly the same start.
    EXPECT_GE(delegate->getLoosingStreakStartTime(), kNow);
    EXPECT_EQ(Record()->GetLoosingStreakTimer(), delegate->getLoosingStreakStartTime());
    EXPECT_FALSE(delegate->getShowLoosingStreakPopup());

    // No energy bought: no window.
    SetCounters(0, 0, 0);
    delegate->CheckLoosingStreakCondition();
    EXPECT_EQ(delegate->getLoosingStreakStartTime(), 0);
}

TEST_F(ProductOffersTest, AFlaggedGiftOrAMissingConfigurationLeavesTheCountersAlone) {
    // An energy of 10 inside an open window would be due under the normal sheet, so in both halves
    // only the flag or the empty list can be what holds the check back.
    SetEnergy(10);
    SetCounters(kNow - 10, 100, 140);
    delegate->setShowLoosingStreakPopup(true);
    delegate->CheckLoosingStreakCondition();
    EXPECT_TRUE(delegate->getShowLoosingStreakPopup());
    EXPECT_EQ(delegate->GetEnergyAfterPurchase(), 140);

    // The flag is lowered again so that the empty list alone is tested. Without a row the counters
    // are kept, unlike with a disabled row, which resets them.
    delegate->setShowLoosingStreakPopup(false);
    SetGameData(R"({"losingStreakBonus": []})");
    delegate->CheckLoosingStreakCondition();
    EXPECT_FALSE(delegate->getShowLoosingStreakPopup());
    EXPECT_EQ(delegate->getLoosingStreakStartTime(), kNow - 10);
    EXPECT_EQ(delegate->GetEnergyAfterPurchase(), 140);
}

TEST_F(ProductOffersTest, WithTheFeatureOffEveryCheckResetsTheCounters) {
    SetGameData(R"({"losingStreakBonus": [{"time": "3600", "lossPercent": "0.5", "isEnabled": "false"}]})");
    // Created before the checks run, so that it catches the lines they write; the resets are
    // counted from it at the end.
    engine::hosttest::LogCapture log;
    SetEnergy(10);
    // The counters are filled again in the second round, which shows that the reset happens on
    // each check and not just on the first one after the feature went off.
    for (int round = 0; round < 2; ++round) {
        SetCounters(kNow - 10, 100, 140);
        delegate->CheckLoosingStreakCondition();
        EXPECT_FALSE(delegate->getShowLoosingStreakPopup());
        EXPECT_EQ(Counters(), "0 0 0 / 0 0 0");
    }
    size_t resets = 0;
    for (const std::string& line : log.lines())
        if (line.find("RESET AT Disable") != std::string::npos) ++resets;
    EXPECT_EQ(resets, 2u);
}

TEST_F(ProductOffersTest, TheDueGiftOffersAQuarterOfTheBoughtEnergyAndEndsTheWindow) {
    SetCounters(kNow - 10, 100, 140);
    delegate->setShowLoosingStreakPopup(true);
    // The refresh count only serves for comparison, so it is taken before the call and must have
    // grown after it.
    const int refreshes = hud->GetRefreshCount();
    // The amount has to be worked out before the counters are cleared: the popup holds 100 * 0.25
    // = 25, yet both copies of the counters read 0 afterwards.
    delegate->HandleLoosingStreak();
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"LoosingStreak"});
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    // Asserted, because the first queued popup is read next.
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    auto* gift = dynamic_cast<lvb::LosingStreakGiftPopup*>(popups->GetQueuedPopup(0));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->GetAmount(), 25);
    EXPECT_FALSE(gift->GetUseLocalizedTexts());
    EXPECT_FALSE(delegate->getShowLoosingStreakPopup());
    EXPECT_TRUE(delegate->getIsLosingStreakShown());
    EXPECT_EQ(Counters(), "0 0 0 / 0 0 0");
    EXPECT_GT(hud->GetRefreshCount(), refreshes);
}

TEST_F(ProductOffersTest, AGiftWithoutAConfigurationRowIsReportedAndBuildsNothing) {
    SetGameData(R"({"losingStreakBonus": []})");
    // Clears earlier reports, so the one counted below must come from this popup.
    zbrtest::ClearErrorReports();
    // Asks for the popup by name and so goes past the delegate's flag and counters. The factory
    // itself has to cope with the missing row: it reports it and queues nothing.
    kestova::KSGame::GetInstance()->LoadPopup("LoosingStreak", false, false, nullptr);
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    const auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "LosingStreakWithoutBonus");
}

TEST_F(ProductOffersTest, TheDaubAlertSaleNamesTheMissedDaubsOncePerLaunch) {
    ActivateDaubAlertSale();
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    struct Case {
        const char* what;
        int missed;
        // An empty text also decides the other expectations of the case: no offer asked for and a
        // stored count that stays 0.
        const char* message;  // empty: no sale shown
    };
    const Case cases[] = {
        {"one", 1, "You Missed 1 Daub Last Round"},
        {"four", 4, "You Missed 4 Daubs Last Round"},
        {"zero", 0, ""},
    };
    // Each case is made to look like the first sale of a new launch by allowing the sale again and
    // zeroing the stored count. The list of offers is cleared too, so its size speaks for this
    // case alone.
    for (const Case& c : cases) {
        lvb::LVBGameDelegate::SetDaubAlertSaleAllowed(true);
        Settings()->setInt(0, "DaubAlertSaleCount");
        sales->ClearOffersAsked();
        delegate->setMissedDaubCount(c.missed);
        delegate->ShowDaubAlertSale();
        // The missed daubs are used up whether or not a sale was shown.
        EXPECT_EQ(delegate->getMissedDaubCount(), 0) << c.what;
        EXPECT_EQ(sales->GetOffersAsked().size(), *c.message ? 1u : 0u) << c.what;
        if (*c.message) {
            EXPECT_EQ(sales->GetShownSaleMessage(), c.message) << c.what;
        }
        // The default of -1 keeps a missing setting apart from a stored 0.
        EXPECT_EQ(Settings()->getInt("DaubAlertSaleCount", -1), *c.message ? 1 : 0) << c.what;
    }

    // The second round of the same launch: no sale, the count still goes back to 0.
    lvb::LVBGameDelegate::SetDaubAlertSaleAllowed(true);
    delegate->setMissedDaubCount(2);
    delegate->ShowDaubAlertSale();
    // Drops the offer of the first round, so an empty list after the second call means that no new
    // one was asked for.
    sales->ClearOffersAsked();
    delegate->setMissedDaubCount(3);
    delegate->ShowDaubAlertSale();
    EXPECT_TRUE(sales->GetOffersAsked().empty());
    EXPECT_EQ(delegate->getMissedDaubCount(), 0);
    EXPECT_EQ(Settings()->getInt("DaubAlertSaleCount", -1), 1);
}

TEST_F(ProductOffersTest, TheDaubAlertSaleStopsAfterThreeAndWhileAnAlertRuns) {
    ActivateDaubAlertSale();
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    // Three shown in all, one per launch.
    for (int launch = 0; launch < 4; ++launch) {
        // Allowing the sale again stands for a new launch. The stored count is left alone and goes
        // 1, 2, 3, so the fourth pass is stopped by the total and not by the limit per launch.
        lvb::LVBGameDelegate::SetDaubAlertSaleAllowed(true);
        sales->ClearOffersAsked();
        delegate->setMissedDaubCount(2);
        delegate->ShowDaubAlertSale();
        EXPECT_EQ(sales->GetOffersAsked().size(), launch < 3 ? 1u : 0u) << launch;
    }
    EXPECT_EQ(Settings()->getInt("DaubAlertSaleCount", -1), 3);
    // The count-limited launch did not use its one sale up.
    EXPECT_TRUE(lvb::LVBGameDelegate::GetDaubAlertSaleAllowed());

    // A daub alert still running keeps the missed daubs for later.
    Settings()->setInt(0, "DaubAlertSaleCount");
    // The alert ends 600 seconds after the current server time, so it is still running. The stored
    // count was set back to 0 just before, which rules out the limit of three as the reason for no
    // sale.
    SetRecord(R"({"daubAlertTime": ")" + std::to_string(static_cast<long long>(kNow + 600)) + R"("})");
    sales->ClearOffersAsked();
    delegate->setMissedDaubCount(2);
    delegate->ShowDaubAlertSale();
    EXPECT_TRUE(sales->GetOffersAsked().empty());
    EXPECT_EQ(delegate->getMissedDaubCount(), 2);
    // Once it has run out, the sale comes.
    kestova::KSGame::GetUserDataManager()->SetServerTime(kNow + 601);
    // The missed daubs are not set again here: the sale comes from the 2 kept by the earlier call,
    // now that the clock is one second past the end of the alert.
    delegate->ShowDaubAlertSale();
    EXPECT_EQ(sales->GetOffersAsked().size(), 1u);
    EXPECT_EQ(delegate->getMissedDaubCount(), 0);
}

}  // namespace
