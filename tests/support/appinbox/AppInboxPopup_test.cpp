// The app inbox popup: the messages read once, only after the tween-in; the
// web game's view hidden and shown again (notifications and casino), the
// platform events and the hub's bookkeeping of opening and closing; a tap on
// a message leaving at once while another way out tweens; and the widget
// controller registered while the popup is up.
#include "support/appinbox/AppInboxPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/AppInboxTestKit.h"
#include "support/NotificationCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::AppInboxPopup;

// Notes each switch of the web-game views.
class ViewsCasino : public whitelabel::WLCasinoInterface {
public:
    void SetVisibleHTMLViews(bool visible) override { views.push_back(visible); }
    std::vector<bool> views;
};

// Puts a recording casino interface behind the popup for the length of a test. The casino manager
// and the event manager are process-wide, so what a test leaves in them would show up in the next
// one.
class AppInboxPopupTest : public zbrtest::AppInboxTest {
protected:
    void SetUp() override {
        AppInboxTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        // Events noted before this point would break the exact lists the tests compare.
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
    }
    // The base goes first, while the casino interface is still registered. The pointer is then
    // cleared because the interface is a member of the fixture and dies with it.
    void TearDown() override {
        AppInboxTest::TearDown();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
    }
    static size_t InboxReads() { return zbrtest::MarketingCalls("GetInboxMessages").size(); }
    // Keeps the order of the events and drops those of other features, so a test can compare the
    // whole list.
    static std::vector<std::string> InboxEvents() {
        std::vector<std::string> events;
        for (const std::string& event : kestova::KSPlatformEventManager::GetInstance()->GetGameEvents())
            if (event.find("AppInbox") != std::string::npos) events.push_back(event);
        return events;
    }

    ViewsCasino casino;
};

TEST_F(AppInboxPopupTest, TheMessagesAreReadOnceAndOnlyAfterTheTweenIn) {
    Messages(2);
    Open();
    ASSERT_NE(View(), nullptr);
    // The scale overshoots 1 about halfway through its 30 frames: the tween is still on then.
    int frames = 1;
    // The limit of 60 frames ends the loop if the messages never load; the range check below then
    // fails.
    while (!popup->GetMessagesLoaded() && frames < 60) {
        EXPECT_EQ(InboxReads(), 0u) << "frame " << frames;
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 30) << "read only once the 30-frame tween-in has ended";
    // Three frames of slack after the 30 of the tween-in, for the steps between its end and the
    // reading.
    EXPECT_LE(frames, 33);
    // Reading the inbox asks for it twice (the expired messages go first).
    const size_t reads = InboxReads();
    EXPECT_GT(reads, 0u);
    ASSERT_NE(View()->GetMessages(), nullptr);
    EXPECT_EQ(View()->GetMessages()->count(), 2u);
    EXPECT_EQ(View()->GetScroller()->NumberOfChildren(), 2);
    EXPECT_EQ(Title(), "Title 0");
    EXPECT_EQ(Subtitle(), "Subtitle 0");
    Steps(100);
    EXPECT_EQ(InboxReads(), reads) << "once per opening";
    EXPECT_EQ(View()->GetScroller()->NumberOfChildren(), 2);
}

TEST_F(AppInboxPopupTest, OpeningAndClosingHideAndShowTheWebGameAndReachThePlatformEvents) {
    Messages(1);
    zbrtest::NotificationCatcher hides(AppInboxPopup::kHideWebViewNotification);
    zbrtest::NotificationCatcher shows(AppInboxPopup::kShowWebViewNotification);
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    // Set to something first, so that the empty name expected below shows that opening cleared it.
    hub->setFbSyncMachineName("machine");
    Open();
    Steps(2);
    EXPECT_EQ(hides.Count(), 1u);
    EXPECT_EQ(shows.Count(), 0u);
    EXPECT_EQ(casino.views, std::vector<bool>{false});
    EXPECT_EQ(hub->getFbSyncMachineName(), "");
    EXPECT_EQ(hub->getFbSyncPopupName(), "newsfeed");
    EXPECT_EQ(InboxEvents(), std::vector<std::string>{"Event|PopupOpen|AppInbox"});
    EXPECT_NE(zobrin::KSWidgetsManager::GetController(AppInboxPopup::kControllerName), nullptr);

    // Past the 30-frame tween-in, so the close button is pressed on a popup that stands open.
    Steps(40);
    View()->CloseButtonPressed(nullptr);
    Steps(3);
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(shows.Count(), 1u);
    // The list holds the whole history: one hide and one show, with no repeated switch in between.
    EXPECT_EQ(casino.views, (std::vector<bool>{false, true}));
    EXPECT_EQ(InboxEvents(),
              (std::vector<std::string>{"Event|PopupOpen|AppInbox", "Event|PopupClose|AppInbox"}));
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(AppInboxPopup::kControllerName), nullptr)
        << "the controller goes with the popup";
    EXPECT_TRUE(jni::hosttest::inboxReads().empty()) << "the close button reads nothing";
}

// Runs both ways out through the same loop, which counts the frames until the popup is gone and
// keeps the smallest tween value seen on the way.
TEST_F(AppInboxPopupTest, ATapOnAMessageLeavesAtOnceAnotherWayOutTweens) {
    const struct {
        const char* label;
        bool viaMessage;
        int framesToLeave;  // at most
    } cases[] = {{"a message's link", true, 1}, {"the back key", false, 8}};
    for (const auto& c : cases) {
        // The popup of the previous case must be gone before the next one opens.
        Dismiss();
        Messages(1);
        Open();
        Steps(40);
        ASSERT_TRUE(popup->GetMessagesLoaded()) << c.label;
        if (c.viaMessage)
            View()->OnMessageTapped(nullptr);
        else
            Back();
        int frames = 0;
        // Starts at the full scale of 1. Values above 1 leave it alone, so it drops only if the
        // popup shrinks: steps of 1, 0.8 and 0.3 would give 0.3.
        float lowest = 1;
        while (IsOpen(popup) && frames < 30) {
            Step();
            ++frames;
            lowest = std::min(lowest, popup->getTweenValue());
        }
        EXPECT_FALSE(IsOpen(popup)) << c.label;
        // A message must be gone within 1 frame, while the back key has up to 8 for its tween. The
        // loop itself runs to 30, so a popup that stays open fails the check above instead of
        // hanging the test.
        EXPECT_LE(frames, c.framesToLeave) << c.label;
        if (c.viaMessage) {
            EXPECT_FLOAT_EQ(lowest, 1) << c.label << ": it never scaled out";
            EXPECT_EQ(jni::hosttest::inboxReads(), std::vector<std::string>{"m0"});
        } else {
            EXPECT_LT(lowest, 1) << c.label << ": it tweened out";
        }
    }
}

}  // namespace
