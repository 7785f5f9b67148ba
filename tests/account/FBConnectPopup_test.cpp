// The Facebook connect popup built on its own: the sync reward's amounts with
// thousands commas, the Connect button's Facebook login leaving without the
// close report, and the close button's report, custom event and the rate-us
// popup it leads on to only when asked.
#include "account/FBConnectPopup.h"

#include "analytics/KSPlatformSDKManager.h"
#include "engine/BitmapFontText.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "marketing/KSPlatformEventManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
// The layout in SetUp and the taps in the tests share these numbers, so a button and its tap move
// together. Both boxes are 40 wide and lie 100 apart on one row, so a tap meant for one cannot
// land on the other.
constexpr int kConnectX = 200, kCloseX = 300, kButtonY = 200;

// Both labels are keyed by the names the layout gives them and share the single font entry "text".
// A label renamed in one place only would lose its font.
constexpr const char* kFonts = R"({
  "labels": {"CoinLabel": "text", "EnergyLabel": "text"},
  "fonts": [{"id": "text", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]
})";

// A label that was never built reads as "(none)", so the comparison fails with a readable text
// instead of following a null pointer.
std::string LabelText(zobrin::KSBMFontLabel* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

class FBConnectPopupTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        zbrtest::Assets assets =
            zbrtest::ScreenLayout("FBConnect", {{"Connect", "Button", kConnectX, kButtonY, 40, 40},
                                                {"CloseBtn", "Button", kCloseX, kButtonY, 40, 40},
                                                {"CoinLabel", "Label", 200, 100, 120, 30},
                                                {"EnergyLabel", "Label", 200, 140, 120, 30}});
        assets.emplace_back("FBConnectFontConfig.json", kFonts);
        zbrtest::PackageSysPopupFixtures(folders, {"Connect", "CloseBtn"}, assets);
        // The second reward has another name and the amounts 7 and 7, so a popup that picked the
        // wrong entry would show "7" where the first test expects "12,500" and "1,000".
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            R"({"rewards": [{"id": "4", "name": "FBSync", "coins": 12500, "energy": 1000},
                            {"id": "5", "name": "Other", "coins": 7, "energy": 7}]})"));
        kestova::KSGameDataManager::GetInstance()->setGameData(data);
        jni::hosttest::registerAnswer(kFacebookClass, "DoFBLoginWithPermissions", "()V", jni::Value());
        zbrtest::StartMarketingAutomation();
        // Start-up of the marketing automation comes first and the clearing last, so calls
        // recorded during the set-up do not count as the popup's own.
        jni::hosttest::clearRecordedCalls();
    }
    void TearDown() override {
        // The game data manager is a singleton that outlives the test, so the rewards are taken
        // out of it here, before the base fixture goes down.
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        SysPopupTest::TearDown();
    }
    // Shows a popup and keeps an extra reference to it. The tests still ask IsOpen and
    // GetSequencer after the popup has closed, which needs the object alive; each test gives these
    // references back at its end by walking `held`.
    lvb::FBConnectPopup* Open(bool showRateUs) {
        auto* popup = new lvb::FBConnectPopup(showRateUs);
        popup->retain();
        Show(popup);
        held.push_back(popup);
        return popup;
    }
    // The moments reported to the platform event manager for this popup.
    static int Raised(const char* type) {
        // For "PopupOpen" this looks for the exact text "Event|PopupOpen|FBConnect". The list
        // belongs to a singleton and may already hold entries, so the tests compare the count with
        // one taken earlier instead of expecting a fixed number.
        const std::string moment = std::string("Event|") + type + "|FBConnect";
        const auto& moments = kestova::KSPlatformEventManager::GetInstance()->GetGameEvents();
        return static_cast<int>(std::count(moments.begin(), moments.end(), moment));
    }
    // Counts the custom events whose first argument is the close event's name. Unlike Raised it is
    // compared with fixed numbers, which holds because the recorded calls are cleared beforehand.
    static size_t CloseEvents() {
        size_t count = 0;
        for (const auto& call : zbrtest::MarketingCalls("LogCustomEvent"))
            count += call.args.at(0).asString() == "fbconnect_popup_close";
        return count;
    }
    bool RateUsAsked() const {
        return std::count(delegate->popupsAsked.begin(), delegate->popupsAsked.end(), "RateUs") > 0;
    }
    std::vector<lvb::FBConnectPopup*> held;
};

TEST_F(FBConnectPopupTest, ItShowsTheSyncRewardAndItsConnectLogsInWithoutTheCloseReport) {
    const int openedBefore = Raised("PopupOpen");
    lvb::FBConnectPopup* popup = Open(true);
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_EQ(Raised("PopupOpen"), openedBefore + 1);
    EXPECT_EQ(LabelText(popup->GetCoinLabel()), "12,500");
    EXPECT_EQ(LabelText(popup->GetEnergyLabel()), "1,000");
    ASSERT_NE(popup->GetSequencer(), nullptr);

    // Taken after the opening, so the later comparison covers just what the Connect press sets
    // off.
    const int closedBefore = Raised("PopupClose");
    Tap(kConnectX, kButtonY);
    // The tap only starts the leaving; the popup is looked at after 40 steps, when it has to be
    // off the screen.
    Steps(40);
    EXPECT_EQ(jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").size(), 1u);
    EXPECT_FALSE(IsOpen(popup));
    // Connect takes the popup away too, but by a route that raises no "PopupClose", logs no custom
    // event and asks for no rate-us popup, although this popup was opened with showRateUs true.
    EXPECT_EQ(Raised("PopupClose"), closedBefore);
    EXPECT_EQ(CloseEvents(), 0u);
    EXPECT_FALSE(RateUsAsked());
    EXPECT_EQ(popup->GetSequencer(), nullptr) << "released on unload";
    for (lvb::FBConnectPopup* kept : held) kept->release();
}

TEST_F(FBConnectPopupTest, ClosingReportsAndLeadsOnToRateUsOnlyWhenAsked) {
    for (const bool showRateUs : {false, true}) {
        SCOPED_TRACE(showRateUs);
        // Both rounds run in one test, so what the delegate and the Java side recorded is emptied
        // each time. The close event is expected exactly once per round, while the "PopupClose"
        // moments are not cleared and need closedBefore.
        delegate->popupsAsked.clear();
        jni::hosttest::clearRecordedCalls();
        const int closedBefore = Raised("PopupClose");
        lvb::FBConnectPopup* popup = Open(showRateUs);
        Tap(kCloseX, kButtonY);
        Steps(40);
        EXPECT_FALSE(IsOpen(popup));
        EXPECT_EQ(Raised("PopupClose"), closedBefore + 1);
        EXPECT_EQ(CloseEvents(), 1u);
        EXPECT_TRUE(jni::hosttest::recordedCallsTo(kFacebookClass, "DoFBLoginWithPermissions").empty());
        // The flag given to the constructor is itself the expected answer: false asks for nothing,
        // true asks for "RateUs".
        EXPECT_EQ(RateUsAsked(), showRateUs);
    }
    for (lvb::FBConnectPopup* kept : held) kept->release();
}

}  // namespace
