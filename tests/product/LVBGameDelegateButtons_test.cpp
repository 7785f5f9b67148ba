// The product's HUD, main-lobby and hourly-bonus buttons: the HUD rows (carts,
// popups, the home path on and off the lobby and inside a web game), the
// 40-frame button lock stepped frame by frame, the lobby-return events, the
// invitation's report, the gifting and leaderboard paths, and the hourly
// bonus's collect and trigger.
#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "java/JavaSideControl.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "product/LVBGameDelegate.h"
#include "rewards/system/KSRewardingSystem.h"
#include "sales/KSSalesManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/WebGamePageKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

// The recording delegate with the product's own button and frame hooks.
class ButtonsDelegate : public zbrtest::RecordingDelegate {
public:
    // The qualified name calls the product's own handler directly and passes by whatever the
    // recording delegate puts in its place, while popups and screens asked for are still recorded.
    void HandleWLHudButtons(const std::string& name) override { LVBGameDelegate::HandleWLHudButtons(name); }
    void HandleGameLayerOnUpdate() override { LVBGameDelegate::HandleGameLayerOnUpdate(); }
};

// Scripts the Java side's login answer. It stays in force until it is registered again, which is
// why TearDown sets it back to false.
void SetFacebookLoggedIn(bool loggedIn) {
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                  jni::Value(loggedIn));
}

// Takes the first argument of each recorded custom event, in order of logging. The list can hold
// events from earlier presses, so a test with several presses remembers its size beforehand and
// looks at the rest.
std::vector<std::string> CustomEvents() {
    std::vector<std::string> names;
    for (const auto& call : zbrtest::MarketingCalls("LogCustomEvent"))
        names.push_back(call.args[0].asString());
    return names;
}

class ProductButtonsTest : public zbrtest::CasinoTest {
protected:
    // Stores and returns the same object, so calls made through "product" show up in the records
    // read through "delegate".
    zbrtest::RecordingDelegate* CreateDelegate() override { return product = new ButtonsDelegate(); }
    void SetUp() override {
        CasinoTest::SetUp();
        zbrtest::StartMarketingAutomation();
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
        kestova::LBAnimations::GetInstance()->Reset();
    }
    void TearDown() override {
        // Pending tweens go first, while the HUD and the other objects of the base fixture still
        // exist, so none is left to run in a later test.
        zobrin::Tweener::RemoveAllTweens();
        SetFacebookLoggedIn(false);
        // The leaderboard manager can be missing, so it is tested before its flags are cleared.
        // Without the reset, a waiting winner or rank-up would change what the next test's button
        // press opens.
        if (kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager()) {
            boards->setShowWeeklyWinner(false);
            boards->setShowRankUpAnimation(false);
        }
        kestova::LBAnimations::GetInstance()->Reset();
        CasinoTest::TearDown();
    }
    // Empties the popup, screen, offer and analytics records before the press, so what is read
    // afterwards comes from this press alone. The inventory tab and running tweens are not
    // touched; tests that depend on them reset them themselves.
    void Press(const std::string& name) {
        delegate->popupsAsked.clear();
        delegate->screensAsked.clear();
        kestova::KSSalesManager::GetInstance()->ClearOffersAsked();
        zbrtest::ClearAnalyticsRecords();
        product->HandleWLHudButtons(name);
    }
    // One update is one frame, so delays are counted in calls and do not depend on the clock.
    static void StepTweens(int frames) {
        for (int i = 0; i < frames; ++i) zobrin::Tweener::UpdateTweens();
    }
    // Looks the record up anew each time, so the tests see the one the product itself would get
    // from the game.
    lvb::LVBUserData* Record() const { return kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>(); }
    ButtonsDelegate* product = nullptr;
};

TEST_F(ProductButtonsTest, HudButtonsOpenTheirCartsAndPopups) {
    // The active screen's name becomes part of the recorded cart offer, so it is fixed once for
    // all rows.
    product->setActiveScreenName("LumbraMap");
    // Names are matched with their case: "CoinBtn" opens the coin cart and "coinBtn" opens
    // nothing, the same as an unknown name.
    const struct {
        const char* name;
        std::vector<std::string> offers;
        std::vector<std::string> popups;
        const char* tab;
    } cases[] = {
        {"CoinBtn", {"cart coin LumbraMap 2"}, {}, ""},
        {"EnergyBtn", {"cart energy LumbraMap 2"}, {}, ""},
        {"PowerupBtn", {"cart powerup LumbraMap 2"}, {}, ""},
        {"DaubAlertBtn", {"cart daubAlert LumbraMap 2"}, {}, ""},
        {"SettingsBtn", {}, {"SettingsPopUp"}, ""},
        {"LevelBg", {}, {"InventoryPopup"}, "btnProfile"},
        {"Info", {}, {"AppInbox"}, ""},
        {"coinBtn", {}, {}, ""},
        {"Unknown", {}, {}, ""},
    };
    for (const auto& c : cases) {
        // The tab stays set until someone changes it. Without this reset, "btnProfile" from the
        // level button would still be there in the rows after it.
        product->SetInventoryOpeningTab("");
        Press(c.name);
        EXPECT_EQ(kestova::KSSalesManager::GetInstance()->GetOffersAsked(), c.offers) << c.name;
        EXPECT_EQ(delegate->popupsAsked, c.popups) << c.name;
        EXPECT_EQ(product->GetInventoryOpeningTab(), c.tab) << c.name;
        EXPECT_TRUE(delegate->screensAsked.empty()) << c.name;
    }
}

TEST_F(ProductButtonsTest, SettingsReportsTheClickWithTheBalances) {
    Press("SettingsBtn");
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_EQ(gui.size(), 1u);
    const std::string coins = std::to_string(kestova::KSCasinoManager::GetInstance()->GetPrimaryCurrency());
    // Searching from position 0 for a match at 0 is a "starts with" test. The bar after the coins
    // closes the number, so 42 would not pass for 420; what follows the bar is left open.
    EXPECT_EQ(gui[0].rfind("gui|hud|settings|click|" + coins + "|", 0), 0u) << gui[0];
}

TEST_F(ProductButtonsTest, TheHomePathGoesBackUnlessOnTheLobbyOrInAWebGame) {
    // With no previous screen the path leads to "LobbyScreen", otherwise to the previous one. Both
    // "lobbyScreen" and "main_lobby" count as being there already. In the web game the previous
    // screen is ignored and the page gets a message in place of a screen change.
    const struct {
        const char* button;
        const char* screen;
        const char* previous;
        bool webGame;
        std::vector<std::string> screens;
        bool toGame;
    } cases[] = {
        {"HomeBtn", "LumbraMap", "", false, {"LobbyScreen"}, false},
        {"HomeBtn", "LumbraMap", "WisteraMap", false, {"WisteraMap"}, false},
        {"BackButton", "WisteraMap", "", false, {"LobbyScreen"}, false},
        {"HomeBtn", "lobbyScreen", "", false, {}, false},
        {"HomeBtn", "main_lobby", "", false, {}, false},
        {"HomeBtn", "B_room", "LumbraMap", true, {}, true},
    };
    for (const auto& c : cases) {
        product->setActiveScreenName(c.screen);
        product->setPreviousScreen(c.previous);
        product->setMachineLoaded(c.webGame);
        // Set by hand before each press, so the check below shows that the press itself lets the
        // HUD update again, also in the rows where no screen changes.
        hud->setDisableUpdate(true);
        zbrtest::Page().clearReceived();
        Press(c.button);
        EXPECT_FALSE(hud->getDisableUpdate()) << c.button << " " << c.screen;
        EXPECT_EQ(delegate->screensAsked, c.screens) << c.button << " " << c.screen;
        EXPECT_EQ(zbrtest::PageReceivedPostMessage("KS_BACK_BUTTON_TAP", ""), c.toGame)
            << c.button << " " << c.screen;
        // The web game row starts a button lock; dropping the tweens ends each row without a
        // delayed call still waiting.
        zobrin::Tweener::RemoveAllTweens();
    }
}

TEST_F(ProductButtonsTest, InsideAWebGameATapLocksTheHudButtonsFor40Frames) {
    product->setMachineLoaded(true);
    product->setActiveScreenName("B_room");
    // A name that opens nothing, so the lock must come from the tap itself and not from a
    // particular button's action.
    Press("Unknown");
    EXPECT_FALSE(hud->getIsHUDEnabled());
    // A tween completes on the step after its last frame.
    StepTweens(40);
    EXPECT_FALSE(hud->getIsHUDEnabled());
    // After 40 steps the buttons are still off; the 41st step turns them on.
    StepTweens(1);
    EXPECT_TRUE(hud->getIsHUDEnabled());

    // Off the web game no lock starts; the delay the casino interface asks for
    // only re-enables.
    product->setMachineLoaded(false);
    // The buttons are switched off by hand and a tap follows. Had the tap started a lock, its end
    // would have switched them on within the 100 steps, so buttons that are still off prove there
    // was none.
    hud->DisableAllButtons();
    Press("Unknown");
    StepTweens(100);
    EXPECT_FALSE(hud->getIsHUDEnabled());
    // The same one-step margin with a delay of 5: off after five steps, on after the sixth.
    product->EnableHUDButtonsAfterDelay(5);
    StepTweens(5);
    EXPECT_FALSE(hud->getIsHUDEnabled());
    StepTweens(1);
    EXPECT_TRUE(hud->getIsHUDEnabled());
}

// The event depends on the screen and not on the button: even an unknown name logs it on a
// sub-lobby, and a cart button on the map screen logs nothing.
TEST_F(ProductButtonsTest, AnyHudButtonOnASubLobbyLogsTheReturnEvent) {
    const struct {
        const char* screen;
        const char* button;
        std::vector<std::string> events;
    } cases[] = {
        {"wis_lobby", "CoinBtn", {"return_to_wisteralobby"}},
        {"wis_lobby", "Unknown", {"return_to_wisteralobby"}},
        {"lum_lobby", "Info", {"return_to_lumbralobby"}},
        {"LumbraMap", "CoinBtn", {}},
    };
    for (const auto& c : cases) {
        const size_t before = CustomEvents().size();
        product->setActiveScreenName(c.screen);
        Press(c.button);
        const std::vector<std::string> all = CustomEvents();
        // Compares only the events added by this press, by skipping as many as there were before
        // it.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.events)
            << c.screen << " " << c.button;
    }
}

// Goes through the main-lobby entry point, so the records are cleared here by hand and not by
// Press. The two invitation names are tried with different logins: logged in, an invitation is
// made; logged out, the connect popup is asked for in its place.
TEST_F(ProductButtonsTest, MainLobbyButtons) {
    const struct {
        const char* name;
        bool loggedIn;
        std::vector<std::string> screens;
        std::vector<std::string> popups;
        size_t invitations;
        const char* tab;
    } cases[] = {
        {"LumbraBingo", false, {"LumbraMap"}, {}, 0, ""},
        {"WisteraBingo", false, {"WisteraMap"}, {}, 0, ""},
        {"BtnInviteFriendsLobby", true, {}, {}, 1, ""},
        {"InviteFriends", false, {}, {"FBConnect"}, 0, ""},
        {"Leaderboards", false, {}, {"InventoryPopup"}, 0, "btnCollectibles"},
        {"HourlyBonus", false, {}, {}, 0, ""},
        {"Other", false, {}, {}, 0, ""},
    };
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    for (const auto& c : cases) {
        SetFacebookLoggedIn(c.loggedIn);
        // The adapter's list of invitations keeps growing from row to row, so each row counts the
        // difference and not the total.
        const size_t invitationsBefore = facebook->GetInvitations().size();
        delegate->popupsAsked.clear();
        delegate->screensAsked.clear();
        product->SetInventoryOpeningTab("");
        product->HandleWLMainLobbyButton(c.name);
        EXPECT_EQ(delegate->screensAsked, c.screens) << c.name;
        EXPECT_EQ(delegate->popupsAsked, c.popups) << c.name;
        EXPECT_EQ(facebook->GetInvitations().size() - invitationsBefore, c.invitations) << c.name;
        EXPECT_EQ(product->GetInventoryOpeningTab(), c.tab) << c.name;
    }
}

TEST_F(ProductButtonsTest, AnInvitationSentIsReportedWithTheBalances) {
    record->SetUserDataVariables(Event(R"({"coins":"4200","xp":"310"})"));
    const struct {
        bool loggedIn;
        size_t reports;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loggedIn);
        SetFacebookLoggedIn(c.loggedIn);
        zbrtest::ClearAnalyticsRecords();
        product->HandleWLMainLobbyButton("BtnInviteFriendsLobby");
        std::vector<Json::Value> reports;
        // Other reports may be written along the way, so only those in the invitation's category
        // are counted.
        for (const Json::Value& report : zbrtest::AnalyticsRecords())
            if (report["category"].asString() == "virality") reports.push_back(report);
        ASSERT_EQ(reports.size(), c.reports);
        // The logged-out row expects no report and ends here, since the checks below read the
        // first one.
        if (reports.empty()) continue;
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        EXPECT_EQ(reports[0]["action"].asString(), "fb_invite");
        EXPECT_EQ(reports[0]["coins"].asString(), std::to_string(casino->GetPrimaryCurrency()));
        EXPECT_EQ(reports[0]["xp"].asString(), std::to_string(casino->GetXP()));
        EXPECT_EQ(reports[0]["other"].asString(), std::to_string(casino->GetSecondaryCurrency()));
        // Comparing with the casino manager alone would also pass if both sides were wrong in the
        // same way, so the coins are checked once against the value that was put in the record.
        EXPECT_EQ(reports[0]["coins"].asString(), "4200");
    }
}

// The introduction goes straight to the popup manager's queue, while the gift center is asked for
// through the delegate. That is why the first press is read from the queue size and the second
// from the delegate's list.
TEST_F(ProductButtonsTest, GiftingShowsTheIntroductionOnceThenTheGiftCenter) {
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    const int before = popups->GetPopupQueueSize();
    product->HandleWLMainLobbyButton("Gifting");
    EXPECT_EQ(popups->GetPopupQueueSize(), before + 1);
    // The first press marks the user record, and that mark is what sends the second press on to
    // the gift center.
    EXPECT_TRUE(Record()->GetGiftSurfaceShown());
    EXPECT_TRUE(delegate->popupsAsked.empty());

    product->HandleWLMainLobbyButton("Gifting");
    EXPECT_EQ(popups->GetPopupQueueSize(), before + 1);
    EXPECT_EQ(delegate->popupsAsked, std::vector<std::string>{"GiftCenterPopup"});
}

// One button with four outcomes, tried in order of precedence. Each press uses up its own
// condition, so the next press falls through to the following step; the steps therefore depend on
// each other and cannot be reordered.
TEST_F(ProductButtonsTest, LeaderboardInfoGoesFromTheIntroductionToWinnerRankUpAndBoard) {
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    ASSERT_NE(boards, nullptr);
    kestova::KSRewardingSystem* rewards = kestova::KSGame::GetRewardingSystem();
    ASSERT_NE(rewards, nullptr);
    zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
    Record()->SetLeaderBoardSurfacingShown(false);
    boards->setShowWeeklyWinner(true);
    // The expected queue size, raised by one just where a popup is queued directly: for the
    // introduction and for the rank-up.
    int shown = popups->GetPopupQueueSize();

    product->HandleWLMainLobbyButton("LeaderboardInfo");  // the introduction first, whatever waits
    EXPECT_EQ(popups->GetPopupQueueSize(), ++shown);
    EXPECT_TRUE(Record()->GetLeaderBoardSurfacingShown());
    // The winner was already waiting during the first press and must still be waiting after it, or
    // the second press would have nothing to show.
    EXPECT_TRUE(boards->getShowWeeklyWinner());

    const size_t placements = rewards->GetTriggeredPlacements().size();
    product->HandleWLMainLobbyButton("LeaderboardInfo");  // the weekly winner
    EXPECT_FALSE(boards->getShowWeeklyWinner());
    // The winner's step triggers a reward placement, so it is followed through the rewarding
    // system and not through the popup queue.
    ASSERT_EQ(rewards->GetTriggeredPlacements().size(), placements + 1);
    EXPECT_EQ(rewards->GetTriggeredPlacements().back(), "PendingReward");

    boards->setShowRankUpAnimation(true);
    product->HandleWLMainLobbyButton("LeaderboardInfo");  // the rank-up, once a session
    EXPECT_EQ(popups->GetPopupQueueSize(), ++shown);
    EXPECT_EQ(kestova::LBAnimations::GetInstance()->GetPlayCount(), 1);
    EXPECT_TRUE(kestova::LBAnimations::GetInstance()->getRankUpShownInSession());
    EXPECT_FALSE(boards->getShowRankUpAnimation());

    // Raised again on purpose: the rank-up is due, but it was already shown this session, so the
    // press must go on to the board and the play count must stay at 1.
    boards->setShowRankUpAnimation(true);
    const int requests = boards->GetShowRequestCount();
    product->HandleWLMainLobbyButton("LeaderboardInfo");  // the board itself
    EXPECT_EQ(kestova::LBAnimations::GetInstance()->GetPlayCount(), 1);
    EXPECT_EQ(boards->GetShowRequestCount(), requests + 1);
    EXPECT_TRUE(boards->getTriggeredWithClick());
}

TEST_F(ProductButtonsTest, TheHourlyBonusTriggerIsReportedOnceAfterStartAndEachCollect) {
    // Counts the trigger reports among all recorded interface events. It is called again later on
    // the same growing list, so the difference between two counts is what matters.
    auto triggers = [] {
        int count = 0;
        for (const std::string& gui : zbrtest::GuiEvents())
            if (gui.rfind("gui|bihourly_bonus|trigger|", 0) == 0) ++count;
        return count;
    };
    zbrtest::ClearAnalyticsRecords();
    product->OnHBTimerFinish();
    product->OnHBTimerFinish();
    // Two finishes may add one report at most. Whether it is 0 or 1 is left open here, and the
    // value is kept as the base for the count after the collect.
    const int afterStart = triggers();
    EXPECT_LE(afterStart, 1);

    // The collect sets the ready flag, logs its events and puts the coin animation on the overlay.
    // The next timer finish may then report a trigger again.
    product->OnHBCollectButtonClick(engine::Point{10, 20});
    EXPECT_TRUE(product->GetHourlyBonusReady());
    bool collect = false;
    for (const std::string& gui : zbrtest::GuiEvents())
        collect = collect || gui.rfind("gui|bihourly_bonus|collect|", 0) == 0;
    EXPECT_TRUE(collect);
    EXPECT_NE(zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->GetZBRUpdatable("coinFly"),
              nullptr);
    EXPECT_EQ(CustomEvents(), std::vector<std::string>{"bihourly_bonus_collect"});

    product->OnHBTimerFinish();
    product->OnHBTimerFinish();
    // Two finishes after the collect add one report and not two, and the ready flag is down again
    // afterwards.
    EXPECT_EQ(triggers(), afterStart + 1);
    EXPECT_FALSE(product->GetHourlyBonusReady());
}

TEST_F(ProductButtonsTest, TheCollectRedrawsTheHudAfter100Frames) {
    // Updates are held back first, so the release at the end can be seen; the redraw is counted
    // from the number taken before the collect.
    hud->setDisableUpdate(true);
    const int refreshes = hud->GetRefreshCount();
    product->OnHBCollectButtonClick(engine::Point{0, 0});
    StepTweens(100);
    // At 100 steps nothing has changed yet. The delayed call runs on step 101, and that one step
    // both releases the updates and redraws exactly once.
    EXPECT_TRUE(hud->getDisableUpdate());
    EXPECT_EQ(hud->GetRefreshCount(), refreshes);
    StepTweens(1);
    EXPECT_FALSE(hud->getDisableUpdate());
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
}

}  // namespace
