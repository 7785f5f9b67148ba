// Test support for the casino framework: a fixture with the recording
// product delegate and its record installed, the framework's casino interface
// and a generic HUD in the casino manager, the recordings of the placement,
// platform-event, leaderboard and web-game stand-ins and the error tracker's
// queue cleared, the analytics facade started afresh with an in-house tracker
// (see AnalyticsTestKit.h), and web-game event dictionaries made from JSON.
#pragma once

#include "casino/WLCasinoInterface.h"
#include "engine/Dictionary.h"
#include "game/data/KSMachineVO.h"
#include "game/user/WLUserData.h"
#include "lobby/KSGenericHud.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"

#include <functional>
#include <string>
#include <vector>

namespace zbrtest {

// The recording delegate with the casino framework's own event routing (the
// product's is skipped) and a record of every product hook it reaches, as
// "event NAME", "hud ID", "main ID" and "sub ID".
class RoutingDelegate : public RecordingDelegate {
public:
    void HandleEvent(const std::string& name) override { whitelabel::WLGameDelegate::HandleEvent(name); }
    void HandleWLGameEvent(const std::string& name) override { hooks.push_back("event " + name); }
    void HandleWLHudButtons(const std::string& id) override { hooks.push_back("hud " + id); }
    void HandleWLMainLobbyButton(const std::string& id) override { hooks.push_back("main " + id); }
    void HandleWLSubLobbyButton(const std::string& id) override { hooks.push_back("sub " + id); }
    bool IsLobbyEnabled(const std::string& id) override { return id != lobbyDisabled; }
    void ShowDailyBonusScreen() override { ++dailyBonusScreens; }
    // The casino delegate's own forms, not the product's.
    void HBWatchAD() override { whitelabel::WLGameDelegate::HBWatchAD(); }
    void OnLevelUpBonusCollect(int64_t primary, int64_t secondary, int64_t tertiary, int64_t level,
                               engine::Point primaryPosition, engine::Point secondaryPosition,
                               engine::Point tertiaryPosition) override {
        whitelabel::WLGameDelegate::OnLevelUpBonusCollect(
            primary, secondary, tertiary, level, primaryPosition, secondaryPosition, tertiaryPosition);
    }
    using whitelabel::WLGameDelegate::CloseLeaderboardWeeklyReward;
    void CloseLeaderboardWeeklyReward() { whitelabel::WLGameDelegate::CloseLeaderboardWeeklyReward(); }
    // The HUD hands its coin flights to the delegate.
    void CollectCoinsFrom(engine::Point point) override { coinFlights.push_back(point); }
    std::vector<std::string> hooks;
    std::vector<engine::Point> coinFlights;
    std::string lobbyDisabled;
    int dailyBonusScreens = 0;
};

class CasinoTest : public HubTest {
protected:
    // The delegate SetUp installs.
    virtual RecordingDelegate* CreateDelegate() { return new RecordingDelegate(); }

    void SetUp() override;
    void TearDown() override;

    // An event dictionary of typed strings from a flat JSON object.
    static engine::Dictionary* Event(const std::string& json);
    // A machine made active in the delegate, held by the fixture.
    kestova::KSMachineVO* ActivateMachine(const std::string& identifier, const std::string& name = "m");
    // A launch of an id the catalogue does not know (`answer`: what the
    // launch answered): no screen and no active machine, showing and
    // unloading it do nothing, and the loader reports it once under its tag.
    template <class Loader>
    void ExpectUnknownMachineReported(Loader* unknown, const std::string& answer) {
        EXPECT_EQ(answer, "");
        EXPECT_EQ(unknown->GetScreen(), nullptr);
        EXPECT_FALSE(unknown->HasMachineScreen());
        EXPECT_EQ(delegate->getActiveMachine(), nullptr);
        unknown->ShowWebView();
        unknown->UnloadMachine();
        const auto reports = QueuedErrorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].tag, Loader::kMachineNotFoundTag);
    }

    RecordingDelegate* delegate = nullptr;
    whitelabel::WLUserData* record = nullptr;
    whitelabel::WLCasinoInterface casino;
    kestova::KSGenericHud* hud = nullptr;
    kestova::KSMachineVO* machine = nullptr;
};

// The two saves of what changed that the game makes on its own: on going to
// the background, and the periodic one (the casino delegate's frames up to it).
struct GameSave {
    const char* save;
    std::function<void()> run;
};
std::vector<GameSave> BackgroundAndPeriodicSaves();

}  // namespace zbrtest
