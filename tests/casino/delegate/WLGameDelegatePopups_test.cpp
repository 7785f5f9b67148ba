// The casino delegate's popup factory: every id of its table with its popup
// kind and settings, the product hook first, unknown ids, the settings,
// consent, level-up, purchase-cancelled feedback (question, survey, thanks),
// generic reward and sale popups, the weekly leaderboard reward's rank
// branches with what they credit and report, and the popups' buttons and
// timers.
#include "casino/delegate/WLGameDelegate.h"

#include "audio/AudioRecorder.h"
#include "casino/WLCasinoInterface.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSCustomPopup.h"
#include "framework/ui/KSGenericPopup.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "leaderboards/LBAnimations.h"
#include "rewards/levelup/KSCasinoLevelUpPopup.h"
#include "rewards/popups/GenericRewardWidgetModel.h"
#include "rewards/popups/GenericRewardWidgetView.h"
#include "sales/KSSalesVO.h"
#include "sales/PurchaseCancelledFeedbackWidget.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "store/KSSaleVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/FactoryTestKit.h"
#include "support/HeldClock.h"
#include "support/NotificationCatcher.h"
#include "support/settings/KSSettingsPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::KSCustomPopup;
using zobrin::KSGenericPopup;
using zobrin::KSPopupScreen;

// Collects the popups a test creates and releases them at the end, and supplies the casino
// interface that the popup factory's surroundings reach through a singleton.
class WLGameDelegatePopupsTest : public zbrtest::FactoryTest {
protected:
    // The base fixture comes first. The audio log and the leaderboard animations are then reset
    // because tests below compare a play count with 0 and look at the last sound played.
    void SetUp() override {
        FactoryTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        engine::hosttest::resetAudio();
        kestova::LBAnimations::GetInstance()->Reset();
    }
    // Popups go first, then the tweens. Timers such as the thanks popup's 100 frames or the weekly
    // reward's 200 would otherwise still be pending when the next test steps the tweener. The
    // interface is detached here because it points to a member that is destroyed with the fixture.
    void TearDown() override {
        for (KSPopupScreen* popup : popups) popup->release();
        popups.clear();
        zobrin::Tweener::RemoveAllTweens();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameConfig(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setDismissableCCPA(false);
        kestova::KSInAppManager::GetInstance()->getSaleVOs()->removeAllObjects();
        FactoryTest::TearDown();
    }
    // The caller owns what the factory returns, so each popup is kept for the release in TearDown.
    // A null result is passed on but not stored, which spares the release loop a check.
    KSPopupScreen* Popup(const std::string& id, engine::Dictionary* parameters = nullptr) {
        KSPopupScreen* popup = delegate->CreatePopupObject(id, parameters);
        if (popup) popups.push_back(popup);
        return popup;
    }
    static engine::Dictionary* Json(const std::string& text) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    }
    static std::string Label(KSGenericPopup* popup, const std::string& name) {
        engine::Dictionary* texts = popup->GetConfiguration().labelTexts;
        auto* text = texts ? dynamic_cast<engine::String*>(texts->objectForKey(name)) : nullptr;
        return text ? text->getString() : "<none>";
    }
    // Analytics records that name the leaderboard reward as a source.
    static size_t LeaderboardSources() {
        size_t count = 0;
        // Searches the whole record as text, so the name is found in whichever field it stands.
        // Records of the "gui" category are left out; they are counted separately below.
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record.toStyledString().find("leaderboard_win") != std::string::npos &&
                record["category"].asString() != "gui")
                ++count;
        return count;
    }
    static size_t LeaderboardGuiEvents() {
        size_t count = 0;
        // The event may begin with the win and collect parts right after "gui" or carry them
        // further in. The two tests are joined by "or", so an event that fits both still counts
        // once.
        for (const std::string& event : zbrtest::GuiEvents())
            if (event.rfind("gui|win|collect", 0) == 0 || event.find("|win|collect|") != std::string::npos)
                ++count;
        return count;
    }
    // These read what the HUD displays. The weekly reward tests use them to see when an amount
    // reaches the display and which of the two displays it reaches.
    int64_t CoinsShown() { return hud->GetPrimaryCurrencyInHUD(); }
    int64_t EnergyShown() { return hud->GetSecondaryCurrencyInHUD(); }

    whitelabel::WLCasinoInterface casino;
    std::vector<KSPopupScreen*> popups;
};

// The expected settings of one custom popup, in the order in which the test compares them. The
// layout is kept apart from the id because two ids can share one.
struct CustomCase {
    const char* id;
    bool tween;
    int size;
    const char* layout;
    const char* prefix;
    bool frame;
};

TEST_F(WLGameDelegatePopupsTest, TheCustomPopupRowsCarryTheirSizeLayoutPrefixAndTween) {
    // Two rows stand out. "SweepStakesLeaderBoardPopup" is the only one without a tween.
    // "DeleteConfirmationPopup" uses the layout of "GenericDeleteAccountPopup", so the widget name
    // prefix is what separates the two.
    const CustomCase cases[] = {
        {"CCPAPopup", true, 1, "CCPAPopup", "", true},
        {"SweepStakesConnectPopup", true, 2, "SweepStakesConnectPopup", "", true},
        {"SweepStakesConnectSuccessPopup", true, 2, "SweepStakesConnectSuccessPopup", "", true},
        {"SweepStakesWinPopup", true, 2, "SweepStakesWinPopup", "", true},
        {"SweepStakesBLNTPopup", true, 2, "SweepStakesBLNTPopup", "", true},
        {"SweepStakesCooldownPopup", true, 2, "SweepStakesCooldownPopup", "", true},
        {"SweepStakesLeaderBoardPopup", false, 2, "SweepStakesLeaderBoardPopup", "", true},
        {"KSEmailConnectPopup", true, 0, "KSEmailConnectPopup", "", true},
        {"GenericDeleteAccountPopup", true, 2, "GenericDeleteAccountPopup", "GenericDelete", true},
        {"DeleteConfirmationPopup", true, 2, "GenericDeleteAccountPopup", "DeleteConfirmation", true},
        {"DeleteMyAccountPopup", true, 0, "DeleteMyAccountPopup", "", true},
    };
    for (const CustomCase& c : cases) {
        // Adds the id to each failure message, since the checks below do not print it themselves.
        SCOPED_TRACE(c.id);
        delegate->hookCalls.clear();
        auto* popup = dynamic_cast<KSCustomPopup*>(Popup(c.id));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(delegate->hookCalls, std::vector<std::string>{"popup:" + std::string(c.id)});
        EXPECT_EQ(popup->getApplyTween(), c.tween);
        EXPECT_EQ(popup->size, c.size);
        EXPECT_EQ(popup->layoutName, c.layout);
        EXPECT_EQ(popup->widgetNamePrefix, c.prefix);
        EXPECT_EQ(popup->loadFrameLayout, c.frame);
        // The consent popup is left out because its close button follows a setting; the settings
        // and consent test covers both values.
        if (std::string(c.id) != "CCPAPopup") {
            EXPECT_TRUE(popup->closeEnabled);
        }
    }
}

// "Settings" and "LeaderboardWeeklyReward" are both in the built-in table, so the product must win
// over it. The second half tries ids close to real ones, such as "settings" in lower case and
// "LevelUp " with a trailing blank, and expects null for each.
TEST_F(WLGameDelegatePopupsTest, TheProductHookAnswersFirstAndUnknownIdsYieldNothing) {
    delegate->productPopups = {"Settings", "LeaderboardWeeklyReward"};
    for (const char* id : {"Settings", "LeaderboardWeeklyReward"}) {
        delegate->hookCalls.clear();
        KSPopupScreen* popup = Popup(id);
        ASSERT_NE(popup, nullptr);
        // The popup exists but is not the built-in settings class, so it can only be the
        // product's.
        EXPECT_EQ(dynamic_cast<kestova::KSSettingsPopup*>(popup), nullptr);
        EXPECT_EQ(delegate->hookCalls, std::vector<std::string>{"popup:" + std::string(id)});
    }
    // The built-in weekly reward can start the winner animation. A play count of 0 shows that the
    // branch was not entered behind the product's answer.
    EXPECT_EQ(kestova::LBAnimations::GetInstance()->GetPlayCount(), 0);
    for (const char* id :
         {"settings", "SweepStakesPopup", "DeletePopup", "LevelUp ", "Sale", "", "VIPStatusTier"})
        EXPECT_EQ(Popup(id), nullptr) << id;
}

TEST_F(WLGameDelegatePopupsTest, SettingsAndConsentReadTheConfiguration) {
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    // The addresses are read while the popup is being built, so the configuration has to be in
    // place before the request.
    data->setGameConfig(
        Json(R"({"ToSURL": "https://t.example/tos", "privacyPolicyURL": "https://t.example/pp"})"));
    // This value comes back through the popup's GetFlag below.
    delegate->setConsumablePacksPresent(true);
    auto* settings = dynamic_cast<kestova::KSSettingsPopup*>(Popup("Settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetDelegate(), nullptr);
    EXPECT_EQ(settings->GetTermsAddress(), "https://t.example/tos");
    EXPECT_EQ(settings->GetPrivacyAddress(), "https://t.example/pp");
    EXPECT_TRUE(settings->GetFlag());
    data->setGameConfig(nullptr);
    // The configuration is gone, and a new popup must cope with that and not keep an address from
    // the earlier one. The first popup stays in the fixture's list although the variable is
    // reused.
    settings = dynamic_cast<kestova::KSSettingsPopup*>(Popup("Settings"));
    EXPECT_EQ(settings->GetTermsAddress(), "");

    // Runs through both values, so a close button fixed to either state would fail. The last pass
    // leaves the flag on; TearDown switches it off again.
    for (bool dismissable : {false, true}) {
        data->setDismissableCCPA(dismissable);
        EXPECT_EQ(dynamic_cast<KSCustomPopup*>(Popup("CCPAPopup"))->closeEnabled, dismissable);
    }
}

TEST_F(WLGameDelegatePopupsTest, TheLevelUpPopupGetsTheLevelTheScreenAndBothRewards) {
    delegate->setActiveScreenName("slots_lobby");
    kestova::KSLevelManager* levels = kestova::KSLevelManager::GetInstance();
    // Level and rewards are noted before the popup is requested, because building the popup
    // empties the reward queue.
    const int64_t level = levels->GetTriggeredLevelId();
    // Reading with false must leave the queue as it is: the popup has to receive these same two
    // values afterwards.
    const std::pair<int64_t, int64_t> rewards = levels->GetLevelUpRewardMultiple(false);
    auto* popup = dynamic_cast<kestova::KSCasinoLevelUpPopup*>(Popup("LevelUp"));
    ASSERT_NE(popup, nullptr);
    // The cast converts the delegate to the interface type the popup stores, so that both sides of
    // the comparison have the same pointer type.
    EXPECT_EQ(popup->getDelegate(), static_cast<kestova::KSLevelUpPopUpDelegate*>(delegate));
    EXPECT_EQ(popup->getLevel(), level);
    EXPECT_EQ(popup->getMachineName(), "slots_lobby");
    // The first value of the pair goes to "SecondaryReward" and the second to "TeritaryReward", a
    // key that must be spelled exactly so. "PrimaryReward" is not filled and reads 0.
    EXPECT_EQ(popup->GetReward("SecondaryReward"), rewards.first);
    EXPECT_EQ(popup->GetReward("TeritaryReward"), rewards.second);
    EXPECT_EQ(popup->GetReward("PrimaryReward"), 0);
    EXPECT_EQ(levels->GetLevelUpRewardMultiple(false), (std::pair<int64_t, int64_t>{0, 0}))
        << "the queue is consumed";
}

TEST_F(WLGameDelegatePopupsTest, TheFeedbackQuestionReportsThePackageAndWiresBothAnswers) {
    auto* package = new kestova::KSCoinPackageVO();  // the pool's
    package->InitWithDictionary(
        Json(R"({"id": "coins_1", "analyticsName": "pack_a", "purchaseInitiatedFrom": "lobby_store"})"));
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(package, "currentInAppVO");
    // The label is "open_from_", the place the purchase started from, a bar and an analytics name.
    // For the package alone that gives "open_from_lobby_store|pack_a"; a sale on the same package
    // replaces only the last part with "flash_sale".
    struct Case {
        bool sale;
        const char* label;
    } cases[] = {{false, "open_from_lobby_store|pack_a"}, {true, "open_from_lobby_store|flash_sale"}};
    for (const Case& c : cases) {
        if (c.sale) {
            // The sale is found through the package's id, so it is registered under "coins_1". It
            // remains there until TearDown, which is why the case without a sale has to run first.
            auto* sale = new kestova::KSSaleVO();
            sale->analyticsName = "flash_sale";
            kestova::KSInAppManager::GetInstance()->getSaleVOs()->setObject(sale, "coins_1");
        }
        // Emptied on each pass, so that the single event expected below belongs to this popup.
        zbrtest::ClearAnalyticsRecords();
        auto* popup = dynamic_cast<KSGenericPopup*>(Popup("PurchaseCancelledFeedbackQuestion", parameters));
        ASSERT_NE(popup, nullptr);
        const zobrin::KSGenericPopupConfiguration& config = popup->GetConfiguration();
        EXPECT_FALSE(config.showCloseButton);
        EXPECT_EQ(config.size, 0);
        EXPECT_EQ(config.widgetLayoutName, "HavingFunPopup_layout_widget");
        EXPECT_EQ(config.fontConfigFileName, "PurchaseCancelledFontConfig.json");
        // The two answer handlers post this same name, as a later test checks. If the names
        // differed, an answer would leave the question open.
        EXPECT_EQ(config.closeNotificationName, "FeedbackQuestionPopup::ClosePopup");
        for (const char* button : {"SmileyBtn", "SadBtn"}) {
            auto* data =
                dynamic_cast<zobrin::KSGenericPopupButtonData*>(config.buttons->objectForKey(button));
            ASSERT_NE(data, nullptr) << button;
            EXPECT_EQ(data->target, static_cast<engine::Object*>(delegate));
            // Both buttons carry the very dictionary that was passed in, not a copy, so an answer
            // can still reach the package.
            EXPECT_EQ(data->callbackValue, parameters);
        }
        const std::vector<std::string> gui = zbrtest::GuiEvents();
        ASSERT_EQ(gui.size(), 1u);
        // Only the beginning of the event is compared. The bar after the label marks its end, so a
        // longer name that starts with "flash_sale" would not pass; what follows the bar is left
        // open.
        EXPECT_EQ(gui[0].rfind(std::string("gui|having_trouble|trigger|") + c.label + "|", 0), 0u) << gui[0];
    }
    // Without a package nothing is reported; the popup is still built.
    zbrtest::ClearAnalyticsRecords();
    EXPECT_NE(Popup("PurchaseCancelledFeedbackQuestion", engine::Dictionary::create()), nullptr);
    EXPECT_TRUE(zbrtest::GuiEvents().empty());
}

TEST_F(WLGameDelegatePopupsTest, TheSurveyShowsTheEnabledOptionsByPriority) {
    // The priority is the number of the label an option goes to, not just a sorting key. Option 3
    // lands in "SubTitle3" even though option 2 is disabled, so a gap stays and nothing moves up.
    // Priority 7 is enabled but lies beyond the six places and is dropped.
    kestova::KSGameDataManager::GetInstance()->setGameData(Json(R"({"purchaseCancelledFeedback": [
        {"priority": "1", "enabled": "true", "option": "Too expensive"},
        {"priority": "2", "enabled": "false", "option": "Hidden"},
        {"priority": "3", "enabled": "true", "option": "Changed my mind"},
        {"priority": "7", "enabled": "true", "option": "Past six"}]})"));
    engine::Dictionary* parameters = engine::Dictionary::create();
    auto* popup = dynamic_cast<KSGenericPopup*>(Popup("PurchaseCancelledFeedback", parameters));
    ASSERT_NE(popup, nullptr);
    const zobrin::KSGenericPopupConfiguration& config = popup->GetConfiguration();
    EXPECT_TRUE(config.useCustomWidget);
    EXPECT_TRUE(config.showCloseButton);
    EXPECT_EQ(config.size, 1);
    EXPECT_EQ(config.widgetLayoutName, "PurchaseCancelledFeedBack_layout_widget");
    EXPECT_EQ(config.closeNotificationName, "PurchaseCancelledFeedbackWidgetView::ClosePopup");
    // The survey brings its own view and model, which is why the configuration asks for a custom
    // widget; the checks for their classes go through casts because the configuration holds base
    // pointers.
    EXPECT_NE(dynamic_cast<kestova::PurchaseCancelledFeedbackWidgetView*>(config.customWidgetView), nullptr);
    auto* model = dynamic_cast<kestova::PurchaseCancelledFeedbackWidgetModel*>(config.customWidgetModel);
    ASSERT_NE(model, nullptr);
    // The model keeps the same dictionary the caller passed, compared by address.
    EXPECT_EQ(model->GetParameters(), parameters);
    EXPECT_EQ(Label(popup, "SubTitle1"), "Too expensive");
    EXPECT_EQ(Label(popup, "SubTitle2"), "<none>");
    EXPECT_EQ(Label(popup, "SubTitle3"), "Changed my mind");
    EXPECT_EQ(Label(popup, "SubTitle4"), "<none>");
    EXPECT_EQ(Label(popup, "SubTitle7"), "<none>");
    EXPECT_NE(Label(popup, "Title"), "<none>");
}

TEST_F(WLGameDelegatePopupsTest, TheThanksPopupClosesItselfAfterAHundredFrames) {
    // Has to be listening before the popup and its timer exist, or a close sent early would go
    // unnoticed.
    zbrtest::NotificationCatcher closes("FeedbackThanksPopup::ClosePopup");
    auto* popup = dynamic_cast<KSGenericPopup*>(Popup("PurchaseCancelledFeedbackThanks"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetConfiguration().showCloseButton);
    EXPECT_EQ(popup->GetConfiguration().size, 0);
    EXPECT_EQ(popup->GetConfiguration().widgetLayoutName, "FeedBackThanksPopup_layout_widget");
    // The tween's first step is its frame 0.
    for (int step = 0; step < 100; ++step) zobrin::Tweener::UpdateTweens();
    // Notifications are queued. Without this delivery the count of 0 would hold even if a close
    // had already been posted.
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(closes.Count(), 0u);
    zobrin::Tweener::UpdateTweens();
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(closes.Count(), 1u);
}

TEST_F(WLGameDelegatePopupsTest, TheFeedbackAnswersCloseTheQuestion) {
    zbrtest::NotificationCatcher closes("FeedbackQuestionPopup::ClosePopup");
    // The handlers are called directly with null, so closing must not depend on the parameters a
    // button would pass. Each of them posts one close, which makes two.
    delegate->PurchaseCancelledFeedbackHappyBtnPressed(nullptr);
    delegate->PurchaseCancelledFeedbackSadBtnPressed(nullptr);
    zbrtest::NotificationCatcher::DeliverQueued();
    EXPECT_EQ(closes.Count(), 2u);
}

TEST_F(WLGameDelegatePopupsTest, AWeeklyRankAboveThreeIsCoinsShownOnceOnCloseAndReportedOnce) {
    zbrtest::NotificationCatcher closes("KSLeaderboardCongratulationsPopup::ClosePopup");
    // Both displays are read before the popup is built, and later checks compare against these
    // values, so the starting balance does not matter.
    const int64_t coins = CoinsShown();
    const int64_t energy = EnergyShown();
    // Rank 4 is the first rank that gets the plain congratulations popup; 3 and better take the
    // animation. Coins and rank arrive as strings, as in the other reward dictionaries here.
    auto* popup = dynamic_cast<KSGenericPopup*>(
        Popup("LeaderboardWeeklyReward", Json(R"({"coins": "5000", "rank": "4"})")));
    ASSERT_NE(popup, nullptr);
    const zobrin::KSGenericPopupConfiguration& config = popup->GetConfiguration();
    EXPECT_EQ(config.widgetLayoutName, "KSLeaderboardCongratulationsPopup_layout_widget");
    EXPECT_EQ(config.fontConfigFileName, "KSLeaderboardCongratulationsPopupFontConfig.json");
    EXPECT_EQ(config.closeNotificationName, "KSLeaderboardCongratulationsPopup::ClosePopup");
    EXPECT_EQ(Label(popup, "LeaderboardWinNumberTxtNew"), "4");
    // The label shows the amount with a thousands separator, although the parameter was the bare
    // "5000".
    EXPECT_EQ(Label(popup, "LeaderboardWinAmountNew"), "5,000");
    for (const char* button : {"CollectBtn", "CloseBtn"})
        EXPECT_NE(config.buttons->objectForKey(button), nullptr) << button;
    // Nothing on the energy display, and one report of a coin source.
    EXPECT_EQ(EnergyShown(), energy);
    // Building the popup pays nothing on the display; the coins appear only when it is closed. The
    // reports, on the other hand, are already made at this point.
    EXPECT_EQ(CoinsShown(), coins);
    EXPECT_EQ(LeaderboardGuiEvents(), 1u);
    EXPECT_EQ(LeaderboardSources(), 1u);
    for (const Json::Value& record : zbrtest::AnalyticsRecords()) {
        if (record["category"].asString() == "gui") continue;
        // Outside the gui events, no record may mention the secondary currency, because this
        // branch pays coins only.
        EXPECT_EQ(record.toStyledString().find("secondary"), std::string::npos) << record.toStyledString();
    }
    EXPECT_EQ(kestova::LBAnimations::GetInstance()->GetPlayCount(), 0);
    EXPECT_EQ(ErrorReportsTagged("WeeklyWinnerCoinAmountZero"), 0u);

    // The collect button pays once; the close button and the timer find nothing left.
    const engine::SEL_CallFuncO close = engine::callfuncO_selector<whitelabel::WLGameDelegate>(
        &whitelabel::WLGameDelegate::CloseLeaderboardWeeklyReward);
    // Both buttons lead to the same handler. The first pass moves the display from the starting
    // value to 5000 above it; the second finds nothing pending and must leave it there, not at
    // 10000.
    for (const char* button : {"CollectBtn", "CloseBtn"}) {
        auto* data = dynamic_cast<zobrin::KSGenericPopupButtonData*>(config.buttons->objectForKey(button));
        ASSERT_NE(data, nullptr) << button;
        EXPECT_EQ(data->target, static_cast<engine::Object*>(delegate));
        EXPECT_TRUE(data->callback == close) << button;
        // Calls the handler directly, after the checks above have shown that the button's target
        // and callback lead to it.
        delegate->CloseLeaderboardWeeklyReward(nullptr);
        EXPECT_EQ(CoinsShown(), coins + 5000) << button;
    }
    for (int frame = 0; frame < 200; ++frame) zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(CoinsShown(), coins + 5000);
    EXPECT_EQ(EnergyShown(), energy);
    // Still one of each after the closes: reporting belongs to building the popup, not to
    // collecting.
    EXPECT_EQ(LeaderboardGuiEvents(), 1u);
    EXPECT_EQ(LeaderboardSources(), 1u);
    zbrtest::NotificationCatcher::DeliverQueued();
    // The handler ran twice, yet only one close notification may come out of it.
    EXPECT_EQ(closes.Count(), 1u);
}

TEST_F(WLGameDelegatePopupsTest, AWeeklyRewardNotCollectedIsPaidAfterTwoHundredFrames) {
    const int64_t coins = CoinsShown();
    ASSERT_NE(Popup("LeaderboardWeeklyReward", Json(R"({"coins": "700", "rank": "12"})")), nullptr);
    // Steps cover frames 0 to 199 and nothing is paid yet. The next single step reaches frame 200
    // and adds the 700 coins without any button.
    for (int step = 0; step < 200; ++step) zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(CoinsShown(), coins);
    zobrin::Tweener::UpdateTweens();
    EXPECT_EQ(CoinsShown(), coins + 700);
}

TEST_F(WLGameDelegatePopupsTest, AWeeklyRankOfThreeOrBetterPlaysTheWinnerAnimation) {
    // Null means that the dictionary gets no rank at all. That reads as 0, which is not above 3
    // and so takes the same branch as 2 and 3.
    for (const char* rank : std::vector<const char*>{"2", "3", nullptr}) {
        SCOPED_TRACE(rank ? rank : "no rank");
        zbrtest::ClearAnalyticsRecords();
        engine::hosttest::resetAudio();
        // Read again on each pass, since each reward raises the energy display by 900 and the next
        // pass starts from there.
        const int64_t coins = CoinsShown();
        const int64_t energy = EnergyShown();
        engine::Dictionary* parameters = Json(R"({"coins": "900"})");
        if (rank) parameters->setObject(engine::String::create(rank), "rank");
        auto* animation =
            dynamic_cast<kestova::LBAnimationPopup*>(Popup("LeaderboardWeeklyReward", parameters));
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->GetType(), 1);
        EXPECT_EQ(animation->GetRewardAmount(), 900);
        EXPECT_EQ(animation->GetRank(), rank ? std::stoll(rank) : 0);
        // Here the amount goes to the energy display and does so at once, while the popup is being
        // built. The plain popup pays to the coin display and waits for its close.
        EXPECT_EQ(EnergyShown(), energy + 900);
        EXPECT_EQ(LeaderboardGuiEvents(), 1u);
        EXPECT_EQ(LeaderboardSources(), 1u);
        const std::vector<engine::hosttest::AudioCall> calls = engine::hosttest::audioCalls();
        ASSERT_FALSE(calls.empty());
        // The last recorded sound must be the winner's; others may have been played before it.
        EXPECT_EQ(calls.back().path, "Winner.mp3");
        // Nothing is pending: a close pays nothing.
        delegate->CloseLeaderboardWeeklyReward();
        EXPECT_EQ(CoinsShown(), coins);
    }
}

TEST_F(WLGameDelegatePopupsTest, WeeklyRewardEdgesOfCoinsAndDays) {
    // No coins above rank 3: nothing at all.
    EXPECT_EQ(Popup("LeaderboardWeeklyReward", Json(R"({"rank": "5"})")), nullptr);
    EXPECT_EQ(LeaderboardGuiEvents(), 0u);
    EXPECT_EQ(ErrorReportsTagged("WeeklyWinnerCoinAmountZero"), 1u) << "absent coins read as 0";
    zbrtest::ClearErrorReports();
    // Zero coins: reported, still shown.
    EXPECT_NE(Popup("LeaderboardWeeklyReward", Json(R"({"coins": "0", "rank": "9"})")), nullptr);
    EXPECT_NE(Popup("LeaderboardWeeklyReward", Json(R"({"coins": "0", "rank": "1"})")), nullptr);
    // One report for each of the two popups above. Ranks 9 and 1 take different branches, so the
    // check for zero coins applies to both.
    EXPECT_EQ(ErrorReportsTagged("WeeklyWinnerCoinAmountZero"), 2u);

    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    // Held: a start a second short of a day must not turn into a whole day
    // before the popup counts it.
    zbrtest::SetServerTimeHeld(1000000);
    const int64_t now = users->GetCurrentServerTime();
    // The label counts started days: whole days elapsed plus one. 86399 seconds are 0 whole days
    // and give "day1", 86400 give "day2", and 2 * 86400 + 5 = 172805 give "day3".
    struct DayCase {
        int64_t secondsBefore;
        const char* label;
    } days[] = {{86399, "day1"}, {86400, "day2"}, {2 * 86400 + 5, "day3"}};
    for (const DayCase& c : days) {
        zbrtest::ClearAnalyticsRecords();
        engine::Dictionary* parameters = Json(R"({"coins": "10", "rank": "8"})");
        // The start is passed as text, like the other reward values, and is worked out from the
        // held time so the difference is exact.
        parameters->setObject(engine::String::create(std::to_string(now - c.secondsBefore)), "startTime");
        ASSERT_NE(Popup("LeaderboardWeeklyReward", parameters), nullptr);
        const std::vector<std::string> gui = zbrtest::GuiEvents();
        ASSERT_FALSE(gui.empty());
        EXPECT_NE(gui[0].find("|8|" + std::string(c.label)), std::string::npos) << gui[0];
    }
    // The server's start at the far end of the range: the days stop at the end of it.
    zbrtest::ClearAnalyticsRecords();
    // Subtracting the smallest 64-bit value from the present would overflow, so the elapsed time
    // stops at the largest one, 9223372036854775807. Divided by 86400 that is 106751991167300
    // whole days, and plus one gives the number in the label.
    engine::Dictionary* farBack =
        Json(R"({"coins": "10", "rank": "8", "startTime": "-9223372036854775808"})");
    ASSERT_NE(Popup("LeaderboardWeeklyReward", farBack), nullptr);
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_FALSE(gui.empty());
    EXPECT_NE(gui[0].find("|8|day106751991167301"), std::string::npos) << gui[0];
}

TEST_F(WLGameDelegatePopupsTest, GenericRewardAndSalePopups) {
    engine::Dictionary* reward = Json(R"({"coins": "50"})");
    auto* popup = dynamic_cast<KSGenericPopup*>(Popup("GenericReward", reward));
    ASSERT_NE(popup, nullptr);
    const zobrin::KSGenericPopupConfiguration& config = popup->GetConfiguration();
    EXPECT_FALSE(config.showCloseButton);
    EXPECT_EQ(config.size, 1);
    EXPECT_EQ(config.widgetLayoutName, "GenericReward_layout_widget");
    EXPECT_EQ(config.closeNotificationName, "GenericRewardWidget::ClosePopup");
    // The model must hold the caller's own dictionary; the comparison is by address.
    EXPECT_EQ(dynamic_cast<kestova::GenericRewardWidgetModel*>(config.customWidgetModel)->getRewardDict(),
              reward);
    EXPECT_NE(dynamic_cast<kestova::GenericRewardWidgetView*>(config.customWidgetView), nullptr);

    auto* sale = new kestova::KSSalesVO();  // the pool's
    // The type becomes a folder in the layout path: "flash" gives "sales/flash/KSSalePopup". Such
    // a popup also goes without the frame layout that the custom popups in the table load.
    sale->type = "flash";
    engine::Dictionary* parameters = engine::Dictionary::create();
    parameters->setObject(sale, "salevo");
    auto* salePopup = dynamic_cast<KSCustomPopup*>(Popup("SalePopup", parameters));
    ASSERT_NE(salePopup, nullptr);
    EXPECT_EQ(salePopup->layoutName, "sales/flash/KSSalePopup");
    EXPECT_FALSE(salePopup->loadFrameLayout);
    EXPECT_EQ(salePopup->size, 1);
    // The parameters are kept in the delegate's registry under the popup's id, so they can be
    // looked up after the factory has returned.
    EXPECT_EQ(delegate->getPopupParams()->objectForKey("SalePopup"), parameters);
}

TEST_F(WLGameDelegatePopupsTest, AnEmailConnectPopupKeepsItsParametersInTheRegistryUnderItsId) {
    // The registry's address is noted first, to show that creating a popup adds to the existing
    // dictionary and does not replace it.
    engine::Dictionary* registry = delegate->getPopupParams();
    engine::Dictionary* parameters = Json(R"({"OpenedFrom": "gift_center"})");
    ASSERT_NE(Popup("KSEmailConnectPopup", parameters), nullptr);
    EXPECT_EQ(delegate->getPopupParams(), registry);
    EXPECT_EQ(registry->objectForKey("KSEmailConnectPopup"), parameters);
    // A later one without parameters leaves no stale entry.
    ASSERT_NE(Popup("KSEmailConnectPopup"), nullptr);
    // The second request had no parameters, so the entry must be gone. If it stayed, this popup
    // would appear to be opened from "gift_center" like the first one.
    EXPECT_EQ(registry->objectForKey("KSEmailConnectPopup"), nullptr);
}

}  // namespace
