// Granted currencies flown into the HUD: which kinds and reward dictionaries
// fly what, flights aimed at the HUD's currency positions, "coinFly" leaving
// the overlay the frame after its flight ends, a second grant during a flight
// and kinds naming no currency leaving no widget behind, and the redraw of
// the HUD 100 frames after the tutorial's collect; the rewarded ad's rewards,
// the tracker reward held across the welcome popup and the welcome bonus, the
// welcome bonus's power-up report, the daily bonus mark and the level-up
// bonus; and, against the local game server, the rewarded ad's offset saves.
#include "bingo/casino/LVBCasinoInterface.h"
#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSGenericPopup.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/LVBUserData.h"
#include "lobby/CoinCollectionEmitter.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "product/LVBGameDelegate.h"
#include "support/AnalyticsTestKit.h"
#include "support/BingoRoomTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/TutorialTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using lvb::HUDCoinFlyAnim;

// The three CurrencyPos objects are where flights land: primary for coins, secondary for energy,
// tertiary for power-ups. Their x values differ so that a mixed-up target shows. The labels are
// the ones the tests read by name, so renaming one here means changing the tests and kHudFonts
// too.
const char kHudLayout[] = R"({"screenName": "Hud", "objects": [
  {"name": "primaryPos", "type": "CurrencyPos", "x": 120, "y": 300, "w": 10, "h": 10},
  {"name": "secondaryPos", "type": "CurrencyPos", "x": 260, "y": 305, "w": 10, "h": 10},
  {"name": "tertiaryPos", "type": "CurrencyPos", "x": 400, "y": 310, "w": 10, "h": 10},
  {"name": "PrimaryCurrency", "type": "Label", "x": 120, "y": 20, "w": 160, "h": 30},
  {"name": "PowerupsCount", "type": "Label", "x": 420, "y": 20, "w": 60, "h": 30},
  {"name": "Level", "type": "Label", "x": 40, "y": 20, "w": 60, "h": 30}
]})";

// The keys under "labels" repeat the names of the layout's three labels. All of them use one font,
// whose files SetUp serves under the same "fonts/TestFont" path.
const char kHudFonts[] =
    R"({"labels": {"PrimaryCurrency": "small", "PowerupsCount": "small", "Level": "small"},
  "fonts": [{"id": "small", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 0.5}]})";

// Binary mode matters because font images pass through here too: text mode may translate line ends
// on some platforms and would damage them. A std::string keeps zero bytes, so the data arrives
// whole.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// The queued analytics records whose label is the name (and whose action
// names the currency, when one is given).
std::vector<Json::Value> Reports(const std::string& label, const std::string& currency = "") {
    std::vector<Json::Value> named;
    // The label must match in full, while the currency is only searched for within the action. The
    // queue's order is kept, and the level-up test relies on that when it reads the coin report
    // first.
    for (const Json::Value& record : zbrtest::AnalyticsRecords())
        if (record["opt_label"].asString() == label &&
            record["action"].asString().find(currency) != std::string::npos)
            named.push_back(record);
    return named;
}

// The qualified calls go straight to LVBGameDelegate's own bodies, past whatever RecordingDelegate
// does for these two methods. These tests need the product's real frame hook, which takes finished
// flights off the overlay, and its real welcome-bonus handling.
class CreditsDelegate : public zbrtest::RecordingDelegate {
public:
    void HandleGameLayerOnUpdate() override { LVBGameDelegate::HandleGameLayerOnUpdate(); }
    void WelcomeBonusCollected(int64_t coins, int64_t energy, int64_t tertiary, bool credited,
                               const std::string& source, int64_t amount, bool report) override {
        LVBGameDelegate::WelcomeBonusCollected(coins, energy, tertiary, credited, source, amount, report);
    }
};

class ProductCreditsTest : public zbrtest::CasinoTest {
protected:
    // The object goes to the base fixture, and "product" is only a second, typed pointer to it.
    // Nothing in this class deletes it.
    zbrtest::RecordingDelegate* CreateDelegate() override { return product = new CreditsDelegate(); }
    // The layout, its fonts and the font files must all be packaged before the HUD loads its
    // content, as the labels and currency positions come from them.
    void SetUp() override {
        CasinoTest::SetUp();
        std::vector<std::pair<std::string, std::string>> assets;
        // Each device name gets the same layout, so the results don't depend on which of these
        // devices the test host reports.
        for (const char* device : {"iPhone4", "iPhone5", "iPad", "iPhoneX"})
            assets.emplace_back(std::string("Hud_layout_") + device + ".json", kHudLayout);
        assets.emplace_back("HUDFontConfig.json", kHudFonts);
        for (const char* font : {"TestFont.fnt", "TestFont.png", "TestFont-hd.fnt", "TestFont-hd.png"})
            assets.emplace_back(std::string("fonts/") + font, Fixture(std::string("ui/fonts/") + font));
        folders.SetPackagedAssets(assets);
        hud->LoadContent();
        overlay = zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
    }
    // Tweens go first because a flight or the tutorial's delayed redraw may still be running, and
    // its completion must not reach a HUD or overlay that is being torn down. The overlay, the
    // game data and the user defaults are shared by all tests, so what was put there is taken out
    // again.
    void TearDown() override {
        zobrin::Tweener::RemoveAllTweens();
        overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(nullptr, "LEVELUPPOWERUPLIST");
        CasinoTest::TearDown();
    }
    // The game data: the power-ups' analytics names and the reward rows.
    static void UseGameData(const std::string& rewards) {
        // The rewards are pasted in as raw JSON and must therefore be a complete array, "[]" for
        // none. The power-up rows link item ids to analytics names: a reward of powerItem1 is
        // expected in a report as "instant_daub".
        kestova::KSGameDataManager::GetInstance()->setGameData(Event(
            R"({"powerups":[{"id":"powerItem1","analyticsID":"instant_daub"},
                {"id":"powerItem2","analyticsID":"extra_ball"}],"rewards":)" +
            rewards + "}"));
    }
    zobrin::KSNumberIncrementerLabel* Label(const std::string& name) const { return hud->GetHudLabel(name); }
    // Null means that no widget is registered under the overlay name, so this also tells whether a
    // flight left one behind.
    HUDCoinFlyAnim* Fly() const {
        return dynamic_cast<HUDCoinFlyAnim*>(overlay->GetZBRUpdatable(HUDCoinFlyAnim::kOverlayName));
    }
    // What the fly widget now flies, as "coins", "energy", "powerups" in that order.
    std::vector<std::string> Flying() const {
        // The fixed order lets the tests compare whole vectors. An empty result covers both no
        // widget and a widget that flies nothing, which is why the tests check Fly() as well.
        std::vector<std::string> kinds;
        HUDCoinFlyAnim* fly = Fly();
        if (!fly) return kinds;
        if (fly->GetCoinEmitter()->isRunning()) kinds.push_back("coins");
        if (fly->GetEnergyEmitter()->isRunning()) kinds.push_back("energy");
        if (fly->GetPowerupEmitter()->isRunning()) kinds.push_back("powerups");
        return kinds;
    }
    // One game frame: the delegate's frame hook, the tweens, the screens.
    void GameFrame() {
        // The hook runs before the tweens and screens, so it sees a flight's end only one frame
        // after it happened. Moving it to the end would remove the widget in the very frame the
        // flight finishes, and the test of the landing would fail.
        product->HandleGameLayerOnUpdate();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static engine::Dictionary* Rewards(const std::vector<std::pair<const char*, const char*>>& entries) {
        auto* rewards = engine::Dictionary::create();
        // Values are stored as strings, and setObject takes the value first and the key second.
        for (const auto& entry : entries)
            rewards->setObject(zobrin::ZBRString::createWithString(entry.second), entry.first);
        return rewards;
    }

    // Both pointers are borrowed: the delegate was handed to the base fixture, and the overlay
    // belongs to the screen manager.
    CreditsDelegate* product = nullptr;
    zobrin::ZBROverlayScreen* overlay = nullptr;
};

// Kinds are matched exactly, so "Coins" and "coin" fly nothing, while "powerup" and "powerups"
// mean the same. For an unknown kind no widget may stay on the overlay, since it would hold back
// the next flight.
TEST_F(ProductCreditsTest, AKindFliesItsCurrencyAndOtherKindsLeaveNoWidget) {
    const struct {
        const char* kind;
        std::vector<std::string> flying;
        bool widget;
    } cases[] = {
        {"coins", {"coins"}, true},
        {"energy", {"energy"}, true},
        {"powerups", {"powerups"}, true},
        {"powerup", {"powerups"}, true},
        {"Coins", {}, false},
        {"coin", {}, false},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        product->UpdateCurrencyInHudWith(c.kind, 10, 20);
        EXPECT_EQ(Fly() != nullptr, c.widget) << c.kind;
        EXPECT_EQ(Flying(), c.flying) << c.kind;
        // Removing the widget lets the next case start fresh, as a flight asked for while one is
        // registered is dropped.
        overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    }
}

// An entry counts only when its value repeats the currency's name, so the value is a marker and
// not an amount: {"coins": "100"} and {"energy": "coins"} both fly nothing.
TEST_F(ProductCreditsTest, ARewardDictionaryFliesEveryCurrencyItNames) {
    const struct {
        std::vector<std::pair<const char*, const char*>> rewards;
        std::vector<std::string> flying;
    } cases[] = {
        {{{"coins", "coins"}, {"energy", "energy"}}, {"coins", "energy"}},
        {{{"coins", "coins"}, {"energy", "energy"}, {"powerup", "powerup"}}, {"coins", "energy", "powerups"}},
        {{{"powerup", "powerup"}}, {"powerups"}},
        {{{"coins", "100"}}, {}},
        {{{"energy", "coins"}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        product->UpdateCurrencyInHudWith(Rewards(c.rewards), 10, 20);
        EXPECT_EQ(Flying(), c.flying) << c.rewards.size();
        EXPECT_EQ(Fly() != nullptr, !c.flying.empty()) << c.rewards.size();
        overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    }
    // A null pointer selects the dictionary overload, which must treat it like a dictionary that
    // names no currency.
    product->UpdateCurrencyInHudWith(nullptr, 10, 20);
    EXPECT_EQ(Fly(), nullptr);
}

TEST_F(ProductCreditsTest, FlightsLandOnTheHudAndCoinFlyLeavesTheFrameAfter) {
    product->UpdateCurrencyInHudWith("coins", 10, 20);
    HUDCoinFlyAnim* fly = Fly();
    ASSERT_NE(fly, nullptr);
    // Only coins fly here, yet all three targets are expected to be set from the HUD's positions:
    // primary for coins, secondary for energy and tertiary for power-ups.
    const std::map<std::string, engine::Point> positions = hud->GetHUDCurrencyPos();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(fly->GetCoinTarget().x, positions.at("primary").x);
    EXPECT_FLOAT_EQ(fly->GetCoinTarget().y, positions.at("primary").y);
    EXPECT_FLOAT_EQ(fly->GetEnergyTarget().x, positions.at("secondary").x);
    EXPECT_FLOAT_EQ(fly->GetPowerupTarget().x, positions.at("tertiary").x);

    int frames = 0;
    // The limit turns a flight that never ends into a failed check instead of an endless loop.
    while (!product->GetCoinFlyFinished() && frames < 1000) {
        GameFrame();
        ++frames;
    }
    ASSERT_TRUE(product->GetCoinFlyFinished()) << "the flight ends";
    EXPECT_NE(Fly(), nullptr) << "still there in the frame the flight ended";
    // This frame's hook finds the finished mark, removes the widget and clears the mark. Without
    // the clearing, the next flight would count as finished from its start.
    GameFrame();
    EXPECT_EQ(Fly(), nullptr);
    EXPECT_FALSE(product->GetCoinFlyFinished());
}

TEST_F(ProductCreditsTest, ASecondGrantDuringAFlightIsDroppedWithItsWidget) {
    product->UpdateCurrencyInHudWith("coins", 10, 20);
    HUDCoinFlyAnim* first = Fly();
    ASSERT_NE(first, nullptr);
    // The number of updatables is compared as well as the pointer, because a dropped second widget
    // could stay on the overlay without being the one found by name.
    const size_t held = overlay->GetUpdatableCount();
    product->UpdateCurrencyInHudWith("energy", 30, 40);
    // The tutorial's collect runs into the same limit as a currency grant: while a widget is
    // registered, its coins and energy are not flown.
    product->CollectCoinsFrom(engine::Point{5, 5});
    EXPECT_EQ(Fly(), first);
    EXPECT_EQ(overlay->GetUpdatableCount(), held);
    EXPECT_EQ(Flying(), std::vector<std::string>{"coins"});

    // A kind that names nothing does not hold back the next flight.
    overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    // If "gems" left a widget registered, the energy flight after it would be dropped as a second
    // grant.
    product->UpdateCurrencyInHudWith("gems", 10, 20);
    product->UpdateCurrencyInHudWith("energy", 10, 20);
    EXPECT_EQ(Flying(), std::vector<std::string>{"energy"});
}

TEST_F(ProductCreditsTest, TheTutorialCollectRedrawsTheHudAfter100Frames) {
    // Updates are switched off first so that the redraw has two visible effects: the switch comes
    // back on and the refresh count rises by one.
    hud->setDisableUpdate(true);
    const int refreshes = hud->GetRefreshCount();
    product->CollectCoinsFrom(engine::Point{50, 60});
    EXPECT_EQ(Flying(), (std::vector<std::string>{"coins", "energy"}));
    // A tween completes on the step after its last frame.
    for (int i = 0; i < 100; ++i) zobrin::Tweener::UpdateTweens();
    EXPECT_TRUE(hud->getDisableUpdate());
    EXPECT_EQ(hud->GetRefreshCount(), refreshes);
    zobrin::Tweener::UpdateTweens();
    EXPECT_FALSE(hud->getDisableUpdate());
    EXPECT_EQ(hud->GetRefreshCount(), refreshes + 1);
}

TEST_F(ProductCreditsTest, TheDailyBonusEndShowsTheRecordAndAllowsSurfacing) {
    // Both values are set to the opposite of what is expected, so the checks can't pass on
    // leftovers from SetUp.
    product->setShowSurfacing(false);
    hud->SetPrimaryCurrencyInHUD(0);
    product->DailyBonusGameOver();
    EXPECT_TRUE(product->getShowSurfacing());
    EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), kestova::KSGame::GetUserData()->GetPrimaryCurrency());
}

TEST_F(ProductCreditsTest, RewardedAdRewardsCreditWhatTheAdManagerLeftAndRedrawAfterTheSave) {
    // The report credits and saves; the popup's collect only flies them.
    const struct {
        const char* json;
        // These are the expected increases. For coins only the paid count is listed, since the ad
        // manager has credited the balance itself before the delegate is called; for energy the
        // delegate must raise both the paid count and the balance.
        int64_t paidCoins, paidEnergy, energy;
        std::vector<std::string> flying;
        // A reward with both coins and energy is still one video, so it adds one "video_bonus"
        // event and not two.
        size_t videoSources;
    } cases[] = {
        // One fly widget at a time: the energy of the same reward is not drawn.
        {R"({"rewards": {"coin": "500", "energy": "10"}})", 500, 10, 10, {"coins"}, 1},
        {R"({"rewards": {"energy": "7"}})", 0, 7, 7, {"energy"}, 1},
        {R"({"rewards": {"Xp": "50"}})", 0, 0, 0, {}, 0},
        {R"({"other": 1})", 0, 0, 0, {}, 0},
    };
    // The product's casino interface, which credits the energy to the record.
    lvb::LVBCasinoInterface productCasino;
    // The manager now points at a local object, so the fixture's interface is put back at the end,
    // before this one goes out of scope.
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&productCasino);
    for (const auto& c : cases) {
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(c.json));
        ASSERT_NE(data, nullptr) << c.json;
        zbrtest::ClearAnalyticsRecords();
        const int64_t paidCoins = record->GetPaidCoins();
        const int64_t paidEnergy = record->GetPaidEnergy();
        const int64_t energy = record->GetSecondaryCurrency();
        const int refreshes = hud->GetRefreshCount();
        // The same check runs after the report and again after the collect, both times against the
        // values from before the report. Anything credited a second time by the collect would
        // double the difference, for example 1000 paid coins instead of 500.
        const auto credited = [&] {
            EXPECT_EQ(record->GetPaidCoins() - paidCoins, c.paidCoins) << c.json;
            EXPECT_EQ(record->GetPaidEnergy() - paidEnergy, c.paidEnergy) << c.json;
            EXPECT_EQ(kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency() - energy, c.energy)
                << c.json;
            size_t sources = 0;
            for (const std::string& name : zbrtest::AnalyticsEventNames())
                if (name.find("video_bonus") != std::string::npos) ++sources;
            EXPECT_EQ(sources, c.videoSources) << c.json;
        };
        product->OnRewardedAdBonusEarned(data);
        credited();
        EXPECT_EQ(Flying(), std::vector<std::string>{}) << c.json;
        // Only this call draws something. Coins are served first and take the one widget, so a
        // reward of coins and energy shows a coin flight alone.
        product->OnRewardedAdBonusCollect(data, engine::Point{10, 10});
        credited();
        EXPECT_EQ(Flying(), c.flying) << c.json;

        // The redraw waits for the offset save; it runs once and stops listening.
        EXPECT_EQ(hud->GetRefreshCount(), refreshes) << c.json;
        zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
        // The completed save is announced by hand, as no server answers in this test. The pending
        // notifications are processed before the refresh count is read again.
        center->postNotification(kestova::KSGameEvents::SaveOffsetDataCallCompleted);
        center->ProcessFiredNotifications();
        const int after = hud->GetRefreshCount();
        // The redraw depends on a "rewards" entry being there, not on something being credited:
        // the "Xp" case changes no currency and still redraws, while {"other": 1} does not.
        EXPECT_EQ(after > refreshes, std::string(c.json).find("rewards") != std::string::npos) << c.json;
        // A second completed save must find no listener left. If the redraw stayed registered,
        // each later save would refresh the HUD again for an old reward.
        center->postNotification(kestova::KSGameEvents::SaveOffsetDataCallCompleted);
        center->ProcessFiredNotifications();
        EXPECT_EQ(hud->GetRefreshCount(), after) << c.json;
        overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    }
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
}

TEST_F(ProductCreditsTest, ATrackerRewardWaitsForTheWelcomePopupAndAvailableLosesItsType) {
    // The dictionary has two "type" entries. The inner one, under "popupData", decides what
    // happens; the outer one is there to see whether it gets removed.
    auto reward = [](const char* type) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            std::string(R"({"type": "x", "popupData": {"type": ")") + type + R"("}})"));
    };
    product->setUrlRewardDataDict(reward("Available"));
    product->SetWelcomePopupShown(true);
    // While the welcome popup is up the call returns false, keeps the dictionary and marks the
    // reward as held, so that it can be shown later. No popup may be asked for yet.
    EXPECT_FALSE(product->ShowTrackerReward());
    EXPECT_TRUE(product->GetTrackerRewardShown());
    EXPECT_NE(product->getUrlRewardDataDict(), nullptr);
    EXPECT_TRUE(delegate->popupsAsked.empty());

    product->SetWelcomePopupShown(false);
    engine::Dictionary* held = product->getUrlRewardDataDict();
    // The next call makes the delegate drop its reference, which could be the last one. The extra
    // retain keeps the dictionary alive so its content can still be examined, and the release
    // below balances it.
    held->retain();
    EXPECT_TRUE(product->ShowTrackerReward());
    EXPECT_EQ(held->objectForKey("type"), nullptr);
    held->release();
    EXPECT_EQ(product->getUrlRewardDataDict(), nullptr);
    EXPECT_FALSE(product->GetTrackerRewardShown());

    const struct {
        const char* type;
        std::vector<std::string> popups;
    } cases[] = {{"Claimed", {"PromoRewardClaimed"}}, {"Expired", {"PromoRewardExpired"}}, {"Other", {}}};
    // The return value tells that a held reward was dealt with, not that a popup appeared: the
    // type "Other" asks for none and still returns true. In each case the dictionary is dropped,
    // so no reward is shown twice.
    for (const auto& c : cases) {
        delegate->popupsAsked.clear();
        product->setUrlRewardDataDict(reward(c.type));
        EXPECT_TRUE(product->ShowTrackerReward()) << c.type;
        EXPECT_EQ(delegate->popupsAsked, c.popups) << c.type;
        EXPECT_EQ(product->getUrlRewardDataDict(), nullptr) << c.type;
    }
    EXPECT_FALSE(product->ShowTrackerReward()) << "nothing held";
}

TEST_F(ProductCreditsTest, TheDailyBonusCollectIsStoredForTheStartUpPopups) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The settings object is shared, so an earlier true is cleared first. The read below falls
    // back to false, so a key that was never written fails too.
    settings->setBool(false, "dailyBonusCollected");
    product->DailyBonusCollected(100, 0, 0);
    EXPECT_TRUE(settings->getBool("dailyBonusCollected", false));
}

TEST_F(ProductCreditsTest, TheWelcomeBonusStartsTheTutorialUnlessATrackerRewardWasHeld) {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    ASSERT_NE(tutorials, nullptr);
    // Without a held reward the bonus starts the tutorial at once. With one, the claimed popup
    // comes first, and the tutorial is only marked as pending so the two don't appear together.
    const struct {
        bool held;
        bool tutorial;
        std::vector<std::string> popups;
    } cases[] = {{false, true, {}}, {true, false, {"PromoRewardClaimed"}}};
    zbrtest::InstallPlainTutorials(2);
    for (const auto& c : cases) {
        // Both cases use the same tutorial manager, so what the first one started is reset before
        // the second.
        tutorials->setTutorialInProgress(false);
        tutorials->setPulsateAnimation(false);
        // The popup of the earlier case may still be set, so a started tutorial is recognised by a
        // popup that differs from this one, not just by one being there.
        const zobrin::KSGenericPopup* tourBefore = tutorials->getTutorialPopup();
        delegate->popupsAsked.clear();
        if (c.held) {
            product->setUrlRewardDataDict(dynamic_cast<engine::Dictionary*>(
                zobrin::ZBRJSONParser::ParseData(R"({"popupData": {"type": "Claimed"}})")));
            // The mark has to be set before ShowTrackerReward is called: that is what makes the
            // call hold the reward back instead of showing it at once.
            product->SetWelcomePopupShown(true);
            EXPECT_FALSE(product->ShowTrackerReward());
        }
        product->WelcomeBonusCollected(0, 0, 0, true, "", 0, false);
        // Tutorial 0 starts with the start popup that offers its tour.
        EXPECT_EQ(tutorials->getTutorialPopup() != nullptr && tutorials->getTutorialPopup() != tourBefore,
                  c.tutorial)
            << c.held;
        EXPECT_EQ(product->GetTutorialPending(), c.held) << c.held;
        EXPECT_TRUE(tutorials->getPulsateAnimation()) << c.held;
        EXPECT_EQ(delegate->popupsAsked, c.popups) << c.held;
        EXPECT_FALSE(product->GetTrackerRewardShown()) << c.held;
    }
}

TEST_F(ProductCreditsTest, TheWelcomeBonusReportsItsRowsPowerUpsWithoutTheZeroCounts) {
    // Found by the row's name, not its id.
    UseGameData(R"([{"id":"WelcomeBonus","name":"other","powerup":{"powerItem2":"5"}},
        {"id":"9","name":"WelcomeBonus","powerup":{"powerItem1":"3","powerItem2":"0"}}])");
    // The record already holds the bonus, and the call below is told so by its "credited"
    // argument. The report must show 2500 and 40 unchanged; crediting again would make them 5000
    // and 80.
    record->SetUserDataVariables(Event(R"({"coins":"2500","energy":"40"})"));
    lvb::LVBCasinoInterface productCasino;  // the one with energy
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&productCasino);
    zbrtest::ClearAnalyticsRecords();
    product->WelcomeBonusCollected(2500, 40, 0, true, "", 0, false);
    kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);

    // Besides the hub's coin and energy reports.
    const std::vector<Json::Value> reports = Reports("welcome_bonus", "powerups");
    // Index 0 is read next, so the count must be asserted and not just expected.
    ASSERT_EQ(reports.size(), 1u);
    const Json::Value& report = reports[0];
    EXPECT_EQ(report["category"].asString(), "economy");
    EXPECT_EQ(report["opt_value2"].asString(), "onetime_bonus");
    const std::string list = report["opt_value1"].asString();
    EXPECT_NE(list.find("instant_daub"), std::string::npos) << list;
    EXPECT_NE(list.find('3'), std::string::npos) << list;
    EXPECT_EQ(list.find("extra_ball"), std::string::npos) << "a zero count is left out: " << list;
    EXPECT_EQ(report["coins"].asString(), "2500");
    EXPECT_EQ(report["other"].asString(), "40");
}

TEST_F(ProductCreditsTest, TheLevelUpCountsItsBonusesUpThenJumpsToTheRecordAndFliesThemFromTheirPoints) {
    UseGameData("[]");
    // The zero entry checks that the report skips items that were not granted, so "extra_ball"
    // must be missing from it.
    auto* levelUpPowerUps = Event(R"({"powerItem1":"2","powerItem2":"0"})");
    zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(levelUpPowerUps, "LEVELUPPOWERUPLIST");
    // The level-up flow has credited the bonuses already.
    record->SetUserDataVariables(Event(R"({"coins":"7000","powerUps":{"powerItem1":"4"}})"));
    const engine::Point first{1, 1}, coinPoint{200, 150}, powerUpPoint{260, 150};
    // The numbers are chosen so that the two sources differ. The HUD shows 5000 coins and 3
    // power-ups, and the bonus of 1000 and 2 counts up to 6000 and 5. The record holds 7000 and 4,
    // so each result tells whether the count-up or the refresh had the last word.
    const struct {
        bool updatesOff;
        int64_t coins;
        int64_t powerUps;
    } cases[] = {
        // The count-up towards the shown amount plus the bonus is cut short
        // by the HUD's refresh, which shows the record.
        {false, 7000, 4},
        // With the HUD's updates off (a game's own count runs) only the count-up shows.
        {true, 6000, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updatesOff);
        // The starting values are written with updates on and the case's setting applied only
        // afterwards, so both cases count from the same 5000 and 3.
        hud->setDisableUpdate(false);
        hud->SetPrimaryCurrencyInHUD("PrimaryCurrency", 5000, false);
        hud->SetPowerupsCountInHUD("PowerupsCount", 3, false);
        hud->setDisableUpdate(c.updatesOff);
        zbrtest::ClearAnalyticsRecords();
        // The values 999 and "first" appear in no expectation. If one were mistaken for the coin
        // bonus or for a flight's starting point, the report would not say 1000 or the origin's x
        // would be 1 instead of 200 or 260.
        product->OnLevelUpBonusCollect(999, 1000, 2, 12, first, coinPoint, powerUpPoint);

        EXPECT_EQ(hud->GetPrimaryCurrencyInHUD(), c.coins);
        ASSERT_NE(Label("PrimaryCurrency"), nullptr);
        EXPECT_EQ(Label("PrimaryCurrency")->incrementer->GetStartValue(), c.coins);
        EXPECT_EQ(Label("PowerupsCount")->incrementer->GetStartValue(), c.powerUps);
        EXPECT_EQ(Label("Level")->incrementer->GetStartValue(), 12);

        EXPECT_EQ(Flying(), (std::vector<std::string>{"coins", "powerups"}));
        HUDCoinFlyAnim* fly = Fly();
        ASSERT_NE(fly, nullptr);
        EXPECT_FLOAT_EQ(fly->GetCoinEmitter()->getOrigin().x, coinPoint.x);
        EXPECT_FLOAT_EQ(fly->GetPowerupEmitter()->getOrigin().x, powerUpPoint.x);
        // The tag sets these flights apart as level-up ones, and both emitters have to carry it.
        EXPECT_EQ(fly->GetCoinEmitter()->getTag(), "Levelup");
        EXPECT_EQ(fly->GetPowerupEmitter()->getTag(), "Levelup");

        // The coin bonus and the stored level-up power-ups, each once.
        const std::vector<Json::Value> reports = Reports("level_up");
        // Two reports and no more: coins first, then power-ups. The checks below read them by
        // index and depend on that order.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_NE(reports[0]["action"].asString().find("coins"), std::string::npos) << reports[0]["action"];
        EXPECT_EQ(reports[0]["opt_value1"].asString(), "1000");
        EXPECT_EQ(reports[0]["opt_value3"].asString(), "12");
        EXPECT_EQ(reports[0]["coins"].asString(), "7000");
        EXPECT_NE(reports[1]["action"].asString().find("powerups"), std::string::npos)
            << reports[1]["action"];
        EXPECT_NE(reports[1]["opt_value1"].asString().find("instant_daub"), std::string::npos);
        EXPECT_EQ(reports[1]["opt_value1"].asString().find("extra_ball"), std::string::npos);
        EXPECT_EQ(reports[1]["opt_value3"].asString(), "12");
        overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
    }
    // The last case left updates off, so they are switched on again before the remaining call.
    hud->setDisableUpdate(false);

    // No stored level-up power-ups: the report goes with an empty list.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setEngineObject(nullptr, "LEVELUPPOWERUPLIST");
    zbrtest::ClearAnalyticsRecords();
    // Level 13 comes with no power-ups and no stored list, yet the power-up report is still sent,
    // so the number of reports stays at two.
    product->OnLevelUpBonusCollect(0, 10, 0, 13, first, coinPoint, powerUpPoint);
    EXPECT_EQ(Reports("level_up").size(), 2u);
}

// The rewarded ad's saves against the local game server, with the product's
// record loaded from it.
class ProductCreditsThreads : public zbrtest::BingoRoomTest {
protected:
    // The player's record is scripted on the server before it is requested, and Deliver lets the
    // answer arrive before the record is fetched. The 50 energy is the starting value the test
    // counts on from.
    void SetUp() override {
        BingoRoomTest::SetUp();
        Json::Value energy;
        energy["energy"] = 50;
        ScriptPlayerRecord(energy);
        Users()->GetUserDataFromServer();
        Deliver();
        record = kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>();
        // A missing record doesn't stop SetUp; the null is left for the test's first assertion to
        // report.
        if (record) record->InitUserData();
        // The base fixture's delegate is viewed as the product's class. The pointer is borrowed,
        // like "record".
        product = dynamic_cast<lvb::LVBGameDelegate*>(delegate);
    }
    void TearDown() override {
        // The overlay is reached through the engine's shared instance, so a widget left on it
        // would otherwise outlive this test.
        zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable(
            HUDCoinFlyAnim::kOverlayName, true);
        BingoRoomTest::TearDown();
    }
    // The server's stored number, as text.
    std::string Stored(const char* key) {
        // The server keeps numbers as text under "N". A key it doesn't hold reads as empty text,
        // which matches none of the expected numbers, so a value that was never saved fails the
        // comparison.
        return server.Kept("player")["records"][kBlob][key]["N"].asString();
    }
    lvb::LVBUserData* record = nullptr;
    lvb::LVBGameDelegate* product = nullptr;
};

TEST_F(ProductCreditsThreads, TheRewardedAdsOffsetSavesReachTheServerAndCountEachAmountOnce) {
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetPrimaryCurrency(), 1000);
    ASSERT_EQ(Stored("coins"), "1000");
    // Each save with something new to send is kept in the outbox and sent in
    // its turn, whether or not the one before has answered: the ad manager's,
    // then the collect's coin and energy saves, each amount in one of them.
    const struct {
        bool adSaveAnswered;
        size_t savesSent;
    } cases[] = {
        {false, 3},
        {true, 3},
    };
    // The expected totals carry on over both cases, because the record and the server do too.
    // After the first case they are 1500 coins, 60 energy, 500 paid coins and 10 paid energy;
    // after the second 2000, 70, 1000 and 20.
    int64_t coins = 1000, energy = 50, paidCoins = 0, paidEnergy = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adSaveAnswered);
        // The server's list of requests keeps growing during the test, so each case compares
        // against the number before it began.
        const size_t savesBefore = ParamsOf("User.setOffsetDataWithHashing").size();
        // The ad manager's part: the coins credited and their offsets saved.
        kestova::KSCasinoManager::GetInstance()->AddPrimaryCurrency(500);
        Users()->SaveOffsetUserData();
        // In one case the ad manager's save is answered before the reward arrives, in the other it
        // is still waiting. The totals and the number of requests must be the same either way.
        if (c.adSaveAnswered) Deliver();
        const int refreshes = hud->GetRefreshCount();
        // The capture starts after the ad manager's own save, so its log line is not counted and
        // the two lines expected below belong to the coin and energy rewards alone.
        engine::hosttest::LogCapture log;
        engine::Dictionary* rewards = Parsed(R"({"rewards": {"coin": "500", "energy": "10"}})");
        product->OnRewardedAdBonusEarned(rewards);
        product->OnRewardedAdBonusCollect(rewards, engine::Point{10, 10});
        size_t asked = 0;
        for (const std::string& line : log.lines())
            asked += line.find("[KSUserDataManager] SaveOffsetUserData") != std::string::npos;
        EXPECT_EQ(asked, 2u) << "one save per reward kind";
        coins += 500;
        energy += 10;
        paidCoins += 500;
        paidEnergy += 10;
        // The record is right before the server has answered. The coins rise by 500 and not 1000,
        // because the reward call leaves the balance to the ad manager's credit above.
        EXPECT_EQ(record->GetPrimaryCurrency(), coins);
        EXPECT_EQ(record->GetSecondaryCurrency(), energy);

        Deliver();
        // The three requests are the ad manager's save and one each for coins and energy; none of
        // them is merged or dropped.
        EXPECT_EQ(ParamsOf("User.setOffsetDataWithHashing").size() - savesBefore, c.savesSent);
        EXPECT_EQ(Stored("coins"), std::to_string(coins)) << "the ad's coins, once";
        EXPECT_GT(hud->GetRefreshCount(), refreshes) << "the HUD is redrawn once a save has answered";

        // A later save has nothing left to send, and nothing is counted twice.
        const size_t savesAfter = ParamsOf("User.setOffsetDataWithHashing").size();
        // A save with no open offsets must not become a request. The stored totals are read again
        // afterwards to show that no amount was added a second time.
        Users()->SaveOffsetUserData();
        Deliver();
        EXPECT_EQ(ParamsOf("User.setOffsetDataWithHashing").size(), savesAfter);
        EXPECT_EQ(Stored("coins"), std::to_string(coins));
        EXPECT_EQ(Stored("energy"), std::to_string(energy));
        EXPECT_EQ(Stored("paidCoins"), std::to_string(paidCoins));
        EXPECT_EQ(Stored("paidEnergy"), std::to_string(paidEnergy));
        // The offsets are what has not yet been sent. They must be used up after each case, or the
        // next save would add the same amounts to the server's totals again.
        EXPECT_EQ(record->GetOffsetKSUserDataDictionary()->count(), 0u) << "nothing left to send";
        zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable(
            HUDCoinFlyAnim::kOverlayName, true);
    }
}

}  // namespace
