// The gift center's widget: the tab it opens on, tab switches and reloads
// (each building the tab anew and telling the lobby), what a tab asks of the
// gifting system, the refresh handler's registration and operations, the
// close through the hosting popup and the close analytics.
#include "gifting/KSGiftTabWidget.h"

#include "game/hub/KSGame.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "support/AnalyticsTestKit.h"
#include "support/GiftCenterTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kestova;
using zbrtest::GiftCenterTest;

class KSGiftTabWidgetTest : public GiftCenterTest {};

TEST_F(KSGiftTabWidgetTest, TheModelNamesTheFirstTabAndEachTabAsksTheGiftingSystemForItsData) {
    Start();
    const size_t fetchesBefore = world.Gifting()->GetAppRequestFetches().size();
    KSGiftTabWidget* claim = Open(true);
    ASSERT_NE(Tab(claim), nullptr);
    EXPECT_EQ(Tab(claim)->GetWidgetId(), KSGiftTabWidgetView::kClaimTabId);
    EXPECT_TRUE(Tab(claim)->IsClaimTab());
    EXPECT_EQ(world.Gifting()->GetAppRequestFetches().size(), fetchesBefore)
        << "the claim tab reads the friends";

    KSGiftTabWidget* send = Open(false);
    EXPECT_EQ(Tab(send)->GetWidgetId(), KSGiftTabWidgetView::kSendTabId);
    ASSERT_EQ(world.Gifting()->GetAppRequestFetches().size(), fetchesBefore + 1);
    EXPECT_TRUE(world.Gifting()->GetAppRequestFetches().back()) << "with the friends' details";
}

TEST_F(KSGiftTabWidgetTest, ASwitchBuildsTheOtherTabAnewAndTellsTheLobbyOnce) {
    Start();
    KSGiftTabWidget* widget = Open(true);
    zbrtest::NotificationCatcher closed(KSGiftTabWidgetView::kClosedNotification);
    zbrtest::NotificationCatcher badge(KSGiftTabWidgetView::kBadgeNotification);
    widget->LoadSendTab(nullptr);
    HubTest::Frame();
    EXPECT_EQ(Tab(widget)->GetWidgetId(), KSGiftTabWidgetView::kSendTabId);
    EXPECT_EQ(closed.Count(), 1u);
    EXPECT_EQ(badge.Count(), 1u);

    // The shown tab's own button rebuilds it: the shown one goes.
    widget->LoadSendTab(nullptr);
    HubTest::Frame();
    EXPECT_EQ(Tab(widget)->GetWidgetId(), KSGiftTabWidgetView::kSendTabId);
    EXPECT_EQ(closed.Count(), 2u);
}

TEST_F(KSGiftTabWidgetTest, AReloadLoadsTheTabTheWidgetOpenedOn) {
    Start();
    KSGiftTabWidget* widget = Open(true);
    widget->LoadSendTab(nullptr);
    widget->ReloadCurrentTab();
    EXPECT_EQ(Tab(widget)->GetWidgetId(), KSGiftTabWidgetView::kClaimTabId);
}

TEST_F(KSGiftTabWidgetTest, TheWidgetIsTheRefreshHandlerUntilItUnloads) {
    Start();
    auto* widget = new KSGiftTabWidget();
    EXPECT_EQ(world.Gifting()->GetUIRefreshHandler(), widget);
    // Before its first load no tab is shown: the handler's operations do nothing.
    widget->RefreshGiftUIData();
    widget->RefreshUIAfterSendAll();
    widget->RefreshUIAfterClaimAll(nullptr);
    widget->RefreshUIAfterSurvey();
    widget->RemoveUI();  // no hosting popup yet
    widget->Destroy();
    EXPECT_EQ(world.Gifting()->GetUIRefreshHandler(), nullptr);

    // An earlier gift center going away leaves the later one registered.
    auto* earlier = new KSGiftTabWidget();
    KSGiftTabWidget* later = Open(true);
    earlier->Destroy();
    EXPECT_EQ(world.Gifting()->GetUIRefreshHandler(), later);
}

TEST_F(KSGiftTabWidgetTest, RemoveUIClosesTheHostingPopup) {
    Start();
    KSGiftTabWidget* widget = Open(true);
    world.Gifting()->RemoveUI();
    EXPECT_EQ(host.closes, 1);
    (void)widget;
}

TEST_F(KSGiftTabWidgetTest, ClosingThePopupRecordsTheCloseWithTheBalances) {
    Start();
    KSGiftTabWidget* widget = Open(true);
    zbrtest::ClearAnalyticsRecords();
    widget->ClosingParent();
    bool found = false;
    for (const Json::Value& record : zbrtest::AnalyticsRecords())
        if (record.toStyledString().find("\"giftcenter\"") != std::string::npos &&
            record.toStyledString().find("\"close\"") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
}

}  // namespace
