// The reward popup's action delegate: the reward report's credit adds coins
// and XP, reports each and hands the rewards to the product delegate to
// credit; leaving the popup either way credits nothing more, hands them to
// the product delegate to show, posts the popup-closed name and starts the
// cool-down; a survey reward counts the survey when the delegate is made.
#include "marketing/popups/KSRewardedAdRewardDelegateManager.h"

#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSRewardedAdResponseDelegate.h"
#include "marketing/ZBRAdsManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSRewardedAdRewardDelegateManager;

// The tests credit and close real reward delegates, comparing the casino's balances, the economy
// analytics and the calls that reach this recording responder. It keeps each rewards dictionary as
// JSON text, so a test can compare what was handed over for crediting with what was handed over
// for showing. The fixture below resets the shared event manager and survey flag around each test,
// as both are singletons.
class Responder : public kestova::KSRewardedAdResponseDelegate {
public:
    void OnRewardedAdBonusEarned(engine::Dictionary* rewards) override {
        earned.push_back(zobrin::ZBRJSONParser::GetJsonString(rewards));
    }
    void OnRewardedAdBonusCollect(engine::Dictionary* rewards, engine::Point point) override {
        collected.push_back(zobrin::ZBRJSONParser::GetJsonString(rewards));
        // The click position is kept so that a test can see the button's coordinates arrive
        // unchanged.
        lastPoint = point;
    }
    std::vector<std::string> earned;
    std::vector<std::string> collected;
    engine::Point lastPoint{};
};

class RewardDelegateTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        zbrtest::RestartAnalytics();
        events = kestova::KSPlatformEventManager::GetInstance();
        events->ResetForTesting();
        // This name is set after the reset and comes back as the last field of each expected
        // economy event.
        events->setEventAnalyticsName("HourlyBonus_video");
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
    }
    void TearDown() override {
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
        events->ResetForTesting();
        CasinoTest::TearDown();
    }
    static engine::Dictionary* Data(const std::string& json) {
        // The cast gives null when the JSON root is not an object, so callers pass an object
        // literal.
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
    }
    static std::vector<std::string> EconomyEvents() {
        std::vector<std::string> found;
        for (const Json::Value& r : zbrtest::AnalyticsRecords()) {
            // Other categories are skipped, so popup or other reports made along the way do not
            // disturb the exact comparisons.
            if (r["category"].asString() != "economy") continue;
            found.push_back(r["action"].asString() + "|" + r["opt_label"].asString() + "|" +
                            r["opt_value1"].asString() + "|" + r["opt_value2"].asString());
        }
        return found;
    }

    kestova::KSPlatformEventManager* events = nullptr;
    Responder responder;
};

TEST_F(RewardDelegateTest, TheReportCreditsAndEitherButtonShowsWithoutCreditingAgain) {
    // Both ways out run through the same steps. The casino keeps its coins between the two passes,
    // so the starting balances are read again inside the loop, while the recorded events and
    // responder lists are emptied.
    for (bool viaClose : {false, true}) {
        zbrtest::ClearAnalyticsRecords();
        responder.earned.clear();
        responder.collected.clear();
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        const int64_t coins = casino->GetPrimaryCurrency();
        const int64_t xp = casino->GetXP();
        // The log has to be listening before the button is pressed, or the closing notification
        // would be missed.
        zbrtest::NotificationLog closed({"ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed"});
        KSRewardedAdRewardDelegateManager delegate(&responder,
                                                   Data(R"({"rewards":{"coin":500,"Xp":"20","energy":3}})"));
        EXPECT_EQ(delegate.GetRewardType(), "video_bonus");
        delegate.CreditReward();
        EXPECT_EQ(casino->GetPrimaryCurrency(), coins + 500);
        // XP goes through the casino manager's multiplier.
        EXPECT_GE(casino->GetXP(), xp);
        const std::vector<std::string> economy = EconomyEvents();
        // One event per credited kind, in the reward dictionary's order.
        const std::vector<std::string> expected = {"source_xp|video_bonus|20|HourlyBonus_video",
                                                   "paid_source_coins|video_bonus|500|HourlyBonus_video"};
        EXPECT_EQ(economy, expected);
        ASSERT_EQ(responder.earned.size(), 1u);
        // The energy reaches the product delegate untouched.
        EXPECT_NE(responder.earned[0].find("\"energy\":3"), std::string::npos);
        EXPECT_TRUE(responder.collected.empty());

        // XP is read again after crediting because the multiplier makes the credited amount differ
        // from the plain 20; the button must then leave exactly this value.
        const int64_t creditedXp = casino->GetXP();
        if (viaClose) {
            delegate.CloseBtnClicked(10, 20);
        } else {
            delegate.ContinueBtnClicked(10, 20);
        }
        // Notifications are delivered here, before the count of closings is checked.
        zbrtest::DeliverNotifications();
        EXPECT_EQ(casino->GetPrimaryCurrency(), coins + 500);
        EXPECT_EQ(casino->GetXP(), creditedXp);
        // The list still equals the one from the credit, so the button has added no second report.
        EXPECT_EQ(EconomyEvents(), expected);
        EXPECT_EQ(responder.earned.size(), 1u);
        ASSERT_EQ(responder.collected.size(), 1u);
        // Equal text shows that the popup displays the same rewards that were credited, energy
        // included.
        EXPECT_EQ(responder.collected[0], responder.earned[0]);
        EXPECT_EQ(responder.lastPoint.x, 10);
        EXPECT_EQ(responder.lastPoint.y, 20);
        EXPECT_EQ(closed.deliveries().size(), 1u);
        EXPECT_GE(events->GetCooldownEndTime(), 1);
    }
}

TEST_F(RewardDelegateTest, WithoutRewardsNothingIsCreditedButTheRestRuns) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    const int64_t coins = casino->GetPrimaryCurrency();
    // There is neither a product delegate nor a "rewards" entry, so both calls below have to cope
    // with both being absent at once.
    KSRewardedAdRewardDelegateManager delegate(nullptr, Data(R"({"other":1})"));
    zbrtest::NotificationLog closed({"ZBRRewardVideoAdsDelegateEvents::RewardBasedVideoAdPopupClosed"});
    delegate.CreditReward();
    delegate.ContinueBtnClicked(0, 0);
    zbrtest::DeliverNotifications();
    EXPECT_EQ(casino->GetPrimaryCurrency(), coins);
    EXPECT_TRUE(EconomyEvents().empty());
    EXPECT_EQ(closed.deliveries().size(), 1u);
}

TEST_F(RewardDelegateTest, ASurveyRewardIsNamedAndCountedWhenThePopupIsMade) {
    // The survey mode must be on before the delegate is constructed, since construction is what
    // counts the survey.
    kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(true);
    const int surveys = record->getSurveyCount();
    KSRewardedAdRewardDelegateManager delegate(&responder, Data(R"({"rewards":{"coin":5}})"));
    EXPECT_EQ(delegate.GetRewardType(), "video_bonus_survey");
    // This is checked before the credit, which ties the increase to construction alone.
    EXPECT_EQ(record->getSurveyCount(), surveys + 1);
    delegate.CreditReward();
    // Only coins are in the rewards, so exactly one economy event is expected.
    ASSERT_EQ(EconomyEvents().size(), 1u);
    EXPECT_NE(EconomyEvents()[0].find("video_bonus_survey"), std::string::npos);
}

}  // namespace
