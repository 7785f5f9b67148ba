// The dummy general ad popup: the web game and its views hidden while it is
// open and shown again when it closes, the black veil over the whole screen
// drawn after the popup's own contents, and a back button that does nothing.
#include "marketing/popups/KSGeneralAdDummyPopup.h"

#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "gl/GLRecorder.h"
#include "support/HubTestKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace hosttest = gl::hosttest;
using kestova::KSGeneralAdDummyPopup;

// Stands in for the casino and notes each visibility change in order, so a test can check both
// that the views were hidden and that this happened once.
class ViewsCasino : public whitelabel::WLCasinoInterface {
public:
    void SetVisibleHTMLViews(bool visible) override { journal.push_back(visible ? "shown" : "hidden"); }
    std::vector<std::string> journal;
};

// Runs the popup against a loaded web view and a fixed 960 by 640 screen, then puts the shared
// singletons back as they were.
class GeneralAdDummyPopupTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        // The popup reaches the views through the casino manager, so the recording casino has to
        // be installed before a popup opens.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        fennics::WebviewBaseScreen::SetViewLoaded(true);
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        // The screen size lives in a shared singleton, so the old values are kept for TearDown.
        savedWidth = utils->screenWidth;
        savedHeight = utils->screenHeight;
        utils->screenWidth = 960;
        utils->screenHeight = 640;
    }
    void TearDown() override {
        // Popups are closed while the recording casino and the web view are still in place,
        // because closing calls back into both. The frames let the exit finish, and the loop after
        // them undoes any hide that a failed test left behind.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Frames(20);
        while (fennics::WebviewBaseScreen::GetHiddenCount() > 0) fennics::WebviewBaseScreen::ShowGame(true);
        fennics::WebviewBaseScreen::SetViewLoaded(false);
        // The casino is a member of this fixture, so the manager must drop its pointer before the
        // fixture is destroyed.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        zobrin::EngineUtils::GetInstance()->screenWidth = savedWidth;
        zobrin::EngineUtils::GetInstance()->screenHeight = savedHeight;
        HubTest::TearDown();
    }
    // Plays whole frames by hand: queued notifications first, then tweens, then the screen's
    // update and draw, and last the autorelease pool. Opening and closing a popup take several of
    // these.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
            zobrin::Tweener::UpdateTweens();
            zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
            screens->Update(0);
            screens->Draw();
            engine::AutoreleasePool::shared().drain();
        }
    }
    ViewsCasino casino;
    int savedWidth = 0;
    int savedHeight = 0;
};

TEST_F(GeneralAdDummyPopupTest, HidesTheWebGameWhileOpenAndDimsTheWholeScreen) {
    // The hidden count is shared by all web screens, so the test checks the change against this
    // value and not an absolute number.
    const int hiddenBefore = fennics::WebviewBaseScreen::GetHiddenCount();
    auto* popup = new KSGeneralAdDummyPopup();
    // The extra reference keeps the popup alive after the manager lets go of it, since getExited
    // is read after it has closed. It is given back at the end.
    popup->retain();
    zobrin::KSPopupManager::GetInstance()->AddPopup(popup, true);
    Frames(20);
    EXPECT_EQ(casino.journal, std::vector<std::string>{"hidden"});
    EXPECT_EQ(fennics::WebviewBaseScreen::GetHiddenCount(), hiddenBefore + 1);

    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // Starts a fresh recording, so the draw calls below come from this single Draw.
    hosttest::BeginFrame();
    popup->Draw();
    const auto& calls = hosttest::DrawCalls();
    // Stops the test if nothing was drawn, because back() on an empty list is undefined.
    ASSERT_FALSE(calls.empty());
    // The veil must be the last call, or some of the popup's contents would be drawn over it.
    const auto& veil = calls.back();
    EXPECT_EQ(veil.mode, gl::kTriangleFan);
    EXPECT_FLOAT_EQ(hosttest::Corner(veil, 0).x, 0);
    EXPECT_FLOAT_EQ(hosttest::Corner(veil, 0).y, 0);
    // Corners 0 and 2 of the fan lie opposite each other, so (0, 0) and (960, 640) together prove
    // that the whole screen is covered.
    EXPECT_FLOAT_EQ(hosttest::Corner(veil, 2).x, static_cast<float>(utils->screenWidth));
    EXPECT_FLOAT_EQ(hosttest::Corner(veil, 2).y, static_cast<float>(utils->screenHeight));
    EXPECT_FLOAT_EQ(hosttest::Corner(veil, 0).r, 0);
    EXPECT_NEAR(hosttest::Corner(veil, 0).a, 0.15f, 1e-6);

    // The back button leaves it open.
    popup->HandleBackButton();
    Frames(20);
    EXPECT_FALSE(popup->getExitingPopUp() || popup->getExited());

    // Removal through the manager is what closes the popup here, and the frames after it let the
    // exit run to its end.
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    Frames(20);
    EXPECT_TRUE(popup->getExited());
    // The journal holds a single hide and a single show, so opening and closing are balanced and
    // the web game is not left hidden.
    EXPECT_EQ(casino.journal, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(fennics::WebviewBaseScreen::GetHiddenCount(), hiddenBefore);
    popup->release();
}

}  // namespace
