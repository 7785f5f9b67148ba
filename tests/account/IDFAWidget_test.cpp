// The tracking-consent explanation: its analytics, and the allow and later
// presses closing the popup, only allow marking the permission to be asked.
#include "account/IDFAWidget.h"

#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands where the popup would be and counts how often the widget asks to be closed; it closes
// nothing, so the widget can be pressed again.
class CountingParent : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

class IDFAWidgetTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Analytics start afresh before the widget is made, so the one GUI event the test finds
        // comes from setting the widget up.
        zbrtest::RestartAnalytics();
        widget = new kestova::IDFAWidget();
        widget->initWithModel(new kestova::IDFAWidgetModel());
        widget->SetParent(&parent);
    }
    void TearDown() override {
        widget->release();
        HubTest::TearDown();
    }
    kestova::IDFAWidget* widget = nullptr;
    CountingParent parent;
};

TEST_F(IDFAWidgetTest, BeingShownIsCountedAndEachPressClosesThePopup) {
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_EQ(gui.size(), 1u);
    // Searching backwards from position 0 matches only at the start, so whatever follows this
    // prefix in the event is left open.
    EXPECT_EQ(gui[0].rfind("gui|tracking_consent_popup|trigger", 0), 0u) << gui[0];
    // Later is pressed first because the allow mark has to be seen false after a press; once Allow
    // has set it, nothing here takes it back.
    widget->OnLaterButtonClicked();
    EXPECT_EQ(parent.closes, 1);
    EXPECT_FALSE(widget->getAllowPressed());
    widget->OnAllowButtonClicked();
    EXPECT_EQ(parent.closes, 2);
    EXPECT_TRUE(widget->getAllowPressed());
    // Two presses were made, yet a single "next" record is expected.
    const std::vector<Json::Value> next = zbrtest::AnalyticsRecordsNamed("next");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["category"].asString(), "player_action");
    EXPECT_EQ(next[0]["action"].asString(), "tracking_consent_popup");
    widget->OnViewUnload();
}

}  // namespace
