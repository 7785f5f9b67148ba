// The tournament-end popup: shown by the manager over an open board, it
// closes and reopens the board behind the placeholder once, whether by its
// button or by the hosting popup's own close path.
#include "leaderboards/KSLeaderboardNotifyPopupView.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/KSPopupManager.h"
#include "game/hub/KSGame.h"
#include "leaderboards/DummyLeaderboardScreen.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/KSLeaderboardNotifyPopupModel.h"
#include "support/LeaderboardTestKit.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSLeaderboardManager;

// Drives the tournament-end popup from trigger to close, through real screens and frames advanced
// by hand. The leaderboard manager raises the popup, the fixture finds it by type among the screen
// manager's screens, and the test closes it from the inner view or from the hosting popup. Success
// is read from the manager's show-request counter, compared before and after the close. Nothing
// moves between calls unless Steps runs, so each stage has to be stepped before its result is
// read.
class KSLeaderboardNotifyPopupThreads : public zbrtest::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        zbrtest::Assets extra =
            zbrtest::WidgetLayout("KSLeaderboardNotifyPopup", {{"OkBtn", "Button", 200, 100}});
        PackageLeaderboardAssets(extra);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
    }
    // Screens are removed and a few frames run before the base teardown, so that work queued by
    // the removal can still run while the fixture is up.
    void TearDown() override {
        manager->RemoveAllScreens();
        Steps(3);
        LeaderboardTest::TearDown();
    }
    // Each step handles fired notifications, then tweens, then a frame. Closing and reopening can
    // chain through all three, which is why the test passes counts well above one.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            zobrin::Tweener::UpdateTweens();
            Frame();
        }
    }
    // An empty reply is enough to raise the popup. The search runs from index 0 and returns the
    // first hosting popup, so one left over from an earlier case would be found instead of the new
    // one.
    zobrin::KSGenericPopup* ShowNotify() {
        engine::Dictionary* reply = engine::Dictionary::create();
        Boards()->TriggerNotifyPopup(reply);
        Steps(30);
        for (int i = 0; i < manager->GetScreenCount(); ++i)
            if (auto* popup = dynamic_cast<zobrin::KSGenericPopup*>(manager->GetScreenAt(i))) return popup;
        return nullptr;
    }
    int Placeholders() const {
        int count = 0;
        for (int i = 0; i < manager->GetScreenCount(); ++i)
            count += dynamic_cast<kestova::DummyLeaderboardScreen*>(manager->GetScreenAt(i)) ? 1 : 0;
        return count;
    }
    static KSLeaderboardManager* Boards() { return kestova::KSGame::GetLeaderboardManager(); }
    zobrin::ZBRScreenManager* manager = nullptr;
};

TEST_F(KSLeaderboardNotifyPopupThreads, EitherWayOutReopensTheBoardOnce) {
    const struct {
        const char* label;
        bool button;
    } cases[] = {{"ok button", true}, {"the popup's own close", false}};
    for (const auto& c : cases) {
        zobrin::KSGenericPopup* popup = ShowNotify();
        ASSERT_NE(popup, nullptr) << c.label;
        auto* view = dynamic_cast<kestova::KSLeaderboardNotifyPopupView*>(popup->GetWidgetView());
        ASSERT_NE(view, nullptr) << c.label;
        // Taken after the popup is up, so requests made while showing it do not count towards the
        // expected single increase.
        const int requests = Boards()->GetShowRequestCount();
        if (c.button)
            view->ClosePopUp();
        else
            popup->ClosePopUp();
        Steps(30);
        EXPECT_EQ(Boards()->GetShowRequestCount(), requests + 1) << c.label;
        // One placeholder at most: it may already have made way for the board
        // when the server answered within these frames.
        EXPECT_LE(Placeholders(), 1) << c.label;
        // The popup may already be destroyed here, so its pointer is only compared with the open
        // screens and never dereferenced.
        bool open = false;
        for (int i = 0; i < manager->GetScreenCount(); ++i) open = open || manager->GetScreenAt(i) == popup;
        EXPECT_FALSE(open) << c.label;
        Deliver();
        // Both cases share one fixture, so the stack is emptied for the next ShowNotify to find
        // only its own popup.
        manager->RemoveAllScreens();
        Steps(3);
    }
}

}  // namespace
