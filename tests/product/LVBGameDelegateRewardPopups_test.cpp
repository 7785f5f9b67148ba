// The product popup factory's reward, gift, promotion and leaderboard
// entries: what each id builds with its arguments, the reward status it hands
// to the reward popup, its analytics reports, the weekly winner's rank paths
// and day texts, and the requests that lack what they need.
#include "product/LVBGameDelegate.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioRecorder.h"
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/GiftCenterPopup.h"
#include "gifting/GiftCollectPopup.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "rewards/popups/LVBGenericRewardPopup.h"
#include "rewards/popups/LosingStreakGiftPopup.h"
#include "rewards/system/KSRewardingSystem.h"
#include "rewards/welcome/WelcomeBonus.h"
#include "rewards/welcome/WelcomePopup.h"

#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"

#include <gtest/gtest.h>

#include <array>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

using lvb::LVBGenericRewardPopup;

// A literal that isn't a JSON object is noted as a failure, yet null still comes back: gtest's
// fatal checks can't be used in a function that returns a value. Callers use the result at once,
// so they need a valid object.
engine::Dictionary* Parse(const std::string& json) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    EXPECT_NE(dictionary, nullptr) << json;
    return dictionary;
}

// The texts of a dictionary as "key=text;" in its order.
std::string Texts(engine::Dictionary* texts) {
    std::string joined;
    for (const auto& entry : *texts) {
        // A value of another type joins as "?", so a wrong type shows up as a text difference
        // instead of a null being used.
        auto* text = dynamic_cast<engine::String*>(entry.object);
        joined += entry.key + "=" + (text ? text->getString() : std::string("?")) + ";";
    }
    return joined;
}

// A null object becomes the text "null", so a dictionary that isn't there can be compared like one
// that is.
std::string Json(engine::Object* object) {
    return object ? zobrin::ZBRJSONParser::GetJsonString(object) : std::string("null");
}

// Builds popups from the product's factory and reads back what they were given. Singletons such as
// the popup manager and the leaderboard animations outlive a test, so they are reset before and
// after it; a record with known balances is loaded for the reports.
class LVBGameDelegateRewardPopupsTest : public zbrtest::ProductFactoryTest {
protected:
    void SetUp() override {
        ProductFactoryTest::SetUp();
        kestova::LBAnimations::GetInstance()->Reset();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        // The odd energy name shows which reports use the configured name: the reimbursement is
        // expected as free_source_bingoEnergy, while the link reward and the weekly win say
        // free_source_energy.
        kestova::KestovaAnalyticsManager::GetInstance()->SetInGameCurrencyNames("coins", "bingoEnergy", "");
        UseRecord(R"({"coins": "1500", "energy": "40", "xp": "70"})");
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        balances = Balances();
    }
    // The record of the hub and of its user-data manager; a record past every
    // migration step, so that its values stand as given.
    void UseRecord(const std::string& blob) {
        engine::Dictionary* values = Parse(blob);
        // Overrides a blobVersion the caller might give. The dictionary then goes back to text
        // because LoadRecord starts from JSON.
        values->setObject(engine::String::create("68"), "blobVersion");
        LoadRecord(zobrin::ZBRJSONParser::GetJsonString(values));
        kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    }
    // The player's balances as the reports end with them ("|coins|xp|energy").
    static std::string Balances() {
        // Starts with a bar so it can be appended straight to the six leading fields of a report.
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        return "|" + std::to_string(casino->GetPrimaryCurrency()) + "|" + std::to_string(casino->GetXP()) +
               "|" + std::to_string(casino->GetSecondaryCurrency());
    }
    void TearDown() override {
        // The weekly reward leaves a close waiting in the tweener for 200 frames; unless removed
        // it could fire during a later test.
        zobrin::Tweener::RemoveAllTweens();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        kestova::LBAnimations::GetInstance()->Reset();
        // casino is a member of this fixture, so the manager has to let go of it before the
        // fixture is destroyed.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        ProductFactoryTest::TearDown();
    }
    // The analytics records as "category|action|label|value1|value2|value3|coins|xp|other".
    static std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        for (const Json::Value& record : zbrtest::AnalyticsRecords()) {
            std::string text = record["category"].asString();
            // Empty fields keep their bar: gifting of 1000 coins reads
            // "gifting|url_scheme|coins|1000||" before the balances, with the last two values
            // empty.
            for (const char* key :
                 {"action", "opt_label", "opt_value1", "opt_value2", "opt_value3", "coins", "xp", "other"})
                text += "|" + record[key].asString();
            reports.push_back(text);
        }
        return reports;
    }
    // Clears the records first, so checks after a build see that build alone. A popup that comes
    // back carries a reference the caller has to release; null means that nothing was built, or
    // that the entry queued or showed its popup itself.
    zobrin::KSPopupScreen* Build(const std::string& id, engine::Dictionary* parameters = nullptr) {
        zbrtest::ClearAnalyticsRecords();
        zbrtest::ClearErrorReports();
        return product->CreateWLPopupObject(id, parameters);
    }
    lvb::LVBCasinoInterface casino;
    // The balances at the start.
    std::string balances;
};

TEST_F(LVBGameDelegateRewardPopupsTest, RewardPopupsCarryTheirStatusTypeAndReports) {
    // The SSORewardPopup case expects the amounts of r_80, so r_12 in front shows that the first
    // reward isn't simply taken. The analyticsID entries turn powerItem1 into the "daub" of the
    // reports; powerItem2 has a count of 0 and is left out.
    ServeSheets(R"({"rewards": [{"id": "r_12", "coins": 10}, {"id": "r_80", "coins": 5000, "energy": 25}],
                    "powerups": [{"id": "powerItem1", "analyticsID": "daub"},
                                 {"id": "powerItem2", "analyticsID": "instant"}]})");
    struct Case {
        const char* id;
        const char* link;  // the launch link's reward data, or null
        // Compared as JSON text, so key order and types count: amounts from the link stay strings
        // such as "1000", while those from the sheet and from the id are numbers. awardCount
        // counts the kinds of award, not their amounts: coins, power-ups and energy make 3,
        // although 2 power-ups are given.
        const char* status;
        int type;
        bool flag;
        std::vector<std::string> reports;  // each followed by the balances
    } cases[] = {
        {"PromoRewardAvailable",
         R"({"popupData": {"type": "Available"},
             "data": {"coins": "1000", "energy": "50", "powerup": "2",
                      "powerups": {"powerItem1": "2", "powerItem2": "0"}}})",
         R"({"promoStatus":"available","coins":"1000","powerUps":"2","energy":"50","awardCount":3})",
         0,
         true,
         {"economy|free_source_coins|url_scheme|1000|metagame|", "gifting|url_scheme|coins|1000||",
          R"(economy|free_source_powerups|url_scheme|{\"daub\":\"2\"}|metagame|)",
          R"(gifting|url_scheme|power_up|{\"daub\":\"2\"}||)",
          "economy|free_source_energy|url_scheme|50|metagame|", "gifting|url_scheme|energy|50||"}},
        // Only energy: one award, and no other amount in the status.
        {"PromoRewardAvailable",
         R"({"data": {"energy": "75"}})",
         R"({"promoStatus":"available","energy":"75","awardCount":1})",
         0,
         true,
         {"economy|free_source_energy|url_scheme|75|metagame|", "gifting|url_scheme|energy|75||"}},
        // Nothing to award still shows the popup, with a count of 0.
        {"PromoRewardAvailable",
         R"({"data": {}})",
         R"({"promoStatus":"available","awardCount":0})",
         0,
         true,
         {}},
        // A containment entry, placed before the coming-soon one.
        {"NA_PromoRewardAvailable_NA",
         R"({"data": {"coins": "5"}})",
         R"({"promoStatus":"available","coins":"5","awardCount":1})",
         0,
         true,
         {"economy|free_source_coins|url_scheme|5|metagame|", "gifting|url_scheme|coins|5||"}},
        {"PromoRewardExpired", nullptr, R"({"promoStatus":"expired","awardCount":0})", 0, false, {}},
        {"PromoRewardClaimed", nullptr, R"({"promoStatus":"claimed","awardCount":0})", 0, false, {}},
        {"SSORewardPopup",
         nullptr,
         R"({"promoStatus":"available","awardCount":2,"coins":5000,"energy":25})",
         1,
         true,
         {}},
        {"Reimbursement:500000",
         nullptr,
         R"({"promoStatus":"Reimbursement","energy":500000})",
         0,
         true,
         {"economy|free_source_bingoEnergy|reimbursement|500000||"}},
        {"Reimbursement:-20",
         nullptr,
         R"({"promoStatus":"Reimbursement","energy":-20})",
         0,
         true,
         {"economy|free_source_bingoEnergy|reimbursement|-20||"}},
    };
    for (const Case& c : cases) {
        product->setUrlRewardDataDict(c.link ? Parse(c.link) : nullptr);
        zobrin::KSPopupScreen* built = Build(c.id);
        auto* popup = dynamic_cast<LVBGenericRewardPopup*>(built);
        ASSERT_NE(popup, nullptr) << c.id;
        // The builder let go of its status; the popup's own reference keeps it.
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(Json(popup->getRewardStatusDict()), c.status) << c.id;
        // Checked after the pool is drained, because a pending autorelease would still be counted
        // before that.
        EXPECT_EQ(popup->getRewardStatusDict()->retainCount(), 1u) << c.id;
        EXPECT_EQ(static_cast<int>(popup->GetPopupType()), c.type) << c.id;
        EXPECT_EQ(popup->GetRewardAmount(), 0) << c.id;
        EXPECT_EQ(popup->GetCollectMode(), c.flag) << c.id;
        std::vector<std::string> expected;
        for (const std::string& report : c.reports) expected.push_back(report + balances);
        EXPECT_EQ(Reports(), expected) << c.id;
        // Shown and reported, never credited here.
        EXPECT_EQ(Balances(), balances) << c.id;
        // The builder reads the link's data without changing it or using it up: the product's
        // dictionary still equals a fresh parse of the same text.
        EXPECT_EQ(Json(product->getUrlRewardDataDict()), c.link ? Json(Parse(c.link)) : "null") << c.id;
        popup->release();
    }
    // The popups report nothing of their own. This fixture has no server, so
    // the saves and refreshes they start fail whenever the network thread
    // gets to them (the failed call, and a record refresh that read nothing);
    // those failures are no report of the popups'.
    for (const auto& report : zbrtest::QueuedErrorReports())
        EXPECT_TRUE(report.tag.rfind("JSONRPCFAIL:", 0) == 0 || report.tag == "User Data Read Failed")
            << report.tag;
}

TEST_F(LVBGameDelegateRewardPopupsTest, RequestsWithoutWhatTheyNeedBuildNothingAndReportIt) {
    // The sheet has neither the reward the SSORewardPopup case takes above nor a
    // losingStreakBonus, which is why these two ids have nothing to build from. The promotion
    // fails on the link: none at all, one without "data", and one whose "data" is text.
    ServeSheets(R"({"rewards": [{"id": "r_12", "coins": 10}]})");
    struct Case {
        const char* id;
        const char* link;  // the launch link's reward data, or null
        const char* tag;
    } cases[] = {
        {"PromoRewardAvailable", nullptr, "PromoRewardWithoutData"},
        {"PromoRewardAvailable", R"({"popupData": {"type": "Available"}})", "PromoRewardWithoutData"},
        {"PromoRewardAvailable", R"({"data": "coins"})", "PromoRewardWithoutData"},
        {"SSORewardPopup", nullptr, "SSORewardWithoutReward"},
        {"LoosingStreak", nullptr, "LosingStreakWithoutBonus"},
    };
    for (const Case& c : cases) {
        product->setUrlRewardDataDict(c.link ? Parse(c.link) : nullptr);
        EXPECT_EQ(Build(c.id), nullptr) << c.id;
        EXPECT_EQ(zbrtest::ErrorReportsTagged(c.tag), 1u) << c.id;
        EXPECT_TRUE(Reports().empty()) << c.id;
        // Needed beside the null result, because LoosingStreak returns null on success too and
        // puts its popup in the queue itself.
        EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0) << c.id;
    }
}

TEST_F(LVBGameDelegateRewardPopupsTest, GiftIdsOpenTheirPopupsWithTheirArguments) {
    struct Case {
        const char* id;
        const char* tab;  // null: the gift-collect popup
        // The parts after the tab, at most three, with empty text for those not given. From
        // "send:a:b:c:d" the d is dropped. The tab word is case-sensitive: "Send" isn't "send" and
        // falls to the request tab.
        std::array<std::string, 3> gift;
    } cases[] = {
        {"GiftCollect", nullptr, {}},
        {"NA_GiftCollectPopup", nullptr, {}},
        {"SendGiftPopup:send:giftBox:", "SentTabBtn", {"giftBox", "", ""}},
        {"SendGiftPopup:request:randomCollectibles:c7", "RequestTabBtn", {"randomCollectibles", "c7", ""}},
        {"SendGiftPopup:Send:coins", "RequestTabBtn", {"coins", "", ""}},
        {"SendGiftPopup:send:a:b:c:d", "SentTabBtn", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        zobrin::KSPopupScreen* popup = Build(c.id);
        ASSERT_NE(popup, nullptr) << c.id;
        if (!c.tab) {
            auto* collect = dynamic_cast<lvb::GiftCollectPopup*>(popup);
            ASSERT_NE(collect, nullptr) << c.id;
            EXPECT_TRUE(collect->getApplyTween()) << c.id;
        } else {
            auto* center = dynamic_cast<lvb::GiftCenterPopup*>(popup);
            ASSERT_NE(center, nullptr) << c.id;
            EXPECT_EQ(center->GetTab(), c.tab) << c.id;
            EXPECT_EQ(center->GetLayout(), "SentGiftsPopup") << c.id;
            EXPECT_EQ(center->GetGiftParameters(), c.gift) << c.id;
            EXPECT_TRUE(center->getOverlayPopUp()) << c.id;
        }
        popup->release();
    }

    // Any id holding "GiftCenter" (the HUD asks for "GiftCenterPopup") opens the gifting center.
    for (const char* id : {"GiftCenter", "GiftCenterPopup"}) {
        auto* center = dynamic_cast<zobrin::KSCustomPopup*>(Build(id));
        ASSERT_NE(center, nullptr) << id;
        EXPECT_EQ(center->layoutName, "KSGiftingCenterPopup") << id;
        EXPECT_EQ(center->size, 0) << id;
        EXPECT_TRUE(center->getApplyTween()) << id;
        center->release();
    }
}

TEST_F(LVBGameDelegateRewardPopupsTest, TheWelcomeBonusComesOncePerInstallation) {
    // Building the popup is what stores WelcomePopupShown, so the second request below gets null
    // although the first popup hasn't been released yet.
    auto* first = dynamic_cast<whitelabel::WelcomeBonus*>(Build("WelcomePopup"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->getWithCasinoBonus());
    EXPECT_EQ(first->getCasinoBonusSource(), "");
    EXPECT_EQ(first->getSheetCount(), 2);
    EXPECT_FALSE(first->getPopupTweenSoundsEnabled());
    EXPECT_TRUE(zobrin::ZBRUserDefaults::standardUserDefaults()->getBool("WelcomePopupShown", false));
    EXPECT_EQ(Build("WelcomePopup"), nullptr);
    first->release();

    // The migration bonus is a welcome popup of its own, every time, and reports its trigger.
    for (int i = 0; i < 2; ++i) {
        // Built twice to show that no flag holds it back. Build clears the records in between, so
        // one report is expected per round, with its three values empty.
        auto* migration = dynamic_cast<lvb::WelcomePopup*>(Build("MigrationSuccessPopup"));
        ASSERT_NE(migration, nullptr);
        EXPECT_EQ(migration->getWidgetName(), "MigrationBonus");
        EXPECT_EQ(Reports(), std::vector<std::string>{"gui|migration_popup|trigger|||" + balances});
        migration->release();
    }
}

TEST_F(LVBGameDelegateRewardPopupsTest, TheLosingStreakGiftIsQueuedForTheBonusShareOfTheEnergyBought) {
    // The second entry's 9 would give 1350 for 150 energy; the 52 expected below shows that the
    // first entry is used.
    ServeSheets(R"({"losingStreakBonus": [{"rewardPercent": 0.35, "time": 600}, {"rewardPercent": 9}]})");
    UseRecord(R"({"energyPurchased": "150"})");
    // The record's energyPurchased reaches the product here, and the gift is counted from the
    // product's copy. Starting the game may queue popups of its own, hence the reset before the
    // request.
    product->InitiliazeGame();
    ASSERT_EQ(product->GetEnergyPurchased(), 150);
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    popups->ResetForTesting();

    // Null although it succeeds: the entry queues the gift itself.
    EXPECT_EQ(Build("LoosingStreak"), nullptr);
    ASSERT_EQ(popups->GetPopupQueueSize(), 1);
    auto* gift = dynamic_cast<lvb::LosingStreakGiftPopup*>(popups->GetQueuedPopup(0));
    ASSERT_NE(gift, nullptr);
    // 0.35 × 150 is 52.5: truncated.
    EXPECT_EQ(gift->GetAmount(), 52);
    EXPECT_FALSE(gift->GetUseLocalizedTexts());
    EXPECT_FALSE(gift->getOverlayPopUp());
}

TEST_F(LVBGameDelegateRewardPopupsTest, TheLeaderboardIdShowsTheBoardAndSavesItsSurfacing) {
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    ASSERT_NE(boards, nullptr);
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    // Lowered first, so finding it raised below can only be the work of this request.
    users->setSetUserDataCalled(false);
    // Compared as a difference, since the manager's count needn't start at 0.
    const int requests = boards->GetShowRequestCount();

    EXPECT_EQ(Build("Leaderboard"), nullptr);
    EXPECT_EQ(boards->GetShowRequestCount(), requests + 1);
    EXPECT_TRUE(record->GetLeaderBoardSurfacingShown());
    EXPECT_TRUE(users->getSetUserDataCalled());
    EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
}

// Runs the request within one second of the device clock, so that the day
// text sees the server time the test set.
template <class Request>
void WithinOneSecond(Request request) {
    // If the device clock ticks during the request, the server time set inside is a second old and
    // a day text on the edge could change, so the run is repeated. The request may therefore run
    // more than once and has to undo what an earlier run left.
    for (;;) {
        const time_t before = time(nullptr);
        request(static_cast<int64_t>(before));
        if (time(nullptr) == before) return;
    }
}

TEST_F(LVBGameDelegateRewardPopupsTest, TheWeeklyRewardTakesTheAnimationOrTheCongratulationsPathByRank) {
    ServeSheets(R"({"popupTexts": [{"textKey": "KSLeaderboardCongratulationsTitle", "textValue": "Well done"},
                                   {"textKey": "LeaderboardPositionTxt", "textValue": "You came {value}th"},
                                   {"textKey": "LeaderboardWinTxt", "textValue": "You win"}]})");
    struct Case {
        const char* parameters;  // "startTime" is given as seconds before the server time
        // The day is the elapsed time divided by 86400 and rounded up: 100 s and 86400 s are day1,
        // 86401 s is day2, 6 × 86400 + 5 s is day7, and 0 s is day0. Without a startTime the day
        // text stays empty.
        int64_t startAgo;        // -1: no "startTime"
        // Ranks up to 3, and no rank, take the animation; from 4 on the congratulations popup
        // comes, provided "energy" is among the parameters. An "energy" of "0" is enough for that,
        // and coins don't replace it.
        const char* made;        // "animation", "congratulations" or null
        int64_t reward;
        const char* rank;
        const char* day;
        // Set for an amount of 0 whether "energy" was given as "0" or left out; the report by
        // itself doesn't keep the popup from being built.
        bool zeroReported;
        const char* position = nullptr;  // the rank in the position text, when not `rank`
    } cases[] = {
        {R"({"energy": "300", "rank": "1"})", 100, "animation", 300, "1", "day1", false},
        {R"({"energy": "300", "rank": "3"})", 86400, "animation", 300, "3", "day1", false},
        {R"({"energy": "300", "rank": "2"})", 86401, "animation", 300, "2", "day2", false},
        {R"({"energy": "300", "rank": "2"})", 6 * 86400 + 5, "animation", 300, "2", "day7", false},
        {R"({"energy": "300", "rank": "2"})", 0, "animation", 300, "2", "day0", false},
        {R"({"energy": "300", "rank": "2"})", -1, "animation", 300, "2", "", false},
        // No rank is rank 0: the animation.
        {R"({"energy": "300"})", -1, "animation", 300, "0", "", false},
        {R"({"rank": "2"})", -1, "animation", 0, "2", "", true},
        {R"({"energy": "1200", "rank": "4"})", 3600, "congratulations", 1200, "4", "day1", false},
        {R"({"energy": "0", "rank": "12"})", -1, "congratulations", 0, "12", "", true},
        // The position text shows the rank as given; the reports carry its number.
        {R"({"energy": "50", "rank": "007"})", -1, "congratulations", 50, "7", "", false, "007"},
        // A lower rank without its reward is left to the casino factory.
        {R"({"rank": "4"})", -1, nullptr, 0, "4", "", true},
        {R"({"rank": "4", "coins": "500"})", -1, nullptr, 0, "4", "", true},
    };
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    kestova::KSCasinoManager* manager = kestova::KSCasinoManager::GetInstance();
    for (const Case& c : cases) {
        engine::Dictionary* parameters = Parse(c.parameters);
        zobrin::KSPopupScreen* popup = nullptr;
        int64_t shownBefore = 0;
        WithinOneSecond([&](int64_t now) {
            // A repeated run gives back the popup of the run before and clears the animations,
            // tweens and sounds it left, or the counts below would include both.
            if (popup) popup->release();
            kestova::LBAnimations::GetInstance()->Reset();
            zobrin::Tweener::RemoveAllTweens();
            engine::hosttest::resetAudio();
            users->SetServerTime(now);
            // Counted back from the server time just set; a repeat overwrites the startTime of the
            // earlier run with one for the new second.
            if (c.startAgo >= 0)
                parameters->setObject(engine::String::create(std::to_string(now - c.startAgo)), "startTime");
            // Read inside the request because an earlier run has already credited its reward; read
            // outside, the balance would be off by that amount.
            shownBefore = manager->GetSecondaryCurrency();
            popup = Build("LeaderboardWeeklyReward", parameters);
        });
        const std::string label = c.parameters;
        EXPECT_EQ(zbrtest::ErrorReportsTagged("WeeklyWinnerCoinAmountZero"), c.zeroReported ? 1u : 0u)
            << label;
        // A reference to the live list, so its size has to be copied before the frames run;
        // comparing the two later shows whether a close was triggered.
        const std::vector<std::string>& triggered =
            kestova::KSGame::GetRewardingSystem()->GetTriggeredPlacements();
        const size_t placements = triggered.size();
        if (!c.made) {
            EXPECT_EQ(popup, nullptr) << label;
            EXPECT_TRUE(Reports().empty()) << label;
            EXPECT_EQ(manager->GetSecondaryCurrency(), shownBefore) << label;
            // One frame more than the 200 a close waits for, so a close that had been set up would
            // show.
            for (int frame = 0; frame < 201; ++frame) zobrin::Tweener::UpdateTweens();
            EXPECT_EQ(triggered.size(), placements) << label << ": no close is due";
            continue;
        }
        ASSERT_NE(popup, nullptr) << label;
        const std::string made = c.made;
        kestova::LBAnimations* animations = kestova::LBAnimations::GetInstance();
        if (made == "animation") {
            auto* animation = dynamic_cast<kestova::LBAnimationPopup*>(popup);
            ASSERT_NE(animation, nullptr) << label;
            EXPECT_EQ(animation->GetType(), kestova::LBAnimations::kWeeklyWinner) << label;
            EXPECT_EQ(animation->GetRewardAmount(), c.reward) << label;
            EXPECT_EQ(std::to_string(animation->GetRank()), c.rank) << label;
            const auto calls = engine::hosttest::audioCalls();
            ASSERT_EQ(calls.size(), 1u) << label;
            EXPECT_EQ(calls[0].path, "Winner.mp3") << label;
        } else {
            auto* congratulations = dynamic_cast<zobrin::KSGenericPopup*>(popup);
            ASSERT_NE(congratulations, nullptr) << label;
            const zobrin::KSGenericPopupConfiguration& configuration = congratulations->GetConfiguration();
            EXPECT_EQ(configuration.widgetLayoutName, "KSLeaderboardCongratulationsPopup_layout_widget");
            EXPECT_EQ(configuration.fontConfigFileName, "KSLeaderboardCongratulationsPopupFontConfig.json");
            EXPECT_EQ(configuration.closeNotificationName, "KSLeaderboardCongratulationsPopup::ClosePopup");
            EXPECT_FALSE(configuration.useCustomWidget);
            EXPECT_EQ(Texts(configuration.labelTexts),
                      "KSLeaderboardCongratulationsTitle=Well done;LeaderboardPositionTxt=You came " +
                          std::string(c.position ? c.position : c.rank) +
                          "th;LeaderboardWinTxt=You win;LeaderboardWinAmount=" +
                          zobrin::ZBRUtils::FormatNumberWithComma(c.reward) + ";")
                << label;
            EXPECT_EQ(animations->GetPlayCount(), 0) << label;
            EXPECT_TRUE(engine::hosttest::audioCalls().empty()) << label;
        }
        // Unlike the link rewards above, this one is credited while the popup is built, so the
        // balances for the expected reports have to be read after it.
        EXPECT_EQ(manager->GetSecondaryCurrency(), shownBefore + c.reward) << label;
        const std::string coins = std::to_string(manager->GetPrimaryCurrency());
        const std::string xp = std::to_string(manager->GetXP());
        const std::string energy = std::to_string(manager->GetSecondaryCurrency());
        // Both records name rank and day. The first ends with the energy after the credit; the
        // economy record leaves its last field empty, hence the bar at its end.
        EXPECT_EQ(Reports(), (std::vector<std::string>{
                                 "gui|leaderboard|win|collect|" + std::string(c.rank) + "|" + c.day + "|" +
                                     coins + "|" + xp + "|" + energy,
                                 "economy|free_source_energy|leaderboard_win|" + std::to_string(c.reward) +
                                     "|" + c.rank + "|" + c.day + "|" + coins + "|" + xp + "|",
                             }))
            << label;
        // Closed by the product's close handler once its 200 frames are over.
        for (int frame = 0; frame < 200; ++frame) zobrin::Tweener::UpdateTweens();
        // After exactly 200 frames nothing has happened yet; the update that follows is the one
        // that closes.
        EXPECT_EQ(triggered.size(), placements) << label;
        zobrin::Tweener::UpdateTweens();
        ASSERT_EQ(triggered.size(), placements + 1) << label;
        EXPECT_EQ(triggered.back(), "MainLobby") << label;
        popup->release();
    }
}

TEST_F(LVBGameDelegateRewardPopupsTest, ALowerRankWithoutItsRewardGetsTheCasinoFactorysPopup) {
    // Asks CreatePopupObject, which goes on to the casino's factory when the product's own gives
    // null, where the other tests call CreateWLPopupObject and see that null.
    // LeaderboardWinAmountNew is a label the casino's popup has; LeaderboardWinAmount belongs to
    // the product's.
    auto* popup = dynamic_cast<zobrin::KSGenericPopup*>(
        product->CreatePopupObject("LeaderboardWeeklyReward", Parse(R"({"rank": "4", "coins": "500"})")));
    ASSERT_NE(popup, nullptr);
    // The casino's own labels, not the product's.
    EXPECT_NE(popup->GetConfiguration().labelTexts->objectForKey("LeaderboardWinAmountNew"), nullptr);
    EXPECT_EQ(popup->GetConfiguration().labelTexts->objectForKey("LeaderboardWinAmount"), nullptr);
    popup->release();
}

}  // namespace
