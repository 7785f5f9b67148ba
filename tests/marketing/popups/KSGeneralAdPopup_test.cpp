// The general ad popups: the layout of each popup type, the texts and reward
// slots, the countdown (seconds within the minute) and its one time-out, the
// buttons and the back press reporting once to the action delegate, the
// reward popup's delayed close, the analytics of the no-ad popups and the
// popup owning its action delegate.
#include "marketing/popups/KSGeneralAdPopup.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "marketing/popups/KSGeneralAdWidget.h"
#include "marketing/popups/KSGeneralAdWidgetModel.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGeneralAdPopup;
using kestova::KSGeneralAdWidget;

// The time every countdown in these tests sees. Tests move it by hand and must put it back,
// because it is shared by the whole file.
int64_t g_now = 1800000000;
int64_t FixedClock() {
    return g_now;
}

// Records every report; counts its own destruction.
class RecordingAction : public kestova::KSAdActionTriggeredDelegate {
public:
    explicit RecordingAction(std::vector<std::string>* log) : m_log(log) {}
    // Logging the destruction lets a test see when the popup deletes its delegate.
    ~RecordingAction() override { m_log->push_back("deleted"); }
    void ContinueBtnClicked(int, int) override { m_log->push_back("continue"); }
    void CloseBtnClicked(int, int) override { m_log->push_back("close"); }
    void ShowAdtimedOut() override { m_log->push_back("timeout"); }
    void ViewLoaded() override { m_log->push_back("loaded"); }

private:
    // Points at the fixture's log and is not owned. The log must outlive the action, which writes
    // to it even from its destructor.
    std::vector<std::string>* m_log;
};

// Opens real popups over JSON data with a fixed clock and keeps a reference to each, so their
// state can still be read after they close.
class GeneralAdPopupTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        zbrtest::RestartAnalytics();
        zbrtest::PackageUIFixtures(folders);
        zobrin::EngineUtils::GetInstance()->setIsHDDisplay(false);
        InstallDelegate();
        // Installed before any popup opens, so that a countdown starts from g_now and not from the
        // real time.
        zobrin::ZBRClock::SetSource(FixedClock);
    }
    void TearDown() override {
        // Popups leave while the fixed clock is still installed; the real one returns only after
        // the closing frames have run.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Frames(10);
        zobrin::ZBRClock::SetSource(nullptr);
        HubTest::TearDown();
    }
    // One turn of the main loop. Notifications and tweens run before the screen update, so their
    // effects are visible in the same frame, and the pool is drained last, once nothing in the
    // frame needs its objects.
    static void Frame() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        screens->Update(0);
        screens->Draw();
        engine::AutoreleasePool::shared().drain();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Queues a popup of the type over the JSON data, kept by the test, and lets it open.
    KSGeneralAdPopup* Open(const std::string& json, int type, bool withDelegate = true) {
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        // The popup takes ownership of the action, so the test never deletes it. Without a
        // delegate it gets a null pointer, which the no-ad popups have to cope with.
        auto* popup = new KSGeneralAdPopup(data, withDelegate ? new RecordingAction(&log) : nullptr, type);
        // This reference is returned in ReleaseKept. A test that skips that call leaves the popup,
        // and the action it owns, alive.
        popup->retain();
        kept.push_back(popup);
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);
        // Two frames are enough for the popup to build its widget, and the clock does not move
        // while they run.
        Frames(2);
        return popup;
    }
    void ReleaseKept() {
        for (KSGeneralAdPopup* popup : kept) popup->release();
        kept.clear();
    }
    // Cuts each matching event down to its first three fields. In "gui|ad_unavailable|trigger|x"
    // the search from 4 finds the bar at 18, the next search from 19 finds the one at 26, and the
    // first 26 characters remain. An event with no third bar is kept whole.
    static std::vector<std::string> Gui() {
        std::vector<std::string> found;
        for (const std::string& event : zbrtest::GuiEvents())
            if (event.find("ad_unavailable") != std::string::npos ||
                event.find("max_ad_limit") != std::string::npos)
                found.push_back(event.substr(0, event.find('|', event.find('|', 4) + 1)));
        return found;
    }

    std::vector<std::string> log;
    std::vector<KSGeneralAdPopup*> kept;
};

// Types 2 and 3 share one layout. Type 4 has no layout name, yet its popup must still have a
// widget, only without a continue button.
TEST_F(GeneralAdPopupTest, EachTypeBuildsItsLayout) {
    const struct {
        int type;
        const char* layout;
    } cases[] = {{0, "KSShowAdConfirmationPopup"},
                 {1, "KSShowAdRewardPopup"},
                 {2, "KSNoAdToShowPopup"},
                 {3, "KSNoAdToShowPopup"},
                 {4, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(KSGeneralAdWidget::LayoutForPopupType(c.type), c.layout);
        KSGeneralAdPopup* popup = Open(R"({"title":"T"})", c.type);
        // An assertion that ends the test, since the widget is dereferenced right below.
        ASSERT_NE(popup->GetWidget(), nullptr) << c.type;
        EXPECT_EQ(KSGeneralAdWidget::adPopupType, c.type);
        EXPECT_EQ(popup->GetWidget()->GetContinueButton() != nullptr, c.type <= 3) << c.type;
        // Each popup is closed before the next type opens, so only one is on screen at a time.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Frames(10);
    }
    ReleaseKept();
}

// The priority numbers choose the slots: coin has 0 and fills the first with "1,500", powerups
// have 1 and fill the second. The powerup counts are added up, so 2 daub and 3 bomb show as "5".
TEST_F(GeneralAdPopupTest, RewardsFillTheirPrioritySlotsWithCommas) {
    KSGeneralAdPopup* popup = Open(
        R"({"rewards":{"coin":1500,"powerups":{"daub":2,"bomb":3}},"rewardPriority":{"coin":0,"powerups":1}})",
        0);
    KSGeneralAdWidget* widget = popup->GetWidget();
    // The size is asserted before the labels are indexed.
    ASSERT_EQ(widget->GetRewardLabels().size(), 2u);
    EXPECT_EQ(widget->GetRewardLabels()[0]->GetText(), "1,500");
    EXPECT_EQ(widget->GetRewardLabels()[1]->GetText(), "5");
    ASSERT_EQ(widget->GetRewardIcons().size(), 2u);
    EXPECT_TRUE(widget->GetRewardIcons()[0]->IsVisible());
    EXPECT_TRUE(widget->GetRewardIcons()[1]->IsVisible());
    EXPECT_EQ(log, std::vector<std::string>{"loaded"});
    ReleaseKept();
}

// The label shows the remaining seconds modulo 60 in two digits: 75 gives "15", and 10 gives "09"
// one second later. A timer of -1 or a missing one leaves the label empty and never times out.
TEST_F(GeneralAdPopupTest, TheCountdownShowsSecondsWithinTheMinuteAndTimesOutOnce) {
    const struct {
        const char* data;
        std::vector<std::pair<int64_t, std::string>> shown;  // seconds later, label
        bool timesOut;
    } cases[] = {
        {R"({"preTimerText":"Ends in ","timer":10})",
         {{0, "Ends in 10"}, {1, "Ends in 09"}, {10, "Ends in 00"}},
         true},
        {R"({"timer":75})", {{0, "15"}}, false},
        {R"({"timer":-1})", {{0, ""}, {100, ""}}, false},
        {R"({})", {{0, ""}}, false},
    };
    for (const auto& c : cases) {
        // Drops the reports of the previous case, so the time-outs counted below belong to this
        // popup alone.
        log.clear();
        const int64_t start = g_now;
        KSGeneralAdPopup* popup = Open(c.data, 0);
        for (const auto& step : c.shown) {
            // Each step is measured from the start of the case, not from the step before it, so 10
            // means ten seconds after opening.
            g_now = start + step.first;
            Frame();
            EXPECT_EQ(popup->GetWidget()->GetTimerLabel()->GetText(), step.second)
                << c.data << " +" << step.first;
        }
        // The clock stands still at the last step. These frames give an expired countdown many
        // chances to report again, and the count must still be 1.
        Frames(40);
        EXPECT_EQ(std::count(log.begin(), log.end(), "timeout"), c.timesOut ? 1 : 0) << c.data;
        // An expired countdown also closes the popup, while one that is running or absent leaves
        // it open.
        EXPECT_EQ(popup->getExited() || popup->getExitingPopUp(), c.timesOut) << c.data;
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Frames(10);
        // Resets the shared time so that the next case starts from the same moment.
        g_now = start;
    }
    ReleaseKept();
}

// The first answer wins. After continue, neither the close button, the back press nor the expired
// countdown may add a report.
TEST_F(GeneralAdPopupTest, ThePlayerAnswersOnceWhateverIsPressedAfter) {
    KSGeneralAdPopup* popup = Open(R"({"timer":5})", 1);
    KSGeneralAdWidget* widget = popup->GetWidget();
    widget->ContinueAction();
    widget->CloseButtonClicked();
    popup->HandleBackButton();
    // Ten seconds go past the five-second timer, so a time-out would be logged here if the earlier
    // answer did not block it.
    g_now += 10;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "continue"}));
    // The reward popup closes 30 frames after the press.
    Frames(25);
    // Only 26 frames have passed since the press, 1 and then 25, so the popup must still be open.
    // The next 20 bring the total to 46, beyond the 30-frame delay.
    EXPECT_FALSE(popup->getExitingPopUp() || popup->getExited());
    Frames(20);
    EXPECT_TRUE(popup->getExitingPopUp() || popup->getExited());
    g_now -= 10;
    // Lets the exit finish, so that the test's reference is the last one and releasing it destroys
    // the popup.
    Frames(20);
    ReleaseKept();
    // The popup took its action delegate down with it.
    EXPECT_EQ(log.back(), "deleted");
}

// The touch area reaches one button width further on the left and right, and one height further
// above and below.
TEST_F(GeneralAdPopupTest, TheCloseButtonTakesTouchesAsFarAsItsOwnSizeAroundIt) {
    KSGeneralAdPopup* popup = Open(R"({})", 0);
    zobrin::KSButton* close = popup->GetWidget()->GetCloseButton();
    ASSERT_NE(close, nullptr);
    const float w = close->GetWidth();
    const float h = close->GetHeight();
    // With a size of zero the checks below would prove nothing, so the test stops here instead.
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    EXPECT_FLOAT_EQ(close->GetTouchExtraOffsetX(), w);
    EXPECT_FLOAT_EQ(close->GetTouchExtraOffsetY(), h);
    // The touch start already includes the extra margin, so adding one width and one height leads
    // back to the button's own edge.
    const float left = close->GetImageTouchStartX() + w;
    const float bottom = close->GetImageTouchStartY() + h;
    const int midY = static_cast<int>(bottom + h / 2);
    const int midX = static_cast<int>(left + w / 2);
    // Points at nine tenths of the margin must hit. The right edge is at left + w, so left + 1.9w
    // lies 0.9w beyond it.
    EXPECT_TRUE(close->ContainsPoint(static_cast<int>(left - 0.9f * w), midY));
    EXPECT_TRUE(close->ContainsPoint(static_cast<int>(left + 1.9f * w), midY));
    EXPECT_TRUE(close->ContainsPoint(midX, static_cast<int>(bottom - 0.9f * h)));
    // 15 units beyond the margin must miss. Upwards the area ends at bottom + 2h, which is the
    // button's height plus one more above it.
    EXPECT_FALSE(close->ContainsPoint(static_cast<int>(left - w - 15), midY));
    EXPECT_FALSE(close->ContainsPoint(midX, static_cast<int>(bottom + 2 * h + 15)));
    // The continue button keeps its own outline.
    zobrin::KSButton* proceed = popup->GetWidget()->GetContinueButton();
    ASSERT_NE(proceed, nullptr);
    EXPECT_FLOAT_EQ(proceed->GetTouchExtraOffsetX(), 0);
    ReleaseKept();
}

// A back press is reported as "close", and a second one adds nothing. This type is gone within 20
// frames, without the reward popup's longer wait.
TEST_F(GeneralAdPopupTest, TheBackButtonClosesOnceAsTheCloseButton) {
    KSGeneralAdPopup* popup = Open(R"({})", 0);
    popup->HandleBackButton();
    popup->HandleBackButton();
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "close"}));
    Frames(20);
    EXPECT_TRUE(popup->getExited());
    ReleaseKept();
}

// Type 2 reports as ad_unavailable and type 3 as max_ad_limit, each with one trigger on opening
// and one close on leaving.
TEST_F(GeneralAdPopupTest, NoAdPopupsReportShownAndLeft) {
    for (int type : {2, 3}) {
        // Clears the events of the previous type, so the comparison sees only those of this popup.
        zbrtest::ClearAnalyticsRecords();
        // Opened without a delegate, so the analytics must come from the popup side and the close
        // button must work with nobody to report to.
        KSGeneralAdPopup* popup = Open(R"({"title":"None"})", type, false);
        popup->GetWidget()->CloseButtonClicked();
        Frames(20);
        const std::string event = type == 2 ? "gui|ad_unavailable" : "gui|max_ad_limit";
        EXPECT_EQ(Gui(), (std::vector<std::string>{event + "|trigger", event + "|close"})) << type;
    }
    ReleaseKept();
}

}  // namespace
