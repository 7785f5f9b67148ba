// The intro offer's action delegate: accepting shows the video or, in survey
// mode, the survey; closing starts the cool-down, undoes the trigger and is
// reported; opening and timing out are reported.
#include "marketing/popups/KSRewardedAdPopupDelegateManager.h"

#include "framework/core/ZBRJSONParser.h"
#include "java/AdNetworkControl.h"
#include "marketing/ZBRAdsManager.h"
#include "support/AdNetworkKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/PlatformEventsTestKit.h"

#include <gtest/gtest.h>

namespace {

using jni::hosttest::AdKind;
using kestova::KSRewardedAdPopupDelegateManager;

// Each test runs a real delegate against the shared ads manager and the inherited events object,
// then checks the fake ad network's show counts, the recorded popup events or the stored trigger
// record. The survey flag sits in a singleton and would leak from test to test, so it is cleared
// both before and after each one.
class OfferDelegateTest : public zbrtest::PlatformEventsTest {
protected:
    void SetUp() override {
        PlatformEventsTest::SetUp();
        zbrtest::RestartAnalytics();
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
    }
    void TearDown() override {
        kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(false);
        PlatformEventsTest::TearDown();
    }
    static std::vector<std::string> Stages() {
        std::vector<std::string> stages;
        for (const std::string& event : zbrtest::VideoBonusEvents()) stages.push_back(event);
        return stages;
    }
};

TEST_F(OfferDelegateTest, AcceptingShowsTheAdOfTheCurrentMode) {
    jni::hosttest::setAdReady(AdKind::RewardedVideo, true);
    // Both kinds of ad are ready, so only the survey flag can decide which one shows.
    jni::hosttest::setAdReady(AdKind::RewardedSurvey, true);
    KSRewardedAdPopupDelegateManager delegate;
    events->setEventAnalyticsName("offer_1");
    delegate.ContinueBtnClicked(1, 2);
    EXPECT_EQ(jni::hosttest::adShows(AdKind::RewardedVideo), 1);
    // The flag flips while the same delegate stays in use, so the mode has to be read at each
    // click and not kept from construction.
    kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(true);
    delegate.ContinueBtnClicked(1, 2);
    EXPECT_EQ(jni::hosttest::adShows(AdKind::RewardedSurvey), 1);
    EXPECT_EQ(jni::hosttest::adShows(AdKind::RewardedVideo), 1);
}

TEST_F(OfferDelegateTest, ClosingStartsTheCoolDownAndUndoesTheTrigger) {
    ServeEvents(R"({"PopupClose":{"Settings":[{"triggerEvent":"Settings",
        "triggerAction":{"perform":"SALE","action":"x","cooldownTime":120,"analyticsName":"offer_2"}}]}})");
    // The trigger has to fire first, or closing would have no count and no performed mark to undo.
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    TakeOffers();
    KSRewardedAdPopupDelegateManager delegate;
    delegate.ViewLoaded();
    delegate.CloseBtnClicked(0, 0);
    EXPECT_EQ(events->GetCooldownEndTime(), now + 120);
    auto* record = dynamic_cast<engine::Dictionary*>(Records("PopupClose_Settings")->objectAtIndex(0));
    // Values are compared as JSON text, so a count of zero reads "0" and a cleared mark reads
    // "false".
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->objectForKey("actionTriggerCount")), "0");
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(record->objectForKey("actionPerformed")), "false");
    // Nothing fires during the cool-down; afterwards the same record does.
    EXPECT_FALSE(events->TriggerEvent("PopupClose", "Settings", false, false));
    // The clock is moved exactly to the end of the cool-down, which pins that moment as already
    // open: with 120 seconds, now + 120 fires again.
    SetServerTime(now + 120);
    EXPECT_TRUE(events->TriggerEvent("PopupClose", "Settings", false, false));
    delegate.ShowAdtimedOut();
    const std::vector<std::string> expected = {
        "popup|rewarded|open|offer_2|", "popup|rewarded|close|offer_2|", "popup|rewarded|timeout|offer_2|"};
    EXPECT_EQ(Stages(), expected);
}

TEST_F(OfferDelegateTest, SurveyModeNamesEveryEventAsASurveyPopup) {
    kestova::ZBRAdsManager::GetInstance()->SetPollfishSurveyActive(true);
    KSRewardedAdPopupDelegateManager delegate;
    delegate.ViewLoaded();
    ASSERT_EQ(Stages().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the event has this prefix; the text after it is left open.
    EXPECT_EQ(Stages()[0].rfind("popup_survey|rewarded|open|", 0), 0u);
}

}  // namespace
